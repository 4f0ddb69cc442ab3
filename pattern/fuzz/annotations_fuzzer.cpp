// Feeds arbitrary bytes to the tables reader and then to an annotation
// container record over those tables, on a piece whose outlines are the
// first outline of the tables. What loads is rebuilt, hit, shaped and drawn,
// and its record must read back to the same bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/registry/kchainnamespace.h"
#include "core/model/registry/kglobaldata.h"
#include "core/testing/ktablefile.h"
#include "core/testing/pixel_canvas.h"
#include "pattern/model/kpattern.h"
#include "platform/file/kfile.h"
#include "rules/library/ksnamespace.h"

namespace {

// A piece over tables the fuzzer owns: it lists and never deletes.
class ListingPiece : public KPattern {
public:
    ListingPiece() { SetDataFrame(&m_nobody); }

private:
    KFrame m_nobody;
};

std::string Record(const KPatternData& data, KReadData& context) {
    KFile file;
    data.Save(&file, &context);
    return file.Bytes();
}

template <typename List>
void DrawAll(const List& list, KDC* dc) {
    for (const auto& item : list) {
        item->Draw(dc);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static KChainNameSpace factory;
    if (factory.GetNameSpaceCount() == 0) {
        factory.AddNameSpace(std::make_unique<KSNameSpace>());
    }
    KGlobalData::SetNameSpace(&factory);
    KFile in(std::string(reinterpret_cast<const char*>(bytes), size));
    KReadData context;
    KTableFile::Tables tables;
    if (!KTableFile::Load(&in, factory, context, tables)) {
        return 0;
    }
    // The record's own version gates: its first byte after the tables.
    int32_t version = 0;
    if (!in.ReadInt(version)) {
        return 0;
    }
    context.SetVersion(version);
    ListingPiece piece;
    for (int i = 0; i < context.GetObjectSize(); ++i) {
        if (auto* outline = dynamic_cast<KPolygon*>(context.GetAtObject(i))) {
            piece.SetCleanOutline(outline);
            piece.SetCoarseOutline(outline);
            break;
        }
    }
    KPatternData& data = piece.GetPatternData();
    if (!data.Load(&in, &context)) {
        return 0;
    }
    // A grid's line count is the user's; kept small here so that one input
    // stays within the time limit whatever its spacing.
    for (const auto& net : data.GetNetDataA()) {
        if (net->GetCount() <= 0 || net->GetCount() > 64) {
            net->SetCount(64);
        }
    }
    data.Create();
    for (const auto& dart : data.GetPleateDataA()) {
        dart->GetShape();
        KPoint *p0 = nullptr, *p1 = nullptr, *p2 = nullptr, *p3 = nullptr;
        dart->GetPleatePoint(&p0, &p1, &p2, &p3);
    }
    for (const auto& ply : data.GetPlyDataA()) {
        ply->GetShape();
        KPoint *p0 = nullptr, *p1 = nullptr, *p2 = nullptr, *p3 = nullptr;
        for (int fold = 0; fold < ply->GetPlyCount(); ++fold) {
            ply->GetPlyPoint(&p0, &p1, &p2, &p3, fold);
        }
    }
    PixelCanvas canvas(64, 48, 0.5);
    KDC* dc = &canvas.dc;
    data.FindSymbolData(dc, 10, 10, 4);
    data.FindNetData(dc, 10, 10, 4);
    data.FindInnerFlagData(dc, 10, 10, 4);
    data.FindOuterFlagData(dc, 10, 10, 4);
    data.FindFlagLineData(dc, 10, 10, 4);
    data.FindPleateData(dc, 10, 10, 4);
    data.FindPlyData(dc, 10, 10, 4);
    data.FindZhiKouLineData(dc, 10, 10, 4);
    data.FindShrinkData(dc, 10, 10, 4);
    std::vector<KObject*> found;
    data.FindInnerFlagData(dc, 0, 0, 50, 50, found);
    data.FindOuterFlagData(dc, 0, 0, 50, 50, found);
    DrawAll(data.GetSymbolDataA(), dc);
    DrawAll(data.GetNetDataA(), dc);
    DrawAll(data.GetInnerFlagA(), dc);
    DrawAll(data.GetOuterFlagA(), dc);
    DrawAll(data.GetFlagLineDataA(), dc);
    DrawAll(data.GetPleateDataA(), dc);
    DrawAll(data.GetPlyDataA(), dc);
    DrawAll(data.GetZhiKouLineDataA(), dc);
    DrawAll(data.GetShrinkDataA(), dc);

    // Saved records are always of the current form.
    context.SetVersion(11);
    const std::string once = Record(data, context);
    KFile again(once);
    KPatternData reloaded;
    if (!reloaded.Load(&again, &context) || Record(reloaded, context) != once) {
        std::abort();
    }
    return 0;
}
