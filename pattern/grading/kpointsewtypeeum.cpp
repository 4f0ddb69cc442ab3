/*
 * Maps a seam corner type to its list caption, giving an empty string for values outside the
 * range.
 */
#include "pattern/grading/kpointsewtypeeum.h"

namespace {

constexpr const char* kCaptions[kSewEndTypeCount] = {
    "普通类型",         "净边垂直类型", "毛边垂直类型", "平分线剪尖角类型",
    "净边相交剪尖角", "对折类型",     "自然类型",     "平行四边形类型",
};

}  // namespace

const char* GetPointSewTypeCaption(int type) {
    return type >= 0 && type < kSewEndTypeCount ? kCaptions[type] : "";
}
