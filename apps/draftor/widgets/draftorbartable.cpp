/*
 * Holds the main window's fixed menu, toolbar, pane and key tables as constant arrays in an
 * unnamed namespace and hands them out as read-only spans over those arrays. Each bar record
 * points at a button array, so the button arrays are defined before kBars. Separators are entries
 * with id kSeparator and empty text, and the recent-file slot sits in the file menu the same way.
 * IsControl is the one lookup, a linear search over the control ids.
 */
#include "apps/draftor/widgets/draftorbartable.h"

#include <algorithm>
#include <array>

namespace DraftorBarTable {
namespace {
// kRecentFiles marks where the recent-file list goes, between two separators, and like a separator
// it carries empty text.
constexpr Item kFileMenu[] = {
    {57600, "新建"},          {57601, "打开文件..."},    {57603, "保存文件"},
    {57604, "另存为..."},      {32895, "系统设置"},       {32899, "保存部件..."},
    {32900, "插入部件..."},    {32920, "插入数字文件..."}, {32957, "插入款式图..."},
    {kSeparator, ""},         {32919, "输出排片..."},    {32916, "绘图机设置"},
    {32917, "绘图输出"},       {32918, "输出PLT文件"},    {kSeparator, ""},
    {57607, "打印..."},        {57609, "打印预览"},       {57606, "打印设置..."},
    {kSeparator, ""},         {kRecentFiles, ""},       {kSeparator, ""},
    {57665, "关闭"},
};

constexpr Item kBasic[] = {
    {57600, "新建"},     {57601, "打开"},     {57603, "保存"},
    {57643, "撤消"},     {57644, "重新执行"}, {5199, "视图放缩"},
    {32973, "全屏放缩"}, {32879, "幻影显示"}, {5020, "视图移动"},
};
constexpr Item kDrawing[] = {
    {5001, "矩形框"},   {5003, "左手尺"}, {5002, "右手尺"},   {5007, "画笔"},
    {5008, "三角板"},   {5009, "组合尺"}, {5011, "圆规"},     {5012, "量角器"},
    {5013, "交叉尺"},   {5016, "平行曲线"}, {5014, "测量数据"}, {5015, "文字"},
    {5018, "选择"},     {5306, "删除"},
};
constexpr Item kTransform[] = {
    {5052, "镜像变换"}, {5053, "对称变换"}, {5054, "平移变换"},
    {5055, "旋转变换"}, {5056, "组合变换"},
};
constexpr Item kPiece[] = {
    {5004, "剪刀"},     {5102, "分割"},     {5103, "扇面多展"}, {5104, "多展等份"},
    {5105, "中途多展"}, {5106, "对折"},     {5107, "镜像"},     {5114, "裁片合并"},
    {5109, "多省转移"}, {5110, "省"},       {5111, "曲线省"},   {5112, "褶"},
    {5113, "标记"},
};
constexpr Item kGrading[] = {
    {5101, "放缝"}, {5305, "放码"}, {5301, "放码观察器"}, {5304, "放码类型"}, {5115, "裁片测量"},
};
constexpr Item kDigitizing[] = {
    {5119, "对照参数化"}, {5126, "转换参数点为数字化点"}, {5124, "数字层镜像"},
    {5125, "数字层对称"}, {5120, "数字层移动"},           {5121, "数字层旋转"},
    {5122, "数字点转换"}, {5123, "数字点移动"},           {5127, "滚动缝合"},
    {5128, "合并"},
};
// 32884 and 32885 both carry the text 字体, and every id on this bar except the separator is listed
// in kControls.
constexpr Item kFormat[] = {
    {32882, "线类型"}, {32883, "线颜色"}, {32946, "切割类型"}, {kSeparator, ""},
    {32884, "字体"},   {32885, "字体"},   {32886, "文字颜色"},
};
constexpr Item kSymbol[] = {{32929, "符号类型"}, {32930, "符号尺寸"}, {5129, "添加符号"}};
constexpr Item kCorrection[] = {{5133, "修正省"}, {5134, "修正褶"}, {5108, "修正曲线"}};
constexpr Item kPartMaking[] = {{5117, "部件连接"}};

// The title and toggle text differ only for the first two bars: 基本工具 is toggled as 标准工具, and 绘图工具
// as 基本工具, so the toggle text 基本工具 belongs to the drawing bar.
constexpr Bar kBars[] = {
    {32785, "基本工具", "标准工具", true, kBasic},
    {32781, "绘图工具", "基本工具", true, kDrawing},
    {32782, "变换工具", "变换工具", true, kTransform},
    {32783, "裁片工具", "裁片工具", true, kPiece},
    {32784, "放码工具", "放码工具", true, kGrading},
    {32777, "数字化工具", "数字化工具", false, kDigitizing},
    {32780, "格式工具", "格式工具", false, kFormat},
    {32786, "符号工具", "符号工具", false, kSymbol},
    {32787, "修正工具", "修正工具", false, kCorrection},
    {32788, "部件制作工具", "部件制作工具", false, kPartMaking},
};

constexpr Pane kPanes[] = {
    {32779, "任务", "任务栏"},
    {32774, "文档", "文档栏"},
    {32775, "测量表", "测量表"},
    {32776, "款式图", "款式图"},
};

// Holds each of the ten bar ids and four pane ids once: the five bars shown at start, then 32780
// before 32777, which is the reverse of their order in kBars, then the last three bars and the
// panes in tab order.
constexpr unsigned kToggleOrder[] = {32785, 32781, 32782, 32783, 32784, 32780, 32777,
                                     32786, 32787, 32788, 32779, 32774, 32775, 32776};

// kFullScreen is also bound to F12 in kKeys, and 5307 to Ctrl+A.
constexpr Item kOther[] = {
    {5308, "尺寸表"},   {32881, "测量表"},   {32960, "多码显示"}, {32966, "显示净缝"},
    {32984, "检查错误"}, {5307, "选择全部"}, {kFullScreen, "全屏(开关)"},
    {32981, "另存为DXF..."},
};

// Each letter A to Z maps to one command, and the ids 32904, 5132, 5309, 57634 and 57637 appear in
// no other table in this file.
constexpr Key kKeys[] = {
    {"A", 5013},      {"B", 5113},      {"C", 5301},      {"D", 5014},      {"E", 5001},
    {"F", 5018},      {"G", 5053},      {"H", 5054},      {"I", 5009},      {"J", 5055},
    {"K", 5056},      {"L", 5004},      {"M", 32904},     {"N", 5132},      {"O", 5011},
    {"P", 5012},      {"Q", 32879},     {"R", 5003},      {"S", 5016},      {"T", 5002},
    {"U", 5008},      {"V", 5115},      {"W", 5020},      {"X", 5305},      {"Y", 5007},
    {"Z", 5101},      {"F12", 32896},   {"Ctrl+A", 5307}, {"Ctrl+C", 57634}, {"Ctrl+N", 57600},
    {"Ctrl+O", 57601}, {"Ctrl+R", 5309}, {"Ctrl+S", 57603}, {"Ctrl+V", 57637}, {"Ctrl+Z", 57643},
};

// 5304 sits on the grading bar; 32929 and 32930 are on the symbol bar, and the rest are the format
// bar's entries.
constexpr unsigned kControls[] = {5304, 32882, 32883, 32884, 32885, 32886, 32946, 32929, 32930};
}  // namespace

std::span<const Item> FileMenu() { return kFileMenu; }
std::span<const Bar> ToolBars() { return kBars; }
std::span<const Pane> Panes() { return kPanes; }
std::span<const unsigned> ToggleOrder() { return kToggleOrder; }
std::span<const Item> OtherCommands() { return kOther; }
std::span<const Key> Keys() { return kKeys; }

// A linear search over nine ids; any id not listed, including kSeparator, gives false.
bool IsControl(unsigned id) {
    return std::ranges::find(kControls, id) != std::end(kControls);
}
}  // namespace DraftorBarTable
