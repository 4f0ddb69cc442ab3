#pragma once

#include <string>
#include <vector>

#include "platform/surface/kdevicetypes.h"

class KPatternGroup;

// Dialog 6040 "裁片组": the group's name in the editable combo 6081 (offering
// "面料", "里子", "衬料"), its colour (6082 "分组色") and its fabric shrinkage
// in percent, warp 6152 and weft 6153. OK writes all three into the group;
// an empty name is allowed. A shrinkage that is no number brings the number
// message, and it and the shrinkage after it keep the values they had.
class KPatternGroupPresenter {
public:
    static constexpr int kTemplate = 6040;
    static constexpr const char* kTitle = "裁片组";
    static constexpr int kIdName = 6081;
    static constexpr int kIdColor = 6082;
    static constexpr int kIdWarp = 6152;
    static constexpr int kIdWeft = 6153;

    // A null group shows empty fields and OK writes nothing.
    explicit KPatternGroupPresenter(KPatternGroup* group);

    static std::vector<std::string> NameChoices();
    const std::string& GetName() const { return m_name; }
    KColorRef GetColor() const { return m_color; }
    const std::string& GetWarpText() const { return m_warp; }
    const std::string& GetWeftText() const { return m_weft; }

    // Takes the fields and writes them into the group; OK goes on after a
    // shrinkage refused by the number check.
    void Accept(const std::string& name, KColorRef color, const std::string& warp,
                const std::string& weft);

private:
    KPatternGroup* m_group;
    std::string m_name;
    KColorRef m_color = kColorWhite;
    std::string m_warp;
    std::string m_weft;
};
