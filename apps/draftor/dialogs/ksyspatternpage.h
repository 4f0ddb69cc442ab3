#pragma once

#include <array>
#include <span>
#include <string>

#include "platform/surface/kdevicetypes.h"

class KSystemSetting;

// Page 6060 "裁片设置": the five grading colours (1071 to 1075), the inner
// mark (6119) and outer notch (6120) types, the default seam allowance
// (6156) and four switches. The page keeps its own copy from its opening.
class KSysPatternPage {
public:
    static constexpr int kTemplate = 6060;
    static constexpr const char* kTitle = "裁片设置";
    static constexpr int kFirstGradeColorId = 1071;
    static constexpr int kInnerMarkId = 6119;
    static constexpr int kOuterNotchId = 6120;
    static constexpr int kSewWidthId = 6156;
    struct Check {
        int id;
        const char* caption;
    };
    static constexpr int kCheckCount = 4;
    static std::span<const Check> Checks();
    static std::span<const char* const> InnerMarkTypes();
    static std::span<const char* const> OuterNotchTypes();

    void Init(const KSystemSetting& setting);
    // The seam allowance as typed; false, with the number check's message,
    // when it is no number.
    bool Validate() const;
    // Validate, then the page's values into the record.
    bool Apply(KSystemSetting& setting) const;

    std::array<KColorRef, 5> gradeColors{};
    int innerMarkType = 0;
    int outerNotchType = 0;
    std::string sewWidth;
    // In the order of Checks(): 1067, 1083, 1087, 1088.
    std::array<bool, kCheckCount> checks{};
};
