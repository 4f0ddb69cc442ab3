/*
 * Builds the sample drawing only through interface calls, so the same code fills objects made by
 * whatever factories the caller passes. It also turns any file into text, so that two files
 * compare as strings. MakeFile calls detail::Piece for each piece, which builds lines and points
 * with Line and Point and hands each one to the piece through Give, releasing its own reference
 * each time. Dump walks a file in a fixed order: file fields first, then the table and groups when
 * asked, then each piece. It releases each interface it obtains.
 */
#pragma once

#include <charconv>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "dxfserver/interfaces/vzdxfids.h"

// A file of two pieces with every kind of line, point and text, every field
// set and a size table with two rules, made through the interfaces from
// objects the caller's factory makes; and a dump of a file, field by field,
// that leaves out what plain DXF does not keep (size table, group list and
// grade rule names) when asked to.
namespace DxfSample {

// One creation function per class; each call must return a new object carrying one reference for
// the caller, since the code here releases or hands over every object it makes.
struct Factories {
    IDxfFile* (*file)();
    IDxfPiece* (*piece)();
    IDxfPolyline* (*polyline)();
    IDxfPoint* (*point)();
    IDxfText* (*text)();
    IDxfSizeTable* (*sizeTable)();
    IDxfRule* (*rule)();
};

namespace detail {

// Vertices come in x,y pairs with a third value of 0; the loop runs only while a full pair
// remains, so a trailing odd value is ignored (five values give two vertices).
inline IDxfPolyline* Line(const Factories& make, int closed, std::initializer_list<double> xy) {
    IDxfPolyline* line = make.polyline();
    line->SetTag(1);
    line->SetClosed(closed);
    const double* v = xy.begin();
    for (size_t i = 0; i + 1 < xy.size(); i += 2) line->AddVertex(v[i], v[i + 1], 0.0);
    return line;
}

inline IDxfPoint* Point(const Factories& make, double x, double y, const char* rule = "") {
    IDxfPoint* point = make.point();
    // Points carry tag 2 and lines tag 1, so a dump shows the two kinds apart.
    point->SetTag(2);
    point->SetPosition(x, y, 0.0);
    point->SetRuleName(rule);
    return point;
}

// Adds the object as an entity and through the role setter, then lets go.
template <class Interface>
void Give(IDxfPiece* piece, Interface* object, HRESULT (IDxfPiece::*role)(Interface*)) {
    // The object goes into the entity list before the role setter runs, so every role object also
    // appears in the piece's entity dump.
    piece->AddEntity(object);
    if (role) (piece->*role)(object);
    // Drops the reference the factory gave, so the caller has nothing left to release.
    object->Release();
}

// Every coordinate is shifted by dx, so the 100 by 200 pieces at dx 0 and 300 sit side by side
// with a gap of 200; the full name joins name, group, an underscore and size.
inline IDxfPiece* Piece(const Factories& make, const char* name, const char* group, const char* size,
                        double dx) {
    IDxfPiece* piece = make.piece();
    piece->SetTag(1);
    piece->SetPieceName(name);
    piece->SetGroupName(group);
    piece->SetCategory(group);
    piece->SetSizeName(size);
    piece->SetFullName((std::string(name) + group + "_" + size).c_str());
    piece->SetValues(3, -4);
    piece->SetCount(2);
    // Cut line: a closed rectangle from (dx,0) to (dx+100,200); the sew line inside it is the same
    // shape inset by 10 on each side.
    Give(piece, Line(make, 1, {dx, 0, dx + 100, 0, dx + 100, 200, dx, 200}), &IDxfPiece::SetCutLine);
    Give(piece, Line(make, 1, {dx + 10, 10, dx + 90, 10, dx + 90, 190, dx + 10, 190}),
         &IDxfPiece::SetSewLine);
    Give(piece, Line(make, 0, {dx + 50, 20, dx + 50, 180}), &IDxfPiece::SetGrainLine);
    Give(piece, Line(make, 0, {dx, 100, dx + 100, 100}), &IDxfPiece::SetExtraLine);
    Give(piece, Line(make, 0, {dx + 20, 50, dx + 40, 60, dx + 60, 50}), &IDxfPiece::AddInternalLine);
    Give(piece, Point(make, dx, 0), &IDxfPiece::AddTurnPoint);
    // Grade points name the two rules of MakeFile's size table, R2 and 1, in the opposite order to
    // the table.
    Give(piece, Point(make, dx + 100, 200, "R2"), &IDxfPiece::AddGradePoint);
    Give(piece, Point(make, dx + 100, 0, "1"), &IDxfPiece::AddGradePoint);
    Give(piece, Point(make, dx + 100, 100), &IDxfPiece::AddNotch);
    Give(piece, Point(make, dx + 30, 30), &IDxfPiece::AddDrillHole);
    // The template argument is given explicitly because a nullptr role cannot deduce Interface,
    // and without it the call would not compile.
    Give<IDxfPoint>(piece, Point(make, dx + 70, 70), nullptr);
    // The text is built here directly, since Line and Point only cover lines and points; its 30
    // degree angle is what Dump rounds back.
    IDxfText* text = make.text();
    text->SetTag(3);
    text->SetPosition(dx + 25, 150, 0.0);
    text->SetHeight(6.5);
    text->SetAngle(30.0);
    text->SetText("前片 M");
    Give<IDxfText>(piece, text, nullptr);
    return piece;
}

}  // namespace detail

// The caller owns the returned file's one reference; pieces, table and rules are released here
// once they are handed to it.
inline IDxfFile* MakeFile(const Factories& make) {
    IDxfFile* file = make.file();
    file->SetTag(1);
    file->SetProgramText("款式设计");
    file->SetText1("一");
    file->SetText2("two");
    file->SetSampleSize("M");
    file->SetUnits("METRIC");
    file->SetStyleName("衬衫");
    file->AddGroupName("面料");
    file->AddGroupName("里料");
    // Two pieces from a list of tuples, unpacked by structured binding; the second is shifted 300
    // on x and has size L.
    for (const auto& [name, group, size, dx] :
         {std::tuple{"前片", "面料", "M", 0.0}, std::tuple{"后片", "里料", "L", 300.0}}) {
        IDxfPiece* piece = detail::Piece(make, name, group, size, dx);
        file->AddPiece(piece);
        piece->Release();
    }
    IDxfSizeTable* table = make.sizeTable();
    table->SetName("衬衫");
    table->SetUnits("METRIC");
    table->SetSampleSize("M");
    table->SetMode(2);
    for (const char* size : {"S", "M", "L"}) table->AddSize(size);
    // Each rule gets three deltas, one for each size S, M and L, with the sample size M at 0,0.
    for (const char* name : {"1", "R2"}) {
        IDxfRule* rule = make.rule();
        rule->SetName(name);
        rule->AddDelta(-1.5, 2.0);
        rule->AddDelta(0.0, 0.0);
        rule->AddDelta(1.25, -2.5);
        table->AddRule(rule);
        rule->Release();
    }
    // The table is released after SetSizeTable, as the rules were after AddRule.
    file->SetSizeTable(table);
    table->Release();
    return file;
}

// Numbers in full, whatever the locale.
inline std::string Num(double value) {
    char text[32];
    // std::to_chars with no format writes the shortest text that reads back to the same double,
    // independent of locale, so 100.0 gives "100" and 2.5 gives "2.5"; 32 bytes hold any double.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

inline std::string DumpLine(IDxfPolyline* line) {
    // A piece without that role line prints none instead of failing.
    if (!line) return "none";
    int32_t closed = 0, count = 0, tag = 0;
    line->GetClosed(&closed);
    line->GetVertexCount(&count);
    line->GetTag(&tag);
    std::string out = "tag " + std::to_string(tag) + " closed " + std::to_string(closed);
    for (int32_t i = 0; i < count; ++i) {
        double x = 0, y = 0, n = 0;
        line->GetVertex(i, &x, &y, &n);
        out += " " + Num(x) + "," + Num(y) + "," + Num(n);
    }
    return out;
}

inline std::string DumpPoint(IDxfPoint* point, bool rules) {
    double x = 0, y = 0, n = 0;
    int32_t tag = 0;
    point->GetPosition(&x, &y, &n);
    point->GetTag(&tag);
    std::string rule;
    // With rules false, the rule name is not asked for and nothing follows "rule" in the line.
    if (rules) point->GetRuleName(&rule);
    return "tag " + std::to_string(tag) + " " + Num(x) + "," + Num(y) + "," + Num(n) + " rule " +
           rule;
}

inline std::string Dump(IDxfFile* file, bool bdxf) {
    // text is shared by every string getter below.
    std::string out, text;
    int32_t tag = 0, count = 0;
    file->GetTag(&tag);
    out += "tag " + std::to_string(tag) + "\n";
    // All six getters share one member-function-pointer type, so they form a single initializer
    // list walked in the order listed.
    for (auto get : {&IDxfFile::GetProgramText, &IDxfFile::GetText1, &IDxfFile::GetText2,
                     &IDxfFile::GetSampleSize, &IDxfFile::GetStyleName, &IDxfFile::GetUnits}) {
        (file->*get)(&text);
        out += "text " + text + "\n";
    }
    if (bdxf) {
        file->GetGroupCount(&count);
        for (int32_t i = 0; i < count; ++i) {
            file->GetGroupName(i, &text);
            out += "group " + text + "\n";
        }
        IDxfSizeTable* table = nullptr;
        // table starts null, so the whole block is skipped when the call gives no table.
        file->GetSizeTable(&table);
        if (table) {
            int32_t mode = 0, sizes = 0, rules = 0;
            table->GetName(&text);
            out += "table " + text;
            table->GetUnits(&text);
            out += " " + text;
            table->GetSampleSize(&text);
            out += " " + text;
            table->GetMode(&mode);
            out += " " + std::to_string(mode) + "\n";
            table->GetSizeCount(&sizes);
            for (int32_t i = 0; i < sizes; ++i) {
                table->GetSizeName(i, &text);
                out += "size " + text + "\n";
            }
            table->GetRuleCount(&rules);
            for (int32_t i = 0; i < rules; ++i) {
                IDxfRule* rule = nullptr;
                table->GetRule(i, &rule);
                rule->GetName(&text);
                out += "rule " + text;
                int32_t deltas = 0;
                rule->GetDeltaCount(&deltas);
                for (int32_t k = 0; k < deltas; ++k) {
                    double dx = 0, dy = 0;
                    rule->GetDelta(k, &dx, &dy);
                    out += " " + Num(dx) + "," + Num(dy);
                }
                out += "\n";
                // Each GetRule hands over a reference, which is released here once the rule is
                // printed.
                rule->Release();
            }
            table->Release();
        }
    }
    file->GetPieceCount(&count);
    for (int32_t p = 0; p < count; ++p) {
        IDxfPiece* piece = nullptr;
        file->GetPiece(p, &piece);
        int32_t a = 0, b = 0, quantity = 0, n = 0;
        piece->GetTag(&tag);
        piece->GetValues(&a, &b);
        piece->GetCount(&quantity);
        out += "piece tag " + std::to_string(tag) + " values " + std::to_string(a) + "," +
               std::to_string(b) + " count " + std::to_string(quantity);
        for (auto get : {&IDxfPiece::GetPieceName, &IDxfPiece::GetFullName, &IDxfPiece::GetGroupName,
                         &IDxfPiece::GetSizeName, &IDxfPiece::GetCategory}) {
            (piece->*get)(&text);
            out += " " + text;
        }
        out += "\n";
        for (auto [name, get] : {std::pair{"cut", &IDxfPiece::GetCutLine},
                                 std::pair{"sew", &IDxfPiece::GetSewLine},
                                 std::pair{"grain", &IDxfPiece::GetGrainLine},
                                 std::pair{"extra", &IDxfPiece::GetExtraLine}}) {
            IDxfPolyline* line = nullptr;
            (piece->*get)(&line);
            out += std::string(name) + " " + DumpLine(line) + "\n";
            // Role lines can be missing, so only a line actually returned is released.
            if (line) line->Release();
        }
        piece->GetInternalLineCount(&n);
        for (int32_t i = 0; i < n; ++i) {
            IDxfPolyline* line = nullptr;
            piece->GetInternalLine(i, &line);
            out += "internal " + DumpLine(line) + "\n";
            line->Release();
        }
        for (auto [name, countOf, at] :
             {std::tuple{"turn", &IDxfPiece::GetTurnPointCount, &IDxfPiece::GetTurnPoint},
              std::tuple{"grade", &IDxfPiece::GetGradePointCount, &IDxfPiece::GetGradePoint},
              std::tuple{"notch", &IDxfPiece::GetNotchCount, &IDxfPiece::GetNotch},
              std::tuple{"drill", &IDxfPiece::GetDrillHoleCount, &IDxfPiece::GetDrillHole}}) {
            (piece->*countOf)(&n);
            for (int32_t i = 0; i < n; ++i) {
                IDxfPoint* point = nullptr;
                (piece->*at)(i, &point);
                // Grade rule names appear only in the BDXF dump, through the bdxf flag.
                out += std::string(name) + " " + DumpPoint(point, bdxf) + "\n";
                point->Release();
            }
        }
        piece->GetEntityCount(&n);
        for (int32_t i = 0; i < n; ++i) {
            IUnknown* entity = nullptr;
            piece->GetEntity(i, &entity);
            void* raw = nullptr;
            // Each entity is asked for a polyline, then a point, then a text; one that is none of
            // these adds no line but is still released below.
            if (entity->QueryInterface(IDxfPolyline::Iid, &raw) == S_OK) {
                out += "entity line " + DumpLine(static_cast<IDxfPolyline*>(raw)) + "\n";
                static_cast<IDxfPolyline*>(raw)->Release();
            } else if (entity->QueryInterface(IDxfPoint::Iid, &raw) == S_OK) {
                out += "entity point " + DumpPoint(static_cast<IDxfPoint*>(raw), bdxf) + "\n";
                static_cast<IDxfPoint*>(raw)->Release();
            } else if (entity->QueryInterface(IDxfText::Iid, &raw) == S_OK) {
                auto* t = static_cast<IDxfText*>(raw);
                // z is read but not printed, and the angle is rounded to nine decimals so that a
                // last-bit error from the trip, such as 29.999999999999996 for 30, still prints as
                // 30.
                double x = 0, y = 0, z = 0, height = 0, angle = 0;
                int32_t textTag = 0;
                t->GetTag(&textTag);
                t->GetPosition(&x, &y, &z);
                t->GetHeight(&height);
                t->GetAngle(&angle);
                t->GetText(&text);
                // The angle crosses the file in degrees through radians.
                out += "entity text tag " + std::to_string(textTag) + " " + Num(x) + "," + Num(y) +
                       " " + Num(height) + " " +
                       Num(std::round(angle * 1e9) / 1e9) + " " + text + "\n";
                t->Release();
            }
            entity->Release();
        }
        // The piece from GetPiece is released after all its parts are dumped.
        piece->Release();
    }
    return out;
}

}  // namespace DxfSample
