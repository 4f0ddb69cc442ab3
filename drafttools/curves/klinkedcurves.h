#pragma once

#include <vector>

#include "drafttools/curves/knewcurve.h"

class KFrame;
class KPoint;
class KPolyline;

// Linked copies of a curve: new curves whose end and key points are bound to
// the master's by point rules (mirror, symmetry, move, rotation, combined
// transform, similar point) or shared with it, and whose other points are
// hidden free points of the copy.
//
// The rules frame is searched for earlier results that can be reused (pass
// the document's data frame); the target frame receives every new point and
// rule and owns them. The new curve comes back with its rule, in no frame:
// the caller adds both (KNewCurve::AddTo). A master without a sound curve
// rule gives a curve without points.

// The result of the first rule of the frame (in list order) of that kind with
// exactly one result and exactly these parents; null when there is none.
// Mirror point (rule 47): parents (point, centre).
KPoint* FindMirrorPoint(KFrame* rules, KPoint* point, KPoint* centre);
// Symmetric point (rule 40): parents (point, line 1, line 2), the two line
// points in either order.
KPoint* FindSymPoint(KFrame* rules, KPoint* point, KPoint* line1, KPoint* line2);
// Moved point (rule 54): parents (point, from, to).
KPoint* FindMoveTransPoint(KFrame* rules, KPoint* point, KPoint* from, KPoint* to);
// Rotated point (rule 55): parents (point, centre, ref 1, ref 2).
KPoint* FindRotateTransPoint(KFrame* rules, KPoint* point, KPoint* centre, KPoint* ref1,
                             KPoint* ref2);
// Moved and rotated point (rule 56): parents (point, B1, B2, R1, R2).
KPoint* FindCombineTransPoint(KFrame* rules, KPoint* point, KPoint* b1, KPoint* b2, KPoint* r1,
                              KPoint* r2);

// Indexes of the nearest key points of the curve before and after point i;
// -1 where there is none (and both for a curve without a curve rule).
void GetNeighbourKeyPoints(KPolyline* curve, int i, int& previous, int& next);

// A new curve over the points with their type values (parallel arrays), its
// rule built with one Add per point and created once.
KNewCurve CreateCurvePolyline(const std::vector<KPoint*>& points,
                              const std::vector<double>& types);

// Copy sharing the master's key points; each free point of the master gets a
// new hidden free point of the copy. Curve type 10, linked to the master.
KNewCurve CreateLinkCopyCurve(KFrame* target, KPolyline* curve);
// The same, then curve type 9 and linked to the master's part between the two
// points, and created again.
KNewCurve CreatePartLinkCopyCurve(KFrame* target, KPolyline* curve, KPoint* point1,
                                  KPoint* point2);

// Transformed copies. Each master point is reused from an earlier rule of the
// same transform where the variant allows it, else made new (with the
// master's visibility); new end and key points get the variant's rule, the
// other new points become hidden free points between the copy's key points.
// With both head and tail the copies of the first four variants are linked
// to the master's part between them (and created again), otherwise to the
// whole master.
//
// Mirrored through the centre (2 * centre - point), curve type 1.
KNewCurve CreateMirrorCurve(KFrame* rules, KFrame* target, KPolyline* curve, KPoint* centre,
                            KPoint* head = nullptr, KPoint* tail = nullptr);
// Mirrored about the line through line 1 and line 2, curve type 2.
KNewCurve CreateSymCurve(KFrame* rules, KFrame* target, KPolyline* curve, KPoint* line1,
                         KPoint* line2, KPoint* head = nullptr, KPoint* tail = nullptr);
// Mirrored about the line through (A + C) / 2 and (B + D) / 2, curve type 3;
// every point new.
KNewCurve CreateSymCurve2(KFrame* target, KPolyline* curve, KPoint* a, KPoint* b, KPoint* c,
                          KPoint* d, KPoint* head = nullptr, KPoint* tail = nullptr);
// Carried with the segment A-B onto the segment C-D, curve type 4; every
// point new.
KNewCurve CreateLikeCurve(KFrame* target, KPolyline* curve, KPoint* a, KPoint* b, KPoint* c,
                          KPoint* d, KPoint* head = nullptr, KPoint* tail = nullptr);
// Moved by to - from, curve type 5.
KNewCurve CreateMoveTransCurve(KFrame* rules, KFrame* target, KPolyline* curve, KPoint* from,
                               KPoint* to);
// Turned about the centre by the signed angle from ref 1 to ref 2, curve
// type 6.
KNewCurve CreateRotateTransCurve(KFrame* rules, KFrame* target, KPolyline* curve, KPoint* centre,
                                 KPoint* ref1, KPoint* ref2);
// Moved by B2 - B1, then turned about B2 so that the direction B1 -> R1
// lines up with B2 -> R2, curve type 7.
KNewCurve CreateCombineTransCurve(KFrame* rules, KFrame* target, KPolyline* curve, KPoint* b1,
                                  KPoint* b2, KPoint* r1, KPoint* r2);

// The entry of newPoints at the index of the first entry of oldPoints equal
// to the point; null when there is none.
KPoint* FindMappedPoint(const std::vector<KPoint*>& oldPoints,
                        const std::vector<KPoint*>& newPoints, const KPoint* point);
// Copy for the parametric layer, curve type 0 and no link: end and key
// points mapped through the arrays where they can be (taken as they are, in
// no frame), else new at the master's place; end and key points without a
// rule get a free reference-point rule; the rest become free points.
KNewCurve CreateParamCopyCurve(KFrame* target, KPolyline* curve,
                               const std::vector<KPoint*>& oldPoints,
                               const std::vector<KPoint*>& newPoints);
// The same with every new point carried with the segment A-B onto C-D.
KNewCurve CreateParamCopyCurve2(KFrame* target, KPolyline* curve, KPoint* a, KPoint* b,
                                KPoint* c, KPoint* d, const std::vector<KPoint*>& oldPoints,
                                const std::vector<KPoint*>& newPoints);
// A curve over the same points and types with one end replaced: the first
// point when `end` is the first point, else the last. Curve type 0; nothing
// is made or added besides the curve.
KNewCurve CreateCurveWithNewEnd(KPolyline* curve, KPoint* end, KPoint* replacement);
