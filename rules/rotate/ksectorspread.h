#pragma once

class KDC;
class KSource;

// What the two sector spread rules share: the seam A-B is opened as a fan
// by the signed spreads at A and at B (the rule's two values), and the
// destination is the new place of the end W names (W is A or B).
class KSectorSpread {
public:
    // One destination point, the points A, B, W and two values.
    static bool IsValid(const KSource& rule);
    // Places D with both spreads multiplied by the factor; false when the
    // rule is not valid.
    static bool Place(const KSource& rule, double factor);
    // The spread of W's end becomes its own sign times the distance of D
    // from that end.
    static bool Record(const KSource& rule);
    // Arrows from A and B to D.
    static void DrawAids(const KSource& rule, KDC* dc);
};
