/*
 * Loads Qt's Simplified Chinese base translation and installs it in the running application.
 */
#include "platform/widgets/kqttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

std::unique_ptr<QTranslator> KQtTranslations::Install() {
    auto translator = std::make_unique<QTranslator>();
    // A file that fails to load or a translator that fails to install both give null, and the
    // translator is destroyed.
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator.get())) {
        return nullptr;
    }
    return translator;
}
