#pragma once

class KPolygon;
class KPolyline;

// Cutting an outline polygon in two. With V(0) .. V(n-1) the outline's
// vertices and k1 < k2 the edges the cut meets, polygon 1 runs from the cut
// on edge k1 along V(k1+1) .. V(k2), polygon 2 from the cut on edge k2 along
// V(k2+1) .. round to V(k1); each closes back over the cut.

// Cut by the line through the two points: each point is moved onto the
// crossing of the outline with the ray from the other point through it that
// lies nearest to it, and given back there (the two exchanged when the
// second lies on the earlier edge). 1, or 0 (outputs empty, points kept)
// when a ray misses, both crossings lie on one edge or a part has no area
// (the line runs along an edge).
int SplitPolygonByLine(KPolygon& polygon1, KPolygon& polygon2, const KPolygon& outline,
                       double& x1, double& y1, double& x2, double& y2);
// Cut by a polyline whose ends are snapped onto the outline the same way
// (each along the ray from the other end). When its last point meets the
// earlier edge the cut is reversed in place. 1, or 0.
int SplitPolygonByCurve(KPolygon& polygon1, KPolygon& polygon2, const KPolygon& outline,
                        KPolyline& cut);
