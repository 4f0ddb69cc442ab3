/*
 * Keeps a formula label beside the line P1-P2 and draws its leaders. Create checks the list shape,
 * sets the wording from the value's number and text, then sets a three-point run offset to one
 * side of the line. Draw reads the run back from the label, which may hold other positions once
 * the label has moved, and strokes leaders by the line style before the text.
 */
#include "rules/label/kformulasource.h"

#include <array>
#include <string>

#include "core/draw/kdc.h"
#include "core/model/geometry/kformula.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/values/kdata.h"
#include "core/model/values/knumbertext.h"
#include "rules/library/kruleaids.h"

const KRuntimeClass KFormulaSource::classRecord = {"KFormulaSource", &kRootObjectClass};

namespace {
constexpr int kLabelDecimals = 2;

// A dot of one device pixel's radius.
void Dot(KDC* dc, double x, double y) {
    const double r = dc->DToLLen(1.0);
    // The fill takes the current pen's colour, so the dot matches its leader; the old brush is
    // selected back after the ellipse.
    const KBrush previous = dc->SelectObject(KBrush{KBrush::kSolid, dc->GetCurrentPen().color});
    dc->Ellipse(x - r, y - r, x + r, y + r);
    dc->SelectObject(previous);
}

// A leader from U towards V, stopped at the text box: the line and its end.
void Leader(KDC* dc, const std::array<KPoint, 4>& box, double ux, double uy, double vx,
            double vy, double& ex, double& ey) {
    KFormula::IntersectPoint(ex, ey, box, ux, uy, vx, vy);
    KRuleAids::Line(dc, ux, uy, ex, ey);
}
}

KFormulaSource::KFormulaSource() = default;

KFormulaSource::KFormulaSource(KFormula* label, KPoint* p1, KPoint* p2, KData* value)
    : KSource(label) {
    AddSrc(p1);
    AddSrc(p2);
    AddData(value);
    // Lays the label right away. The default constructor leaves that to a later Create, once the
    // lists are filled.
    Create();
}

bool KFormulaSource::HasLabelShape(const KSource& rule) {
    // Each test short-circuits, so the cast of GetAtDest(0) and the source reads happen only when
    // the counts already match.
    return rule.GetDestCount() == 1 && dynamic_cast<KFormula*>(rule.GetAtDest(0)) &&
           rule.GetSrcCount() == 2 && KRuleAids::SrcPoint(rule, 0) &&
           KRuleAids::SrcPoint(rule, 1) && rule.GetDataCount() == 1 && rule.GetAtData(0);
}

int KFormulaSource::IsValidate() const {
    return HasLabelShape(*this) ? 1 : 0;
}

std::string KFormulaSource::LabelText(const KData& value) {
    // For a value whose own text is a+b, the number is followed directly by (a+b) with no space;
    // an empty own text leaves the bare number.
    std::string text = FormatNumberText(value.GetUserValue(), kLabelDecimals);
    if (!value.GetData().empty()) {
        text += "(" + value.GetData() + ")";
    }
    return text;
}

int KFormulaSource::Create() {
    if (!HasLabelShape(*this)) {
        return 0;
    }
    auto& label = *dynamic_cast<KFormula*>(GetAtDest(0));
    const KPoint& p1 = *KRuleAids::SrcPoint(*this, 0);
    const KPoint& p2 = *KRuleAids::SrcPoint(*this, 1);
    label.SetFormulaText(LabelText(*GetAtData(0)));
    double x[3] = {0, 0, 0};
    double y[3] = {0, 0, 0};
    // The ends stand kOffset off the line on the perpendicular to P1-P2 at P1, then at P2, so the
    // run is parallel to P1-P2; the middle point is their midpoint.
    KMath::GetVertPoint(x[0], y[0], p1.x, p1.y, p2.x, p2.y, p1.x, p1.y, kOffset);
    KMath::GetVertPoint(x[2], y[2], p1.x, p1.y, p2.x, p2.y, p2.x, p2.y, kOffset);
    x[1] = (x[0] + x[2]) / 2;
    y[1] = (y[0] + y[2]) / 2;
    label.InitFormulaPos(x, y);
    return 1;
}

void KFormulaSource::Draw(KDC* dc) const {
    const auto* label = dynamic_cast<const KFormula*>(GetAtDest(0));
    if (!label) {
        return;
    }
    std::array<KPoint, 4> box;
    label->GetTextRect(dc, box);
    double x[3] = {0, 0, 0};
    double y[3] = {0, 0, 0};
    label->GetFormulaPosition(x, y);
    double ex = 0, ey = 0;
    // Style 1 draws one leader from the middle of the run's ends toward the halfway mark to the
    // label's middle point. Style 2 draws leaders from both ends toward the middle of the ends.
    // Style 3 draws from each end toward its halfway mark to the middle point. Any other style
    // draws the text alone.
    switch (label->GetLineStyle()) {
    case 1: {
        const double mx = (x[0] + x[2]) / 2, my = (y[0] + y[2]) / 2;
        Leader(dc, box, mx, my, (mx + x[1]) / 2, (my + y[1]) / 2, ex, ey);
        Dot(dc, mx, my);
        Dot(dc, ex, ey);
        break;
    }
    case 2: {
        const double mx = (x[0] + x[2]) / 2, my = (y[0] + y[2]) / 2;
        Leader(dc, box, x[0], y[0], mx, my, ex, ey);
        Leader(dc, box, x[2], y[2], mx, my, ex, ey);
        Dot(dc, x[0], y[0]);
        Dot(dc, x[2], y[2]);
        break;
    }
    case 3:
        Leader(dc, box, x[0], y[0], (x[0] + x[1]) / 2, (y[0] + y[1]) / 2, ex, ey);
        Dot(dc, x[0], y[0]);
        Leader(dc, box, x[2], y[2], (x[2] + x[1]) / 2, (y[2] + y[1]) / 2, ex, ey);
        Dot(dc, x[2], y[2]);
        break;
    default: break;
    }
    label->DrawFormulaText(dc);
}
