/*
 * Shows a single colour button for the view background, using the ids and texts of page 2's
 * background control. OnInitDialog reads the colour from the system variables, and OnOK writes it
 * back. The colour is cast between the button's colour type and the stored integer.
 */
#include "marker/widgets/ksyssettingpage1.h"

#include "core/widgets/controls/kcolorbutton.h"
#include "marker/dialogs/ksyssettingpage2presenter.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/settings/kmsystemvariable.h"
#include "marker/widgets/kmdialogparts.h"
#include "platform/widgets/kcontrolid.h"

namespace parts = kmdialogparts;
using P2 = KSysSettingPage2Presenter;

KSysSettingPage1::KSysSettingPage1(KMaker& maker, QWidget* parent) : QWidget(parent), m_maker(maker) {
    SetControlId(this, kIdTemplate);
    setWindowTitle(parts::Text(kCaption));
    parts::Label(this, 0, P2::kGroundLabel, 20, 20, 90);
    // White is only the starting colour; OnInitDialog replaces it with the stored one.
    m_ground = new KColorButton(P2::kIdGround, kColorWhite, this);
    m_ground->setText(parts::Text(P2::kGroundButton));
    m_ground->setGeometry(120, 18, 90, 26);
    resize(380, 70);
}

void KSysSettingPage1::OnInitDialog() {
    m_ground->SetColor(static_cast<KColorRef>(m_maker.GetSystemVar()->GetGroundColor()));
}

void KSysSettingPage1::OnOK() {
    m_maker.GetSystemVar()->SetGroundColor(static_cast<int32_t>(m_ground->GetColor()));
}
