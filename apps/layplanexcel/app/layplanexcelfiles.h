#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "marker/model/layer/kmexceldata.h"

// A polyline of the marker picture, millimetres at the export's scale.
struct LayplanExcelPolyline {
    std::vector<double> x;
    std::vector<double> y;
};

// The two files Layplan's spreadsheet export leaves in its folder: the
// summary of the selected bed ("~$bexcel1.dat") and the marker's polylines
// ("~$bexcel2.dat": i32 count, per polyline i32 n and n pairs of f64 x, y),
// and the workbook made of them.
class LayplanExcelFiles {
public:
    static constexpr const char* kInfoFile = "~$bexcel1.dat";
    static constexpr const char* kPolylineFile = "~$bexcel2.dat";
    static constexpr const char* kDamaged = "排料数据文件损坏或不存在,无法输出!";
    static constexpr const char* kSaveFailed = "磁盘空间不足或文件路径错误!";

    // Both files read whole; false (and nothing kept) for a missing, short
    // or damaged one.
    bool Load(const std::filesystem::path& folder);
    const KMExcelData& GetData() const { return m_data; }
    const std::vector<LayplanExcelPolyline>& GetPolylines() const { return m_polylines; }

    // One sheet: the style, fabric, bed, summary and size lines, then the
    // marker picture (PNG bytes) below them; written atomically.
    bool WriteWorkbook(const std::string& path, const std::string& png) const;

private:
    KMExcelData m_data;
    std::vector<LayplanExcelPolyline> m_polylines;
};
