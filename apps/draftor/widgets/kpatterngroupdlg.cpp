/*
 * Builds the group dialog: an editable name combo filled with the presenter's name choices, a
 * color button, and warp and weft shrink rates inside a framed box, set beside OK and Cancel.
 * Every starting value comes from the presenter. accept passes the four current values to the
 * presenter's Accept and then closes the dialog.
 */
#include "apps/draftor/widgets/kpatterngroupdlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/widgets/controls/kcolorbutton.h"
#include "apps/draftor/widgets/draftordialogbuttons.h"
#include "platform/widgets/kcontrolid.h"

KPatternGroupDlg::KPatternGroupDlg(KPatternGroup* group, QWidget* parent)
    : KBaseDialog(parent), m_presenter(group) {
    setWindowTitle(QString::fromUtf8(KPatternGroupPresenter::kTitle));
    SetControlId(this, KPatternGroupPresenter::kTemplate);
    m_name = new QComboBox(this);
    m_name->setEditable(true);
    SetControlId(m_name, KPatternGroupPresenter::kIdName);
    for (const std::string& choice : KPatternGroupPresenter::NameChoices()) {
        m_name->addItem(QString::fromStdString(choice));
    }
    // The edit text is set after the list is filled, so the group's own name shows even when it is
    // none of the choices.
    m_name->setEditText(QString::fromStdString(m_presenter.GetName()));
    m_color = new KColorButton(KPatternGroupPresenter::kIdColor, m_presenter.GetColor(), this);
    m_warp = new QLineEdit(QString::fromStdString(m_presenter.GetWarpText()), this);
    SetControlId(m_warp, KPatternGroupPresenter::kIdWarp);
    m_weft = new QLineEdit(QString::fromStdString(m_presenter.GetWeftText()), this);
    SetControlId(m_weft, KPatternGroupPresenter::kIdWeft);

    auto* shrink = new QGroupBox(QStringLiteral("面料缩水率"), this);
    auto* rates = new QGridLayout(shrink);
    rates->addWidget(new QLabel(QStringLiteral("经向"), shrink), 0, 0);
    rates->addWidget(m_warp, 0, 1);
    rates->addWidget(new QLabel(QStringLiteral("%"), shrink), 0, 2);
    rates->addWidget(new QLabel(QStringLiteral("纬向"), shrink), 1, 0);
    rates->addWidget(m_weft, 1, 1);
    rates->addWidget(new QLabel(QStringLiteral("%"), shrink), 1, 2);

    const auto [ok, cancel] = MakeDialogButtons(*this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("组名称"), this), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("分组色"), this), 1, 0);
    grid->addWidget(m_color, 1, 1);
    // The shrink box spans both columns of row 2, and the two buttons take column 2 of rows 0 and
    // 1.
    grid->addWidget(shrink, 2, 0, 1, 2);
    grid->addWidget(ok, 0, 2);
    grid->addWidget(cancel, 1, 2);
    resize(340, 200);
}

void KPatternGroupDlg::accept() {
    // For an editable combo, currentText is the typed text. The shrink rates go to the presenter
    // as raw text.
    m_presenter.Accept(m_name->currentText().toStdString(), m_color->GetColor(), m_warp->text().toStdString(),
                       m_weft->text().toStdString());
    KBaseDialog::accept();
}
