#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/model/registry/klogfont.h"
#include "platform/surface/kdevicetypes.h"

// The user settings of a program: colours, paths and switches. A plain record
// of public fields, copied field by field. The pattern-design program edits it
// and keeps it in its settings file; the libraries read it when they draw.
//
// Folders are UTF-8 texts
// without a trailing separator.
class KSystemSetting {
public:
    static constexpr int kGradeColorCount = 5;
    static constexpr int kExtraColorCount = 5;

    // Defaults for a program in the current program folder.
    KSystemSetting();

    int32_t StartMusic;            // "启动音乐"
    int32_t ViewContextMenu;       // "视图右键菜单"
    int32_t AutoSaveTime;          // "自动保存时间", minutes; 0 or less: none
    KColorRef BkColor;              // "背景色"
    KColorRef ObjectColor;          // "对象色"
    KColorRef SelectColor;          // "选择色"
    KColorRef CleanOutlineColor;    // "净线色"
    KColorRef CoarseOutlineColor;   // "毛缝色"
    KColorRef GrainLineColor;       // "丝绺线色"
    KColorRef FillColor;            // "填充色"
    KColorRef OperationColor;       // "操作色": rubber bands and previews of the tools
    KColorRef MarkColor;            // "标记色"
    std::array<KColorRef, kGradeColorCount> GradeColor;  // "放码色", one per size modulo 5
    std::array<KColorRef, kExtraColorCount> ExtraColor;  // stored and copied only
    KLogFont SysFont;              // stored and copied only
    int32_t InnerMarkType;         // "内部省类型"
    int32_t OuterNotchType;        // "外部省类型"
    std::string PatternPath;       // "纸样文件路径"
    std::string DigitizerPath;     // "读图文件路径"
    std::string PartPath;          // "部件文件路径"
    std::string PltPath;           // "PLT文件路径"
    double DefaultSewWidth;        // "缺省放缝值", millimetres
    int32_t ShowCleanSeam;         // "显示净缝线"
    int32_t MultiSizeShow;         // "多码显示"
    int32_t TimelyMark;            // "及时标记"
    int32_t HorzZhiBan;            // "横向制版"
    int32_t FillByGroup;           // "填充颜色": fill pieces with their group's colour
    int32_t AskRegradeOnSave;      // "保存前提示是否重新放码全部"
    int32_t PasswordProtect;       // "文档密码保护"
    int32_t NewPatternOnTop;       // "新裁片置顶"
};
