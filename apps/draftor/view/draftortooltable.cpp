/*
 * Holds the program's table of drawing tools and turns a row into the factory that makes its tool.
 * Each row gives a command id, a caption, a tool class name, a second id and a factory. Rows()
 * hands out the fixed table. Resolve takes the row's own factory, else looks the class name up in
 * the tool folders' lists, else in the program's own list. Every row here has no factory, so each
 * is found by name.
 */
#include "apps/draftor/view/draftortooltable.h"

#include "apps/draftor/parttools/kdraftortoolfactories.h"
#include "drafttools/base/ktoolfactory.h"

// The rows name classes only: each tool folder's factory list says which
// classes exist (KToolFactories), then the program's own list.

namespace {
// The initializer count must match kRowCount: std::array fills missing rows with zeros, leaving a
// null class name, and extra rows do not compile. Ids are not in order and need not name distinct
// classes: 5020 and 5005 both name KToolFrameMove.
constexpr std::array<DraftorToolRow, DraftorToolTable::kRowCount> kRows = {{
    {5020, "视图移动", "KToolFrameMove", 0, nullptr},
    {5199, "视图放缩", "KToolZoom", 0, nullptr},
    {5001, "矩形框", "DToolDrawBox", 0, nullptr},
    {5002, "右手尺", "DToolDrawRightAngled", 0, nullptr},
    {5003, "左手尺", "DToolDrawLeftAngled", 0, nullptr},
    {5007, "画笔", "KToolDrawCurve", 0, nullptr},
    {5008, "三角板", "KToolVertPoint", 0, nullptr},
    {5009, "组合尺", "KToolMVertPoint", 0, nullptr},
    {5010, "垂直定长", "KToolLVertPoint", 0, nullptr},
    {5011, "圆规", "KToolDividers", 0, nullptr},
    {5012, "量角器", "KToolProtractor", 0, nullptr},
    {5013, "交叉尺", "KToolInsect", 0, nullptr},
    {5014, "测量数据", "KToolMeasureData", 0, nullptr},
    {5004, "剪刀", "PToolPatternCut", 0, nullptr},
    {5019, "套片", "KToolPATCreate", 0, nullptr},
    {5005, "移动", "KToolFrameMove", 0, nullptr},
    {5015, "文字", "KToolDrawText", 0, nullptr},
    {5016, "平行曲线", "KToolPallelCurve", 0, nullptr},
    {5024, "多线平行", "KToolPallelCurve2", 0, nullptr},
    {5017, "点替换...", "KToolReplacePoint", 0, nullptr},
    {5018, "选择", "KToolDefault", 0, nullptr},
    {5021, "画圆角", "KToolYuanJiao", 5007, nullptr},
    {5022, "画圆", "KToolCirle", 0, nullptr},
    {5023, "拼合效果", "KToolVCombine", 0, nullptr},
    {5141, "定长曲线", "KToolDingchangCurve", 0, nullptr},
    {5052, "镜像变换", "KToolMirrorTransObject", 5018, nullptr},
    {5053, "对称变换", "KToolSymmetryTransObject", 5018, nullptr},
    {5054, "平移变换", "KToolMoveTransObject", 5018, nullptr},
    {5055, "旋转变换", "KToolRotateTransObject", 5018, nullptr},
    {5056, "组合变换", "KToolCombineTransObject", 5018, nullptr},
    {5117, "部件连接", "KDepartmentConnectTool", 0, nullptr},
    {5101, "放缝", "KToolBoxCreateSew", 0, nullptr},
    {5108, "修正曲线", "KToolPATM", 0, nullptr},
    {5102, "分割", "KToolPATSeparate", 0, nullptr},
    {5103, "扇面多展", "KToolPATMutiSpread", 0, nullptr},
    {5104, "多展等份", "KToolPATPMutiSpread", 0, nullptr},
    {5105, "中途多展", "KToolMidMutiSpread", 0, nullptr},
    {5137, "中途多展(角度+展开方量方式)", "KToolMidMutiSpread2", 0, nullptr},
    {5138, "中途多展(高度+展开方量方式)", "KToolMidMutiSpread3", 0, nullptr},
    {5106, "对折", "KToolPATHem", 0, nullptr},
    {5107, "镜像", "KToolPATMirror", 0, nullptr},
    {5114, "裁片合并", "KToolPATCombine", 0, nullptr},
    {5109, "多省转移", "KToolMutiTransPleate", 0, nullptr},
    {5110, "省", "KToolPATPleate", 0, nullptr},
    {5111, "曲线省", "KToolPATCPleate", 0, nullptr},
    {5112, "褶", "KToolPly", 0, nullptr},
    {5113, "标记", "KToolPATFlag", 0, nullptr},
    {5115, "裁片测量", "KToolPATMeasure", 0, nullptr},
    {5116, "局部缩水", "KToolPATShrink", 0, nullptr},
    {5301, "放码观察器", "KToolAutoMark", 32952, nullptr},
    {5302, "点放码", "KToolPointMarkType", 0, nullptr},
    {5303, "线放码", "KToolLineMark", 0, nullptr},
    {32952, "放码修改", "KToolModifyMark", 0, nullptr},
    {5119, "对照参数化", "KToolParamPoint", 0, nullptr},
    {5124, "数字层镜像", "KToolParamMirror", 0, nullptr},
    {5125, "数字层对称", "KToolParamSym", 0, nullptr},
    {5120, "数字层移动", "KToolParamMove", 0, nullptr},
    {5121, "数字层旋转", "KToolParamRotate", 0, nullptr},
    {5122, "数字点转换", "KToolParamFreepoint", 0, nullptr},
    {5123, "数字点移动", "KToolParamDragMuti", 0, nullptr},
    {5126, "转换参数点为数字化点", "KToolParamPointTD", 0, nullptr},
    {5127, "滚动缝合", "KToolParamGDFH", 0, nullptr},
    {5128, "合并", "KToolParamPATCombine", 0, nullptr},
    {5139, "创建内轮廓线", "KToolParamClean", 0, nullptr},
    {5129, "添加符号", "KToolSymbol", 0, nullptr},
    {5130, "裁片网格", "KToolNet", 0, nullptr},
    {5131, "止口线", "KToolPATZhikou", 0, nullptr},
    {5132, "设置标记线", "KToolFlagLine", 0, nullptr},
    {5133, "修正省", "KToolPATPleateM", 0, nullptr},
    {5134, "修正褶", "KToolPATPlyM", 0, nullptr},
    {5140, "创建荷叶边", "KToolHeyebian", 0, nullptr},
    {32900, "插入部件", "KDepartmentInsertTool", 5018, nullptr},
}};
}  // namespace

// The same static table on every call; callers get a reference, not a copy.
const std::array<DraftorToolRow, DraftorToolTable::kRowCount>& DraftorToolTable::Rows() {
    return kRows;
}

// The lookups run on every call; a found factory is not stored in the row, which is constexpr.
DraftorToolRow::Factory DraftorToolTable::Resolve(const DraftorToolRow& row) {
    // A row's own factory overrides any lookup by name.
    if (row.factory) {
        return row.factory;
    }
    // The tool folders' lists come first, so a class they know wins over one of the same name in
    // the program's list.
    if (const DraftorToolRow::Factory found = KToolFactories::Find(row.className)) {
        return found;
    }
    // The program's list is wrapped as a one-element array of spans so it goes through the same
    // lookup. Its result is returned whatever it is.
    const std::span<const KToolFactory> own[] = {DraftorToolFactories()};
    return KToolFactories::Find(row.className, own);
}
