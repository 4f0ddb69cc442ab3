#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "marker/model/piece/kmmarkending.h"
#include "marker/testing/kmsampleoutlines.h"

// Marker pieces for the tests and fuzz seeds, in thousandths of a
// millimetre.
namespace kmsample {

template <class Line>
std::unique_ptr<Line> TwoPointLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    auto line = std::make_unique<Line>();
    line->AddPoint(x1, y1);
    line->AddPoint(x2, y2);
    return line;
}

// A w by h piece at (x, y) with one element in every list, a grain line
// along x and a label text.
inline std::unique_ptr<KMMarkEnding> Piece(const std::string& name, int32_t x, int32_t y,
                                           int32_t w, int32_t h) {
    auto piece = std::make_unique<KMMarkEnding>();
    piece->SetName(name);
    piece->SetStyleName("款式");
    piece->SetSizeName("M");
    piece->SetGroupName("面");
    piece->GetOuterOutline() = Rect(x, y, x + w, y + h, true);
    piece->GetCleanOutline() = Rect(x + 1000, y + 1000, x + w - 1000, y + h - 1000, true);
    piece->GetSiliuLine().AddPoint(x + w / 4, y + h / 2);
    piece->GetSiliuLine().AddPoint(x + 3 * w / 4, y + h / 2);
    piece->GetHemLine().AddPoint(x, y + h - 2000);
    piece->GetHemLine().AddPoint(x + w, y + h - 2000);
    piece->AddInnerFlag(TwoPointLine<KMComline>(x + 500, y + 500, x + 900, y + 900));
    piece->AddOuterFlag(TwoPointLine<KMComline>(x, y + h / 2, x + 1500, y + h / 2));
    piece->AddFlagLine(TwoPointLine<KMPolyline>(x + 2000, y + 2000, x + 3000, y + 2500));
    piece->AddFillLine(TwoPointLine<KMPolyline>(x + 2000, y + 3000, x + 3000, y + 3000));
    piece->AddZhikouLine(TwoPointLine<KMPolyline>(x + 100, y + 100, x + 200, y + 300));
    piece->AddNetLine(TwoPointLine<KMPolyline>(x + 400, y + 100, x + 600, y + 300));
    auto text = std::make_unique<KMText>();
    text->SetCenter((x + w / 2) * 0.001, (y + h / 3) * 0.001);
    text->SetText(name);
    piece->AddText(std::move(text));
    piece->AddUnite(std::make_unique<KMPoint>(x + w / 2, y));
    piece->SetShrink(1.5, 2);
    piece->SetSpace(2.5);
    piece->SetLRVDouble(2);
    return piece;
}

// A piece with both hem variants: the open one as drawn, the folded one
// 2 mm shorter; the second variant has a variant of its own.
inline std::unique_ptr<KMMarkEnding> HemPiece() {
    auto piece = Piece("前片", 0, 0, 40000, 30000);
    piece->SetHem(true);
    piece->SetMarkingEnding1(Piece("前片", 0, 0, 40000, 30000));
    auto folded = Piece("前片", 0, 0, 40000, 28000);
    folded->SetMarkingEnding1(Piece("内", 0, 0, 1000, 1000));
    piece->SetMarkingEnding2(std::move(folded));
    return piece;
}

}  // namespace kmsample
