// Loads arbitrary bytes as a source-file record followed by a placed-group
// record, then works on what was read the way a bed does: turns, mirrors
// and zeroes every piece, switches hem variants, sorts, tests outlines
// against each other, rebuilds the group from a source and saves; what was
// saved must load again and save to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "marker/model/arrange/kmarrange.h"
#include "marker/model/source/kmfile.h"
#include "platform/file/kfile.h"

namespace {

std::string Saved(const KMFile& file, const KMArrange& group) {
    KFile out;
    file.Save(&out, 7.0);
    group.Save(&out, 7.0);
    return out.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static const double kVersions[] = {2.0, 3.0, 4.0, 7.0};
    const double version = kVersions[data[0] % 4];
    KFile in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    KMFile file;
    if (!file.Load(&in, version)) return 0;
    KMArrange group;
    group.Load(&in, version);

    std::vector<KMMarkEnding*> pieces;
    file.GetMarkEndingA(pieces, -1);
    file.GetSizeCount();
    file.GetAtSizeName(0);
    for (KMMarkEnding* piece : pieces) {
        piece->_Move(1000, -2000);
        piece->_RevLR(5);
        piece->_RevUD(-7);
        piece->_Rotate(100, 200, 0.3);
        piece->ResetHemData(true);
        piece->ResetHemData(false);
        piece->_Zero();
        int32_t l = 0, t = 0, r = 0, b = 0;
        piece->_Rect(l, t, r, b);
        piece->GetOuterOutline()._InitRect();
        piece->GetOuterOutline()._InitArea();
    }
    for (int type = 0; type < 3; ++type) KMMarkEnding::SortMarkEnding(pieces, type);
    if (pieces.size() >= 2) {
        const KMOutline& a = pieces[0]->GetOuterOutline();
        const KMOutline& b = pieces[1]->GetOuterOutline();
        a._IsOverlap(&b, 10, -10);
        int32_t d = 0;
        a._ConstDistanceX(d, &b, 1);
        a._DistanceY(d, &b, 2);
        a._ConstDistance(d, &b, 1, 45);
        KMOutline grown = a;
        grown._Expand(1.5);
    }

    group._Move(-300, 400);
    group.UpdateStateUD();
    group.UpdateStateLR();
    group.UpdateStateRotate(1.0);
    group.ResetHemData(true);
    group.GetLocalRotateA(0, 0, 0.5);
    int32_t l = 0, t = 0, r = 0, b = 0;
    group._Rect(l, t, r, b);
    if (!pieces.empty()) {
        group.SetSrcMarkEnding(pieces[0]);
        group.UpdateMarkEndingData();
    }

    const std::string saved = Saved(file, group);
    KFile reread(saved);
    KMFile fileAgain;
    KMArrange groupAgain;
    if (!fileAgain.Load(&reread, 7.0) || !groupAgain.Load(&reread, 7.0) ||
        Saved(fileAgain, groupAgain) != saved) {
        std::abort();
    }
    return 0;
}
