#pragma once

#include "marker/widgets/kmpropertysheet.h"

class KMaker;

// The system setting sheet "系统设置" over the controller's system variables
// and units: view colours and unit, the default bed, fabric and output
// switches of new beds, the default folders and the other settings. The
// caller keeps the copies to put back on Cancel and saves the settings on
// OK.
class KMSysSetting : public KMPropertySheet {
public:
    static constexpr const char* kCaption = "系统设置";
    static constexpr int kIdDefaultBed = 10025;
    static constexpr const char* kDefaultBedCaption = "床设置";
    static constexpr int kIdDefaultFabric = 10026;
    static constexpr const char* kDefaultFabricCaption = "面料设置";

    // The controller is not owned and must outlive the sheet.
    explicit KMSysSetting(KMaker& maker, QWidget* parent = nullptr);
};
