#include "apps/draftor/widgets/draftorpane.h"

namespace {
// The empty page, asking the layout for the room its contents will take.
class Placeholder : public QWidget {
public:
    Placeholder(QSize hint, QWidget* parent) : QWidget(parent), m_hint(hint) {}
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};
}  // namespace

DraftorPane::DraftorPane(unsigned id, const QString& title, QWidget* parent, QSize contentsHint)
    : QDockWidget(title, parent) {
    setObjectName(QString::number(id));
    setWidget(new Placeholder(contentsHint, this));
    setMinimumSize(kLeastSize);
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
