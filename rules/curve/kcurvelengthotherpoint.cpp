/*
 * Keeps a point D in step with a curve end that moved from R to S. D becomes P shifted by S − R in
 * x, in y or in both, as the linkage mode value chooses. Create computes D, Selected shows the
 * mode as a choice row, and PropertyChanged stores a new choice and rebuilds the group.
 */
#include "rules/curve/kcurvelengthotherpoint.h"

#include <memory>
#include <string>
#include <vector>

#include "core/draw/kdc.h"
#include "core/model/geometry/kpoint.h"
#include "core/model/registry/kproperty.h"
#include "core/model/registry/kpropertygroup.h"
#include "core/model/values/kdata.h"
#include "rules/library/kruleaids.h"
#include "rules/library/krulechoice.h"

const KRuntimeClass KCurveLengthOtherPoint::classRecord = {"KCurveLengthOtherPoint",
                                                           &kRootObjectClass};

namespace {
constexpr char kCurveLengthOtherPointRuleName[] = "移动点";
constexpr char kLinkageCaption[] = "联动方式";
constexpr int kHorizontalLink = 0;
constexpr int kVerticalLink = 1;
constexpr int kBoth = 2;

const std::vector<std::string>& LinkageEntries() {
    static const std::vector<std::string> entries = {"水平联动", "竖直联动", "水平竖直联动"};
    return entries;
}
}  // namespace

KCurveLengthOtherPoint::KCurveLengthOtherPoint() {
    SetSourceName(kCurveLengthOtherPointRuleName);
}

KCurveLengthOtherPoint::KCurveLengthOtherPoint(KPoint* dest, KPoint* r, KPoint* s, KPoint* p,
                                               KData* mode)
    : KSource(dest) {
    SetSourceName(kCurveLengthOtherPointRuleName);
    AddSrc(r);
    AddSrc(s);
    AddSrc(p);
    AddData(mode);
}

int KCurveLengthOtherPoint::Create() {
    KPoint* dest = KRuleAids::DestPoint(*this);
    const KPoint* r = KRuleAids::SrcPoint(*this, 0);
    const KPoint* s = KRuleAids::SrcPoint(*this, 1);
    const KPoint* p = KRuleAids::SrcPoint(*this, 2);
    if (!dest || !r || !s || !p || !GetAtData(0)) {
        return 0;
    }
    const int mode = KRuleChoice::Whole(GetAtData(0));
    // Example: R (0, 0), S (3, 4), P (10, 10). Mode 2 gives D (13, 14), while mode 0 sets only D.x
    // to 13 and leaves D.y as it was. A mode outside 0..2 changes nothing yet still answers 1.
    if (mode == kHorizontalLink || mode == kBoth) {
        dest->x = p->x + (s->x - r->x);
    }
    if (mode == kVerticalLink || mode == kBoth) {
        dest->y = p->y + (s->y - r->y);
    }
    return 1;
}

void KCurveLengthOtherPoint::Draw(KDC* dc) const {
    if (const KPoint* dest = KRuleAids::DestPoint(*this)) {
        dc->DrawPoint(dest->x, dest->y, 1);
    }
}

void KCurveLengthOtherPoint::DrawSelect(KDC* dc) const {
    dc->SelectObject(KRuleAids::SelectAidPen(dc));
    Draw(dc);
}

// Without the mode value the base class builds the group.
int KCurveLengthOtherPoint::Selected(int group) {
    if (!GetAtData(0)) {
        return KSource::Selected(group);
    }
    std::unique_ptr<KPropertyGroup> created;
    KPropertyGroup* target = OpenGroup(group, created);
    if (!target) {
        return 0;
    }
    KRuleChoice::AddRow(target, kLinkageCaption, LinkageEntries(), KRuleChoice::Whole(GetAtData(0)));
    CloseGroup(created);
    return 1;
}

// Only property 1, the mode row, is accepted, and only when the choice can be stored in the mode
// value.
int KCurveLengthOtherPoint::PropertyChanged(int group, int property, int choice) {
    KProperty* row = GetEditedRow(group, property);
    if (property != 1 || !row || !GetAtData(0) ||
        !KRuleChoice::Store(*GetAtData(0), row->GetValue(), LinkageEntries(), choice)) {
        return 0;
    }
    CreateData();
    Selected(group);
    return 1;
}
