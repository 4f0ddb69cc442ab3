#pragma once

#include <array>

class KFrame;
class KObject;
class KPattern;
class KPoint;

// What a dart or pleat correction made, in order: for a dart Q1, Q3, Q4,
// curve 1 and curve 2; for a pleat Q1, A, C, then (beside a curve) the
// mirrored curves S2, S1, S1 and the curve side at C. Unused entries null.
using KDartOutputs = std::array<KObject*, 7>;

// The corrected mouth of the dart or pleat whose legs A-B and C-D meet the
// clean outline of the piece at A and C: the elements beside A and C away
// from the mouth are found in the outline and handed to CreateDartCorrection
// with the piece as frame. 1, or 0 when A or C lies on no segment of the
// outline or a side is missing.
int FindDartSideCurves(KPattern* piece, KPoint* a, KPoint* b, KPoint* c, KPoint* d,
                       KDartOutputs& outputs);
// Builds the corrected mouth with its rules, each new point added to the
// frame with its rule at once. A side given as a point X stands for the
// line from X to the leg point beside it. Crossing legs (a dart): Q1 where
// the folded seam meets the bisector, the corrected leg end Q2 and end Q3 on
// side A, Q4 = Q1 mirrored across C-D, curve 1 through Q3, Q2, Q1 and curve
// 2 through Q1, C, Q4. Parallel legs (a pleat): Q1 only, and beside a curve
// at C that curve mirrored across C-D up to Q1 (S1) and S1 mirrored across
// the pleat's middle line from A to Q1 (S2). Always 1.
int CreateDartCorrection(KFrame* frame, KObject* sideA, KObject* sideC, KPoint* a, KPoint* b,
                         KPoint* c, KPoint* d, KDartOutputs& outputs);
// Rebuilds the clean outline of the piece so that its mouth from A to C
// becomes E1, M, E2 (E1 and E2 where given); the turn from X over A to C
// says which part of the outline is kept and in which order (read mirrored
// when the outline turns clockwise, so X on the piece's side keeps the rest
// of the piece either way). Curves E1 and E2 that start beyond A and C (a
// dart's, at Q3 and Q4) take the places of A and C in the outline. A curve
// that A or C split keeps its kept part as a new linked copy; a curve entry
// standing for another curve (a copy, or E1 / E2 with a replacement R1 / R2)
// is linked to that curve's part between its neighbours. 1, or 0 when A or C
// lies on no segment, when the part inside the mouth would be kept and
// closed by such curves, or when such a curve starts past the corner of a
// straight side (neither can be a simple outline).
int ReplaceOutlineAtDart(KPattern* piece, KPoint* m, KPoint* x, KPoint* a, KPoint* c,
                         KObject* e1, KObject* e2, KObject* r1, KObject* r2);
