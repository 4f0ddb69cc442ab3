#!/usr/bin/python3
"""Checks a traced outline with shapely against the lines it was traced from:
the lines, noded, polygonize into exactly one face, and that face equals the
outline.

Arguments: the outline as "x,y x,y ...", then each line as "x1,y1 x2,y2".
Prints "ok", or what failed.
"""
import sys

from shapely.geometry import LineString, Polygon
from shapely.ops import polygonize, unary_union


def points(text):
    return [tuple(float(v) for v in pair.split(",")) for pair in text.split()]


outline = Polygon(points(sys.argv[1]))
lines = [LineString(points(a)) for a in sys.argv[2:]]
faces = list(polygonize(unary_union(lines)))
problems = []
if not outline.is_valid:
    problems.append("the outline is not valid")
if len(faces) != 1:
    problems.append(f"{len(faces)} faces")
elif faces[0].symmetric_difference(outline).area > 1e-6 * outline.area:
    problems.append("the outline differs from the face")
print("; ".join(problems) if problems else "ok")
