#pragma once

#include "marker/widgets/kmpropertysheet.h"

class KBedDataPage3;
class KBedInfoPage;
class KFabricPage;
class KLenUnitTable;
class KMBed;

// The bed data sheet "数据设置": the bed information, fabric and output
// switch pages of one bed, lengths in the display unit (named in the
// caption). The caller picks the first page (0 bed, 1 fabric) and keeps the
// copies to put back on Cancel.
class KBedDataSetting : public KMPropertySheet {
public:
    static constexpr const char* kCaption = "数据设置";
    static constexpr const char* kUnitCaption = "   单位:";

    // The unit table is not owned and may be null.
    explicit KBedDataSetting(const KLenUnitTable* units, QWidget* parent = nullptr);
    // Not owned; set before the sheet runs.
    void SetBed(KMBed* bed);

private:
    KBedInfoPage* m_bedPage;  // children
    KFabricPage* m_fabricPage;
    KBedDataPage3* m_switchPage;
};
