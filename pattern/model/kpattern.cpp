/*
 * Implements a pattern piece on top of KFrame. Each finder first maps the query into the piece's
 * own coordinates when all pieces are shown. The geometry finders then ask the frame and after it
 * the illusion frames whose mask bit is on, while the annotation finders go straight to
 * m_patternData or m_markData. Removal, emptying, collecting, saving, loading and cloning each run
 * the frame's step first, then extend it to the outlines, m_siLiu, m_sewData, m_markData and
 * m_patternData. Drawing reads the outlines and those data without changing them.
 */
#include "pattern/model/kpattern.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/draw/kdc.h"
#include "core/model/base/kreadcopydata.h"
#include "core/model/base/kreaddata.h"
#include "core/model/geometry/kangles.h"
#include "core/model/geometry/kline.h"
#include "core/model/geometry/kmath.h"
#include "core/model/geometry/kpoint.h"
#include "pattern/grading/ksewcreate.h"
#include "platform/file/kfile.h"
#include "platform/surface/kfont.h"
#include "platform/surface/ksurface.h"

namespace {
// The label of the grain line sits this share of the text height off it.
constexpr double kLabelShift = 2.0 / 3.0;
// Its font: light, turned with the line.
constexpr int kLabelWeight = 300;
// Illusion bits a mask holds.
constexpr int kMaskBits = 32;

// The line's angle as a font turn in tenths of a degree; an angle that is
// not a number leaves the text level.
int TenthsOf(double degrees) {
    // Scales to tenths: 45.5 becomes 455, and -12.34 becomes -123 because the cast drops the
    // fraction toward zero.
    const double tenths = degrees * 10.0;
    // Casting NaN, an infinity or a value past the int range to int is undefined, so each of these
    // yields 0 instead, which leaves the label level.
    if (!std::isfinite(tenths) || std::fabs(tenths) >= std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(tenths);
}

// Turns a saved index back into an outline. A missing context, an index below 0 (the -1 that
// SaveTail writes for none) or an object that is not a KPolygon all give none.
KPolygon* OutlineAt(KReadData* data, int32_t index) {
    return data && index >= 0 ? dynamic_cast<KPolygon*>(data->GetAtObject(index)) : nullptr;
}

}  // namespace

// Points the annotation data back at this piece; the lists are still empty here, so only the back
// pointer is set.
KPattern::KPattern() {
    m_patternData.AttachPAT(this);
}

// Clears the frame and drops the frame and outline pointers without deleting them.
KPattern::~KPattern() {
    EmptyData();
}

// Bits outside 0..31 are ignored.
void KPattern::SetIllusionAction(int i, bool on) {
    if (i < 0 || i >= kMaskBits) {
        return;
    }
    // The shift is done on an unsigned value so that bit 31 does not overflow a signed int; i = 31
    // gives 0x80000000, stored as the negative int32_t with that bit pattern.
    const auto bit = static_cast<int32_t>(uint32_t{1} << i);
    m_illusion = on ? (m_illusion | bit) : (m_illusion & ~bit);
}

bool KPattern::GetIllusionAction(int i) const {
    // The mask is read as unsigned so that shifting a negative mask stays a logical shift; an i
    // out of range reads as off.
    return i >= 0 && i < kMaskBits && ((static_cast<uint32_t>(m_illusion) >> i) & 1u) != 0;
}

int KPattern::GetIllusionCount() const {
    // The piece itself is counted and marked as seen, so a parent chain that leads back to it
    // stops there.
    std::vector<const KFrame*> seen{this};
    const KFrame* frame = m_parentFrames[0];
    // Follows parent 0 from piece to piece; a frame that is not a KPattern is counted but ends the
    // walk. With this, A and B, where B has no parent, the count is 3; if A's parent 0 were this
    // piece, the count would be 2.
    while (frame && std::find(seen.begin(), seen.end(), frame) == seen.end()) {
        seen.push_back(frame);
        const auto* piece = dynamic_cast<const KPattern*>(frame);
        frame = piece ? piece->GetParentFrame(0) : nullptr;
    }
    return static_cast<int>(seen.size());
}

KFrame* KPattern::GetIllusionFrame(int i) const {
    // Slot 0 is the top frame, returned even when the chain is empty.
    if (i == 0) {
        return m_topFrame;
    }
    if (i < 0 || i >= GetIllusionCount()) {
        return nullptr;
    }
    // Slot 1 is parent 0 itself, and each further slot climbs one more parent 0, so i = 3 takes
    // two steps above it; the loop stops early on a none.
    KFrame* frame = m_parentFrames[0];
    for (int step = 1; step < i && frame; ++step) {
        const auto* piece = dynamic_cast<const KPattern*>(frame);
        frame = piece ? piece->GetParentFrame(0) : nullptr;
    }
    return frame;
}

bool KPattern::IsEmpty() const {
    // A piece with only a clean outline and an empty frame still counts as filled.
    return KFrame::IsEmpty() && !m_cleanOutline;
}

void KPattern::Rect(double& l, double& t, double& r, double& b) const {
    KFrame::Rect(l, t, r, b);
    // An outline that is none or has no points leaves the frame's box as it is.
    for (const KPolygon* outline : {m_cleanOutline, m_coarseOutline}) {
        if (!outline || outline->m_x.empty()) {
            continue;
        }
        // Each outline's box widens the result side by side: l and t take the minima, r and b the
        // maxima.
        double ol = 0, ot = 0, orr = 0, ob = 0;
        outline->Rect(ol, ot, orr, ob);
        l = std::min(l, ol);
        t = std::min(t, ot);
        r = std::max(r, orr);
        b = std::max(b, ob);
    }
}

void KPattern::ToLocal(KDC* dc, double& x, double& y) const {
    // Only the all-pieces view offsets the pieces; in any other view the query is already in local
    // coordinates.
    if (GetViewState() == kViewAllPieces) {
        GToL(dc, x, y);
    }
}

template <typename T, typename Finder>
T* KPattern::HitWithIllusions(Finder find) const {
    // The piece's own objects win over any illusion frame.
    if (T* hit = find(static_cast<const KFrame&>(*this))) {
        return hit;
    }
    const int count = GetIllusionCount();
    // Slots run from 0, the top frame, up the parent chain, and the first hit in that order is
    // returned.
    for (int i = 0; i < count; ++i) {
        const KFrame* frame = GetIllusionFrame(i);
        if (frame && GetIllusionAction(i)) {
            if (T* hit = find(*frame)) {
                return hit;
            }
        }
    }
    return nullptr;
}

template <typename Finder>
void KPattern::BoxWithIllusions(Finder find) const {
    // Unlike the hit search, every frame adds to the same list, so one query collects from all of
    // them.
    find(static_cast<const KFrame&>(*this));
    const int count = GetIllusionCount();
    for (int i = 0; i < count; ++i) {
        const KFrame* frame = GetIllusionFrame(i);
        if (frame && GetIllusionAction(i)) {
            find(*frame);
        }
    }
}

// Each finder calls the frame's own finder, never an override, so that an
// illusion frame that is itself a piece is searched over its own lists only.
#define KPATTERN_HIT(Type, Name, TolType)                                              \
    Type* KPattern::Name(KDC* dc, double x, double y, TolType tolerance) const {       \
        ToLocal(dc, x, y);                                                             \
        return HitWithIllusions<Type>(                                                 \
            [&](const KFrame& frame) { return frame.KFrame::Name(dc, x, y, tolerance); }); \
    }
// Both corners go through ToLocal separately, and the box's sides are taken from the converted
// corners.
#define KPATTERN_BOX(Name)                                                           \
    void KPattern::Name(KDC* dc, double l, double t, double r, double b,             \
                        std::vector<KObject*>& found) const {                        \
        ToLocal(dc, l, t);                                                           \
        ToLocal(dc, r, b);                                                           \
        BoxWithIllusions(                                                            \
            [&](const KFrame& frame) { frame.KFrame::Name(dc, l, t, r, b, found); }); \
    }

// The tolerance type differs per finder and follows the frame's own signature.
KPATTERN_HIT(KPoint, FindPoint, double)
KPATTERN_HIT(KLine, FindLine, double)
KPATTERN_HIT(KPolyline, FindPolyline, int)
KPATTERN_HIT(KComline, FindComline, int)
KPATTERN_HIT(KPolygon, FindOutline, int)
KPATTERN_HIT(KText, FindTextA, double)
KPATTERN_HIT(KFormula, FindFormula, double)
KPATTERN_HIT(KFormula, FindFormulaText, int)
KPATTERN_HIT(KFormula, FindFormulaFrame, int)
KPATTERN_HIT(KFormula, FindFormulaLine, int)
KPATTERN_BOX(FindPoint)
KPATTERN_BOX(FindLine)
KPATTERN_BOX(FindPolyline)
KPATTERN_BOX(FindComline)
KPATTERN_BOX(FindOutline)
KPATTERN_BOX(FindFormula)
KPATTERN_BOX(FindTextA)
#undef KPATTERN_HIT
#undef KPATTERN_BOX

int KPattern::FindSiLiuLine(KDC* dc, double x, double y, int tolerance) const {
    // The query point and the grain-line ends are compared in the same local space.
    ToLocal(dc, x, y);
    const tagKLINE& line = m_siLiu.GetLine();
    const double tol = tolerance;
    // The ends are tried before the body, so a point near an end reports that end even though it
    // also lies on the line.
    if (KPoint(line.x1, line.y1).PtIsOn(dc, x, y, tol)) {
        return 0;
    }
    if (KPoint(line.x2, line.y2).PtIsOn(dc, x, y, tol)) {
        return 1;
    }
    if (KLine(line.x1, line.y1, line.x2, line.y2).PtIsOn(dc, x, y, tol)) {
        return 2;
    }
    return -1;
}

// These search only the piece's own annotations, never the illusion frames.
#define KPATTERN_ANNOTATION(Type, Name, Finder)                                   \
    Type* KPattern::Name(KDC* dc, double x, double y, int tolerance) const {     \
        ToLocal(dc, x, y);                                                       \
        return m_patternData.Finder(dc, x, y, tolerance);                        \
    }
KPATTERN_ANNOTATION(KInnerFlag, FindInnerFlag, FindInnerFlagData)
KPATTERN_ANNOTATION(KOuterFlag, FindOuterFlag, FindOuterFlagData)
KPATTERN_ANNOTATION(KPlyData, FindPly, FindPlyData)
KPATTERN_ANNOTATION(KPleateData, FindPleate, FindPleateData)
KPATTERN_ANNOTATION(KFlagLineData, FindFlagLineData, FindFlagLineData)
KPATTERN_ANNOTATION(KSymbolData, FindSymbolData, FindSymbolData)
KPATTERN_ANNOTATION(KNetData, FindNetData, FindNetData)
KPATTERN_ANNOTATION(KZhiKouLineData, FindZhiKouData, FindZhiKouLineData)
KPATTERN_ANNOTATION(KShrinkData, FindShrinkData, FindShrinkData)
#undef KPATTERN_ANNOTATION

int KPattern::FindInnerFlag(KDC* dc, double l, double t, double r, double b,
                            std::vector<KObject*>& found) const {
    // Returns the size of found afterwards, which includes any entries already in it.
    ToLocal(dc, l, t);
    ToLocal(dc, r, b);
    return m_patternData.FindInnerFlagData(dc, l, t, r, b, found);
}

int KPattern::FindOuterFlag(KDC* dc, double l, double t, double r, double b,
                            std::vector<KObject*>& found) const {
    ToLocal(dc, l, t);
    ToLocal(dc, r, b);
    return m_patternData.FindOuterFlagData(dc, l, t, r, b, found);
}

// Ending marks come from m_markData, not from the annotations.
KMarkEnding* KPattern::FindMarkEnding(KDC* dc, double x, double y, int tolerance) const {
    ToLocal(dc, x, y);
    return m_markData.FindMarkEnding(dc, x, y, tolerance);
}

bool KPattern::RemoveAtObject(KObject* object) {
    // The frame's answer is kept and only widened by the outline checks.
    bool found = KFrame::RemoveAtObject(object);
    if (object && object == m_cleanOutline) {
        m_cleanOutline = nullptr;
        found = true;
    }
    if (object && object == m_coarseOutline) {
        m_coarseOutline = nullptr;
        found = true;
    }
    // Every data set is told whatever the frame answered, so references to the object are dropped
    // everywhere; their own results do not change the return value.
    m_siLiu.DeleteObject(object);
    m_sewData.DeleteObject(object);
    m_markData.DeleteObject(object);
    m_patternData.DeleteObject(object);
    return found;
}

void KPattern::EmptyData() {
    // The outline copies, the illusion mask, the info and the data sets are left as they are.
    KFrame::EmptyData();
    m_topFrame = nullptr;
    // The pointers are cleared, not deleted.
    m_parentFrames = {};
    m_cleanOutline = nullptr;
    m_coarseOutline = nullptr;
}

void KPattern::Collect(KReadData* data) const {
    KFrame::Collect(data);
    if (data) {
        // Registers the outlines in the context so that SaveTail can later write their indices.
        data->AddObject(m_cleanOutline);
        data->AddObject(m_coarseOutline);
    }
}

void KPattern::CollectData(KReadData* data) const {
    KFrame::CollectData(data);
    // The context lists the amounts themselves so that a change of unit can
    // rewrite their texts; collecting changes nothing of the piece.
    auto* self = const_cast<KPattern*>(this);
    self->m_sewData.CollectData(data);
    self->m_markData.CollectData(data);
    m_patternData.CollectData(data);
}

bool KPattern::SaveTail(KFile* file, KReadData* data) const {
    // An outline is written as its index in the context, or as -1 when there is no outline or no
    // context; LoadTail reads the same fields in this order.
    file->WriteInt(data && m_cleanOutline ? data->FindObject(m_cleanOutline) : -1);
    file->WriteInt(data && m_coarseOutline ? data->FindObject(m_coarseOutline) : -1);
    file->WriteInt(m_illusion);
    // The && chain stops at the first failing part, so nothing after it is written.
    return m_info.Save(file) && m_siLiu.Save(file, data) && m_sewData.Save(file, data) &&
           m_markData.Save(file, data) && m_patternData.Save(file, data);
}

bool KPattern::LoadTail(KFile* file, KReadData* data) {
    int32_t clean = -1;
    int32_t coarse = -1;
    int32_t illusion = 0;
    // All three numbers are read before any field changes, so a short file leaves the outlines and
    // the mask untouched.
    if (!file->ReadInt(clean) || !file->ReadInt(coarse) || !file->ReadInt(illusion)) {
        return false;
    }
    // An index that the context does not map to a polygon leaves the outline none.
    m_cleanOutline = OutlineAt(data, clean);
    m_coarseOutline = OutlineAt(data, coarse);
    m_illusion = illusion;
    // Parts load in the order SaveTail wrote them, and a failure stops the rest.
    return m_info.Load(file) && m_siLiu.Load(file, data) && m_sewData.Load(file, data) &&
           m_markData.Load(file, data) && m_patternData.Load(file, data);
}

bool KPattern::Save(KFile* file, KReadData* data) const {
    // The tail follows the frame's record and is written only if that record succeeded.
    return KFrame::Save(file, data) && SaveTail(file, data);
}

bool KPattern::Load(KFile* file, KReadData* data) {
    return KFrame::Load(file, data) && LoadTail(file, data);
}

bool KPattern::SaveDepartment(KFile* file, KReadData* data) const {
    // The same tail follows the department record, so each load must be paired with its own save.
    return KFrame::SaveDepartment(file, data) && SaveTail(file, data);
}

bool KPattern::LoadDepartment(KFile* file, KReadData* data) {
    return KFrame::LoadDepartment(file, data) && LoadTail(file, data);
}

void KPattern::CreateAll(KObject* unused) {
    // The frame is recomputed before the piece data.
    KFrame::CreateAll(unused);
    CreatePATData();
}

void KPattern::CreatePATData() {
    // The seam data is built before the annotations are placed.
    KSewCreate::CreateSewDataPAT(this);
    m_patternData.Create();
}

std::unique_ptr<KPattern> KPattern::Clone(KReadCopyData* copy, KPattern* target) const {
    std::unique_ptr<KPattern> made;
    // With no target, a new piece is made and returned; with a target, the result is empty and the
    // caller keeps ownership.
    if (!target) {
        made = std::make_unique<KPattern>();
        target = made.get();
    }
    KFrame::Clone(copy, *target);
    // Each outline maps to the clone that the copy context made of it; no context, no outline, or
    // an outline not cloned in that context gives none.
    auto cloneOutline = [copy](const KPolygon* outline) -> KPolygon* {
        return copy && outline ? dynamic_cast<KPolygon*>(copy->FindCloneObject(outline))
                               : nullptr;
    };
    target->m_cleanOutline = cloneOutline(m_cleanOutline);
    target->m_coarseOutline = cloneOutline(m_coarseOutline);
    // The top and parent frames and the outline copies are not copied.
    target->m_illusion = m_illusion;
    target->m_info = m_info;
    m_siLiu.Clone(copy, target->m_siLiu);
    m_sewData.Clone(copy, target->m_sewData);
    m_markData.Clone(copy, target->m_markData);
    m_patternData.Clone(copy, target->m_patternData);
    return made;
}

void KPattern::DrawCleanOutline(KDC* dc) const {
    if (m_cleanOutline) {
        m_cleanOutline->Draw(dc);
    }
}

void KPattern::DrawCoarseOutline(KDC* dc) const {
    if (m_coarseOutline) {
        m_coarseOutline->Draw(dc);
    }
}

void KPattern::DrawSymmetryLine(KDC* dc) const {
    if (!m_cleanOutline) {
        return;
    }
    // Takes the first seam entry with a nonzero hem and stops there, whether or not both of its
    // points are set.
    for (const KSewInfo& info : m_sewData.GetSewInfoA()) {
        if (info.hem == 0) {
            continue;
        }
        if (info.point1 && info.point2) {
            dc->DrawLine(info.point1->x, info.point1->y, info.point2->x, info.point2->y,
                         KDC::kCapNone, KDC::kCapNone);
        }
        return;
    }
}

void KPattern::DrawSiLiuLine(KDC* dc) const {
    if (!m_coarseOutline) {
        return;
    }
    const tagKLINE& line = m_siLiu.GetLine();
    // The arrow style follows the single-direction flag.
    KMarkEnding::DrawSiLiuLine(dc, line.x1, line.y1, line.x2, line.y2,
                               m_info.GetSingleDirect() != 0);

    // A piece named Front with count 2 shows "Front*2".
    const std::string label = GetName() + "*" + std::to_string(m_info.GetPatCount());
    const double angle = KMath::Angle(line.x1, line.y1, line.x2, line.y2);
    // The default font stands for the system's default GUI font.
    KFont font;
    font.escapement = TenthsOf(KMath::Angle(angle));
    font.weight = kLabelWeight;
    // The old font and background mode are kept and restored at the end, in reverse order.
    const KFont previousFont = dc->SelectObject(font);
    const int previousMode = dc->SetBkMode(KSurface::kTransparent);

    const KDeviceSize extent = dc->GetTextExtent(label);
    const double w = extent.cx;
    const double h = extent.cy;
    // p is perpendicular to the line, in radians, as std::cos and std::sin take them.
    const double p = angle + kHalfPi;
    // sx and sy shift the label two thirds of a text height along that perpendicular, with the y
    // sign negated. A horizontal line (angle 0) with h = 30 gives sx ≈ 0 and sy = -20.
    const double sx = h * std::cos(p) * kLabelShift;
    const double sy = -h * std::sin(p) * kLabelShift;
    // The centre is the midpoint of the shifted line: (0,0)–(100,0) with the shift above gives
    // (50,-20).
    const double cx = (line.x1 + sx + line.x2 + sx) / 2;
    const double cy = (line.y1 + sy + line.y2 + sy) / 2;
    double tx = 0, ty = 0;
    // The text's top-left corner, half a width and half a height from the centre, is turned about
    // the centre by the line's angle; at angle 0 with w = 40 it stays at (30,-35).
    KMath::Rotate(tx, ty, cx - w / 2, cy - h / 2, cx, cy, angle);
    // The coordinates are truncated toward zero before drawing.
    dc->TextOut(std::trunc(tx), std::trunc(ty), label);

    dc->SetBkMode(previousMode);
    dc->SelectObject(previousFont);
}

#define KPATTERN_DRAW(Name, Count, At)                          \
    void KPattern::Name(KDC* dc) const {                        \
        for (int i = 0; i < m_patternData.Count(); ++i) {       \
            m_patternData.At(i)->Draw(dc);                      \
        }                                                       \
    }
// Each annotation list is drawn in list order.
KPATTERN_DRAW(DrawInnerFlag, GetInnerFlagDataCount, GetAtInnerFlagData)
KPATTERN_DRAW(DrawOuterFlag, GetOuterFlagDataCount, GetAtOuterFlagData)
KPATTERN_DRAW(DrawPly, GetPlyDataCount, GetAtPlyData)
KPATTERN_DRAW(DrawPleate, GetPleateDataCount, GetAtPleateData)
KPATTERN_DRAW(DrawSymbolData, GetSymbolDataCount, GetAtSymbolData)
KPATTERN_DRAW(DrawFlagLineData, GetFlagLineDataCount, GetAtFlagLineData)
KPATTERN_DRAW(DrawNetData, GetNetDataCount, GetAtNetData)
KPATTERN_DRAW(DrawZhikouData, GetZhiKouLineDataCount, GetAtZhiKouLineData)
#undef KPATTERN_DRAW
