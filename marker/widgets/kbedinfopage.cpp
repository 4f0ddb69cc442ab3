/*
 * Edits a bed information record through KBedInfoPagePresenter. OnInitDialog fills the type list
 * and loads the record as text in the current unit. OnKillActive parses the controls back into the
 * presenter, and OnOK stores the presenter's values into the record. Without a target, the fields
 * stay empty and leaving the page always succeeds.
 */
#include "marker/widgets/kbedinfopage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "core/model/values/klenunittable.h"
#include "marker/model/bed/kmbed.h"
#include "marker/widgets/kmdialogparts.h"
#include "platform/widgets/kcontrolid.h"

using P = KBedInfoPagePresenter;
namespace parts = kmdialogparts;

KBedInfoPage::KBedInfoPage(int templateId, const char* caption, const KLenUnitTable* units, QWidget* parent)
    : QWidget(parent), m_units(units) {
    SetControlId(this, templateId);
    setWindowTitle(parts::Text(caption));
    parts::Label(this, 0, P::kNameLabel, 20, 20, 80);
    m_name = parts::Edit(this, P::kIdName, 110, 20, 180);
    parts::Label(this, 0, P::kPaveTypeLabel, 20, 56, 80);
    m_type = new QComboBox(this);
    SetControlId(m_type, P::kIdPaveType);
    m_type->setGeometry(110, 56, 180, 24);
    parts::Label(this, 0, P::kLengthLabel, 20, 92, 80);
    m_length = parts::Edit(this, P::kIdLength, 110, 92, 180);
    // The unit label stays empty until OnInitDialog sets it from the presenter.
    m_lengthUnit = parts::Label(this, 0, "", 296, 92, 60);
    parts::Label(this, 0, P::kLayersLabel, 20, 128, 80);
    m_layers = parts::Edit(this, P::kIdLayers, 110, 128, 180);
    parts::Label(this, 0, P::kLayersUnit, 296, 128, 60);
    resize(380, 180);
}

// Targets the bed's own information record; SetTarget points the page at a record directly
// instead.
void KBedInfoPage::SetBed(KMBed* bed) { m_info = bed ? &bed->GetBedInfo() : nullptr; }

void KBedInfoPage::OnInitDialog() {
    // The list is cleared first so that a second initialisation does not repeat the entries.
    m_type->clear();
    for (const char* type : P::kPaveTypes) m_type->addItem(parts::Text(type));
    m_type->setCurrentIndex(0);
    if (!m_info) return;
    // A null unit table passes a null unit to the presenter.
    m_presenter.Load(*m_info, m_units ? m_units->GetCurrLenUnit() : nullptr);
    m_name->setText(QString::fromStdString(m_presenter.m_strName));
    m_length->setText(QString::fromStdString(m_presenter.m_strLength));
    m_lengthUnit->setText(QString::fromStdString(m_presenter.UnitName()));
    m_layers->setText(QString::fromStdString(m_presenter.m_strLayers));
    const int type = m_presenter.m_nPaveType;
    // A stored type outside the list shows no selection rather than a wrong type; for example, 7
    // with five entries gives -1.
    m_type->setCurrentIndex(type >= 0 && type < m_type->count() ? type : -1);
}

bool KBedInfoPage::OnKillActive() {
    // With no target, nothing is parsed and the page may always be left.
    if (!m_info) return true;
    return m_presenter.Take(m_name->text().toStdString(), m_length->text().toStdString(),
                            m_layers->text().toStdString(), m_type->currentIndex());
}

void KBedInfoPage::OnOK() {
    if (m_info) m_presenter.Store(*m_info);
}
