#!/usr/bin/python3
"""Compares two outlines with shapely.

Arguments: a mode and polygons as "x,y x,y ...":
  equal A B                    A equals B
  scale A B xfact yfact ox oy  A equals B scaled by the factors about (ox, oy)
  union A B C                  A equals the union of B and C
  buffer A B d                 A equals B grown by d with mitred corners
Each polygon must be valid; in the scale and union modes no edge may have
zero length. Prints "ok", or what failed.
"""
import sys

from shapely import affinity
from shapely.geometry import Polygon
from shapely.ops import unary_union


def points(text):
    return [tuple(float(v) for v in pair.split(",")) for pair in text.split()]


def polygon(text, problems, name, edges=True):
    vertices = points(text)
    if len(vertices) > 1 and vertices[0] == vertices[-1]:
        vertices.pop()  # the outline may repeat its first vertex at its end
    closed = vertices + vertices[:1]
    for a, b in zip(closed, closed[1:]):
        if edges and a == b:
            problems.append(f"{name} repeats the vertex {a}")
            break
    shape = Polygon(vertices)
    if not shape.is_valid:
        problems.append(f"{name} is not valid")
    return shape


problems = []
mode = sys.argv[1]
first = polygon(sys.argv[2], problems, "A", mode != "equal")
second = polygon(sys.argv[3], problems, "B", mode != "equal")
if mode == "scale":
    xfact, yfact, ox, oy = (float(v) for v in sys.argv[4:8])
    second = affinity.scale(second, xfact, yfact, origin=(ox, oy))
elif mode == "buffer":
    second = second.buffer(float(sys.argv[4]), join_style=2)
elif mode == "union":
    second = unary_union([second, polygon(sys.argv[4], problems, "C")])
if first.symmetric_difference(second).area > 1e-6 * max(first.area, 1.0):
    problems.append(f"A differs from B: {first.wkt} {second.wkt}")
print("; ".join(problems) if problems else "ok")
