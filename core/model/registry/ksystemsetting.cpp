/*
 * Builds the default user settings: fixed colours, switches, the system font and four folders
 * placed beside the running program.
 */
#include "core/model/registry/ksystemsetting.h"

#include <filesystem>

#include "core/model/registry/kglobaldata.h"

namespace {

constexpr KColorRef kRed = KRgb(255, 0, 0);
constexpr KColorRef kDarkRed = KRgb(139, 0, 0);
constexpr int32_t kAutoSaveMinutes = 5;
constexpr int32_t kOuterNotchDefault = 3;
constexpr double kDefaultSewWidthMm = 10.0;

// Joins the program folder and a plain name with the path operator, so the text has no trailing
// separator; the folder is asked anew for each of the four paths.
std::string FolderBesideProgram(const char* name) {
    return (KGlobalData::GetSysExePath() / name).string();
}

}  // namespace

// Members are initialised in declaration order, which this list follows. Each colour array gets
// exactly five entries, matching its count. The folder fields call the program-folder lookup while
// the object is being built.
KSystemSetting::KSystemSetting()
    : StartMusic(1),
      ViewContextMenu(1),
      AutoSaveTime(kAutoSaveMinutes),
      BkColor(kColorWhite),
      ObjectColor(kColorBlack),
      SelectColor(kRed),
      CleanOutlineColor(kDarkRed),
      CoarseOutlineColor(kDarkRed),
      GrainLineColor(kRed),
      FillColor(kColorWhite),
      OperationColor(kRed),
      MarkColor(kDarkRed),
      GradeColor{KRgb(255, 173, 91), KRgb(50, 205, 50), KRgb(0, 0, 255), KRgb(255, 104, 32),
                 KRgb(64, 224, 208)},
      ExtraColor{KRgb(255, 173, 91), KRgb(230, 230, 250), KRgb(225, 128, 64), KRgb(175, 238, 238),
                 KRgb(255, 225, 228)},
      SysFont(KLogFont::SystemFont()),
      InnerMarkType(0),
      OuterNotchType(kOuterNotchDefault),
      PatternPath(FolderBesideProgram("Patterns")),
      DigitizerPath(FolderBesideProgram("Dutu")),
      PartPath(FolderBesideProgram("Part")),
      PltPath(FolderBesideProgram("Plt")),
      DefaultSewWidth(kDefaultSewWidthMm),
      ShowCleanSeam(0),
      MultiSizeShow(0),
      TimelyMark(0),
      HorzZhiBan(0),
      FillByGroup(0),
      AskRegradeOnSave(1),
      PasswordProtect(0),
      NewPatternOnTop(0) {}
