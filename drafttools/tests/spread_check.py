#!/usr/bin/python3
"""Measures a spread outline with shapely.

Arguments: "area", a polygon as "x,y x,y ..." and the area it should have.
The polygon must be valid. Prints "ok", or what failed.
"""
import sys

from shapely.geometry import Polygon

vertices = [tuple(float(v) for v in pair.split(",")) for pair in sys.argv[2].split()]
shape = Polygon(vertices)
problems = []
if not shape.is_valid:
    problems.append("the outline is not valid")
expected = float(sys.argv[3])
if abs(shape.area - expected) > 1e-6 * max(expected, 1.0):
    problems.append(f"area {shape.area} != {expected}")
print("; ".join(problems) if problems else "ok")
