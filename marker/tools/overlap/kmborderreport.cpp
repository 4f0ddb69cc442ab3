/*
 * Gathers the overlap and border excess of the dropped groups into one message box. The two
 * wrappers differ only in the right-button flag they pass.
 */
#include "marker/tools/overlap/kmborderreport.h"

#include <cstdlib>
#include <string>

#include "marker/model/maker/kmaker.h"
#include "marker/tools/overlap/kmoverlapmeasures.h"
#include "platform/ui/kprompt.h"

namespace {
constexpr const char* kGroupCaption = "重叠测试";
}  // namespace

int PopBorderReport(KMaker& maker, const std::vector<KMArrange*>& groups, bool rightButton,
                    const char* caption) {
    if (groups.empty() || maker.GetSystemVar()->GetOverlapMessageTip() == 0) return 0;
    int32_t overlap = 0;
    std::vector<KMMarkEnding*> pieces;
    for (const KMArrange* group : groups) {
        const int32_t v = GetMaxOverlap(maker, group, pieces);
        // Zero results are skipped. Among the non-zero ones the larger magnitude wins and keeps
        // its sign, e.g. -40 then 25 stays -40.
        if (v != 0 && (overlap == 0 || std::abs(v) > std::abs(overlap))) overlap = v;
    }
    int32_t left = 0, top = 0, bottom = 0;
    // The first group seeds all three figures unconditionally. A later group replaces a figure
    // only where it lies beyond that border. For example, a first left of -500 followed by 200
    // becomes 200, while a later -100 would not replace it.
    GetBorderDistance(maker, left, top, bottom, groups.front());
    for (size_t i = 1; i < groups.size(); ++i) {
        int32_t l = 0, t = 0, b = 0;
        GetBorderDistance(maker, l, t, b, groups[i]);
        if (l > 0 && l > left) left = l;
        if (t > 0 && t > top) top = t;
        if (b < 0 && b < bottom) bottom = b;
    }
    std::string text;
    if (overlap != 0 && (!rightButton || maker.GetSystemVar()->GetRBOverlapMessageTip() != 0)) {
        text += FigureLine(maker, "重叠", overlap);
    }
    if (left > 0) text += FigureLine(maker, "超出左边界", left);
    const auto onNewLine = [&](const char* label, int32_t value) {
        const std::string line = FigureLine(maker, label, value);
        // FigureLine is empty when the figure rounds to zero, so no bare newline is added.
        if (!line.empty()) text += "\n" + line;
    };
    if (top > 0) onNewLine("超出上边界", top);
    if (bottom < 0) onNewLine("超出下边界", bottom);
    if (!text.empty()) KPrompt::Message(text, caption);
    return 1;
}

int PopBoderMessageTip(KMaker& maker, const std::vector<KMArrange*>& groups) {
    return PopBorderReport(maker, groups, false, kGroupCaption);
}

int PopBoderRBMessageTip(KMaker& maker, const std::vector<KMArrange*>& groups) {
    return PopBorderReport(maker, groups, true, kGroupCaption);
}
