/*
 * Turns what ReadDxfForImport took from a DXF file into pieces of a layer. ImportDxf reads the
 * whole file before changing anything, then takes an undo snapshot and adds the file's missing
 * sizes and groups. For each piece it fills a KImportPiece with its info, group, outlines, marks
 * and grading. Points are shared through PieceParts: index finds visible points by exact
 * coordinates, and all also finds the hidden free points on curves. That way corners, marks and
 * grade points lying on one spot end up on one KPoint.
 */
#include "apps/draftor/exchange/kdxfimport.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_set>

#include "apps/draftor/import/kimportpiece.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/registry/ksystemsetting.h"
#include "core/model/registry/kundomanage.h"
#include "core/model/rules/kbparampointsource.h"
#include "core/model/rules/kcurvefreepointsource.h"
#include "core/model/rules/kcurvesource.h"
#include "core/model/rules/koutlinesource.h"
#include "core/model/sizetable/ksizecol.h"
#include "core/model/sizetable/ksizegroup.h"
#include "core/model/sizetable/ksizetable.h"
#include "pattern/grading/kmpointdata.h"
#include "pattern/grading/ksewinfo.h"
#include "pattern/model/kflaglinedata.h"
#include "pattern/model/kinnerflag.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kouterflag.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/ui/kprompt.h"

namespace KDxfImport {
namespace {

// After this many raised tolerances the most significant vertices are kept
// at once: a stretch metres long would otherwise take millions of rounds.
constexpr int kMostFlatRounds = 10000;

// Strips spaces, tabs and line ends from both ends; a text made only of these gives an empty
// string, which the size and group code skips.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

KSizeGroup* CurrentSizes() {
    KSizeTable* table = KGlobalData::GetSysSizeTable();
    return table ? table->GetCurrGroup() : nullptr;
}

const KSystemSetting* Setting() { return KGlobalData::GetSystemSetting(); }

// The piece's point at exactly (x, y), or a new one that keeps its place.
KPoint* PointAt(KImportPiece& piece, PieceParts& parts, double x, double y) {
    // Lookup is by exact coordinates, so a vertex shared by two lines becomes one point, while a
    // vertex a hair away becomes another.
    if (KPoint* found = parts.index.Find(x, y)) {
        return found;
    }
    // The new point and its rule belong to the piece but are only listed in parts.points;
    // BuildDxfOutlines adds them to the piece later, together with all the others.
    KPoint* point = piece.Keep(std::make_unique<KPoint>(x, y));
    piece.Keep(std::make_unique<KBParamPointSource>(point));
    parts.points.push_back(point);
    parts.index.Add(point);
    parts.all.Add(point);
    return point;
}

// After the piece's lists were added: the piece's point at exactly (x, y)
// (of the points list only, or any), or a new one listed at once.
KPoint* ListedPointAt(KImportPiece& piece, PieceParts& parts, double x, double y, bool anyPoint) {
    // With anyPoint, the hidden free points on curves are found too, so a mark or grade point on a
    // curve vertex reuses that vertex.
    if (KPoint* found = anyPoint ? parts.all.Find(x, y) : nullptr) {
        return found;
    }
    const size_t before = parts.points.size();
    KPoint* point = PointAt(piece, parts, x, y);
    // A grown points list means PointAt made a new point; the loop that lists parts.points has
    // already run, so it is added to the piece here.
    if (parts.points.size() != before) {
        piece.AddSource(point->GetSource());
        piece.AddObject(point);
    }
    return point;
}

// Hidden free points carrying the stretch u..w (inclusive, modulo n) of the
// line between the points a and b.
std::vector<KPoint*> FreePoints(KImportPiece& piece, const KDxfLine& line, size_t u, size_t w, KPoint* a,
                                KPoint* b) {
    // Indices wrap, so a closed line's stretch can pass its end: with n = 4, u = 2 and w = 4 the
    // vertices are 2, 3 and 0, and repeated neighbours are kept once.
    const size_t n = line.Count();
    std::vector<double> x, y;
    for (size_t i = u; i <= w; ++i) {
        const size_t v = i % n;
        if (!x.empty() && x.back() == line.x[v] && y.back() == line.y[v]) {
            continue;
        }
        x.push_back(line.x[v]);
        y.push_back(line.y[v]);
    }
    // Removes interior vertices closer than kCloseToEnd to the given end, walking backwards so an
    // erase never shifts an index still to visit; the first and last vertex always stay.
    const auto dropNear = [&](double px, double py) {
        for (size_t i = x.size() - 2; i >= 1 && x.size() > 2; --i) {
            if (std::hypot(x[i] - px, y[i] - py) < kCloseToEnd) {
                x.erase(x.begin() + static_cast<std::ptrdiff_t>(i));
                y.erase(y.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    };
    if (x.size() > 2) {
        dropNear(x.front(), y.front());
    }
    if (x.size() > 2) {
        dropNear(x.back(), y.back());
    }
    // Only stretches of more than four vertices are simplified; the tolerance grows by kFlatStep
    // each round until at most kMostFreeVertices remain.
    if (x.size() > 4) {
        // Each tolerance simplifies the stretch as it was.
        const std::vector<double> fullX = x;
        const std::vector<double> fullY = y;
        double tolerance = kFlatTolerance;
        KMath::FlatLine(x, y, tolerance);
        for (int round = 0; x.size() > kMostFreeVertices; ++round) {
            x = fullX;
            y = fullY;
            if (round == kMostFlatRounds) {
                KMath::GetOKeyPoint(x, y, static_cast<int>(kMostFreeVertices));
                break;
            }
            tolerance += kFlatStep;
            KMath::FlatLine(x, y, tolerance);
        }
    }
    std::vector<KPoint*> made;
    // The ends are skipped because a and b already stand there; each interior vertex becomes a
    // hidden point whose KCurveFreePointSource ties it to a and b.
    for (size_t i = 1; i + 1 < x.size(); ++i) {
        KPoint* point = piece.Keep(std::make_unique<KPoint>(x[i], y[i]));
        point->SetVisible(0);
        piece.Keep(std::make_unique<KCurveFreePointSource>(point, a, b));
        made.push_back(point);
    }
    return made;
}

void AddWithRule(KImportPiece& piece, KObject* object) {
    piece.AddSource(object->GetSource());
    piece.AddObject(object);
}

void SetNumber(KData& value, double number) {
    value.InitValue(number, 1);
}

// The rule's offsets (from the sample size) of the sizes the group has,
// turned as the piece was placed, as the record's steps between each column
// and its neighbour towards the current one. Equal steps everywhere become
// the record's single values.
void SetSteps(KMPointData& record, const std::vector<std::pair<double, double>>& ruleOffsets,
              const std::vector<int>& columnOf, const KSizeGroup& sizes, const KImportPlacement& placement,
              double x, double y) {
    const int columns = sizes.GetColCount();
    // Without a current column the first one is the base, the column whose step stays zero.
    const int base = std::max(0, sizes.GetCurrColIndex());
    std::vector<std::pair<double, double>> offsets(static_cast<size_t>(columns), {0.0, 0.0});
    // ruleOffsets needs one entry per file size, which AddDxfGrading checks before calling.
    // Columns the file has no size for keep a zero offset, and the turned y offset is stored
    // negated.
    for (size_t k = 0; k < columnOf.size(); ++k) {
        if (columnOf[k] >= 0) {
            double dx = ruleOffsets[k].first;
            double dy = ruleOffsets[k].second;
            placement.TurnOffset(dx, dy, x, y);
            offsets[static_cast<size_t>(columnOf[k])] = {dx, -dy};
        }
    }
    record.CreateDataList();
    std::optional<std::pair<double, double>> same;
    bool allSame = true;
    for (int c = 0; c < columns; ++c) {
        std::pair<double, double> step{0.0, 0.0};
        // Example with three columns and base 1: x offsets -1, 0 and 1.5 give steps 1, 0 and 1.5,
        // so the list stays. Offsets -1, 0 and 1 give steps 1 and 1, which collapse into single
        // values.
        if (c != base) {
            const auto& near = offsets[static_cast<size_t>(c < base ? c + 1 : c - 1)];
            const auto& far = offsets[static_cast<size_t>(c)];
            step = c < base ? std::pair{near.first - far.first, near.second - far.second}
                            : std::pair{far.first - near.first, far.second - near.second};
            // The base's zero step does not count; with the base as the only column, same stays
            // empty and the single values become zero.
            allSame = allSame && (!same || *same == step);
            same = step;
        }
        record.AddDataList(step.first, step.second);
    }
    if (allSame) {
        const std::pair<double, double> value = same.value_or(std::pair{0.0, 0.0});
        record.DestoryDataList();
        SetNumber(*record.GetDataX(), value.first);
        SetNumber(*record.GetDataY(), value.second);
    }
}

}  // namespace

KPoint* PointIndex::Find(double x, double y) const {
    const auto at = m_points.find({x, y});
    return at == m_points.end() ? nullptr : at->second;
}

void PointIndex::Add(KPoint* point) {
    // emplace keeps an existing entry, so Find returns the first point added at a coordinate.
    m_points.emplace(std::pair{point->x, point->y}, point);
}

void AddDxfSizes(const KDxfDocumentData& document, KLayer& layer) {
    KSizeGroup* sizes = CurrentSizes();
    // Without a current size group no sizes are added.
    if (!sizes) {
        return;
    }
    std::vector<std::string> names;
    for (const std::string& name : document.sizes) {
        names.push_back(Trimmed(name));
    }
    // Each piece's own size counts too, so a piece whose size is missing from the file's size
    // table still gets a column.
    for (const KDxfPieceData& piece : document.pieces) {
        names.push_back(Trimmed(piece.size));
    }
    for (const std::string& name : names) {
        if (!name.empty() && sizes->FindCol(name) < 0) {
            sizes->AddCol(KSizeCol(name));
            // The layer gains a column for each one the group gains, keeping the two in step.
            layer.AddSizeTableCol();
        }
    }
}

void AddDxfGroups(const KDxfDocumentData& document, KLayer& layer) {
    std::vector<std::string> names;
    // The file's group list, when present, is used untrimmed; only the pieces' group names are
    // trimmed.
    if (!document.groups.empty()) {
        names = document.groups;
    } else {
        for (const KDxfPieceData& piece : document.pieces) {
            names.push_back(Trimmed(piece.group));
        }
    }
    for (const std::string& name : names) {
        if (!name.empty()) {
            KImportLayer::GroupNamed(layer, name, kNewGroupColour);
        }
    }
}

KPattern* NewPatternFromDxf(KImportPiece& piece, const KDxfPieceData& data) {
    KPatternInfo& info = piece.Piece()->GetPatternInfo();
    info.SetSingleDirect(1);
    // Clean type 1 marks a piece without a cut line, whose outline BuildDxfOutlines takes from the
    // sew line.
    info.SetCleanType(data.cut ? 0 : 1);
    info.SetPatName(data.name);
    info.SetPatCount(data.count);
    return piece.Piece();
}

void AddPatternToGroup(KLayer& layer, KPattern* pattern, const std::string& groupName) {
    const std::string name = Trimmed(groupName);
    KPatternGroup* group = name.empty() ? nullptr : KImportLayer::FindGroup(layer, name);
    // An empty or unknown group name falls back to the layer's selected group; with none selected,
    // the pattern joins no group.
    if (!group) {
        group = layer.GetSelGroup();
    }
    if (group) {
        group->AddPattern(pattern);
    }
}

std::vector<KPolyline*> BuildDxfCurve(KImportPiece& piece, const KDxfPieceData& data, const KDxfLine& line,
                                      KOutlineSource* outline, PieceParts& parts) {
    std::vector<KPolyline*> curves;
    const size_t n = line.Count();
    if (n < 2) {
        return curves;
    }
    std::set<std::pair<double, double>> turns;
    for (const KDxfPosition& turn : data.turns) {
        turns.emplace(turn.x, turn.y);
    }
    std::set<std::pair<double, double>> grades;
    for (const KDxfGradePoint& grade : data.grades) {
        grades.emplace(grade.x, grade.y);
    }
    // A closed line runs to index n, which wraps to vertex 0, so its last curve ends on the start.
    // A closed square turning at all corners gives keys 0 to 4 and four curves; an open
    // three-vertex line without turns gives keys 0 and 2 and one curve.
    const size_t last = line.closed ? n : n - 1;
    const auto at = [&](size_t i) { return std::pair{line.x[i % n], line.y[i % n]}; };
    std::vector<size_t> keys;
    for (size_t i = 0; i <= last; ++i) {
        if (i == 0 || i == last || turns.contains(at(i))) {
            keys.push_back(i);
        }
    }
    const auto pointOf = [&](size_t i) { return PointAt(piece, parts, line.x[i % n], line.y[i % n]); };
    for (size_t k = 0; k + 1 < keys.size(); ++k) {
        const size_t s = keys[k];
        const size_t e = keys[k + 1];
        KPoint* start = pointOf(s);
        KPoint* end = pointOf(e);
        // Grade-point vertices inside the stretch become stops, that is visible points on the
        // curve, with free points filling the gaps between neighbouring stops.
        std::vector<size_t> stops{s};
        for (size_t i = s + 1; i < e; ++i) {
            if (grades.contains(at(i))) {
                stops.push_back(i);
            }
        }
        stops.push_back(e);
        KPolyline* curve = piece.Keep(std::make_unique<KPolyline>());
        KCurveSource* rule = piece.Keep(std::make_unique<KCurveSource>(curve));
        rule->Add(start, 0);
        for (size_t j = 0; j + 1 < stops.size(); ++j) {
            KPoint* from = j == 0 ? start : pointOf(stops[j]);
            KPoint* to = stops[j + 1] == e ? end : pointOf(stops[j + 1]);
            for (KPoint* free : FreePoints(piece, line, stops[j], stops[j + 1], from, to)) {
                rule->Add(free, -1);
                // Free points go to all but not to index, so marks and grades can land on them,
                // yet PointAt never reuses them as curve ends.
                parts.objects.push_back(free);
                parts.all.Add(free);
            }
            if (stops[j + 1] != e) {
                rule->Add(to, -1);
            }
        }
        rule->Add(end, 0);
        curves.push_back(curve);
        // The outline takes each start point and then its curve; the last key's point added below
        // closes it, and on a closed line that is the same KPoint as the first.
        if (outline) {
            outline->Add(start);
            outline->Add(curve);
        }
    }
    if (outline && !keys.empty()) {
        outline->Add(pointOf(keys.back()));
    }
    return curves;
}

void BuildDxfOutlines(KImportPiece& piece, const KDxfPieceData& data, PieceParts& parts) {
    const KDxfLine* cut = data.cut ? &*data.cut : nullptr;
    const KDxfLine* sew = data.sew ? &*data.sew : nullptr;
    // Without a cut line, the sew line becomes the outline and no separate sew line is built.
    if (!cut) {
        std::swap(cut, sew);
    }
    if (cut) {
        parts.outline = BuildDxfCurve(piece, data, *cut, piece.Rule(), parts);
    }
    if (sew) {
        parts.sew = BuildDxfCurve(piece, data, *sew, nullptr, parts);
    }
    KPattern& pattern = *piece.Piece();
    if (data.grain) {
        // Lines of fewer than two vertices are never read, so both grain vertices exist.
        pattern.GetSiLiuLineInfo().SetLine(data.grain->x[0], data.grain->y[0], data.grain->x[1], data.grain->y[1]);
    }
    for (const KDxfLine& line : data.internal) {
        for (KPolyline* curve : BuildDxfCurve(piece, data, line, nullptr, parts)) {
            parts.internal.push_back(curve);
        }
    }
    // Listing runs only after every curve is built, because BuildDxfCurve keeps adding to
    // parts.points and parts.objects; points made later go through ListedPointAt.
    for (KPoint* point : parts.points) {
        AddWithRule(piece, point);
    }
    for (KPoint* point : parts.objects) {
        AddWithRule(piece, point);
    }
    for (const auto* curves : {&parts.internal, &parts.outline, &parts.sew}) {
        for (KPolyline* curve : *curves) {
            AddWithRule(piece, curve);
        }
    }
    // Internal and sew curves each get a flag-line entry; the outline curves do not.
    for (const auto* curves : {&parts.internal, &parts.sew}) {
        for (KPolyline* curve : *curves) {
            auto mark = std::make_unique<KFlagLineData>();
            mark->AddEntry(curve, nullptr, nullptr);
            pattern.GetPatternData().AddFlagLineData(std::move(mark));
        }
    }
    // The extra line becomes one seam between the visible points at its first two vertices, with
    // zero-length vertical and extension amounts.
    if (data.extra) {
        KSewInfo seam;
        seam.point1 = ListedPointAt(piece, parts, data.extra->x[0], data.extra->y[0], false);
        seam.point2 = ListedPointAt(piece, parts, data.extra->x[1], data.extra->y[1], false);
        seam.curve = 1;
        seam.hem = 1;
        seam.startType = 0;
        seam.endType = 0;
        for (KData* amount : {&seam.startVert, &seam.endVert, &seam.extend1, &seam.extend2}) {
            amount->SetDataType(kDataLength);
            SetNumber(*amount, 0);
        }
        pattern.GetSewData().GetSewInfoA().push_back(seam);
    }
}

void AddDxfMarks(KImportPiece& piece, const KDxfPieceData& data, PieceParts& parts) {
    KPattern& pattern = *piece.Piece();
    const KSystemSetting* setting = Setting();
    std::unordered_set<const KPoint*> marked;
    for (const KDxfPosition& hole : data.drills) {
        KPoint* point = ListedPointAt(piece, parts, hole.x, hole.y, true);
        // Two drills on one point give one flag; marked is cleared before the notches so one point
        // can carry both a drill and a notch.
        if (!marked.insert(point).second) {
            continue;
        }
        auto flag = std::make_unique<KInnerFlag>(point);
        flag->InitFlagType(setting ? setting->InnerMarkType : 0);
        pattern.GetPatternData().AddInnerFlagData(std::move(flag));
    }
    marked.clear();
    for (const KDxfPosition& notch : data.notches) {
        KPoint* point = ListedPointAt(piece, parts, notch.x, notch.y, true);
        if (!marked.insert(point).second) {
            continue;
        }
        auto flag = std::make_unique<KOuterFlag>(point);
        flag->InitFlagType(setting ? setting->OuterNotchType : 0);
        pattern.GetPatternData().AddOuterFlagData(std::move(flag));
    }
}

void AddDxfGrading(KImportPiece& piece, const KDxfDocumentData& document, const KDxfPieceData& data,
                   PieceParts& parts) {
    KSizeGroup* sizes = CurrentSizes();
    // The sample size must become the current column first, since SetSteps measures every step
    // from the current column.
    if (sizes && document.hasSizeTable) {
        const int sample = sizes->FindCol(Trimmed(document.sample));
        if (sample >= 0) {
            sizes->SetCurrCol(sample);
        }
    }
    // The file's size k is column columnOf[k] of the group, or -1.
    std::vector<int> columnOf;
    for (const std::string& name : document.sizes) {
        columnOf.push_back(sizes ? sizes->FindCol(Trimmed(name)) : -1);
    }
    KMarkData& grading = piece.Piece()->GetMarkData();
    std::unordered_set<const KPoint*> graded;
    for (const KDxfGradePoint& grade : data.grades) {
        KPoint* point = ListedPointAt(piece, parts, grade.x, grade.y, true);
        // Each point gets one record, so a second grade point on the same point is skipped.
        if (!graded.insert(point).second) {
            continue;
        }
        auto record = std::make_unique<KMPointData>();
        record->SetPoint(point);
        // Records keep these zero single values unless the group, the file's size table and
        // offsets for every file size are all present.
        SetNumber(*record->GetDataX(), 0);
        SetNumber(*record->GetDataY(), 0);
        if (sizes && document.hasSizeTable && grade.offsets && grade.offsets->size() == columnOf.size()) {
            SetSteps(*record, *grade.offsets, columnOf, *sizes, data.placement, grade.x, grade.y);
        }
        grading.AddMPointData(std::move(record));
    }
}

bool ImportDxf(const std::string& path, KLayer* layer) {
    if (!layer) {
        return false;
    }
    const KSystemSetting* setting = Setting();
    KDxfDocumentData document;
    // HorzZhiBan chooses horizontal placement; without a setting the pieces are placed as if it
    // were 0.
    switch (ReadDxfForImport(path, setting && setting->HorzZhiBan != 0, document)) {
    case KDxfReadResult::kNotCreatable:
        KPrompt::Message(kNotCreatable, kCaption, KPrompt::IconEnum::Information);
        return false;
    case KDxfReadResult::kFailed:
        KPrompt::Message(kLoadFailed, kCaption, KPrompt::IconEnum::Information);
        return false;
    case KDxfReadResult::kRead: break;
    }
    // The snapshot comes after a successful read and before the first change, so a failed read
    // adds no undo step.
    KUndoManage::AddTail();
    AddDxfSizes(document, *layer);
    AddDxfGroups(document, *layer);
    std::vector<KPattern*> made;
    // A file without pieces still returns true, after its sizes and groups were added.
    for (const KDxfPieceData& data : document.pieces) {
        KImportPiece piece(*layer, data.name);
        KPattern* pattern = NewPatternFromDxf(piece, data);
        AddPatternToGroup(*layer, pattern, data.group);
        PieceParts parts;
        BuildDxfOutlines(piece, data, parts);
        AddDxfMarks(piece, data, parts);
        AddDxfGrading(piece, document, data, parts);
        made.push_back(pattern);
    }
    KImportLayer::Recompute(*layer, made);
    KImportLayer::SelectFirst(*layer, made);
    return true;
}

}  // namespace KDxfImport
