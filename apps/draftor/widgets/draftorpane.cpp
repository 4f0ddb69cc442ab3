#include "apps/draftor/widgets/draftorpane.h"

DraftorPane::DraftorPane(unsigned id, const QString& title, QWidget* parent)
    : QDockWidget(title, parent) {
    setObjectName(QString::number(id));
    setWidget(new QWidget(this));
    setMinimumWidth(200);
    // A tab behind another one is shown off the window: only this signal
    // tells that the pane has really come into view.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible) {
            EnsureContents();
        }
    });
}

void DraftorPane::EnsureContents() {
    if (m_built) {
        return;
    }
    m_built = true;
    if (std::unique_ptr<QWidget> contents = BuildContents()) {
        delete widget();
        setWidget(contents.release());
    }
}

void DraftorPane::ReceiveCommand(const KCommand& command) {
    if (command.Sender == this) {
        return;
    }
    OnCommand(command);
    if (m_handler) {
        m_handler(command);
    }
}
