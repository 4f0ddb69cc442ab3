/*
 * Builds a graded piece from a pattern. FillMarkEnding copies the pattern's outlines, grain line
 * and marks into a KMarkEnding, shifted by (dx, dy). When a hem fold line is given, it also
 * mirrors the marks about that line and builds the two further pieces. Each piece follows the same
 * order: Head sets count, hem flag and hem line; Outline copies the outlines; Tail sets the grain
 * line and shifts the outlines; then Filler appends the marks and VNotches splices V-notch points
 * into the already shifted coarse outline. FillMode switches cut tests and mirroring per piece.
 * InsertOutlinePoints replaces an outline run with given points.
 */
#include "pattern/grading/kmarkendingfill.h"

#include <memory>
#include <string>

#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "core/model/registry/kglobaldata.h"
#include "core/model/sizetable/ksizetable.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/grading/ksewcreate.h"
#include "pattern/model/kpattern.h"

namespace {

// What differs between the main piece and its two further pieces.
struct FillMode {
    // Cut flag 1 means the notch point or symbol anchor must lie inside the outline; otherwise the
    // item is skipped.
    bool cutTest = true;      // notches and symbols with cut flag 1 must lie inside
    // Mirroring only happens when a fold line is also present.
    bool mirrors = true;      // mirror images about the fold line
    bool wholeOuterMirror = false;  // an outer notch's mirror whole, plus its "O"
};

// The fold keeps the unshifted pattern coordinates. Head and VNotches add (dx, dy) themselves when
// they need the shifted line.
struct Fold {
    bool on = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // unshifted
};

// Applied after every geometry copy, so the result carries the source's line type and cut type
// whatever the copy itself took.
void Style(const KObject& from, KObject& to) {
    to.SetLineType(from.GetLineType());
    to.SetCutType(from.GetCutType());
}

// Reflects each vertex about the fold line in place, stopping at the shorter of the two arrays.
template <typename Line>
void Mirror(Line& line, const Fold& fold) {
    for (size_t i = 0; i < line.m_x.size() && i < line.m_y.size(); ++i) {
        KMath::GetSymmetryPoint(line.m_x[i], line.m_y[i], fold.x1, fold.y1, fold.x2, fold.y2,
                                line.m_x[i], line.m_y[i]);
    }
}

// The even part of a notch's compound line, and its odd last point.
void Split(const KComline& whole, std::unique_ptr<KComline>& even, std::unique_ptr<KPoint>& mark) {
    // A 5-point line gives pairs = 4: points 0 to 3 go to even and point 4 becomes mark. With 4
    // points, mark is left as the caller passed it.
    even = std::make_unique<KComline>();
    Style(whole, *even);
    const size_t n = std::min(whole.m_x.size(), whole.m_y.size());
    const size_t pairs = n - n % 2;
    even->m_x.assign(whole.m_x.begin(), whole.m_x.begin() + static_cast<long>(pairs));
    even->m_y.assign(whole.m_y.begin(), whole.m_y.begin() + static_cast<long>(pairs));
    if (n % 2 == 1) {
        mark = std::make_unique<KPoint>(whole.m_x[n - 1], whole.m_y[n - 1]);
    }
}

// Two-point polylines of the pairs of a compound line.
std::vector<std::unique_ptr<KPolyline>> Pairs(const KComline& line) {
    // Pairs (k, k+1) become segments. With 5 points you get (0,1) and (2,3); the unpaired last
    // point is dropped.
    std::vector<std::unique_ptr<KPolyline>> out;
    const size_t n = std::min(line.m_x.size(), line.m_y.size());
    for (size_t k = 0; k + 1 < n; k += 2) {
        auto segment = std::make_unique<KPolyline>();
        Style(line, *segment);
        segment->m_x = {line.m_x[k], line.m_x[k + 1]};
        segment->m_y = {line.m_y[k], line.m_y[k + 1]};
        out.push_back(std::move(segment));
    }
    return out;
}

// Walks one pattern's data lists and appends shifted, and where allowed mirrored, copies to one
// graded piece. Every method only appends, so calling Marks twice would duplicate the marks.
class Filler {
public:
    Filler(KPattern* pattern, KMarkEnding* piece, const Fold& fold, double dx, double dy,
           int column, FillMode mode)
        : m_pattern(pattern), m_piece(piece), m_fold(fold), m_dx(dx), m_dy(dy),
          m_column(column), m_mode(mode) {}

    // The lists are filled in this order. Symbols land in the flag-line list after the pattern's
    // flag lines, and pleats and plies go to the fill-line list.
    void Marks() {
        Texts();
        InnerFlags();
        OuterFlags();
        FlagLines();
        Folds();
        EdgeLines();
        Grids();
        Symbols();
    }

    // Texts are copied as they are: neither shifted nor mirrored.
    void Texts() {
        for (int i = 0; i < m_pattern->GetTextCount(); ++i) {
            auto text = std::make_unique<KText>();
            *text = *m_pattern->GetAtText(i);
            m_piece->AddText(std::move(text));
        }
    }

    // False when either pointer is null, so a cut-flag-1 item is skipped when the outline is
    // missing.
    bool Inside(const KPolygon* outline, const KPoint* point) const {
        return outline && point && outline->PtIsIn(point->x, point->y) != 0;
    }

    template <typename Add>
    void Notch(const KFlagData& flag, const KPolygon* outline, const char* name, bool outer,
               Add add) {
        // Inner notches are tested against the clean outline and outer notches against the coarse
        // outline, as their callers pass them.
        if (m_mode.cutTest && flag.GetCutFlag() == 1 && !Inside(outline, flag.GetPoint())) {
            return;
        }
        KComline whole;
        flag.CreateComline(whole);
        Style(flag.GetDest(), whole);
        std::unique_ptr<KComline> even;
        std::unique_ptr<KPoint> mark;
        // The even part becomes the notch line. The odd last point, if any, goes to the unite list
        // under the given name.
        Split(whole, even, mark);
        even->Move(m_dx, m_dy);
        add(std::move(even));
        if (mark) {
            mark->SetName(name);
            mark->Move(m_dx, m_dy);
            m_piece->AddUnite(std::move(mark));
        }
        if (!m_fold.on || !m_mode.mirrors) {
            return;
        }
        // The mirror is taken from the unshifted line about the unshifted fold and then shifted.
        // That equals mirroring the shifted line about the shifted fold.
        KComline mirrored = whole;
        Style(whole, mirrored);
        Mirror(mirrored, m_fold);
        std::unique_ptr<KComline> mirrorEven;
        std::unique_ptr<KPoint> mirrorMark;
        // Inner notches, and outer notches when wholeOuterMirror is set, keep the whole mirrored
        // line, odd point included, and also add that point as a unite. Other outer notches are
        // split the same way as the original.
        if (!outer || m_mode.wholeOuterMirror) {
            mirrorEven = std::make_unique<KComline>(mirrored);
            Style(whole, *mirrorEven);
            if (const size_t n = std::min(mirrored.m_x.size(), mirrored.m_y.size()); n % 2 == 1) {
                mirrorMark = std::make_unique<KPoint>(mirrored.m_x[n - 1], mirrored.m_y[n - 1]);
            }
        } else {
            Split(mirrored, mirrorEven, mirrorMark);
        }
        mirrorEven->Move(m_dx, m_dy);
        add(std::move(mirrorEven));
        if (mirrorMark) {
            mirrorMark->SetName(name);
            mirrorMark->Move(m_dx, m_dy);
            m_piece->AddUnite(std::move(mirrorMark));
        }
    }

    void InnerFlags() {
        KPatternData& data = m_pattern->GetPatternData();
        for (int i = 0; i < data.GetInnerFlagDataCount(); ++i) {
            Notch(*data.GetAtInnerFlagData(i), m_pattern->GetCleanOutline(), "I", false,
                  [this](std::unique_ptr<KComline> line) { m_piece->AddInnerFlag(std::move(line)); });
        }
    }

    // Flags of type kVNotch are left out here and handled by VNotches, which works them into the
    // outline.
    void OuterFlags() {
        KPatternData& data = m_pattern->GetPatternData();
        for (int i = 0; i < data.GetOuterFlagDataCount(); ++i) {
            const KOuterFlag& flag = *data.GetAtOuterFlagData(i);
            if (flag.GetFlagType() == kVNotch) {
                continue;
            }
            Notch(flag, m_pattern->GetCoarseOutline(), "O", true,
                  [this](std::unique_ptr<KComline> line) { m_piece->AddOuterFlag(std::move(line)); });
        }
    }

    // Appends the polyline shifted and, under a fold line, its mirror image.
    template <typename Add>
    void Polyline(const KPolyline& line, Add add) {
        // The shifted copy is appended before its mirror image.
        auto copy = std::make_unique<KPolyline>(line);
        Style(line, *copy);
        if (m_fold.on && m_mode.mirrors) {
            auto mirrored = std::make_unique<KPolyline>(line);
            Style(line, *mirrored);
            Mirror(*mirrored, m_fold);
            copy->Move(m_dx, m_dy);
            add(std::move(copy));
            mirrored->Move(m_dx, m_dy);
            add(std::move(mirrored));
            return;
        }
        copy->Move(m_dx, m_dy);
        add(std::move(copy));
    }

    void FlagLines() {
        KPatternData& data = m_pattern->GetPatternData();
        for (int i = 0; i < data.GetFlagLineDataCount(); ++i) {
            KPolyline line;
            data.GetAtFlagLineData(i)->CreatePolyline(line);
            Style(*data.GetAtFlagLineData(i), line);
            Polyline(line, [this](std::unique_ptr<KPolyline> l) { m_piece->AddFlagLine(std::move(l)); });
        }
    }

    // Takes ownership of the shape the caller passes, which is freed on return. Each pair of
    // points becomes a fill line.
    void Shape(std::unique_ptr<KComline> shape) {
        if (!shape) {
            return;
        }
        for (auto& segment : Pairs(*shape)) {
            Polyline(*segment, [this](std::unique_ptr<KPolyline> l) { m_piece->AddFillLine(std::move(l)); });
        }
    }

    // Pleats come first, then plies.
    void Folds() {
        KPatternData& data = m_pattern->GetPatternData();
        for (int i = 0; i < data.GetPleateDataCount(); ++i) {
            Shape(data.GetAtPleateData(i)->GetShape());
        }
        for (int i = 0; i < data.GetPlyDataCount(); ++i) {
            Shape(data.GetAtPlyData(i)->GetShape());
        }
    }

    void EdgeLines() {
        KPatternData& data = m_pattern->GetPatternData();
        for (int i = 0; i < data.GetZhiKouLineDataCount(); ++i) {
            KPolyline line;
            data.GetAtZhiKouLineData(i)->CreatePolyline(line);
            Style(*data.GetAtZhiKouLineData(i), line);
            Polyline(line, [this](std::unique_ptr<KPolyline> l) { m_piece->AddZhikouLine(std::move(l)); });
        }
    }

    void Grids() {
        KPatternData& data = m_pattern->GetPatternData();
        // With no grids, the size table's current column is never touched.
        if (data.GetNetDataCount() == 0) {
            return;
        }
        // The grids take the size being graded for this step only.
        KSizeTable* table = KGlobalData::GetSysSizeTable();
        KSizeGroup* group = table ? table->GetCurrGroup() : nullptr;
        KSizeCol* saved = group ? group->GetCurrCol() : nullptr;
        // With no group, or a column outside the group, the current column stays as it is and the
        // grids use it.
        if (group && m_column >= 0 && m_column < group->GetColCount()) {
            group->SetCurrCol(group->GetAtCol(m_column));
        }
        for (int i = 0; i < data.GetNetDataCount(); ++i) {
            KComline line;
            data.GetAtNetData(i)->CreateComline(line);
            Style(*data.GetAtNetData(i), line);
            for (auto& segment : Pairs(line)) {
                Polyline(*segment, [this](std::unique_ptr<KPolyline> l) { m_piece->AddNetLine(std::move(l)); });
            }
        }
        // Restores the previous column. When no column was current before, the switched column
        // remains current.
        if (group && saved) {
            group->SetCurrCol(saved);
        }
    }

    void Symbols() {
        KPatternData& data = m_pattern->GetPatternData();
        for (int i = 0; i < data.GetSymbolDataCount(); ++i) {
            const KSymbolData& symbol = *data.GetAtSymbolData(i);
            // Symbols test their anchor against the clean outline.
            if (m_mode.cutTest && symbol.GetCutFlag() == 1 &&
                !Inside(m_pattern->GetCleanOutline(), symbol.GetAnchor())) {
                continue;
            }
            KComline line;
            symbol.CreateComline(line);
            Style(symbol, line);
            for (auto& segment : Pairs(line)) {
                Polyline(*segment, [this](std::unique_ptr<KPolyline> l) { m_piece->AddFlagLine(std::move(l)); });
            }
        }
    }

    // Only flags of type kVNotch whose built line has exactly five points are used. Points 0, 1
    // and 3 are shifted and spliced into the piece's coarse outline, which Tail has already
    // shifted. The mirror points use the fold shifted by (dx, dy) for the same reason.
    void VNotches() {
        KPatternData& data = m_pattern->GetPatternData();
        for (int i = 0; i < data.GetOuterFlagDataCount(); ++i) {
            const KOuterFlag& flag = *data.GetAtOuterFlagData(i);
            if (flag.GetFlagType() != kVNotch) {
                continue;
            }
            KComline line;
            flag.CreateComline(line);
            line.Move(m_dx, m_dy);
            if (line.m_x.size() != 5 || line.m_y.size() != 5) {
                continue;
            }
            std::vector<std::pair<double, double>> q;
            // InsertOutlinePoints maps q's last point (3) and first point (0) onto the outline and
            // inserts q reversed: 3, 1, 0.
            for (size_t k : {size_t{0}, size_t{1}, size_t{3}}) {
                q.emplace_back(line.m_x[k], line.m_y[k]);
            }
            InsertOutlinePoints(m_piece->GetCoarseOutline(), q);
            if (m_fold.on && m_mode.mirrors) {
                for (auto& [x, y] : q) {
                    KMath::GetSymmetryPoint(x, y, m_fold.x1 + m_dx, m_fold.y1 + m_dy,
                                            m_fold.x2 + m_dx, m_fold.y2 + m_dy, x, y);
                }
                InsertOutlinePoints(m_piece->GetCoarseOutline(), q);
            }
        }
    }

    // Compared with each outer flag's type in OuterFlags and VNotches.
    static constexpr int kVNotch = 7;

private:
    KPattern* m_pattern;
    KMarkEnding* m_piece;
    Fold m_fold;
    double m_dx;
    double m_dy;
    int m_column;
    FillMode m_mode;
};

// The fold is active only when hem is nonzero and both points exist.
Fold FoldOf(int hem, const KPoint* p1, const KPoint* p2) {
    Fold fold;
    if (hem != 0 && p1 && p2) {
        fold = {true, p1->x, p1->y, p2->x, p2->y};
    }
    return fold;
}

// The hem line receives the shifted fold. With no fold, the piece's hem line is left as it was.
void Head(KPattern* pattern, KMarkEnding* piece, const Fold& fold, bool hemFlag, double dx,
          double dy) {
    piece->SetDouble(pattern->GetPatternInfo().GetPatCount());
    piece->SetHem(hemFlag);
    if (fold.on) {
        KLine& line = piece->GetHemLine();
        line.x1 = fold.x1 + dx;
        line.y1 = fold.y1 + dy;
        line.x2 = fold.x2 + dx;
        line.y2 = fold.y2 + dy;
    }
}

// A null source leaves the target untouched.
void Outline(KPolygon& target, const KPolygon* source) {
    if (source) {
        target = *source;
        Style(*source, target);
    }
}

// This must run after Outline has copied the outlines, since it shifts them. It must also run
// before VNotches, which expects the shifted coarse outline.
void Tail(KPattern* pattern, KMarkEnding* piece, double dx, double dy) {
    const tagKLINE& grain = pattern->GetSiLiuLineInfo().GetLine();
    KComline& siliu = piece->GetSiliuLine();
    siliu.m_x = {grain.x1, grain.x2};
    siliu.m_y = {grain.y1, grain.y2};
    piece->SetDirect(pattern->GetPatternInfo().GetSingleDirect() != 0);
    piece->GetHalfClean().Move(dx, dy);
    piece->GetCleanOutline().Move(dx, dy);
    piece->GetCoarseOutline().Move(dx, dy);
}

// Same steps as FillMarkEnding with the hem flag forced on. The hem outline is built before Tail
// shifts the clean outline, so it gets the unshifted fold points.
void FillUnfolded(KPattern* pattern, KMarkEnding* piece, const Fold& fold, double dx, double dy,
                  int column, FillMode mode) {
    Head(pattern, piece, fold, true, dx, dy);
    Outline(piece->GetHalfClean(), pattern->GetCleanOutline());
    Outline(piece->GetCleanOutline(), pattern->GetCleanOutline());
    if (fold.on) {
        KSewCreate::CreateHemOutline(&piece->GetCleanOutline(), KPoint(fold.x1, fold.y1),
                                     KPoint(fold.x2, fold.y2));
    }
    Outline(piece->GetCoarseOutline(), pattern->GetCoarseOutline());
    Tail(pattern, piece, dx, dy);
    Filler filler(pattern, piece, fold, dx, dy, column, mode);
    filler.Marks();
    filler.VNotches();
}

}  // namespace

// b is the vertex MapPoint gives for q's last point, and i is the vertex for q's first point.
// Nothing changes when either is negative or q has fewer than three points.
void InsertOutlinePoints(KPolygon& polygon, const std::vector<std::pair<double, double>>& q) {
    const size_t n = q.size();
    if (n < 3) {
        return;
    }
    double bx = q[n - 1].first, by = q[n - 1].second;
    double ix = q[0].first, iy = q[0].second;
    const int b = polygon.MapPoint(&bx, &by);
    const int i = polygon.MapPoint(&ix, &iy);
    if (b < 0 || i < 0) {
        return;
    }
    // Flags are kept in step only when the array is nonempty and as long as m_x. Inserted points
    // get kCornerVertex.
    const bool flagged = !polygon.m_flags.empty() && polygon.m_flags.size() == polygon.m_x.size();
    std::vector<double> rx, ry;
    for (size_t k = n; k-- > 0;) {
        rx.push_back(q[k].first);
        ry.push_back(q[k].second);
    }
    const std::vector<int32_t> corners(n, KPolygon::kCornerVertex);
    auto erase = [&](size_t from, size_t to) {  // [from, to)
        polygon.m_x.erase(polygon.m_x.begin() + static_cast<long>(from), polygon.m_x.begin() + static_cast<long>(to));
        polygon.m_y.erase(polygon.m_y.begin() + static_cast<long>(from), polygon.m_y.begin() + static_cast<long>(to));
        if (flagged) {
            polygon.m_flags.erase(polygon.m_flags.begin() + static_cast<long>(from),
                                  polygon.m_flags.begin() + static_cast<long>(to));
        }
    };
    auto insert = [&](size_t at) {
        polygon.m_x.insert(polygon.m_x.begin() + static_cast<long>(at), rx.begin(), rx.end());
        polygon.m_y.insert(polygon.m_y.begin() + static_cast<long>(at), ry.begin(), ry.end());
        if (flagged) {
            polygon.m_flags.insert(polygon.m_flags.begin() + static_cast<long>(at), corners.begin(),
                                   corners.end());
        }
    };
    const size_t ub = static_cast<size_t>(b);
    const size_t ui = static_cast<size_t>(i);
    // Example with 10 vertices and q of 3 points. When b == i, q goes in after b and nothing is
    // removed.
    if (b == i) {
        insert(ub + 1);
    } else if (b < i) {
        erase(ub + 1, std::min(ui + 1, polygon.m_x.size()));
        insert(ub + 1);
    } else {
        erase(std::min(ub + 1, polygon.m_x.size()), polygon.m_x.size());
        insert(polygon.m_x.size());
        erase(0, ui + 1);
    }
}

void FillMarkEnding(KPattern* pattern, KMarkEnding* piece, int hem, KPoint* P1, KPoint* P2,
                    double dx, double dy, int column) {
    // With a null pattern or piece, nothing is filled.
    if (!pattern || !piece) {
        return;
    }
    const Fold fold = FoldOf(hem, P1, P2);
    Head(pattern, piece, fold, hem != 0, dx, dy);
    Outline(piece->GetHalfClean(), pattern->GetCleanOutline());
    Outline(piece->GetCleanOutline(), pattern->GetCleanOutline());
    // The hem outline is created on the clean outline before Tail shifts it, so it uses the
    // unshifted P1 and P2.
    if (fold.on) {
        KSewCreate::CreateHemOutline(&piece->GetCleanOutline(), *P1, *P2);
    }
    Outline(piece->GetCoarseOutline(), pattern->GetCoarseOutline());
    Tail(pattern, piece, dx, dy);
    // The default FillMode has cut tests and mirrors on, and splits outer-notch mirrors.
    Filler filler(pattern, piece, fold, dx, dy, column, FillMode{});
    filler.Marks();
    filler.VNotches();
    // The two further pieces exist only with an active fold. Each replaces and frees any further
    // piece the main piece held.
    if (fold.on) {
        FillMarkEnding1(pattern, piece, hem, P1, P2, dx, dy, column);
        FillMarkEnding2(pattern, piece, hem, P1, P2, dx, dy, column);
    }
}

void FillMarkEnding1(KPattern* pattern, KMarkEnding* piece, int hem, KPoint* P1, KPoint* P2,
                     double dx, double dy, int column) {
    // Cut tests and mirroring are off. The clean outline gets no hem outline, and the coarse
    // outline comes from GetCoarseOutlineCopy without Style.
    auto half = std::make_unique<KMarkEnding>();
    const Fold fold = FoldOf(hem, P1, P2);
    Head(pattern, half.get(), fold, true, dx, dy);
    Outline(half->GetHalfClean(), pattern->GetCleanOutline());
    Outline(half->GetCleanOutline(), pattern->GetCleanOutline());
    half->GetCoarseOutline() = pattern->GetCoarseOutlineCopy();
    Tail(pattern, half.get(), dx, dy);
    Filler filler(pattern, half.get(), fold, dx, dy, column, FillMode{false, false, false});
    filler.Marks();
    filler.VNotches();
    piece->SetMarkingEnding1(std::move(half));
}

void FillMarkEnding2(KPattern* pattern, KMarkEnding* piece, int hem, KPoint* P1, KPoint* P2,
                     double dx, double dy, int column) {
    // Cut tests are off and mirroring is on, with outer-notch mirrors kept whole.
    auto unfolded = std::make_unique<KMarkEnding>();
    FillUnfolded(pattern, unfolded.get(), FoldOf(hem, P1, P2), dx, dy, column,
                 FillMode{false, true, true});
    piece->SetMarkingEnding2(std::move(unfolded));
}
