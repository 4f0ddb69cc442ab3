#pragma once

#include <vector>

#include "core/model/geometry/kpoint.h"

class KCurveCarrier;
class KMarkData;
class KMLineData;

// The geometry by which one grading step makes a piece take one size: point
// grading by the point records, line grading by the line records.

// c of the Y axis formed from a record's Y angle.
inline constexpr double kGradingQuarterTurn = 1.57079632679;

// The axis offset (X, Y) of a record's values (dx, dy) along its X angle xa
// and Y angle ya.
void GradingAxisOffset(double dx, double dy, double xa, double ya, double& X, double& Y);

// Point grading of the column: records of type 0 move from their snapshot
// position by their axis offset; then every record of types 1 to 5, one at
// a time, is placed against its reference line or curve, the carrier
// recomputing what depends on the graded points after each. `snapshot`
// holds one position per point record, in record order; records without a
// graded point are skipped. A null carrier recomputes nothing.
void ApplyMPointData(KCurveCarrier* carrier, KMarkData* markData,
                     const std::vector<KPoint>& snapshot, int column);

// Where one line record moves in one column: P1, P2 go to N1, N2; side says
// which side of the line moves (points with Direct x side < 0).
struct KMLineMove {
    KPoint P1;
    KPoint P2;
    KPoint N1;
    KPoint N2;
    double vh = 0;
    double vt = 0;
    int side = 1;
};

// The move of the record in column b, the base column being a.
KMLineMove GetMLineMove(KMLineData& record, int base, int column);

// Line grading of the column: every record's move, in list order, carries
// the points on its moving side with the line; points on the line stay.
void ApplyMLineData(KMarkData* markData, const std::vector<KPoint*>& points, int base,
                    int column);
