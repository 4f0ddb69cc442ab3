/*
 * Builds the text lines written beside an output item's grain line.
 */
#include "apps/draftor/output/koutputlabels.h"

#include "platform/text/knumbertext.h"

namespace KOutputLabels {

std::string NamesLine(const std::string& layer, const std::string& group, const std::string& size) {
    std::string text = layer;
    if (!text.empty()) {
        // With layer L, an empty group and size M this gives "L    M", four blanks; with layer and
        // group both empty only M remains.
        text += "  ";
    }
    text += group;
    if (!text.empty()) {
        text += "  ";
    }
    return text + size;
}

std::string ShrinkLine(double warp, double weft) {
    if (warp == 0 && weft == 0) {
        return std::string();
    }
    return "缩水率:经向" + KNumberText::FormatTrimmed(warp) + "%纬向" +
           KNumberText::FormatTrimmed(weft) + "%";
}

}  // namespace KOutputLabels
