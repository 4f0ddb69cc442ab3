#pragma once

#include <string>
#include <vector>

#include "apps/traceboard/app/traceboardtitles.h"
#include "digitizer/tools/kbasedoc.h"

// The system settings of the program: the view's background.
struct TraceboardSystemSetting {
    unsigned viewColour = TraceboardTitles::kViewColour;
};

// The last record the view dispatched: its function, its key widened with
// its sign, and where it lies in client pixels and in world millimetres.
struct TraceboardLastRecord {
    long function = 0;
    int key = 0;
    KPoint device;
    KPoint world;
};

// The process-wide objects, made before the window and destroyed after it in
// reverse order: the piece group names, the system settings, the view's
// last record and the one digitizer document base.
class CHXRInputManagerApp {
public:
    CHXRInputManagerApp() = default;
    CHXRInputManagerApp(const CHXRInputManagerApp&) = delete;
    CHXRInputManagerApp& operator=(const CHXRInputManagerApp&) = delete;

    std::vector<std::string>& GetGroupNames() { return m_groupNames; }
    TraceboardSystemSetting& GetSystemSetting() { return m_systemSetting; }
    KBaseDoc& GetBaseDoc() { return m_baseDoc; }
    TraceboardLastRecord& GetLastRecord() { return m_lastRecord; }

private:
    std::vector<std::string> m_groupNames;
    TraceboardSystemSetting m_systemSetting;
    TraceboardLastRecord m_lastRecord;
    KBaseDoc m_baseDoc;
};
