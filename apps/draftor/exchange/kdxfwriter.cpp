/*
 * Writes a layer's pieces into a new DXF file made by the component, then saves it. WriteDxf walks
 * the pattern groups and, for each exported piece, each of its graded sizes: it builds one DXF
 * piece with cut, sew and grain roles, internal lines, drill holes, notches, texts and points,
 * adds it to the file, and then rotates it by its grain angle. Every builder asks the component
 * for a new object, tags it with kTag, and returns an empty object on failure, which the callers
 * skip. The size table is set after the pieces, and the save comes last.
 */
#include "apps/draftor/exchange/kdxfbuilders.h"

#include <algorithm>

#include "core/model/geometry/kcomline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/geometry/kpolygon.h"
#include "core/model/geometry/kpolyline.h"
#include "core/model/geometry/ktext.h"
#include "pattern/grading/kmarkending.h"
#include "pattern/model/klayer.h"
#include "pattern/model/kpattern.h"
#include "pattern/model/kpatterngroup.h"
#include "platform/ui/kprompt.h"

namespace KDxfExport {
namespace {

constexpr int32_t kTag = 1;

// Pairs x and y up to the shorter array, each vertex with a third value of 0, so 5 x and 4 y
// coordinates give 4 vertices. The result is empty when the polyline cannot be made.
KDxfObject<IDxfPolyline> NewPolyline(const KVertexList& vertices, int32_t closed) {
    auto line = KDxfObject<IDxfPolyline>::Create(CLSID_DxfPolyline);
    if (line) {
        line->SetTag(kTag);
        line->SetClosed(closed);
        const size_t n = std::min(vertices.m_x.size(), vertices.m_y.size());
        for (size_t i = 0; i < n; ++i) {
            line->AddVertex(vertices.m_x[i], vertices.m_y[i], 0);
        }
    }
    return line;
}

// An entity that could not be made is left out without notice.
template <class Interface>
void AddEntity(IDxfPiece* piece, const KDxfObject<Interface>& entity) {
    if (entity) {
        piece->AddEntity(entity.Get());
    }
}

// The same polyline is added once as an entity and once as an internal line. A null line, or one
// that cannot be made, adds nothing.
void AddInternalLine(IDxfPiece* piece, const KPolyline* line) {
    if (!line) {
        return;
    }
    KDxfObject<IDxfPolyline> entity = NewDxfOpenPolyline(*line);
    if (entity) {
        piece->AddEntity(entity.Get());
        piece->AddInternalLine(entity.Get());
    }
}

// One size of one piece, turned so that its grain runs along x.
KDxfObject<IDxfPiece> NewGradedPiece(KMarkEnding& graded, const std::string& group) {
    KDxfObject<IDxfPiece> piece = NewDxfPiece();
    if (!piece) {
        return piece;
    }
    // Names join piece and group: name "A", group "G1" and size "M" give the full name "AG1_M" and
    // the piece name "AG1". The count is the double truncated toward zero.
    const std::string name = graded.GetName();
    const std::string size = graded.GetSizeName();
    piece->SetGroupName(group.c_str());
    piece->SetCategory(group.c_str());
    piece->SetFullName((name + group + "_" + size).c_str());
    piece->SetPieceName((name + group).c_str());
    piece->SetSizeName(size.c_str());
    piece->SetValues(0, 0);
    piece->SetCount(static_cast<int32_t>(graded.GetDouble()));

    // The cut line comes from the coarse outline and the sew line from the clean one. Both are set
    // as roles even when they could not be made, while the grain role is set only for a grain line
    // that exists.
    KDxfObject<IDxfPolyline> cut = NewDxfClosedPolyline(graded.GetCoarseOutline());
    KDxfObject<IDxfPolyline> sew = NewDxfClosedPolyline(graded.GetCleanOutline());
    // A grain line of fewer than two points gives no entity and no turn.
    const KComline& grainLine = graded.GetSiliuLine();
    const bool hasGrain = grainLine.m_x.size() >= 2 && grainLine.m_y.size() >= 2;
    KDxfObject<IDxfPolyline> grain;
    if (hasGrain) {
        grain = NewDxfLine(grainLine.m_x[0], grainLine.m_y[0], grainLine.m_x[1], grainLine.m_y[1]);
    }
    AddEntity(piece.Get(), cut);
    AddEntity(piece.Get(), sew);
    AddEntity(piece.Get(), grain);
    piece->SetCutLine(cut.Get());
    piece->SetSewLine(sew.Get());
    if (grain) {
        piece->SetGrainLine(grain.Get());
    }

    // Flag, fill, zhikou and net lines all become internal lines, in that order.
    for (int i = 0; i < graded.GetFlagLineCount(); ++i) {
        AddInternalLine(piece.Get(), graded.GetAtFlagLine(i));
    }
    for (int i = 0; i < graded.GetFillLineCount(); ++i) {
        AddInternalLine(piece.Get(), graded.GetAtFillLine(i));
    }
    for (int i = 0; i < graded.GetZhikouLineCount(); ++i) {
        AddInternalLine(piece.Get(), graded.GetAtZhikouLine(i));
    }
    for (int i = 0; i < graded.GetNetLineCount(); ++i) {
        AddInternalLine(piece.Get(), graded.GetAtNetLine(i));
    }
    // An inner flag becomes a drill hole at the midpoint of its first two points, so (0, 0) and
    // (4, 2) give (2, 1). An outer flag becomes a notch at its first point. Marks with fewer than
    // two points add nothing.
    for (int i = 0; i < graded.GetInnerFlagCount(); ++i) {
        const KComline* mark = graded.GetAtInnerFlag(i);
        if (mark && mark->m_x.size() >= 2 && mark->m_y.size() >= 2) {
            KDxfObject<IDxfPoint> hole = NewDxfPoint((mark->m_x[0] + mark->m_x[1]) * 0.5,
                                                     (mark->m_y[0] + mark->m_y[1]) * 0.5, std::string());
            if (hole) {
                piece->AddEntity(hole.Get());
                piece->AddDrillHole(hole.Get());
            }
        }
    }
    for (int i = 0; i < graded.GetOuterFlagCount(); ++i) {
        const KComline* mark = graded.GetAtOuterFlag(i);
        if (mark && mark->m_x.size() >= 2 && mark->m_y.size() >= 2) {
            KDxfObject<IDxfPoint> notch = NewDxfPoint(mark->m_x[0], mark->m_y[0], std::string());
            if (notch) {
                piece->AddEntity(notch.Get());
                piece->AddNotch(notch.Get());
            }
        }
    }
    // Texts at their centres and unite points are added as entities only, attached to no role.
    for (int i = 0; i < graded.GetTextCount(); ++i) {
        if (const KText* text = graded.GetAtText(i)) {
            double x = 0, y = 0;
            text->GetCenter(&x, &y);
            AddEntity(piece.Get(), NewDxfText(x, y, text->GetText()));
        }
    }
    for (int i = 0; i < graded.GetUniteCount(); ++i) {
        if (const KPoint* point = graded.GetAtUnite(i)) {
            AddEntity(piece.Get(), NewDxfPoint(point->x, point->y, std::string()));
        }
    }
    return piece;
}

// The angle of the grain line's first two points, or 0 without one, turns the piece about the
// centre of its rectangle. WriteDxf calls this after the piece is in the file.
void TurnOntoGrain(IDxfPiece* piece, KMarkEnding& graded) {
    const KComline& grain = graded.GetSiliuLine();
    double angle = 0;
    if (grain.m_x.size() >= 2 && grain.m_y.size() >= 2) {
        angle = KMath::Angle(grain.m_x[0], grain.m_y[0], grain.m_x[1], grain.m_y[1]);
    }
    double l = 0, t = 0, r = 0, b = 0;
    piece->GetRect(&l, &t, &r, &b);
    piece->Rotate((l + r) * 0.5, (t + b) * 0.5, angle);
}

}  // namespace

// Makes a file object and releases it at once; true only when the component can create one.
bool IsDxfAvailable() {
    return static_cast<bool>(KDxfObject<IDxfFile>::Create(CLSID_DxfFile));
}

// Empty when the component cannot make a file; the other builders below follow the same rule.
KDxfObject<IDxfFile> NewDxfFile(const std::string& styleName, const std::string& sampleSize) {
    auto file = KDxfObject<IDxfFile>::Create(CLSID_DxfFile);
    if (file) {
        file->SetTag(kTag);
        file->SetProgramText(kProgramText);
        file->SetText1("");
        file->SetText2("");
        file->SetSampleSize(sampleSize.c_str());
        file->SetUnits(kUnits);
        file->SetStyleName(styleName.c_str());
    }
    return file;
}

KDxfObject<IDxfPiece> NewDxfPiece() {
    auto piece = KDxfObject<IDxfPiece>::Create(CLSID_DxfPiece);
    if (piece) {
        piece->SetTag(kTag);
    }
    return piece;
}

KDxfObject<IDxfPolyline> NewDxfClosedPolyline(const KPolygon& polygon) { return NewPolyline(polygon, 1); }

KDxfObject<IDxfPolyline> NewDxfOpenPolyline(const KPolyline& polyline) { return NewPolyline(polyline, 0); }

KDxfObject<IDxfPolyline> NewDxfLine(double x1, double y1, double x2, double y2) {
    auto line = KDxfObject<IDxfPolyline>::Create(CLSID_DxfPolyline);
    if (line) {
        line->SetTag(kTag);
        line->SetClosed(0);
        line->AddVertex(x1, y1, 0);
        line->AddVertex(x2, y2, 0);
    }
    return line;
}

KDxfObject<IDxfPoint> NewDxfPoint(double x, double y, const std::string& ruleName) {
    auto point = KDxfObject<IDxfPoint>::Create(CLSID_DxfPoint);
    if (point) {
        point->SetTag(kTag);
        point->SetPosition(x, y, 0);
        point->SetRuleName(ruleName.c_str());
    }
    return point;
}

KDxfObject<IDxfText> NewDxfText(double x, double y, const std::string& text) {
    auto entity = KDxfObject<IDxfText>::Create(CLSID_DxfText);
    if (entity) {
        entity->SetTag(kTag);
        entity->SetPosition(x, y, 0);
        entity->SetHeight(kTextHeight);
        entity->SetText(text.c_str());
    }
    return entity;
}

// Empty unless both the table and its rule are made. The one rule, named "1", gets one zero delta
// per size column, so 3 columns give 3 deltas; with no columns it has none but is still added.
KDxfObject<IDxfSizeTable> NewDxfSizeTable(const std::string& name, const Sizes& sizes) {
    auto table = KDxfObject<IDxfSizeTable>::Create(CLSID_DxfSizeTable);
    auto rule = KDxfObject<IDxfRule>::Create(CLSID_DxfRule);
    if (!table || !rule) {
        return KDxfObject<IDxfSizeTable>();
    }
    table->SetName(name.c_str());
    table->SetUnits(kUnits);
    table->SetSampleSize(sizes.sample.c_str());
    table->SetMode(2);
    for (const std::string& column : sizes.columns) {
        table->AddSize(column.c_str());
    }
    for (size_t i = 0; i < sizes.columns.size(); ++i) {
        rule->SetName("1");
        rule->AddDelta(0, 0);
    }
    table->AddRule(rule.Get());
    return table;
}

// Returns 1 after a successful save and 0 otherwise; only a failed save shows a message. Null or
// unexported pieces are skipped, as are graded sizes whose DXF piece cannot be made, and the size
// table is set only when it could be made.
int WriteDxf(const std::string& path, const KLayer& layer, const std::string& style,
             const Sizes& sizes) {
    KDxfObject<IDxfFile> file = NewDxfFile(style, sizes.sample);
    if (!file) {
        return 0;
    }
    for (int g = 0; g < layer.GetPatternGroupCount(); ++g) {
        const KPatternGroup& group = *layer.GetAtPatternGroup(g);
        const std::string groupName = group.GetName();
        for (int p = 0; p < group.GetPatternCount(); ++p) {
            KPattern* piece = group.GetAtPattern(p);
            if (!piece || !IsExported(*piece)) {
                continue;
            }
            const KMarkData& grading = piece->GetMarkData();
            // Every graded size gives its own DXF piece, so a piece with 4 sizes writes 4 entries.
            for (int i = 0; i < grading.GetMarkEndingCount(); ++i) {
                KMarkEnding& graded = *grading.GetAtMarkEnding(i);
                KDxfObject<IDxfPiece> entry = NewGradedPiece(graded, groupName);
                if (!entry) {
                    continue;
                }
                file->AddPiece(entry.Get());
                TurnOntoGrain(entry.Get(), graded);
            }
        }
    }
    if (KDxfObject<IDxfSizeTable> table = NewDxfSizeTable(style, sizes)) {
        file->SetSizeTable(table.Get());
    }
    if (FAILED(file->Save(path.c_str(), 0, 0))) {
        KPrompt::Message(kSaveFailed, kSaveCaption, KPrompt::IconEnum::Information);
        return 0;
    }
    return 1;
}

}  // namespace KDxfExport
