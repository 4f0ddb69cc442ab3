#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/klockstatesource.h"

// A lock state the test sets: the source reads what the shared state holds,
// nothing while it holds nothing (a display that cannot tell).
class KScriptedLockState : public KLockStateSource {
public:
    using State = std::shared_ptr<std::optional<KLockState>>;
    explicit KScriptedLockState(State state) : m_state(std::move(state)) {}
    std::optional<KLockState> Read() override { return *m_state; }

    // A source for the indicators and the handle that scripts it.
    static std::pair<std::unique_ptr<KLockStateSource>, State> Make() {
        auto state = std::make_shared<std::optional<KLockState>>();
        return {std::make_unique<KScriptedLockState>(state), state};
    }

private:
    State m_state;
};

// The window's lock panes as the status bar shows them, left to right, "|"
// between them: "CAP||SCRL".
inline std::string LockPaneTexts(const QWidget& window) {
    std::vector<const QLabel*> panes;
    for (const char* id : {"59137", "59138", "59139"}) {
        if (const auto* pane = window.findChild<QLabel*>(QString::fromUtf8(id))) {
            panes.push_back(pane);
        }
    }
    std::ranges::sort(panes, {}, [](const QLabel* pane) { return pane->x(); });
    std::string texts;
    for (const QLabel* pane : panes) {
        texts += (texts.empty() && pane == panes.front() ? "" : "|") + pane->text().toStdString();
    }
    return texts;
}
