/*
 * Turns a plain DxfTestFile description into the DXF component's objects and saves them in one
 * call. WriteDxfTestFile creates the file object and copies the units, sample size and group
 * names. It then builds each piece from its lines and points, adds a size table with rules when
 * asked, and saves to the path. AddLine and AddPoint each create one entity, add it to the piece's
 * entity list, then pass that same entity to a role setter given as a member pointer. That way
 * each line or point is both a plain entity and, for example, the cut line or a notch.
 */
#include "apps/draftor/tests/dxftestfiles.h"

#include "apps/draftor/exchange/kdxfobject.h"

namespace {

void AddLine(IDxfPiece* piece, const std::vector<double>& xy, bool closed,
             HRESULT (IDxfPiece::*role)(IDxfPolyline*)) {
    // An empty coordinate list creates nothing, so that role is left unset on the piece.
    if (xy.empty()) {
        return;
    }
    auto line = KDxfObject<IDxfPolyline>::Create(CLSID_DxfPolyline);
    line->SetClosed(closed ? 1 : 0);
    // The condition i + 1 < size reads only complete pairs. For {1,2,3} it adds (1,2) and drops
    // the trailing 3.
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        line->AddVertex(xy[i], xy[i + 1], 0);
    }
    // The entity is added to the piece before the role call, so the role names a line already held
    // by the piece.
    piece->AddEntity(line.Get());
    (piece->*role)(line.Get());
}

void AddPoint(IDxfPiece* piece, double x, double y, const std::string& rule,
              HRESULT (IDxfPiece::*role)(IDxfPoint*)) {
    auto point = KDxfObject<IDxfPoint>::Create(CLSID_DxfPoint);
    point->SetPosition(x, y, 0);
    // Only grade points carry a rule name; the other callers pass an empty string.
    point->SetRuleName(rule.c_str());
    piece->AddEntity(point.Get());
    (piece->*role)(point.Get());
}

}  // namespace

bool WriteDxfTestFile(const DxfTestFile& description, const std::filesystem::path& path) {
    auto file = KDxfObject<IDxfFile>::Create(CLSID_DxfFile);
    // Only this creation is checked. If it fails the function returns false before touching
    // anything else.
    if (!file) {
        return false;
    }
    file->SetUnits(description.units.c_str());
    file->SetSampleSize(description.sample.c_str());
    for (const std::string& group : description.groups) {
        file->AddGroupName(group.c_str());
    }
    for (const DxfTestPiece& p : description.pieces) {
        auto piece = KDxfObject<IDxfPiece>::Create(CLSID_DxfPiece);
        piece->SetPieceName(p.name.c_str());
        piece->SetGroupName(p.group.c_str());
        piece->SetSizeName(p.size.c_str());
        piece->SetCount(p.count);
        // Cut and sew lines are written closed; grain, extra and internal lines are written open.
        AddLine(piece.Get(), p.cut, true, &IDxfPiece::SetCutLine);
        AddLine(piece.Get(), p.sew, true, &IDxfPiece::SetSewLine);
        AddLine(piece.Get(), p.grain, false, &IDxfPiece::SetGrainLine);
        AddLine(piece.Get(), p.extra, false, &IDxfPiece::SetExtraLine);
        for (const std::vector<double>& line : p.internal) {
            AddLine(piece.Get(), line, false, &IDxfPiece::AddInternalLine);
        }
        for (const auto& [x, y] : p.turns) {
            AddPoint(piece.Get(), x, y, std::string(), &IDxfPiece::AddTurnPoint);
        }
        for (const auto& [x, y] : p.drills) {
            AddPoint(piece.Get(), x, y, std::string(), &IDxfPiece::AddDrillHole);
        }
        for (const auto& [x, y] : p.notches) {
            AddPoint(piece.Get(), x, y, std::string(), &IDxfPiece::AddNotch);
        }
        for (const DxfTestGrade& grade : p.grades) {
            AddPoint(piece.Get(), grade.x, grade.y, grade.rule, &IDxfPiece::AddGradePoint);
        }
        file->AddPiece(piece.Get());
    }
    // Sizes, sample and rules reach the table only when withSizeTable is set; otherwise they are
    // ignored.
    if (description.withSizeTable) {
        auto table = KDxfObject<IDxfSizeTable>::Create(CLSID_DxfSizeTable);
        table->SetName("款");
        table->SetUnits(description.units.c_str());
        table->SetSampleSize(description.sample.c_str());
        table->SetMode(2);
        for (const std::string& size : description.sizes) {
            table->AddSize(size.c_str());
        }
        for (const DxfTestRule& r : description.rules) {
            auto rule = KDxfObject<IDxfRule>::Create(CLSID_DxfRule);
            rule->SetName(r.name.c_str());
            // Deltas are added in list order, one per dx, dy pair.
            for (const auto& [dx, dy] : r.deltas) {
                rule->AddDelta(dx, dy);
            }
            table->AddRule(rule.Get());
        }
        file->SetSizeTable(table.Get());
    }
    // The result depends on Save's HRESULT alone; the setters' and adders' results are not
    // checked.
    return SUCCEEDED(file->Save(path.string().c_str(), 0, 0));
}
