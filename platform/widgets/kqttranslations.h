#pragma once

#include <QTranslator>

#include <memory>

// Qt's own texts (dialog buttons, the file chooser) in Simplified Chinese, as
// the rest of the interface is. The translations come with the system's Qt;
// without them Qt's English texts stay.
class KQtTranslations {
public:
    // Loads qtbase_zh_CN from Qt's translation folder and installs it in the
    // running application until the translator returned is destroyed; null
    // when the file is not there.
    static std::unique_ptr<QTranslator> Install();
};
