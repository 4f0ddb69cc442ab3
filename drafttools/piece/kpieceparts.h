#pragma once

#include <vector>

class KDC;
class KObject;
class KPattern;
class KPickList;

// Steps the piece tools that cut, mirror and fold a piece share: the line
// the user draws across the piece, and parts of an outline's element list.

// The entries first..end - 1 of the picks.
std::vector<KObject*> PickEntries(const KPickList& picks, int first, int end);
// The vertices along a chain of picks: a point its place, a curve its part
// between the picks beside it.
void ChainVertices(const std::vector<KObject*>& chain, std::vector<double>& xs,
                   std::vector<double>& ys);

// What a click did to a line drawn across the piece (its first point on the
// clean outline, then points and curves of the piece, a rubber-band end
// last).
enum class KLinePick { kRefused, kAdded, kClosed };
// The click at the local point: the first point must lie on the clean
// outline; then a point after a point or on the curve before it, a curve
// after a point it passes through; a point on the clean outline closes the
// line. A taken pick goes before the rubber-band end, which moves there.
KLinePick PickLineAcross(KDC* dc, KPattern* piece, KPickList& picks, double x, double y);

// The elements of a closed element list (its first element repeated at its
// end) from index `from` forwards to `to`, round past the end when `to`
// lies before `from`; the repeated element is walked once.
std::vector<KObject*> ForwardPart(const std::vector<KObject*>& list, int from, int to);
// Binds every curve of the elements that differs from the element it came
// from to that element's part between the curve's neighbours (cyclic).
void RelinkCurves(const std::vector<KObject*>& elements, const std::vector<KObject*>& sources);
