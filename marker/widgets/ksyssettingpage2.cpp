/*
 * Lays out two colour buttons and a unit combo box, with the presenter carrying their values
 * between the system variables and the length unit table. OnInitDialog loads the presenter,
 * rebuilds the combo's items from its unit names and selects its index. OnOK copies the three
 * widgets into the presenter before Store, because Store writes whatever the presenter holds.
 */
#include "marker/widgets/ksyssettingpage2.h"

#include <QComboBox>
#include <QLabel>

#include "core/widgets/controls/kcolorbutton.h"
#include "marker/model/maker/kmaker.h"
#include "marker/widgets/kmdialogparts.h"
#include "platform/widgets/kcontrolid.h"

using P = KSysSettingPage2Presenter;
namespace parts = kmdialogparts;

KSysSettingPage2::KSysSettingPage2(KMaker& maker, QWidget* parent) : QWidget(parent), m_maker(maker) {
    SetControlId(this, P::kIdTemplate);
    setWindowTitle(parts::Text(P::kCaption));
    parts::Label(this, 0, P::kGroundLabel, 20, 20, 90);
    m_ground = new KColorButton(P::kIdGround, kColorWhite, this);
    m_ground->setText(parts::Text(P::kGroundButton));
    m_ground->setGeometry(120, 18, 90, 26);
    parts::Label(this, 0, P::kStripGridLabel, 20, 56, 90);
    m_stripGrid = new KColorButton(P::kIdStripGrid, kColorBlack, this);
    m_stripGrid->setText(parts::Text(P::kStripGridButton));
    m_stripGrid->setGeometry(120, 54, 90, 26);
    parts::Label(this, 0, P::kUnitLabel, 20, 92, 90);
    m_unit = new QComboBox(this);
    SetControlId(m_unit, P::kIdUnit);
    m_unit->setGeometry(120, 92, 120, 24);
    // Kept in the page but never shown, loaded or stored.
    for (const P::Hidden& hidden : P::kHidden) {
        // These rows all sit at y 0 and are hidden at once, so they take up no visible space.
        parts::Label(this, 0, hidden.label, 20, 0, 90)->hide();
        (new KColorButton(hidden.id, kColorWhite, this))->hide();
    }
    resize(380, 140);
}

void KSysSettingPage2::OnInitDialog() {
    m_presenter.Load(*m_maker.GetSystemVar(), *m_maker.GetLenUnitTable());
    // Clearing first keeps a second initialisation from adding the unit names twice.
    m_unit->clear();
    for (const std::string& name : m_presenter.m_units) m_unit->addItem(QString::fromStdString(name));
    // The index is set after the items exist, so it refers to the names just added.
    m_unit->setCurrentIndex(m_presenter.m_nUnit);
    m_ground->SetColor(m_presenter.m_ground);
    m_stripGrid->SetColor(m_presenter.m_stripGrid);
}

void KSysSettingPage2::OnOK() {
    // currentIndex gives -1 when the combo box has no items.
    m_presenter.m_nUnit = m_unit->currentIndex();
    m_presenter.m_ground = m_ground->GetColor();
    m_presenter.m_stripGrid = m_stripGrid->GetColor();
    m_presenter.Store(*m_maker.GetSystemVar(), *m_maker.GetLenUnitTable());
}
