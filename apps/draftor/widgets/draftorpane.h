#pragma once

#include <QDockWidget>
#include <functional>
#include <memory>

#include "frame/command/kcommand.h"

// A docking pane of the main window that takes the model's commands: a pane
// with content overrides OnCommand; a plain one shows an empty page. A
// command that carries this pane as its sender is the pane's own and is
// skipped.
//
// A pane with inner widgets builds them in BuildContents, which runs once:
// the first time the pane comes into view or something asks for its
// contents (EnsureContents), whichever is first. Until then the pane holds
// the empty page, so panes hidden behind another tab cost nothing at start.
class DraftorPane : public QDockWidget {
public:
    // Every pane is made this size and keeps at least that room wherever
    // it docks or floats: docked across the window it still shows its page.
    static constexpr QSize kLeastSize{200, 200};

    // contentsHint: the size hint of the contents to come, so that the pane
    // takes the same room before they are built.
    DraftorPane(unsigned id, const QString& title, QWidget* parent, QSize contentsHint = QSize());

    void ReceiveCommand(const KCommand& command);
    // Called with every command the pane does not skip (tests, later content).
    void SetCommandHandler(std::function<void(const KCommand&)> handler) {
        m_handler = std::move(handler);
    }

protected:
    virtual void OnCommand(const KCommand&) {}
    // The page that replaces the empty one, built from the state of the
    // moment; null keeps the empty page.
    virtual std::unique_ptr<QWidget> BuildContents() { return nullptr; }
    void EnsureContents();

private:
    std::function<void(const KCommand&)> m_handler;
    bool m_built = false;
};
