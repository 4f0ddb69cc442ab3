#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "marker/model/bed/karrangeinfo.h"
#include "marker/model/bed/kmbedinfo.h"
#include "marker/model/fabric/kmaterial.h"

// One size line of the spreadsheet summary.
struct KMExcelFData {
    int32_t fileId = 0;
    std::string sizeName;
    int32_t planned = 0;
    int32_t placed = 0;
};

// The spreadsheet summary of the selected bed, as the outside
// spreadsheet-output program reads it. Lengths are in the unit named by
// unitName; the area in square millimetres.
struct KMExcelData {
    std::string styleName;
    std::string bedName;
    std::string unitName;
    double weight = 0;
    KMaterial material;
    KMBedInfo bedInfo;
    KArrangeInfo arrangeInfo;
    std::vector<std::unique_ptr<KMExcelFData>> sizes;
};
