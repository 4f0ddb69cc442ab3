#pragma once

#include <array>
#include <functional>
#include <vector>

#include "drafttools/outlines/koutlinelist.h"
#include "drafttools/spread/kspreadpicktool.h"

class KData;
class KPattern;
class KPoint;
class KSpreadBuild;

// One cut of a slash-and-spread: the slash point S on the outline, the foot
// F of the perpendicular from S on the middle line, where S was placed into
// and found in the outline's element list, and, once the outline is split,
// the four points of the cut's opening.
struct SlashInfo {
    KPoint* slash = nullptr;
    KPoint* foot = nullptr;
    int placed = -1;
    int index = -1;
    KPoint* after = nullptr;         // S carried with the part after the cut
    KPoint* afterMiddle = nullptr;   // where that side meets the middle line
    KPoint* beforeMiddle = nullptr;  // the same before the cut
    KPoint* before = nullptr;        // S carried with the part before the cut
};

// The current piece's outline made ready for a spread: the ends E1 and E2 of
// the middle line and the slash points placed into the working list, the
// list turned so that the cuts lie between the ends, E1 the end with the
// lower index and the cuts in outline order.
struct KSlashLayout {
    KPattern* piece = nullptr;
    KOutlineList list;
    KPoint* e1 = nullptr;
    KPoint* e2 = nullptr;
    int e1Placed = -1;
    int e2Placed = -1;
    int e1Index = -1;
    int e2Index = -1;
    std::vector<SlashInfo> slashes;

    int Cuts() const { return static_cast<int>(slashes.size()); }
    // The region of element i, numbered with the cuts: 0 from E1 to S1, r
    // between Sr and Sr+1, n from Sn to E2; -1 outside them (the ends, the
    // slash points and the far side of the outline).
    int RegionOf(int i) const;
};

// A strip of the piece between a left cut and a right cut as the length
// spreads move it: the cuts' feet and slash points, where they go, and the
// slash points' outline indexes.
struct EdgeInfo {
    KPoint* leftFoot = nullptr;
    KPoint* rightFoot = nullptr;
    KPoint* leftFootTo = nullptr;
    KPoint* rightFootTo = nullptr;
    KPoint* leftSlash = nullptr;
    KPoint* rightSlash = nullptr;
    KPoint* leftSlashTo = nullptr;
    KPoint* rightSlashTo = nullptr;
    int leftIndex = -1;
    int rightIndex = -1;
};
// The index of the last record whose left or right slash point is the
// point, -1.
int FindEdgeInfo(const std::vector<EdgeInfo>& edges, const KPoint* point);

// The segment A1-B1 a region is carried with and the segment A2-B2 it goes
// onto.
using KCarryPair = std::array<KPoint*, 4>;
// Every element of a region carried with the region's pair, all points
// first, then the curves; a curve an end was placed on keeps its part
// beyond the end as a linked copy.
void CarrySlashRegions(KSpreadBuild& build, const KSlashLayout& layout,
                       const std::function<KCarryPair(int region)>& pairOf);
// The foot of every cut on the middle line, new in the piece.
void AddSlashFeet(KSpreadBuild& build, KSlashLayout& layout);

// Whether element i lies strictly inside the cyclic arc from index a to
// index s that does not hold index b (the start region), and from s to b
// that does not hold a (the end region).
bool IsInStartArc(int a, int b, int s, int i);
bool IsInEndArc(int a, int b, int s, int i);
// The cut k (0-based) with Sk < i < Sk+1, -1 when none.
int FindStripIndex(const std::vector<SlashInfo>& slashes, int a, int b, int i);
// Keeps the cuts on one side of the middle line: nothing when they all lie
// strictly between the ends, the list turned to begin at the first corner
// point between the ends when they all lie beyond them; false when they lie
// on both sides, on an end, or no corner point lies between the ends.
bool RotateToSlashArc(KOutlineList& list, const std::vector<SlashInfo>& slashes, int a, int b);
// The index of the cut whose slash point is the point, -1.
int FindSlashInfo(const std::vector<SlashInfo>& slashes, const KPoint* point);
// The ends exchanged when E2 comes first; the cuts stably sorted by index.
void SortSlashInfo(KSlashLayout& layout);

// What the three slash-and-spread tools share: picking the middle line's
// ends and the slash points on the current piece's outline, the preview,
// cancelling and the preparation of the outline. Each tool builds its own
// spread in AddToDocument, a new piece "中途多展".
class KMidSpreadTool : public KSpreadPickTool {
public:
    static constexpr const char* kPieceName = "中途多展";

    KMidSpreadTool(KDocument* document, KScrollView* view);

    void OnDraw(KDC* dc) override;
    void OnLButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;
    // Four or more entries commit, then the picks go; fewer only cancel.
    void OnRButtonDown(unsigned flags, KDevicePoint device, KPoint world) override;

protected:
    // The outline prepared and the two lengths "长度" of a length spread
    // asked, 10 and 20 until the user enters others; false when the picks
    // make no spread or the lengths were cancelled.
    bool PrepareLengthSpread(KSlashLayout& layout, KData& first, KData& second);
    // The outline prepared from the picks; false (silently) when the picks
    // do not make a spread.
    bool Prepare(KSlashLayout& layout) const;
};
