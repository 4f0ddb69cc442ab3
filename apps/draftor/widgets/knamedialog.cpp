/*
 * Implements the naming dialog and its two kinds, the frame and layer dialogs, which differ only
 * in template id and in the object whose name they read and set. PresenterOf builds a presenter
 * from the target's current name and a setter that writes the new name back, and a null target
 * gives an empty name and no setter.
 */
#include "apps/draftor/widgets/knamedialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "pattern/model/kframe.h"
#include "pattern/model/klayer.h"
#include "apps/draftor/widgets/draftordialogbuttons.h"
#include "platform/widgets/kcontrolid.h"

namespace {
// The target's name and how OK names it; nothing without a target.
template <class Target>
KNamePresenter PresenterOf(Target* target) {
    if (!target) {
        return KNamePresenter(std::string(), nullptr);
    }
    return KNamePresenter(target->GetName(), [target](const std::string& name) { target->SetName(name); });
}
}  // namespace

KNameDialog::KNameDialog(int templateId, KNamePresenter presenter, QWidget* parent)
    : KBaseDialog(parent), m_presenter(std::move(presenter)) {
    setWindowTitle(QString::fromUtf8(KNamePresenter::kTitle));
    SetControlId(this, templateId);
    m_name = new QLineEdit(QString::fromStdString(m_presenter.GetName()), this);
    SetControlId(m_name, KNamePresenter::kIdName);
    const auto [ok, cancel] = MakeDialogButtons(*this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("名称"), this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(ok, 0, 2);
    grid->addWidget(cancel, 1, 2);
    resize(320, 90);
}

void KNameDialog::accept() {
    // The dialog closes only when the presenter accepts the text; otherwise it stays open for
    // another try.
    if (m_presenter.Accept(m_name->text().toStdString())) {
        KBaseDialog::accept();
    }
}

KFrameNameDlg::KFrameNameDlg(KFrame* frame, QWidget* parent)
    : KNameDialog(kTemplate, PresenterOf(frame), parent) {}

KLayerNameDlg::KLayerNameDlg(KLayer* layer, QWidget* parent)
    : KNameDialog(kTemplate, PresenterOf(layer), parent) {}
