// Loads arbitrary bytes as a marker file, whole and as the short form, then
// works on what was read as the program does: clones the layer, measures and
// numbers the sets of every bed, runs the drag tests, cuts a few placed
// pieces, lays out the pieces to place, draws the bed and its pictures, collects the placement records and saves;
// what was saved must load again and save to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc2.h"
#include "marker/model/cut/kcutarrange.h"
#include "marker/model/geometry/kmoutline.h"
#include "marker/model/layer/kmlayer.h"
#include "marker/view/karrangedata.h"
#include "marker/view/karrangelistwnd.h"
#include "platform/file/kfile.h"
#include "platform/surface/ksurface.h"

namespace {

void Work(KMBed& bed) {
    bed.FillArrangeInfo();
    bed.FillSuitN();
    bed.ComputerGSLen(0.8);
    std::vector<KMMarkEnding*> sources;
    bed.GetFMakerendingA(sources);
    for (KMMarkEnding* piece : sources) {
        bed.CanMarked(piece);
        bed.AutoRevIsLeft(piece);
        bed.MustRevUD(piece);
    }
    // The drag tests and a cut through the middle of a few placed pieces.
    std::vector<KMMarkEnding*> placed;
    bed.CollectMarkedEnding(placed);
    const size_t tested = std::min<size_t>(placed.size(), 8);
    for (size_t i = 0; i < tested; ++i) {
        const KMOutline& outline = placed[i]->GetCoarseOutline();
        bed.HitOverlapType(&outline, 1000, -1000);
        std::vector<KMMarkEnding*> hits;
        bed.HitOutline(hits, placed, &outline, 500, 0, 1, 100);
        int32_t flags = 15;
        KMOutline* touched = nullptr;
        bed.HitConstDistanceXY(&touched, placed, &outline, 0, 0, flags);
    }
    for (size_t i = 0; i < std::min<size_t>(bed.GetArrange().size(), 8); ++i) {
        const KMArrange* group = bed.GetArrange()[i].get();
        if (group->GetCount() == 0) continue;
        const KMOutline& outer = group->GetAt(0)->GetCoarseOutline();
        const int32_t mid = static_cast<int32_t>((int64_t{outer.m_left} + outer.m_right) / 2);
        std::unique_ptr<KMArrange> half1, half2;
        CutArrange(half1, half2, group, mid, outer.m_top - 1000, mid, outer.m_bottom + 1000, 5);
    }
    // The windows of pieces to place: their lists, scale and column layout.
    for (const KMA_SORT sort : {kSortNone, kSortArea, kSortSize}) {
        std::vector<KMMarkEnding*> list;
        CollectArrangePieces(&bed, list, sort, 0, -1, 1);
        CollectArrangePieces(&bed, list, sort, -1, -1, -1);
        GetArrangeScale(list);
        KArrangeData layout;
        for (KMMarkEnding* piece : list) {
            auto item = std::make_unique<A_KArrangeData>();
            item->m_piece = piece;
            item->m_outline = piece->GetCoarseOutline();
            item->Zero();
            layout.Add(std::move(item));
        }
        layout.AutoMark(sort);
        for (const auto& item : layout.GetItems()) {
            item->PtIsIn(0, 0);
            item->IsInRect(0, 1000, 0, 1000);
        }
    }
    // Drawn as the view and the pictures draw it.
    KSurface surface(160, 100);
    KDC2 dc(&surface);
    dc.SetKDC2Paramer(2, 2, 0.05);
    bed.Draw(&dc, true, true, bed.GetPutOutControl());
    bed.DrawSplitMLine(&dc, -1);
    bed.FindSplitxMLine(&dc, 100, 1000);
    bed._CreateBitmap(64, 48);
    bed._CreateBitmap(0.01, true, bed.GetPutOutControl());
    if (bed.GetBackBed() != nullptr) Work(*bed.GetBackBed());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    KMLayer shortForm;
    KMLayer::CleverData records;
    KFile shortIn(bytes);
    shortForm.LoadMINFO(&shortIn, records);

    KMLayer layer;
    KFile in(bytes);
    if (!layer.Load(&in)) return 0;
    // A marker that loaded was read to its end: bytes left over (a zeroed
    // body reads as empty records and stops early) mean it was misread.
    if (in.Remaining() != 0) std::abort();
    KMLayer copy;
    layer.Clone(&copy);
    for (int i = 0; i < copy.GetCount(); ++i) Work(*copy.GetAt(i));
    copy.ClollectMINFO(records);
    KMLayer::DestoryMINFO(records);

    KFile saved;
    if (!copy.Save(&saved)) return 0;
    KMLayer again;
    KFile reread(saved.Bytes());
    KFile resaved;
    if (!again.Load(&reread) || !again.Save(&resaved) || resaved.Bytes() != saved.Bytes()) {
        std::abort();
    }
    return 0;
}
