#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drafttools/outlines/koutlinelist.h"
#include "drafttools/piece/knewpiece.h"

class KData;
class KFrame;
class KObject;
class KPattern;
class KPoint;
class KPolyline;
class KSource;

// A new piece that the spreading tools build from the current piece's
// outline: a working list of the outline's elements whose entries are
// replaced by carried copies, beside a reference list that keeps the source
// element at each index (both receive the same insertions and removals), and
// the piece that receives every new value, point, curve and line.
//
//     KSpreadBuild build("中途多展", current, working);
//     build.CarryAt(i, e1, f1, e1, p1);                  // a region's element
//     build.InsertAt(i + 1, sb);                         // both lists
//     build.Finish();                                    // outline, lines, layer
class KSpreadBuild {
public:
    KSpreadBuild(const std::string& name, KFrame* current, const KOutlineList& working);
    ~KSpreadBuild();
    KSpreadBuild(const KSpreadBuild&) = delete;
    KSpreadBuild& operator=(const KSpreadBuild&) = delete;

    KPattern* Piece() const { return m_piece.Piece(); }
    KOutlineList& Working() { return m_working; }
    KOutlineList& Reference() { return m_reference; }

    // The value handed over to the piece, which owns it from then on.
    KData* AddValue(std::unique_ptr<KData> value);
    // A new value of the name and type set to the number, in the piece.
    KData* AddValue(const std::string& name, int type, double value);
    // The point and its rule (created once more) handed to the piece.
    KPoint* AddPoint(std::unique_ptr<KPoint> point, std::unique_ptr<KSource> rule);
    // A new point at P's place with the rule that carries P with the segment
    // A1-B1 onto A2-B2, computed and in the piece.
    KPoint* LikePoint(KPoint* p, KPoint* a1, KPoint* b1, KPoint* a2, KPoint* b2);
    // A new point where W, an end of the segment A-B, goes when the segment
    // is spread as a fan by the lengths at A and at B; in the piece.
    KPoint* SectorPoint(KPoint* a, KPoint* b, KPoint* w, KData* atA, KData* atB);
    // A ruled straight line in the piece.
    void Line(KPoint* head, KPoint* tail);

    // The working element at i carried with A1-B1 onto A2-B2: a point by a
    // similar-point rule, a curve by a carried copy; anything else stays.
    void CarryAt(int i, KPoint* a1, KPoint* b1, KPoint* a2, KPoint* b2);
    // Only the points, or only the curves, of CarryAt.
    void CarryPointAt(int i, KPoint* a1, KPoint* b1, KPoint* a2, KPoint* b2);
    void CarryCurveAt(int i, KPoint* a1, KPoint* b1, KPoint* a2, KPoint* b2);
    // The curve at working index i, when it is one, replaced by a linked copy
    // of itself (the part of a curve that an end cut off and that stays).
    void LinkCopyAt(int i);
    // The working element at i replaced.
    void ReplaceAt(int i, KObject* element);
    // Inserted into, or removed from, both lists at i.
    void InsertAt(int i, KObject* element);
    void RemoveAt(int i);

    // The outline of the new piece: every working curve that differs from
    // its reference element linked to that element's part between its
    // neighbours; the rule over the working list, closed and without
    // adjacent repeats; every element listed in the piece; one line per
    // straight edge; then the piece into the layer (current by
    // "新裁片置顶"). The new piece; the caller's KToolEdit ends the change.
    KPattern* Finish();

private:
    KNewPiece m_piece;
    KOutlineList m_working;
    KOutlineList m_reference;
};

// The question asked after a spread when "及时标记" is set: true when it was
// asked and answered Yes.
bool AskSpreadPleats();
// A pleat of the kind over the points, and an outer notch of the set type
// at each notch point, added to the piece's annotations and computed.
void AddSpreadPleat(KPattern* piece, int kind, const std::vector<KPoint*>& elements,
                    const std::vector<KPoint*>& notches);
