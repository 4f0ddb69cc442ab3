#pragma once

#include <string>
#include <vector>

class KData;
class KPropertyGroup;

// The amount by which a point is turned about a centre: an angle in
// degrees, or a length along the circle of radius r with a length mode
// (1 the arc, any other value the chord). Shared by the rules that turn a
// point and show the choice "数据类型" for it.
class KTurnAmount {
public:
    // Positions in the choice list.
    static constexpr int kArc = 0;
    static constexpr int kChord = 1;
    static constexpr int kAngle = 2;
    // Length modes kept as the rule's constant.
    static constexpr double kArcMode = 1.0;
    static constexpr double kChordMode = 2.0;
    static constexpr double kAngleMode = 0.0;

    static const std::vector<std::string>& Entries();
    static const char* Caption();

    // The turning angle in radians; false when there is none (no radius,
    // or a chord longer than the diameter).
    static bool Theta(const KData& amount, double mode, double r, double& theta);
    // The amount that turns by phi radians on the radius r.
    static double FromTheta(const KData& amount, double mode, double r, double phi);
    // The list position the amount and mode stand for.
    static int Choice(const KData& amount, double mode);
    // Sets the amount's type and the mode for a list position; false for a
    // position outside the list.
    static bool Apply(KData& amount, KData& mode, int choice);
    // The choice row showing the amount's meaning.
    static void AddChoiceRow(KPropertyGroup* group, const KData& amount, double mode);
};
