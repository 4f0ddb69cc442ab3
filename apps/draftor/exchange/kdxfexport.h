#pragma once

#include <string>
#include <vector>

class KLayer;
class KPattern;

// The graded pieces of a layer written as a DXF or BDXF file through the
// outside DXF component, which the program reaches only by class
// identifier and interface. The component's headers stay out of this one:
// their variant type must not meet the size table's.
namespace KDxfExport {

inline constexpr const char* kNoCurrentSize = "请选择当前码!";
inline constexpr const char* kNoCurrentSizeCaption = "尺寸表";
inline constexpr const char* kGradingOutOfStep = "放码结果和尺寸表不匹配,请重新更新放码数据!";
inline constexpr const char* kGradingCaption = "放码";
inline constexpr const char* kSaveFailed = "磁盘空间不足或文件路径错误!";
inline constexpr const char* kSaveCaption = "保存";
inline constexpr const char* kProgramText = "款式设计";
inline constexpr const char* kUnits = "METRIC";
inline constexpr double kTextHeight = 8.0;

// The columns of the current size group and the current one's name.
struct Sizes {
    std::string sample;
    std::vector<std::string> columns;
};

// Whether a DxfFile can be made here.
bool IsDxfAvailable();

// Every visible grouped piece with both outlines, one DXF piece per graded
// size. 1 when written or when the layer has no pieces (nothing written);
// 0 after a message: no current size, graded pieces out of step with the
// size columns, or a failed save (the old file stays). 0 without a message
// when the component cannot be made.
int ExportDxf(const std::string& path, KLayer* layer);

// Whether the piece goes into the file (when it is grouped): visible, with
// both outlines.
bool IsExported(const KPattern& piece);

// The part of the path between its last "/" and its last "."; empty when
// either is missing.
std::string StyleName(const std::string& path);

// The file itself, once the checks passed: as ExportDxf answers.
int WriteDxf(const std::string& path, const KLayer& layer, const std::string& style,
             const Sizes& sizes);

}  // namespace KDxfExport
