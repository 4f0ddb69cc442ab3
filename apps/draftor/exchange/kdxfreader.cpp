// The DXF component's interfaces stay in this file: the import builds the
// layer from what it reads (kdxfimport.cpp), where the size table's variant
// type lives.
#include <algorithm>
#include <cmath>

#include "apps/draftor/exchange/kdxfdocument.h"
#include "apps/draftor/exchange/kdxfobject.h"
#include "core/model/geometry/kmath.h"

namespace {

// Largest gap, exclusive, that Join closes between two line ends. Ends 0.05 apart are snapped
// together; ends 0.1 or more apart, or already on each other, are left as they are.
constexpr double kJoinTolerance = 0.1;

// One vertex as the component hands it out; n is the third value, which Join keeps when it moves x
// and y.
struct Vertex {
    double x = 0, y = 0, n = 0;
};

Vertex GetVertex(IDxfPolyline* line, int32_t i) {
    Vertex v;
    line->GetVertex(i, &v.x, &v.y, &v.n);
    return v;
}

// The result of the getter is not checked, so a failed call gives 0 and loops bounded by it do not
// run.
int32_t VertexCount(IDxfPolyline* line) {
    int32_t count = 0;
    line->GetVertexCount(&count);
    return count;
}

// A role's line; empty when missing or shorter than two vertices.
KDxfObject<IDxfPolyline> Role(IDxfPiece* piece, HRESULT (IDxfPiece::*role)(IDxfPolyline**)) {
    // Out() hands the getter an empty slot, so a missing line stays empty. A line of 0 or 1
    // vertices is released and replaced by an empty one, so callers can read vertex 0, vertex 1
    // and the last vertex without further checks.
    KDxfObject<IDxfPolyline> line;
    (piece->*role)(line.Out());
    if (line && VertexCount(line.Get()) < 2) {
        return KDxfObject<IDxfPolyline>();
    }
    return line;
}

// The internal lines of at least two vertices, in order.
std::vector<KDxfObject<IDxfPolyline>> InternalLines(IDxfPiece* piece) {
    // Missing or too short lines are skipped, so a position in the result need not match the
    // component's index of that line.
    std::vector<KDxfObject<IDxfPolyline>> lines;
    int32_t count = 0;
    piece->GetInternalLineCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        KDxfObject<IDxfPolyline> line;
        piece->GetInternalLine(i, line.Out());
        if (line && VertexCount(line.Get()) >= 2) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// Copies the closed flag and the x and y of every vertex, dropping the third value. A null line
// gives no value, so a missing role stays empty in the piece data.
std::optional<KDxfLine> ReadLine(IDxfPolyline* line) {
    if (!line) {
        return std::nullopt;
    }
    KDxfLine out;
    int32_t closed = 0;
    line->GetClosed(&closed);
    out.closed = closed != 0;
    for (int32_t i = 0; i < VertexCount(line); ++i) {
        const Vertex v = GetVertex(line, i);
        out.x.push_back(v.x);
        out.y.push_back(v.y);
    }
    return out;
}

// Reads one kind of point through a count getter and an item getter. Points the getter does not
// hand out are skipped, so the result can be shorter than the count; the third coordinate is
// dropped.
template <class Getter>
std::vector<KDxfPosition> ReadPoints(IDxfPiece* piece, HRESULT (IDxfPiece::*count)(int32_t*), Getter get) {
    std::vector<KDxfPosition> points;
    int32_t n = 0;
    (piece->*count)(&n);
    for (int32_t i = 0; i < n; ++i) {
        KDxfObject<IDxfPoint> point;
        (piece->*get)(i, point.Out());
        if (point) {
            KDxfPosition p;
            double third = 0;
            point->GetPosition(&p.x, &p.y, &third);
            points.push_back(p);
        }
    }
    return points;
}

// Copies one piece into plain data. The role lines go through Role, so a line shorter than two
// vertices reads as missing.
KDxfPieceData ReadPiece(IDxfPiece* piece, IDxfSizeTable* table, int32_t sizeCount) {
    KDxfPieceData out;
    piece->GetGroupName(&out.group);
    piece->GetPieceName(&out.name);
    piece->GetSizeName(&out.size);
    int32_t count = 0;
    piece->GetCount(&count);
    out.count = count;
    out.cut = ReadLine(Role(piece, &IDxfPiece::GetCutLine).Get());
    out.sew = ReadLine(Role(piece, &IDxfPiece::GetSewLine).Get());
    out.grain = ReadLine(Role(piece, &IDxfPiece::GetGrainLine).Get());
    out.extra = ReadLine(Role(piece, &IDxfPiece::GetExtraLine).Get());
    for (const KDxfObject<IDxfPolyline>& line : InternalLines(piece)) {
        // InternalLines keeps only lines that are present, so ReadLine always has a value here.
        out.internal.push_back(*ReadLine(line.Get()));
    }
    out.turns = ReadPoints(piece, &IDxfPiece::GetTurnPointCount, &IDxfPiece::GetTurnPoint);
    out.drills = ReadPoints(piece, &IDxfPiece::GetDrillHoleCount, &IDxfPiece::GetDrillHole);
    out.notches = ReadPoints(piece, &IDxfPiece::GetNotchCount, &IDxfPiece::GetNotch);
    int32_t grades = 0;
    piece->GetGradePointCount(&grades);
    for (int32_t i = 0; i < grades; ++i) {
        KDxfObject<IDxfPoint> point;
        piece->GetGradePoint(i, point.Out());
        if (!point) {
            continue;
        }
        KDxfGradePoint grade;
        double third = 0;
        point->GetPosition(&grade.x, &grade.y, &third);
        std::string ruleName;
        point->GetRuleName(&ruleName);
        KDxfObject<IDxfRule> rule;
        // Offsets are taken only when there is a size table, the rule is found, and it has exactly
        // one delta per size column. With 5 sizes, a rule of 4 deltas leaves the offsets empty;
        // the grade point is kept either way.
        if (table && table->FindRule(ruleName.c_str(), rule.Out()) == S_OK && rule) {
            int32_t deltas = 0;
            rule->GetDeltaCount(&deltas);
            if (deltas == sizeCount) {
                std::vector<std::pair<double, double>> offsets(static_cast<size_t>(deltas));
                for (int32_t k = 0; k < deltas; ++k) {
                    rule->GetDelta(k, &offsets[k].first, &offsets[k].second);
                }
                grade.offsets = std::move(offsets);
            }
        }
        out.grades.push_back(std::move(grade));
    }
    return out;
}

// Grade points at exactly (x, y): their indexes, last first.
std::vector<int32_t> GradePointsAt(IDxfPiece* piece, double x, double y) {
    std::vector<int32_t> found;
    int32_t count = 0;
    piece->GetGradePointCount(&count);
    for (int32_t i = count - 1; i >= 0; --i) {
        KDxfObject<IDxfPoint> point;
        piece->GetGradePoint(i, point.Out());
        double px = 0, py = 0, n = 0;
        if (point && point->GetPosition(&px, &py, &n) == S_OK && px == x && py == y) {
            found.push_back(i);
        }
    }
    return found;
}

// B's vertex onto A's (keeping its third value) when they lie closer than
// the tolerance but not on each other; grade points follow or, when A has
// its own, give way.
void Join(IDxfPiece* piece, IDxfPolyline* b, int32_t bi, const Vertex& a) {
    const Vertex old = GetVertex(b, bi);
    const double distance = std::hypot(old.x - a.x, old.y - a.y);
    if (!(distance > 0 && distance < kJoinTolerance)) {
        return;
    }
    b->SetVertex(bi, a.x, a.y, old.n);
    // Grade points are looked up at B's old position, which the vertex move above did not change.
    // If A's end already has grade points, B's are removed so the joined end keeps A's; otherwise
    // each moves to A's end with its own third value.
    const std::vector<int32_t> moving = GradePointsAt(piece, old.x, old.y);
    const bool atA = !GradePointsAt(piece, a.x, a.y).empty();
    for (int32_t i : moving) {  // last first, so the indexes stay right
        if (atA) {
            piece->RemoveGradePoint(i);
            continue;
        }
        KDxfObject<IDxfPoint> point;
        piece->GetGradePoint(i, point.Out());
        double x = 0, y = 0, n = 0;
        point->GetPosition(&x, &y, &n);
        point->SetPosition(a.x, a.y, n);
    }
}

}  // namespace

// Makes turn points when the piece has none, before any line is joined, then snaps line ends
// together. The cut line, the sew line and the internal lines are taken in that order. For each
// pair only the later line's ends move onto the earlier's, so the cut line never moves.
void JoinDxfLines(IDxfPiece* piece) {
    int32_t turns = 0;
    piece->GetTurnPointCount(&turns);
    if (turns == 0) {
        piece->MakeTurnPoints(0);
    }
    std::vector<KDxfObject<IDxfPolyline>> lines;
    for (auto role : {&IDxfPiece::GetCutLine, &IDxfPiece::GetSewLine}) {
        if (KDxfObject<IDxfPolyline> line = Role(piece, role)) {
            lines.push_back(std::move(line));
        }
    }
    for (KDxfObject<IDxfPolyline>& line : InternalLines(piece)) {
        lines.push_back(std::move(line));
    }
    for (size_t ai = 0; ai < lines.size(); ++ai) {
        IDxfPolyline* a = lines[ai].Get();
        for (size_t bi = ai + 1; bi < lines.size(); ++bi) {
            IDxfPolyline* b = lines[bi].Get();
            // Each of B's two ends is tried against A's first end and then against A's last end,
            // so an end already moved onto A's first end is measured from its new place.
            const int32_t aLast = VertexCount(a) - 1;
            const int32_t bLast = VertexCount(b) - 1;
            const Vertex a0 = GetVertex(a, 0);
            Join(piece, b, 0, a0);
            Join(piece, b, bLast, a0);
            const Vertex aN = GetVertex(a, aLast);
            Join(piece, b, 0, aN);
            Join(piece, b, bLast, aN);
        }
    }
}

// The grain line's first two vertices give the angle, or 0 without a grain line. The placement is
// built from the piece's rectangle, applied to the piece, and returned so the caller can keep it
// with the piece's data.
KImportPlacement PlaceDxfPiece(IDxfPiece* piece, bool horizontal) {
    double angle = 0;
    if (KDxfObject<IDxfPolyline> grain = Role(piece, &IDxfPiece::GetGrainLine)) {
        const Vertex v0 = GetVertex(grain.Get(), 0);
        const Vertex v1 = GetVertex(grain.Get(), 1);
        angle = KMath::Angle(v0.x, v0.y, v1.x, v1.y);
    }
    double l = 0, t = 0, r = 0, b = 0;
    piece->GetRect(&l, &t, &r, &b);
    KImportPlacement placement(l, t, r, b, angle, horizontal);
    placement.Apply(piece);
    return placement;
}

// Nothing is added to the document before the file is created and loaded, so the two failure
// results leave it untouched.
KDxfReadResult ReadDxfForImport(const std::string& path, bool horizontal, KDxfDocumentData& document) {
    KDxfObject<IDxfFile> file = KDxfObject<IDxfFile>::Create(CLSID_DxfFile);
    if (!file) {
        return KDxfReadResult::kNotCreatable;
    }
    if (file->Load(path.c_str()) < 0) {
        return KDxfReadResult::kFailed;
    }
    // The units before any piece is read.
    std::string units;
    file->GetUnits(&units);
    // The units are upper-cased so the match ignores case. ENGLISH scales by 25.4 and METRIC by 1;
    // any other units leave the component's scale as it was.
    std::ranges::transform(units, units.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (units == "ENGLISH") {
        file->SetUnitScale(25.4);
    } else if (units == "METRIC") {
        file->SetUnitScale(1.0);
    }
    KDxfObject<IDxfSizeTable> table;
    int32_t sizeCount = 0;
    // Without a size table, sizeCount stays 0 and a null table goes to ReadPiece, so no grade
    // point gets offsets.
    if (file->GetSizeTable(table.Out()) == S_OK && table) {
        document.hasSizeTable = true;
        table->GetSampleSize(&document.sample);
        table->GetSizeCount(&sizeCount);
        for (int32_t i = 0; i < sizeCount; ++i) {
            std::string name;
            table->GetSizeName(i, &name);
            document.sizes.push_back(name);
        }
        int32_t sample = -1;
        table->FindSize(document.sample.c_str(), &sample);
        table->Prepare(2, sample, 1.0);
    }
    int32_t groups = 0;
    file->GetGroupCount(&groups);
    for (int32_t i = 0; i < groups; ++i) {
        std::string name;
        file->GetGroupName(i, &name);
        document.groups.push_back(name);
    }
    int32_t pieces = 0;
    file->GetPieceCount(&pieces);
    // Pieces the file does not hand out are skipped. Each other piece is joined, placed and then
    // read, so its data holds the joined, placed coordinates; its placement is stored after the
    // data is added.
    for (int32_t i = 0; i < pieces; ++i) {
        KDxfObject<IDxfPiece> piece;
        file->GetPiece(i, piece.Out());
        if (!piece) {
            continue;
        }
        JoinDxfLines(piece.Get());
        const KImportPlacement placement = PlaceDxfPiece(piece.Get(), horizontal);
        document.pieces.push_back(ReadPiece(piece.Get(), table.Get(), sizeCount));
        document.pieces.back().placement = placement;
    }
    return KDxfReadResult::kRead;
}
