#!/usr/bin/python3
"""Checks a split of an outline with shapely: both parts valid, their areas
adding up to the outline's and their union equal to it.

Arguments: three polygons, each as "x,y x,y ..." in one argument: the
outline, then the two parts. Prints "ok", or what failed.
"""
import sys

from shapely.geometry import Polygon
from shapely.ops import unary_union


def polygon(text):
    return Polygon([tuple(float(v) for v in pair.split(",")) for pair in text.split()])


outline, first, second = (polygon(a) for a in sys.argv[1:4])
problems = []
for name, part in (("outline", outline), ("part 1", first), ("part 2", second)):
    if not part.is_valid:
        problems.append(name + " is not valid")
if abs(first.area + second.area - outline.area) > 1e-6 * outline.area:
    problems.append(f"areas {first.area} + {second.area} != {outline.area}")
union = unary_union([first, second])
if union.symmetric_difference(outline).area > 1e-6 * outline.area:
    problems.append("the union differs from the outline")
print("; ".join(problems) if problems else "ok")
