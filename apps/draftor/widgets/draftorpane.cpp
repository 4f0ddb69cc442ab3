#include "apps/draftor/widgets/draftorpane.h"

DraftorPane::DraftorPane(unsigned id, const QString& title, QWidget* parent)
    : QDockWidget(title, parent) {
    setObjectName(QString::number(id));
    setWidget(new QWidget(this));
    setMinimumWidth(200);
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
