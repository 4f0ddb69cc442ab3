#pragma once

class KFrame;
class KLayer;
class KObject;
class KPoint;
class KPolyline;

// Edits of one point of a curve carried to every curve linked with it (its
// copies, their copies, its master and the master's other copies), so that
// linked curves keep the same points, types, free-point data and weights.
// The copies are looked for among the curve rules of the rules frame (the
// document's data frame), afresh on every call. An edit of a curve without a
// curve rule does nothing.

// Steps the type of point i (corner, spline, Bezier) and sets the new type
// value on every linked curve.
void ToggleCurvePointType(KFrame* rules, KPolyline* curve, int i);
// After free point i was dragged: sets its along and across ratios on every
// linked curve, the across ratio negated across a copy mirrored about a line
// (curve types 2 and 3).
void UpdateCurveFreePoint(KFrame* rules, KPolyline* curve, int i);
// Sets the weight of Bezier control point i so that the curve passes through
// (x, y), and the same weight on every linked curve.
void ChangeCurveBesizerW(KFrame* rules, KPolyline* curve, int i, double x, double y);
// A new hidden free point at (x, y) inserted at index i with the type value,
// its rule placed just before the curve's rule in the curve's frame; every
// linked curve gets a free point at the same index with the same ratios. The
// new point of the curve itself; null without a curve rule, key points on
// both sides or a frame holding the curve.
KPoint* InsertCurveFreePoint(KLayer* layer, KPolyline* curve, int i, double type, double x,
                             double y);
// Takes the free point out of the curve and out of every linked curve of the
// layer's data frame, then deletes the points taken out with everything that
// depends on them. True for a null curve or point; false (nothing changed)
// without a curve rule or when the point is no free point of the curve.
bool DeleteCurveFreePoint(KLayer* layer, KPolyline* curve, KPoint* point);
// The first frame holding the curve: design frames, pieces, then the pieces
// of each piece group; null when none does.
KFrame* FindCurveFrame(KLayer* layer, KPolyline* curve);
// Of a straight line made by a line rule, the end nearer to (x, y) (the head
// on a tie); null for anything else.
KPoint* GetNearLineEndPoint(KObject* object, double x, double y);
// Of a curve made by a curve rule, the nearest of its visible key points and
// its head and tail link points (the first on a tie); null for anything
// else or without a candidate.
KPoint* GetNearCurveKeyPoint(KObject* object, double x, double y);
// The index of the point in the curve's point list; -1 when it is not there
// or the object has no curve rule.
int FindCurvePointIndex(KObject* curve, const KPoint* point);
