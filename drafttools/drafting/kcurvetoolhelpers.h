#pragma once

class KDC;
class KFrame;
class KObject;
class KPoint;
class KPolyline;

// Helpers of the tools that draw and edit curves. Coordinates are those the
// caller works in (world or a frame's own); hits take 4 device pixels.

// Snaps (x2, y2) seen from the anchor (x1, y1) onto the horizontal (within 30
// degrees of it), the vertical (within 30 degrees) or the nearer diagonal in
// between, writes the snapped place and answers its direction code: 1 left,
// 2 right, 4 up, 8 down, 16 up-left, 32 down-left, 64 up-right, 128
// down-right (up is towards smaller y), the codes the directed intersection
// rules take.
int SnapDirection(double& x, double& y, double x1, double y1, double x2, double y2);
// A cross at every free point of the object's curve rule; nothing without one.
void DrawCurveFreePoints(KDC* dc, KObject* object);
// The first point of the object's curve rule under (x, y); null when none or
// without a curve rule.
KPoint* FindCurvePointAt(KObject* object, KDC* dc, double x, double y);
// The same over the rule's free points only.
KPoint* FindCurveFreePointAt(KObject* object, KDC* dc, double x, double y);
// The point of the first sliding-point rule of the frame (in list order)
// whose only parent is the curve and whose point lies under (x, y); null when
// none does.
KPoint* FindSlipPointAt(KFrame* frame, KPolyline* curve, KDC* dc, double x, double y);
// The segment (from 1) of the object's curve under (x, y) once the point is
// taken onto the curve, and its type (3 Bezier run, 1 or 2 other runs, 0 an
// invalid rule); both -1 without a curve rule or a foot on the curve, the
// type -1 when no segment is hit.
void GetCurveSegmentAt(int& segment, int& type, KObject* object, KDC* dc, double x, double y);
