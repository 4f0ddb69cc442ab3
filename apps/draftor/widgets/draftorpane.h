#pragma once

#include <QDockWidget>
#include <functional>

#include "frame/command/kcommand.h"

// A docking pane of the main window that takes the model's commands: a pane
// with content overrides OnCommand; a plain one shows an empty page. A
// command that carries this pane as its sender is the pane's own and is
// skipped.
class DraftorPane : public QDockWidget {
public:
    DraftorPane(unsigned id, const QString& title, QWidget* parent);

    void ReceiveCommand(const KCommand& command);
    // Called with every command the pane does not skip (tests, later content).
    void SetCommandHandler(std::function<void(const KCommand&)> handler) {
        m_handler = std::move(handler);
    }

protected:
    virtual void OnCommand(const KCommand&) {}

private:
    std::function<void(const KCommand&)> m_handler;
};
