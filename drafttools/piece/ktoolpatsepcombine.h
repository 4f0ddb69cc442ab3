#pragma once

#include <vector>

#include "drafttools/piece/ktoolpatcombine.h"

// Splices a strip of a second piece onto the current piece along seams of
// different shapes, into a new piece "拼合": chosen as for combining, the
// picks are two node-to-corner pairs (the seam) and two more nodes (the
// strip's far side). Both seams and the far side are divided into as many
// parts as the simulation dialog says (or as their lengths give), and the
// far side is rebuilt point by point against the current piece's seam.
// Exported without a command id.
class KToolPATSepCombine : public KToolPATCombine {
public:
    KToolPATSepCombine(KDocument* document, KScrollView* view);

    int AddToDocument() override;

    // The parts of the outline's elements between the two points, the
    // shorter by length first (a tie puts the rest first); false when a
    // point is no element.
    static bool GetPolylineofOutline(KPolygon* outline, KPoint* a, KPoint* b,
                                     std::vector<KObject*>& shorter,
                                     std::vector<KObject*>& longer);
    // The seam a (M1 to M2), the far side b (N1 to N2) and the connecting
    // parts c and d of the second piece's outline; only for the cyclic
    // orders M1, N1, N2, M2 and M1, M2, N2, N1, false otherwise.
    static bool GetPolylineofOutline2(KPolygon* outline, KPoint* m1, KPoint* m2, KPoint* n1,
                                      KPoint* n2, std::vector<KObject*>& a,
                                      std::vector<KObject*>& b, std::vector<KObject*>& c,
                                      std::vector<KObject*>& d);
    // The division count for the seam lengths (automatic: count < 0):
    // q parts, q - 1 points; 5 points when that gives fewer than one.
    static int DivisionParts(int count, double seam, double side);
};
