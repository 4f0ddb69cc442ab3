#pragma once

#include <array>
#include <span>
#include <string>

class KSystemSetting;

// Page 6062 "其他": four switches and the autosave interval (6164, in
// minutes). The page keeps its own copy from its opening.
class KSysOtherPage {
public:
    static constexpr int kTemplate = 6062;
    static constexpr const char* kTitle = "其他";
    static constexpr int kIntervalId = 6164;
    struct Check {
        int id;
        const char* caption;
    };
    static constexpr int kCheckCount = 4;
    static std::span<const Check> Checks();

    void Init(const KSystemSetting& setting);
    // The interval as typed; false, with the number check's message, when it
    // is no number.
    bool Validate() const;
    bool Apply(KSystemSetting& setting) const;

    std::string interval;
    // In the order of Checks(): 6117, 6111, 1080, 1086.
    std::array<bool, kCheckCount> checks{};
};
