#pragma once

#include <utility>
#include <vector>

class KMarkEnding;
class KPattern;
class KPoint;
class KPolygon;

// Copies a piece, standing in the geometry of one size, into a graded piece:
// outlines shifted by (dx, dy) so that the base point stands still, grain
// line and texts as they are, every annotation as plain lines and points.
// With a fold line (hem 1, P1 P2) the piece also gets the mirror images of
// its inner geometry and two further pieces: the half as drafted and the
// unclipped unfolded piece.
void FillMarkEnding(KPattern* pattern, KMarkEnding* piece, int hem, KPoint* P1, KPoint* P2,
                    double dx, double dy, int column);
// The half piece, handed to the piece as its first further piece.
void FillMarkEnding1(KPattern* pattern, KMarkEnding* piece, int hem, KPoint* P1, KPoint* P2,
                     double dx, double dy, int column);
// The unclipped unfolded piece, handed to the piece as its second one.
void FillMarkEnding2(KPattern* pattern, KMarkEnding* piece, int hem, KPoint* P1, KPoint* P2,
                     double dx, double dy, int column);

// Cuts the points q0 .. qn-1 (n >= 3) into the outline between the places
// where q0 and qn-1 map onto it, last first. Vertex flags, when the outline
// has them, stay one per vertex: removed vertices drop theirs, inserted ones
// are corners.
void InsertOutlinePoints(KPolygon& polygon, const std::vector<std::pair<double, double>>& q);
