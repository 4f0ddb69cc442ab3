#pragma once

#include <string>
#include <vector>

#include "apps/traceboard/app/traceboardtitles.h"
#include "digitizer/tools/kbasedoc.h"

// The system settings of the program: the view's background.
struct TraceboardSystemSetting {
    unsigned viewColour = TraceboardTitles::kViewColour;
};

// The process-wide objects, made before the window and destroyed after it in
// reverse order: the piece group names, the system settings and the one
// digitizer document base.
class CHXRInputManagerApp {
public:
    CHXRInputManagerApp() = default;
    CHXRInputManagerApp(const CHXRInputManagerApp&) = delete;
    CHXRInputManagerApp& operator=(const CHXRInputManagerApp&) = delete;

    std::vector<std::string>& GetGroupNames() { return m_groupNames; }
    TraceboardSystemSetting& GetSystemSetting() { return m_systemSetting; }
    KBaseDoc& GetBaseDoc() { return m_baseDoc; }

private:
    std::vector<std::string> m_groupNames;
    TraceboardSystemSetting m_systemSetting;
    KBaseDoc m_baseDoc;
};
