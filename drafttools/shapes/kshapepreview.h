#pragma once

class KDC;
class KPickList;
class KPoint;

// What the shape tools share while a radius is dragged from a centre.

// The picks [centre, rubber band]; false unless the tool is dragging.
bool DraggedRadius(const KPickList& picks, KPoint*& centre, KPoint*& band);

// The line from the centre to the band (an arrow at the band), then a
// circle of radius r about `about`: 37 points 10 degrees apart from
// (x + r, y), the last closing it.
void DrawRadiusAndCircle(KDC* dc, const KPoint& centre, const KPoint& band, const KPoint& about,
                         double r);
