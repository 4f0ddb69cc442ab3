#pragma once

// Small digitized pieces for the tests and the fuzz seeds.

#include <memory>

#include "digitizer/piece/kddata.h"
#include "digitizer/piece/kdline.h"
#include "digitizer/piece/kdpattern.h"
#include "digitizer/piece/kdpoint.h"

namespace kdsample {

// A 100 x 60 outline from (20, 20): corners, one curve point and one free
// point, closed on its first point.
inline KDPattern* AddOutline(KDPattern& piece) {
    KDPoint* a = piece.AddPoint(std::make_unique<KDPoint>(20, 20));
    KDPoint* b = piece.AddPoint(std::make_unique<KDPoint>(120, 20));
    KDPoint* c = piece.AddPoint(std::make_unique<KDPoint>(130, 50));
    KDPoint* d = piece.AddPoint(std::make_unique<KDPoint>(120, 80));
    KDPoint* e = piece.AddPoint(std::make_unique<KDPoint>(70, 85));
    KDPoint* f = piece.AddPoint(std::make_unique<KDPoint>(20, 80));
    KDCurve& outline = piece.GetCleanOutline();
    outline.Add(a, KDCurve::kCorner);
    outline.Add(b, KDCurve::kCorner);
    outline.Add(c, KDCurve::kCurvePoint);
    outline.Add(d, KDCurve::kCorner);
    outline.Add(e, KDCurve::kFreePoint);
    outline.Add(f, KDCurve::kCorner);
    outline.Add(a, KDCurve::kCorner);
    return &piece;
}

// The outline plus a named info, an inner mark on an outline point, a
// standalone outer mark, a mark line, a grain line and grading records of 3
// and 5 steps.
inline std::unique_ptr<KDPattern> FullPiece() {
    auto piece = std::make_unique<KDPattern>();
    AddOutline(*piece);
    KDPatternInfo& info = piece->GetPatternInfo();
    info.SetCleanType(3);
    info.SetSingleDirect(0);
    info.SetPatName("前片");
    info.SetGroupName("衬衫");
    info.SetPatCount(4);
    info.SetShrinkRatio(0.98);
    piece->AddInnerFlag(piece->GetAtPoint(1));
    KDPoint* notch = piece->AddPoint(std::make_unique<KDPoint>(60, 20));
    piece->AddOuterFlag(notch);
    auto line = std::make_unique<KDCurve>();
    line->Add(piece->AddPoint(std::make_unique<KDPoint>(40, 40)), KDCurve::kCorner);
    line->Add(piece->AddPoint(std::make_unique<KDPoint>(60, 45)), KDCurve::kCurvePoint);
    line->Add(piece->AddPoint(std::make_unique<KDPoint>(80, 40)), KDCurve::kCorner);
    piece->AddFlagLine(std::move(line));
    KDPoint* head = piece->AddPoint(std::make_unique<KDPoint>(50, 60));
    KDPoint* tail = piece->AddPoint(std::make_unique<KDPoint>(100, 60));
    piece->SetSiLiuLine(std::make_unique<KDLine>(head, tail));
    auto three = std::make_unique<KDData>(piece->GetAtPoint(1));
    for (int i = 0; i < 3; ++i) three->Add(2, -1);
    piece->AddDigitData(std::move(three));
    auto five = std::make_unique<KDData>(piece->GetAtPoint(3));
    for (int i = 0; i < 5; ++i) five->Add(3, 2);
    piece->AddDigitData(std::move(five));
    return piece;
}

}  // namespace kdsample
