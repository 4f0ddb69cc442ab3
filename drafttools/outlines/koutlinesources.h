#pragma once

#include <vector>

class KObject;
class KPoint;
class KPolygon;
class KSource;

// Helpers over a piece outline's element list: the parents of its outline
// rule, points and curves in order round the piece, a curve meaning its part
// between the elements beside it. The outline polygon is the rule's result.

// Drops every entry equal to the entry before it, scanning from the end;
// true.
bool RemoveAdjacentDuplicates(std::vector<KObject*>& array);
// Appends every entry of the source to the target.
void AppendPtrArray(std::vector<KObject*>& target, const std::vector<KObject*>& source);
// Exchanges the contents of the two arrays.
void SwapPtrArrays(std::vector<KObject*>& first, std::vector<KObject*>& second);
// Drops every parent of the rule equal to the parent before it.
void RemoveDuplicateOutlineSources(KSource* rule);

// Appends the elements' coordinates to the polygon: a point its place, a
// curve of more than one vertex its vertices, reversed when its last vertex
// is nearer to the last coordinate so far than its first; then drops
// repeated vertices. Always 1.
int FillPolygonFromOutline(KPolygon* polygon, const std::vector<KObject*>& elements);

// Splits the outline's elements at the indexes e and l: part from the
// smaller to the larger, rest from the larger round through the first
// element back to the smaller; both hold both ends, without adjacent
// repeats. False (outputs empty) without a rule or for an index outside the
// list.
bool SplitOutlineSources(KPolygon* outline, int e, int l, std::vector<KObject*>& part,
                         std::vector<KObject*>& rest);
// The same over an element list of the outline's kind (a working copy with
// points placed into it).
bool SplitOutlineSources(const std::vector<KObject*>& parents, int e, int l,
                         std::vector<KObject*>& part, std::vector<KObject*>& rest);
// The part of the outline's elements between a and b that does not hold c:
// lo..hi when c lies outside, else hi round to lo; empty when c is a or b or
// a is b. False (output empty) without a rule or for an index outside the
// list.
bool GetOutlinePartSources(KPolygon* outline, int a, int b, int c, std::vector<KObject*>& part);
// The same over an element list of the outline's kind.
bool GetOutlinePartSources(const std::vector<KObject*>& parents, int a, int b, int c,
                           std::vector<KObject*>& part);

// Reverses the outline's elements when its vertices run clockwise as
// displayed, re-links each inner curve between its new neighbours (keeping
// its master) and creates the outline again. Nothing without a rule or with
// fewer than 3 vertices.
void NormalizeOutlineDirection(KPolygon* outline);

// The elements before and after the point in the object's outline rule,
// cyclically, once the point is placed into a copy of the list; 1, or 0
// without a rule or when the point lies on no segment.
int FindOutlineNeighbours(KObject* object, KPoint* point, KObject*& previous, KObject*& next);
