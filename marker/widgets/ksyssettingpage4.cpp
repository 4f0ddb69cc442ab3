/*
 * Shows a sound check box, an autosave edit and three tip check boxes. Values move from the
 * widgets into the presenter only in OnKillActive, through Take, which can refuse them. OnOK then
 * stores what the presenter already holds. For edits to be kept, the sheet must call OnKillActive
 * before OnOK.
 */
#include "marker/widgets/ksyssettingpage4.h"

#include <QCheckBox>
#include <QLineEdit>

#include "marker/model/maker/kmaker.h"
#include "marker/widgets/kmdialogparts.h"
#include "platform/widgets/kcontrolid.h"

using P = KSysSettingPage4Presenter;
namespace parts = kmdialogparts;

namespace {
QCheckBox* Check(QWidget* parent, int id, const char* label, int y) {
    auto* box = new QCheckBox(parts::Text(label), parent);
    SetControlId(box, id);
    box->setGeometry(20, y, 200, 24);
    return box;
}
}  // namespace

KSysSettingPage4::KSysSettingPage4(KMaker& maker, QWidget* parent) : QWidget(parent), m_maker(maker) {
    SetControlId(this, P::kIdTemplate);
    setWindowTitle(parts::Text(P::kCaption));
    m_sing = Check(this, P::kIdSing, P::kSingLabel, 20);
    parts::Label(this, 0, P::kAutoSaveLabel, 20, 56, 100);
    m_autoSave = parts::Edit(this, P::kIdAutoSave, 124, 56, 80);
    parts::Label(this, 0, P::kAutoSaveUnit, 210, 56, 40);
    for (size_t i = 0; i < m_tips.size(); ++i) {
        // The tip boxes sit at y 92, 122 and 152, below the autosave row.
        m_tips[i] = Check(this, P::kTips[i].id, P::kTips[i].label, 92 + 30 * static_cast<int>(i));
    }
    resize(380, 190);
}

void KSysSettingPage4::OnInitDialog() {
    m_presenter.Load(*m_maker.GetSystemVar());
    m_sing->setChecked(m_presenter.m_bSing);
    m_autoSave->setText(QString::fromStdString(m_presenter.m_strAutoSave));
    for (size_t i = 0; i < m_tips.size(); ++i) m_tips[i]->setChecked(m_presenter.m_tips[i]);
}

bool KSysSettingPage4::OnKillActive() {
    std::array<bool, 3> tips{};
    for (size_t i = 0; i < m_tips.size(); ++i) tips[i] = m_tips[i]->isChecked();
    // Take's result is returned so the sheet can keep the page active when the values are refused.
    return m_presenter.Take(m_sing->isChecked(), m_autoSave->text().toStdString(), tips);
}

void KSysSettingPage4::OnOK() { m_presenter.Store(*m_maker.GetSystemVar()); }
