/*
 * Implements the pieces, group names, size table and saving and loading of DxfFile. Saving builds
 * a DxfDrawing with Layout: header values become stacked field texts, and each piece becomes a
 * block that is inserted once. That drawing is then written as DXF or BDXF. Loading first checks
 * for the closing EOF group, then parses a drawing, and TakeLayout rebuilds one piece from the
 * placed copy of each insert's block. Only BDXF carries group names, grade rule names and the size
 * table. A loaded state is built apart and replaces m_state only when every step succeeds.
 */
#include "dxfserver/server/dxffile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <set>

#include "dxfserver/format/dxfdrawing.h"
#include "dxfserver/format/dxflayout.h"
#include "dxfserver/server/dxfpiece.h"
#include "dxfserver/server/dxfpoint.h"
#include "dxfserver/server/dxfpolyline.h"
#include "dxfserver/server/dxfrule.h"
#include "dxfserver/server/dxfsizetable.h"
#include "dxfserver/server/dxftext.h"
#include "platform/file/kfile.h"

namespace L = DxfLayout;

namespace {

// Every load failure answers this one code, from a path that does not open to a malformed drawing.
constexpr HRESULT kLoadFailed = E_FAIL;
// Together with kFreeCopies, this bounds how many entities TakeLayout may copy out of inserts:
// eight for each entity the file holds, plus 1024 spare.
constexpr size_t kCopiesPerEntity = 8;
constexpr size_t kFreeCopies = 1024;

// Numbers in field texts, written and read the same in every locale.
std::string NumberText(double value) {
    // std::to_chars writes the shortest text that reads back to the same double, which fits in 32
    // characters. The output is not null-terminated, so the string ends at result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The whole text must be one number: "1.5" gives 1.5, while "1.5x", " 1.5" and "" fail. "inf" and
// "nan" parse, but they fail the finiteness check.
bool ParseNumber(std::string_view text, double& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::isfinite(value);
}

// Integers follow the same whole-text rule: "12" passes, "12.5" stops at the dot and fails, and a
// value beyond int32_t fails as out of range.
bool ParseInt(std::string_view text, int32_t& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// "a,b" as two numbers.
bool ParsePair(std::string_view text, double& a, double& b) {
    // The text splits at its first comma, so "3,-4.25" gives 3 and -4.25. "1,2,3" fails, because
    // "2,3" is not one number.
    const size_t comma = text.find(',');
    return comma != std::string_view::npos && ParseNumber(text.substr(0, comma), a) &&
           ParseNumber(text.substr(comma + 1), b);
}

bool StartsWith(std::string_view text, std::string_view prefix, std::string& rest) {
    if (text.substr(0, prefix.size()) != prefix) return false;
    rest = std::string(text.substr(prefix.size()));
    return true;
}

// Each of the last five characters is lowered before comparing, so "A.BDXF" and "a.bdxf" both
// select BDXF. A path shorter than the extension never does.
bool EndsWithBdxf(const std::string& path) {
    constexpr std::string_view kExtension = ".bdxf";
    if (path.size() < kExtension.size()) return false;
    const std::string tail = path.substr(path.size() - kExtension.size());
    return std::equal(tail.begin(), tail.end(), kExtension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// Callers step y down by twice the field height per text, so the texts stack downward at 0, -2h,
// -4h and so on.
DxfEntity FieldText(const std::string& text, double y) {
    DxfEntity entity;
    entity.kind = DxfEntity::Kind::kText;
    entity.layer = L::kFieldLayer;
    entity.vertices.push_back({0.0, y, 0.0});
    entity.height = L::kFieldHeight;
    entity.text = text;
    return entity;
}

DxfEntity LineEntity(IDxfPolyline* line, int layer) {
    DxfEntity entity;
    entity.kind = DxfEntity::Kind::kPolyline;
    entity.layer = layer;
    int32_t closed = 0;
    line->GetClosed(&closed);
    entity.closed = closed != 0;
    line->GetTag(&entity.tag);
    int32_t count = 0;
    line->GetVertexCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        DxfVertex v;
        line->GetVertex(i, &v.x, &v.y, &v.n);
        entity.vertices.push_back(v);
    }
    return entity;
}

DxfEntity PointEntity(IDxfPoint* point, int layer) {
    DxfEntity entity;
    entity.kind = DxfEntity::Kind::kPoint;
    entity.layer = layer;
    DxfVertex v;
    point->GetPosition(&v.x, &v.y, &v.n);
    entity.vertices.push_back(v);
    point->GetTag(&entity.tag);
    return entity;
}

// Texts always go on the text layer, whatever role the piece gives them, and PieceOf reads them
// back as plain texts.
DxfEntity TextEntity(IDxfText* text) {
    DxfEntity entity;
    entity.kind = DxfEntity::Kind::kText;
    entity.layer = L::kTextLayer;
    DxfVertex v;
    text->GetPosition(&v.x, &v.y, &v.n);
    entity.vertices.push_back(v);
    text->GetHeight(&entity.height);
    text->GetAngle(&entity.angle);
    text->GetText(&entity.text);
    text->GetTag(&entity.tag);
    return entity;
}

// One piece as a block: its entities first, each on the layer of its role,
// then the role objects that are no entities, then the piece's fields.
DxfBlock PieceBlock(IDxfPiece& piece, const std::string& name, bool bdxf) {
    DxfBlock block{name, {}};
    // roles keeps the layer of each object's first role, and later roles are ignored. Roles are
    // collected in the order cut, sew, grain, mirror, internal, turn, grade, notch, drill, so a
    // line that is both cut line and internal line is written on the cut layer.
    std::map<IUnknown*, int> roles;
    // roleObjects keeps the role objects in role order, so those missing from the entity list can
    // still be written after it.
    std::vector<std::pair<DxfRef<IUnknown>, int>> roleObjects;
    auto role = [&](IUnknown* object, int layer) {
        if (!object || roles.count(DxfIdentity(object))) return;
        roles[DxfIdentity(object)] = layer;
        roleObjects.emplace_back(DxfRef<IUnknown>(object), layer);
    };
    auto line = [&](HRESULT (IDxfPiece::*get)(IDxfPolyline**), int layer) {
        IDxfPolyline* held = nullptr;
        (piece.*get)(&held);
        // Adopt takes over the reference the getter handed out, so that reference is released when
        // the lambda returns. A missing line leaves held null, and role skips it.
        auto ref = DxfRef<IDxfPolyline>::Adopt(held);
        role(ref.Get(), layer);
    };
    line(&IDxfPiece::GetCutLine, L::kCutLayer);
    line(&IDxfPiece::GetSewLine, L::kSewLayer);
    line(&IDxfPiece::GetGrainLine, L::kGrainLayer);
    line(&IDxfPiece::GetExtraLine, L::kMirrorLayer);
    int32_t count = 0;
    piece.GetInternalLineCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        IDxfPolyline* held = nullptr;
        piece.GetInternalLine(i, &held);
        role(DxfRef<IDxfPolyline>::Adopt(held).Get(), L::kInternalLayer);
    }
    auto points = [&](HRESULT (IDxfPiece::*countOf)(int32_t*),
                      HRESULT (IDxfPiece::*at)(int32_t, IDxfPoint**), int layer) {
        int32_t n = 0;
        (piece.*countOf)(&n);
        for (int32_t i = 0; i < n; ++i) {
            IDxfPoint* held = nullptr;
            (piece.*at)(i, &held);
            role(DxfRef<IDxfPoint>::Adopt(held).Get(), layer);
        }
    };
    points(&IDxfPiece::GetTurnPointCount, &IDxfPiece::GetTurnPoint, L::kTurnLayer);
    points(&IDxfPiece::GetGradePointCount, &IDxfPiece::GetGradePoint, L::kGradeLayer);
    points(&IDxfPiece::GetNotchCount, &IDxfPiece::GetNotch, L::kNotchLayer);
    points(&IDxfPiece::GetDrillHoleCount, &IDxfPiece::GetDrillHole, L::kDrillLayer);

    // written limits each object to one entity, even when it appears twice among the entities or
    // both as an entity and a role.
    std::set<IUnknown*> written;
    auto write = [&](IUnknown* object, int roleLayer) {
        if (!written.insert(DxfIdentity(object)).second) return;
        if (auto polyline = QueryDxf<IDxfPolyline>(object)) {
            block.entities.push_back(LineEntity(polyline.Get(), roleLayer));
        } else if (auto point = QueryDxf<IDxfPoint>(object)) {
            block.entities.push_back(PointEntity(point.Get(), roleLayer));
            // BDXF also stores the grade rule name as a text copied from the point entity, so the
            // text shares the point's position and grade layer. PieceOf attaches this text to the
            // latest grade point it has read.
            if (bdxf && roleLayer == L::kGradeLayer) {
                DxfEntity rule = block.entities.back();
                rule.kind = DxfEntity::Kind::kText;
                rule.height = L::kFieldHeight;
                point->GetRuleName(&rule.text);
                rule.text = L::kGradeRule + rule.text;
                block.entities.push_back(rule);
            }
        } else if (auto text = QueryDxf<IDxfText>(object)) {
            block.entities.push_back(TextEntity(text.Get()));
        }
    };
    // Entities are written first, in their own order. Each goes on its role layer, or on the plain
    // layer when it has no role.
    piece.GetEntityCount(&count);
    for (int32_t i = 0; i < count; ++i) {
        IUnknown* held = nullptr;
        piece.GetEntity(i, &held);
        auto entity = DxfRef<IUnknown>::Adopt(held);
        const auto found = roles.find(DxfIdentity(entity.Get()));
        write(entity.Get(), found == roles.end() ? L::kPlainLayer : found->second);
    }
    // Role objects that were never added as entities follow, so a cut line set only through
    // SetCutLine still reaches the file.
    for (const auto& [object, layer] : roleObjects) write(object.Get(), layer);

    std::string pieceName, fullName, size, category, group;
    int32_t quantity = 0, tag = 0, a = 0, b = 0;
    piece.GetPieceName(&pieceName);
    piece.GetFullName(&fullName);
    piece.GetSizeName(&size);
    piece.GetCount(&quantity);
    piece.GetCategory(&category);
    piece.GetGroupName(&group);
    piece.GetTag(&tag);
    piece.GetValues(&a, &b);
    // Each field is its layout prefix followed by its value, and ReadPieceField parses each one
    // back by the same prefix. For example, values 3 and 7 become kValues followed by "3,7".
    const std::string fields[] = {
        L::kPieceName + pieceName, L::kFullName + fullName, L::kSize + size,
        L::kQuantity + std::to_string(quantity), L::kCategory + category, L::kGroup + group,
        L::kTag + std::to_string(tag),
        L::kValues + std::to_string(a) + "," + std::to_string(b)};
    double y = 0.0;
    for (const std::string& field : fields) {
        block.entities.push_back(FieldText(field, y));
        y -= 2 * L::kFieldHeight;
    }
    return block;
}

DxfBlock SizeTableBlock(IDxfSizeTable& table) {
    // The lines follow reading order: name, units, mode, each size, the sample size, then each
    // rule's name followed by one "dx,dy" line per delta. ReadSizeTable gives each bare pair to
    // the rule named last, so this order must hold.
    DxfBlock block{L::kSizeTableBlock, {}};
    double y = 0.0;
    auto add = [&](const std::string& text) {
        block.entities.push_back(FieldText(text, y));
        y -= 2 * L::kFieldHeight;
    };
    std::string name, units, sample;
    int32_t mode = 0, sizes = 0, rules = 0;
    table.GetName(&name);
    table.GetUnits(&units);
    table.GetMode(&mode);
    table.GetSampleSize(&sample);
    add(L::kName + name);
    add(L::kUnits + units);
    add(L::kMode + std::to_string(mode));
    table.GetSizeCount(&sizes);
    for (int32_t i = 0; i < sizes; ++i) {
        std::string size;
        table.GetSizeName(i, &size);
        add(L::kSize + size);
    }
    add(L::kSampleSize + sample);
    table.GetRuleCount(&rules);
    for (int32_t i = 0; i < rules; ++i) {
        IDxfRule* held = nullptr;
        table.GetRule(i, &held);
        auto rule = DxfRef<IDxfRule>::Adopt(held);
        std::string ruleName;
        rule->GetName(&ruleName);
        add(L::kRule + ruleName);
        int32_t deltas = 0;
        rule->GetDeltaCount(&deltas);
        for (int32_t k = 0; k < deltas; ++k) {
            double dx = 0, dy = 0;
            rule->GetDelta(k, &dx, &dy);
            add(NumberText(dx) + "," + NumberText(dy));
        }
    }
    return block;
}

// Every point of a block as the insert places it: scaled, turned by the
// insert's angle (degrees) and moved.
DxfBlock Placed(const DxfBlock& block, const DxfInsert& insert) {
    const double radians = insert.angle * std::numbers::pi / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    DxfBlock placed = block;
    for (DxfEntity& entity : placed.entities) {
        for (DxfVertex& v : entity.vertices) {
            // Each vertex is scaled first, then turned, then moved. With an insert at (10, 5),
            // angle 90 and scale 1, the vertex (1, 0) turns to (0, 1) and lands at (10, 6). The
            // value n and text heights stay unchanged.
            const double x = v.x * insert.scaleX;
            const double y = v.y * insert.scaleY;
            v.x = insert.x + x * c - y * s;
            v.y = insert.y + x * s + y * c;
        }
        if (entity.kind == DxfEntity::Kind::kText) entity.angle += insert.angle;
    }
    return placed;
}

// Answers false when no prefix matches, a number fails to parse or a setter fails. PieceOf then
// keeps the text as an ordinary text entity.
bool ReadPieceField(DxfPiece& piece, const std::string& text) {
    std::string rest;
    if (StartsWith(text, L::kPieceName, rest)) return piece.SetPieceName(rest.c_str()) == S_OK;
    if (StartsWith(text, L::kFullName, rest)) return piece.SetFullName(rest.c_str()) == S_OK;
    if (StartsWith(text, L::kSize, rest)) return piece.SetSizeName(rest.c_str()) == S_OK;
    if (StartsWith(text, L::kCategory, rest)) return piece.SetCategory(rest.c_str()) == S_OK;
    if (StartsWith(text, L::kGroup, rest)) return piece.SetGroupName(rest.c_str()) == S_OK;
    int32_t value = 0;
    if (StartsWith(text, L::kQuantity, rest)) {
        return ParseInt(rest, value) && piece.SetCount(value) == S_OK;
    }
    if (StartsWith(text, L::kTag, rest)) return ParseInt(rest, value) && piece.SetTag(value) == S_OK;
    double a = 0, b = 0;
    if (StartsWith(text, L::kValues, rest)) {
        // Values are read as numbers and truncated toward zero, so "3.9,2" sets 3 and 2.
        return ParsePair(rest, a, b) && piece.SetValues(static_cast<int32_t>(a),
                                                        static_cast<int32_t>(b)) == S_OK;
    }
    return false;
}

// Every polyline, point and text becomes an entity in block order. Its layer decides which role
// list or setter also receives it.
DxfRef<DxfPiece> PieceOf(const DxfBlock& block) {
    auto piece = DxfPiece::Make<DxfPiece>();
    DxfRef<DxfPoint> lastGrade;
    for (const DxfEntity& entity : block.entities) {
        const DxfVertex at = entity.vertices.empty() ? DxfVertex{} : entity.vertices.front();
        switch (entity.kind) {
        case DxfEntity::Kind::kPolyline: {
            auto line = DxfPolyline::Make<DxfPolyline>();
            line->SetClosed(entity.closed ? 1 : 0);
            line->SetTag(entity.tag);
            for (const DxfVertex& v : entity.vertices) line->AddVertex(v.x, v.y, v.n);
            piece->AddEntity(line.Get());
            IDxfPolyline* held = nullptr;
            switch (entity.layer) {
            case L::kCutLayer:
                // Only the first cut-layer line becomes the cut line, because GetCutLine answers
                // S_FALSE only while none is set. A line already set comes back in held and is
                // released by the Adopt after the switch.
                if (piece->GetCutLine(&held) == S_FALSE) piece->SetCutLine(line.Get());
                break;
            // Sew, grain and mirror lines replace each other, so the last line on each of these
            // layers wins.
            case L::kSewLayer: piece->SetSewLine(line.Get()); break;
            case L::kGrainLayer: piece->SetGrainLine(line.Get()); break;
            case L::kMirrorLayer: piece->SetExtraLine(line.Get()); break;
            case L::kInternalLayer: piece->AddInternalLine(line.Get()); break;
            default: break;
            }
            DxfRef<IDxfPolyline>::Adopt(held);
            break;
        }
        case DxfEntity::Kind::kPoint: {
            auto point = DxfPoint::Make<DxfPoint>();
            point->SetPosition(at.x, at.y, at.n);
            point->SetTag(entity.tag);
            piece->AddEntity(point.Get());
            switch (entity.layer) {
            case L::kTurnLayer: piece->AddTurnPoint(point.Get()); break;
            // The latest grade point is kept so that a later rule-name text can be attached to it.
            case L::kGradeLayer: piece->AddGradePoint(point.Get()); lastGrade = point; break;
            case L::kNotchLayer: piece->AddNotch(point.Get()); break;
            case L::kDrillLayer: piece->AddDrillHole(point.Get()); break;
            default: break;
            }
            break;
        }
        case DxfEntity::Kind::kText: {
            std::string rest;
            if (entity.layer == L::kFieldLayer && ReadPieceField(*piece.Get(), entity.text)) break;
            // A rule-name text goes to the most recent grade point, which need not be the entity
            // just before it. Before any grade point, the text stays a plain text.
            if (entity.layer == L::kGradeLayer && lastGrade &&
                StartsWith(entity.text, L::kGradeRule, rest)) {
                lastGrade->SetRuleName(rest.c_str());
                break;
            }
            auto text = DxfText::Make<DxfText>();
            text->SetPosition(at.x, at.y, at.n);
            text->SetHeight(entity.height);
            text->SetAngle(entity.angle);
            text->SetText(entity.text.c_str());
            text->SetTag(entity.tag);
            piece->AddEntity(text.Get());
            break;
        }
        }
    }
    return piece;
}

// Non-text entities are skipped. An unparsable mode, a pair before any rule, or a text with no
// known prefix fails the whole load.
bool ReadSizeTable(const DxfBlock& block, DxfRef<IDxfSizeTable>& out) {
    auto table = DxfSizeTable::Make<DxfSizeTable>();
    DxfRef<DxfRule> rule;
    for (const DxfEntity& entity : block.entities) {
        if (entity.kind != DxfEntity::Kind::kText) continue;
        std::string rest;
        double dx = 0, dy = 0;
        int32_t mode = 0;
        if (StartsWith(entity.text, L::kName, rest)) {
            table->SetName(rest.c_str());
        } else if (StartsWith(entity.text, L::kUnits, rest)) {
            table->SetUnits(rest.c_str());
        } else if (StartsWith(entity.text, L::kMode, rest)) {
            if (!ParseInt(rest, mode)) return false;
            table->SetMode(mode);
        } else if (StartsWith(entity.text, L::kSampleSize, rest)) {
            table->SetSampleSize(rest.c_str());
        } else if (StartsWith(entity.text, L::kSize, rest)) {
            table->AddSize(rest.c_str());
        } else if (StartsWith(entity.text, L::kRule, rest)) {
            rule = DxfRule::Make<DxfRule>();
            rule->SetName(rest.c_str());
            table->AddRule(rule.Get());
        } else if (rule && ParsePair(entity.text, dx, dy)) {
            rule->AddDelta(dx, dy);
        } else {
            return false;
        }
    }
    // out is set only after every text has been read, so a failed block leaves it unchanged.
    out = DxfRef<IDxfSizeTable>(table.Get());
    return true;
}

// Sets the header value whose prefix matches. The first text that matches no prefix becomes the
// program text, and later such texts are ignored. Only an unparsable tag makes this fail.
bool ReadFileText(const std::string& text, bool& programSeen, auto& state) {
    std::string rest;
    int32_t tag = 0;
    if (StartsWith(text, L::kStyleName, rest)) {
        state.style = rest;
    } else if (StartsWith(text, L::kSampleSize, rest)) {
        state.sample = rest;
    } else if (StartsWith(text, L::kUnits, rest)) {
        state.units = rest;
    } else if (StartsWith(text, L::kText1, rest)) {
        state.text1 = rest;
    } else if (StartsWith(text, L::kText2, rest)) {
        state.text2 = rest;
    } else if (StartsWith(text, L::kTag, rest)) {
        if (!ParseInt(rest, tag)) return false;
        state.tag = tag;
    } else if (StartsWith(text, L::kGroup, rest)) {
        state.groups.push_back(rest);
    } else if (!programSeen) {
        state.program = text;
        programSeen = true;
    }
    return true;
}

// A DXF text ends with the end-of-file group; a file cut short lacks it.
bool EndsWithEof(const std::string& bytes) {
    // Trailing blanks and line ends are dropped first. The last line, without its leading blanks,
    // must then read EOF. "  0\nEOF\r\n" passes, but a text with no line break fails.
    size_t end = bytes.find_last_not_of(" \t\r\n");
    if (end == std::string::npos) return false;
    const std::string_view text(bytes.data(), end + 1);
    const size_t line = text.find_last_of('\n');
    if (line == std::string_view::npos) return false;
    std::string_view last = text.substr(line + 1);
    while (!last.empty() && (last.front() == ' ' || last.front() == '\t')) last.remove_prefix(1);
    return last == "EOF";
}

}  // namespace

// A null table clears the stored one, after which GetSizeTable answers S_FALSE.
HRESULT DxfFile::SetSizeTable(IDxfSizeTable* table) {
    m_state.sizeTable = DxfRef<IDxfSizeTable>(table);
    return S_OK;
}

HRESULT DxfFile::GetSizeTable(IDxfSizeTable** table) {
    if (!table) return E_POINTER;
    m_state.sizeTable.CopyTo(table);
    return m_state.sizeTable ? S_OK : S_FALSE;
}

HRESULT DxfFile::GetPieceCount(int32_t* count) {
    return DxfValue::Out(count, static_cast<int32_t>(m_state.pieces.size()));
}

HRESULT DxfFile::AddPiece(IDxfPiece* piece) {
    if (!piece) return E_POINTER;
    m_state.pieces.emplace_back(piece);
    return S_OK;
}

HRESULT DxfFile::GetPiece(int32_t index, IDxfPiece** piece) {
    // The out pointer is cleared before the range check, so a failed call leaves no stale pointer.
    if (!piece) return E_POINTER;
    *piece = nullptr;
    if (index < 0 || static_cast<size_t>(index) >= m_state.pieces.size()) return E_INVALIDARG;
    m_state.pieces[static_cast<size_t>(index)].CopyTo(piece);
    return S_OK;
}

HRESULT DxfFile::GetGroupCount(int32_t* count) {
    return DxfValue::Out(count, static_cast<int32_t>(m_state.groups.size()));
}

HRESULT DxfFile::AddGroupName(const char* name) {
    m_state.groups.push_back(DxfValue::In(name));
    return S_OK;
}

HRESULT DxfFile::GetGroupName(int32_t index, std::string* name) {
    if (index < 0 || static_cast<size_t>(index) >= m_state.groups.size()) return E_INVALIDARG;
    return DxfValue::Out(name, m_state.groups[static_cast<size_t>(index)]);
}

// Only DxfPiece objects and a DxfSizeTable are scaled; other implementations stay unchanged. Both
// axes take the same factor, so 10 turns (1.5, 2) into (15, 20). The call always answers S_OK.
HRESULT DxfFile::SetUnitScale(double factor) {
    for (const auto& piece : m_state.pieces) {
        if (auto* own = dynamic_cast<DxfPiece*>(piece.Get())) {
            own->Transform([&](double& x, double& y) { x *= factor; y *= factor; }, 0.0);
        }
    }
    if (auto* table = dynamic_cast<DxfSizeTable*>(m_state.sizeTable.Get())) table->Scale(factor);
    return S_OK;
}

// The program text is the only header text with no prefix, which is how ReadFileText recognises
// it. Group names are written only to BDXF.
DxfDrawing DxfFile::Layout(bool bdxf) {
    DxfDrawing drawing;
    std::vector<std::string> texts = {m_state.program,
                                      L::kStyleName + m_state.style,
                                      L::kSampleSize + m_state.sample,
                                      L::kUnits + m_state.units,
                                      L::kText1 + m_state.text1,
                                      L::kText2 + m_state.text2,
                                      L::kTag + std::to_string(m_state.tag)};
    if (bdxf) {
        for (const std::string& group : m_state.groups) texts.push_back(L::kGroup + group);
    }
    double y = 0.0;
    for (const std::string& text : texts) {
        drawing.entities.push_back(FieldText(text, y));
        y -= 2 * L::kFieldHeight;
    }
    // Each piece becomes a block named with the prefix and its 1-based position, so the third
    // piece gets the prefix plus "3". An insert that names only the block places it.
    for (size_t i = 0; i < m_state.pieces.size(); ++i) {
        const std::string name = L::kPieceBlockPrefix + std::to_string(i + 1);
        drawing.blocks.push_back(PieceBlock(*m_state.pieces[i].Get(), name, bdxf));
        drawing.inserts.push_back({name});
    }
    // The size table is a block with no insert, which TakeLayout finds by its name. DXF output
    // omits it.
    if (bdxf && m_state.sizeTable) drawing.blocks.push_back(SizeTableBlock(*m_state.sizeTable.Get()));
    return drawing;
}

bool DxfFile::TakeLayout(const DxfDrawing& drawing, State& state) {
    bool programSeen = false;
    for (const DxfEntity& entity : drawing.entities) {
        if (entity.kind == DxfEntity::Kind::kText && entity.layer == L::kFieldLayer &&
            !ReadFileText(entity.text, programSeen, state)) {
            return false;
        }
    }
    // When block names repeat, inserts use the last block of that name. Every size-table block is
    // read, so the last one read is kept.
    std::map<std::string, const DxfBlock*> blocks;
    for (const DxfBlock& block : drawing.blocks) {
        blocks[block.name] = &block;
        if (block.name == L::kSizeTableBlock && !ReadSizeTable(block, state.sizeTable)) return false;
    }
    // A block inserted again is copied again: the copies may hold a few times
    // what the file holds, never more, however often a file inserts a block.
    size_t budget = kCopiesPerEntity * drawing.entities.size() + kFreeCopies;
    // With one 100-entity block and 7 header texts, the budget is 56 + 1024 + 800 = 1880. Eighteen
    // inserts of that block fit, and a nineteenth fails with 80 left.
    for (const DxfBlock& block : drawing.blocks) budget += kCopiesPerEntity * block.entities.size();
    // An insert naming an unknown block fails the load. Size-table inserts are skipped and use
    // none of the budget.
    for (const DxfInsert& insert : drawing.inserts) {
        const auto found = blocks.find(insert.block);
        if (found == blocks.end()) return false;
        if (insert.block == L::kSizeTableBlock) continue;
        const size_t entities = found->second->entities.size();
        if (entities > budget) return false;
        budget -= entities;
        // Each insert yields a new piece from its own placed copy, so two inserts of one block
        // give two separate pieces.
        state.pieces.emplace_back(PieceOf(Placed(*found->second, insert)).Get());
    }
    return true;
}

bool DxfFile::ToBytes(bool bdxf, std::string& bytes) {
    return WriteDxfDrawing(Layout(bdxf), bytes);
}

bool DxfFile::FromBytes(const std::string& bytes) {
    DxfDrawing drawing;
    State state;
    // The EOF check runs first, so a text cut short fails before parsing. Because the state is
    // built locally and moved in only on success, a failed load keeps the current contents.
    if (!EndsWithEof(bytes) || !ReadDxfDrawing(bytes, drawing) || !TakeLayout(drawing, state)) {
        return false;
    }
    m_state = std::move(state);
    return true;
}

// The two reserved arguments are ignored. An empty path answers E_INVALIDARG, and the extension
// alone chooses BDXF or DXF.
HRESULT DxfFile::Save(const char* path, int32_t, int32_t) {
    const std::string target = DxfValue::In(path);
    if (target.empty()) return E_INVALIDARG;
    std::string bytes;
    if (!ToBytes(EndsWithBdxf(target), bytes)) return E_FAIL;
    return SaveFileAtomically(target, bytes) ? S_OK : E_FAIL;
}

// A null path, or a file that fails to open, answers kLoadFailed without reading anything.
HRESULT DxfFile::Load(const char* path) {
    KFile file;
    if (!path || !file.Open(path)) return kLoadFailed;
    return FromBytes(file.Bytes()) ? S_OK : kLoadFailed;
}
