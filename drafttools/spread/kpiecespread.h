#pragma once

#include <memory>
#include <vector>

class KBaseTool;
class KData;
class KPoint;
class KSource;

// One cut line of a piece spread: its ends on the outline, the ends as the
// strip before it carries them (later lines only), where they go when the
// cut opens, where they were placed into and found in the outline's element
// list, and the openings "长度" at each end.
struct CutLineInfo {
    KPoint* p0 = nullptr;
    KPoint* p1 = nullptr;
    KPoint* c0 = nullptr;
    KPoint* c1 = nullptr;
    KPoint* m0 = nullptr;
    KPoint* m1 = nullptr;
    int placed0 = -1;
    int placed1 = -1;
    int index0 = -1;
    int index1 = -1;
    KData* value0 = nullptr;
    KData* value1 = nullptr;
};

// What the two piece spreads differ in: the new piece's name with several
// cuts and with one, and the pleat kinds of the first and later cuts.
struct KPieceSpreadKind {
    const char* multiName;
    const char* singleName;
    int firstPleat;
    int laterPleat;
};

// Points the tool made before the spread (division points with their rules
// and ratio values); the new piece takes them over when the spread is made.
struct KSpreadDivision {
    std::vector<std::unique_ptr<KPoint>> points;
    std::vector<std::unique_ptr<KSource>> rules;
    std::vector<std::unique_ptr<KData>> values;
};

// Spreads the current piece along the cut lines given by the ends in pairs
// (the first of each pair on one side of the piece, the second on the
// other): every strip beyond a cut moves rigidly so that the cut opens by
// the two lengths asked at its ends (the first cut's values are asked, the
// later cuts take copies). One cut moves the side `last` says; several cuts
// move the strips away from the part before the first cut. A new piece with
// its own undo step; 1, or 0 with the document untouched.
int SpreadPieceByCuts(KBaseTool& tool, const std::vector<KPoint*>& ends, KPoint* last,
                      const KPieceSpreadKind& kind, KSpreadDivision* division);
