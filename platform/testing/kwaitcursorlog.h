#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/kwaitcursor.h"

// A wait-cursor display for tests: records each time the cursor is shown
// (true) and taken away (false), and calls the watcher then, so that a test
// sees what the work had done by each. Installs itself while it lives.
class KWaitCursorLog : public KWaitCursor::Display {
public:
    KWaitCursorLog() : m_previous(KWaitCursor::Installed()) { KWaitCursor::Install(this); }
    ~KWaitCursorLog() override {
        if (KWaitCursor::Installed() == this) KWaitCursor::Install(m_previous);
    }
    KWaitCursorLog(const KWaitCursorLog&) = delete;
    KWaitCursorLog& operator=(const KWaitCursorLog&) = delete;

    void ShowWait(bool shown) override {
        m_shown.push_back(shown);
        if (m_watcher) m_watcher(shown);
    }
    void Watch(std::function<void(bool shown)> watcher) { m_watcher = std::move(watcher); }
    const std::vector<bool>& Shown() const { return m_shown; }
    void Clear() { m_shown.clear(); }

private:
    KWaitCursor::Display* m_previous;
    std::vector<bool> m_shown;
    std::function<void(bool)> m_watcher;
};
