/*
 * Moves the five grading colours, the two mark types, the default seam allowance and four switches
 * between the system setting and the page. The seam allowance travels as text formatted by
 * KNumberText::FormatTrimmed, so it can be edited and checked as typed. Apply parses that text
 * again before writing anything.
 */
#include "apps/draftor/dialogs/ksyspatternpage.h"

#include "core/model/registry/ksystemsetting.h"
#include "platform/ui/kdialognumber.h"
#include "platform/text/knumbertext.h"

namespace {
constexpr KSysPatternPage::Check kPatternChecks[KSysPatternPage::kCheckCount] = {
    {1067, "横向制版"}, {1083, "及时标记"}, {1087, "显示净缝线"}, {1088, "新裁片置顶"}};
// Captions for the inner mark and outer notch choices, returned as spans by InnerMarkTypes and
// OuterNotchTypes.
constexpr const char* kInnerMarks[] = {"十子标记", "圆十子标记", "线标记"};
constexpr const char* kOuterNotches[] = {"十子标记", "U形标记",   "Δ标记",     "丁子标记", "一字标记",
                                         "双一字标记", "缝止符", "V字标记1", "V字标记2"};

template <class Setting>
auto PatternSwitches(Setting& s) {
    // This order must match kPatternChecks: checks[i] is read from and written to the i-th field
    // here.
    return std::array{&s.HorzZhiBan, &s.TimelyMark, &s.ShowCleanSeam, &s.NewPatternOnTop};
}
}  // namespace

std::span<const KSysPatternPage::Check> KSysPatternPage::Checks() {
    return kPatternChecks;
}

std::span<const char* const> KSysPatternPage::InnerMarkTypes() {
    return kInnerMarks;
}

std::span<const char* const> KSysPatternPage::OuterNotchTypes() {
    return kOuterNotches;
}

void KSysPatternPage::Init(const KSystemSetting& setting) {
    gradeColors = setting.GradeColor;
    innerMarkType = setting.InnerMarkType;
    outerNotchType = setting.OuterNotchType;
    sewWidth = KNumberText::FormatTrimmed(setting.DefaultSewWidth);
    const auto switches = PatternSwitches(setting);
    for (size_t i = 0; i < switches.size(); ++i) {
        checks[i] = *switches[i] != 0;
    }
}

bool KSysPatternPage::Validate() const {
    double value = 0;
    return KDialogNumber::Check(sewWidth, value);
}

bool KSysPatternPage::Apply(KSystemSetting& setting) const {
    double value = 0;
    // The text is parsed first: when it is no number, the function returns before any field of the
    // setting changes.
    if (!KDialogNumber::Read(sewWidth, value)) {
        return false;
    }
    setting.GradeColor = gradeColors;
    setting.InnerMarkType = innerMarkType;
    setting.OuterNotchType = outerNotchType;
    setting.DefaultSewWidth = value;
    const auto switches = PatternSwitches(setting);
    for (size_t i = 0; i < switches.size(); ++i) {
        *switches[i] = checks[i] ? 1 : 0;
    }
    return true;
}
