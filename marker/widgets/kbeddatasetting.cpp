/*
 * Builds the bed data sheet from the bed information, fabric and output switch pages, and passes
 * one bed to all three.
 */
#include "marker/widgets/kbeddatasetting.h"

#include "core/model/values/klenunittable.h"
#include "marker/widgets/kbeddatapage3.h"
#include "marker/widgets/kbedinfopage.h"
#include "marker/widgets/kfabricpage.h"

KBedDataSetting::KBedDataSetting(const KLenUnitTable* units, QWidget* parent) : KMPropertySheet(kCaption, parent) {
    // With no unit table or no current unit, the caption ends in an empty unit name after the unit
    // label.
    const KLenUnit* unit = units ? units->GetCurrLenUnit() : nullptr;
    setWindowTitle(QString::fromUtf8(kCaption) + QString::fromUtf8(kUnitCaption) +
                   QString::fromStdString(unit ? unit->GetUintName() : std::string()));
    // Both pages get the same unit table, so their lengths use the unit named in the caption.
    m_bedPage = new KBedInfoPage(KBedInfoPagePresenter::kIdTemplate, KBedInfoPagePresenter::kCaption, units);
    m_fabricPage = new KFabricPage(KFabricPagePresenter::kIdTemplate, KFabricPagePresenter::kCaption, units, true);
    m_switchPage = new KBedDataPage3;
    AddPage(m_bedPage);
    AddPage(m_fabricPage);
    AddPage(m_switchPage);
    resize(600, 440);
}

// All three pages receive the same bed, so they edit one record set. A null bed leaves the
// information and switch pages without a target.
void KBedDataSetting::SetBed(KMBed* bed) {
    m_bedPage->SetBed(bed);
    m_fabricPage->SetBed(bed);
    m_switchPage->SetBed(bed);
}
