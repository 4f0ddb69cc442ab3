/*
 * Builds the system setting sheet from the controller. The bed and fabric pages are pointed at the
 * system variables' default bed and material before they are added. The six pages are added in a
 * fixed order, which is also their order in the sheet's list.
 */
#include "marker/widgets/kmsyssetting.h"

#include "marker/model/maker/kmaker.h"
#include "marker/widgets/kbedinfopage.h"
#include "marker/widgets/kfabricpage.h"
#include "marker/widgets/ksyssettingpage2.h"
#include "marker/widgets/ksyssettingpage3.h"
#include "marker/widgets/ksyssettingpage4.h"
#include "marker/widgets/ksyssettingpage5.h"

KMSysSetting::KMSysSetting(KMaker& maker, QWidget* parent) : KMPropertySheet(kCaption, parent) {
    KMSystemVariable& settings = *maker.GetSystemVar();
    const KLenUnitTable* units = maker.GetLenUnitTable();
    // The bed and fabric pages edit the records given through SetTarget, while the numbered pages
    // take the controller itself.
    auto* bedPage = new KBedInfoPage(kIdDefaultBed, kDefaultBedCaption, units);
    bedPage->SetTarget(&settings.GetBedInfo());
    auto* fabricPage = new KFabricPage(kIdDefaultFabric, kDefaultFabricCaption, units, false);
    fabricPage->SetTarget(&settings.GetMaterial());
    AddPage(new KSysSettingPage2(maker));
    AddPage(bedPage);
    AddPage(fabricPage);
    AddPage(new KSysSettingPage5(maker));
    AddPage(new KSysSettingPage3(maker));
    AddPage(new KSysSettingPage4(maker));
    resize(600, 440);
}
