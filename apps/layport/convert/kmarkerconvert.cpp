/*
 * Builds the marker model from the first marker of a loaded older marker document. ConvertMarker
 * walks each source's first style and MakeGroup turns each group into patterns by piece position.
 * MakePiece then fills one marker piece per size with names, counts, colour and the geometry from
 * AddGeometry, with every coordinate going through ToMarkerUnits. ConvertedMarkerBytes runs this
 * on the layer of a fresh maker and serialises it, and WriteConvertedMarker hands those bytes to
 * SaveFileAtomically.
 */
#include "apps/layport/convert/kmarkerconvert.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "apps/layport/mak/kmakdoc.h"
#include "marker/import/kmsourcedefaults.h"
#include "marker/model/bed/kmbed.h"
#include "marker/model/layer/kmlayer.h"
#include "marker/model/maker/kmaker.h"
#include "marker/model/piece/kmmarkending.h"
#include "marker/model/source/kmfile.h"
#include "platform/file/kfile.h"

namespace {

// Works for any target that has AddPoint taking two int32_t values, such as outlines, the grain
// line, comlines and polylines. Points are appended in file order, each converted to thousandths.
template <class Target>
void AddPoints(Target& target, const KMakLine& line) {
    for (const KMakLine::Point& point : line.GetPoints()) {
        target.AddPoint(ToMarkerUnits(point.x), ToMarkerUnits(point.y));
    }
}

// An outline closed on its first point; nothing for an empty one.
void AddClosed(KMOutline& target, const KMakLine& line) {
    if (line.GetPoints().empty()) return;
    AddPoints(target, line);
    const KMakLine::Point& first = line.GetPoints().front();
    // Repeating the first point closes the ring, so a one-point line becomes two equal points.
    target.AddPoint(ToMarkerUnits(first.x), ToMarkerUnits(first.y));
}

// The grain line goes to the piece's SiliuLine, and the coarse and clean lines become closed
// outlines. Inner marks become comlines added as inner flags, and mark lines become polylines
// added as flag lines, each kept in source order.
void AddGeometry(KMMarkEnding& piece, const KMakPiece& source) {
    AddPoints(piece.GetSiliuLine(), source.GetGrainLine());
    AddClosed(piece.GetCoarseOutline(), source.GetCoarseLine());
    AddClosed(piece.GetCleanOutline(), source.GetCleanLine());
    for (const std::unique_ptr<KMakLine>& mark : source.GetInnerMarks()) {
        auto line = std::make_unique<KMComline>();
        AddPoints(*line, *mark);
        piece.AddInnerFlag(std::move(line));
    }
    for (const std::unique_ptr<KMakLine>& mark : source.GetMarkLines()) {
        auto line = std::make_unique<KMPolyline>();
        AddPoints(*line, *mark);
        piece.AddFlagLine(std::move(line));
    }
}

std::unique_ptr<KMMarkEnding> MakePiece(const KMakStyle& style, const KMakGroup& group,
                                        const KMakSize& size, const KMakPiece& source,
                                        int colourIndex) {
    // A piece no piece information refers to counts no copies, both ways.
    const KMakPieceInfo* info = style.FindPieceInfo(&source);
    const int count = info ? info->GetPieceCount() : 0;
    const int half = count / 2;
    auto piece = std::make_unique<KMMarkEnding>();
    piece->SetName(source.GetName());
    piece->SetStyleName(style.GetName());
    piece->SetSizeName(size.GetName());
    piece->SetGroupName(group.GetName());
    // The left side takes the odd piece. For example, a count of 5 gives half 2, so left is 3 and
    // right is 2; a count of 4 gives 2 and 2; with no piece info both are 0.
    piece->SetLDouble(count % 2 != 0 ? half + 1 : half);
    piece->SetRDouble(half);
    piece->SetPATCount(1);
    piece->SetPATRevCount(0);
    // The flag is true only when piece info exists and its direction is nonzero.
    piece->SetDirect(info && info->GetDirection() != 0);
    piece->SetShrink(0.0, 0.0);
    piece->SetSpace(0.0);
    piece->SetFillColor(DefaultPATColor(colourIndex));
    AddGeometry(*piece, source);
    return piece;
}

// The group's patterns, one per piece of its first size; sizes whose list is
// shorter have no piece at those positions.
std::unique_ptr<KMPatternGroup> MakeGroup(const KMakStyle& style, const KMakGroup& group,
                                          int colourIndex) {
    auto target = std::make_unique<KMPatternGroup>();
    target->SetName(group.GetName());
    // Without sizes there is no first size to set the pattern count, so the group stays empty and
    // ConvertMarker does not add it.
    if (group.GetSizes().empty()) return target;
    const std::vector<const KMakPiece*>& first = group.GetSizes().front()->GetPieces();
    // The first size decides how many patterns there are. Any size with more pieces than the first
    // has its extra pieces dropped.
    for (size_t u = 0; u < first.size(); ++u) {
        auto pattern = std::make_unique<KMPattern>();
        pattern->SetName(first[u]->GetName());
        for (const std::unique_ptr<KMakSize>& size : group.GetSizes()) {
            // For example, if the first size has 3 pieces and another has 2, the third pattern
            // gets no piece from that size.
            if (u >= size->GetPieces().size()) continue;
            pattern->Add(MakePiece(style, group, *size, *size->GetPieces()[u], colourIndex));
        }
        target->Add(std::move(pattern));
    }
    return target;
}

}  // namespace

int32_t ToMarkerUnits(double millimetres) {
    const double units = std::trunc(millimetres * 1000.0);
    if (std::isnan(units)) return 0;
    return static_cast<int32_t>(std::clamp<double>(units, std::numeric_limits<int32_t>::min(),
                                                   std::numeric_limits<int32_t>::max()));
}

void ConvertMarker(const KMakDoc& doc, KMLayer* layer) {
    KMBed* bed = layer ? layer->GetSelBed() : nullptr;
    // Only the first marker is converted; any others in the document are ignored.
    if (!bed || doc.GetMarkers().empty()) return;
    const KMakMarker& marker = *doc.GetMarkers().front();
    int finishedGroups = 0;
    for (const std::unique_ptr<KMakSource>& source : marker.GetSources()) {
        // A source without styles produces no file, and only the first style of a source is used.
        if (source->GetStyles().empty()) continue;
        const KMakStyle& style = *source->GetStyles().front();
        auto file = std::make_unique<KMFile>();
        file->SetFileID(static_cast<int>(NextFileID(bed)));
        file->SetName(style.GetName());
        const std::vector<std::unique_ptr<KMakGroup>>& groups = style.GetGroups();
        for (size_t k = 0; k < groups.size(); ++k) {
            std::unique_ptr<KMPatternGroup> group =
                MakeGroup(style, *groups[k], static_cast<int>(k) + finishedGroups);
            // A group with no patterns is not added to the file, but it still counts in
            // finishedGroups.
            if (group->GetCount() > 0) file->Add(std::move(group));
            ++finishedGroups;
        }
        // The file is added to the bed even when it ends up holding no groups.
        bed->AddFile(std::move(file));
    }
}

std::optional<std::string> ConvertedMarkerBytes(const KMakDoc& doc) {
    KMaker maker;
    KMLayer* layer = maker.GetLayer();
    if (!layer) return std::nullopt;
    ConvertMarker(doc, layer);
    KFile file;
    // Both the answer from Save and the file's own state must be good; if either fails, no bytes
    // are returned.
    if (!layer->Save(&file) || !file.ok()) return std::nullopt;
    return file.Bytes();
}

bool WriteConvertedMarker(const std::filesystem::path& target, const KMakDoc& doc) {
    const std::optional<std::string> bytes = ConvertedMarkerBytes(doc);
    // An empty target is checked only after conversion, and because of the order of the && no save
    // is attempted for it.
    return bytes && !target.empty() && SaveFileAtomically(target, *bytes);
}
