#!/usr/bin/python3
"""Checks a length measured along a closed outline with shapely.

Arguments: "x,y x,y ..." the outline, "x,y" the first place, "x,y" the
second place, the length measured. The places are projected onto the
outline; the length must be the shorter way round between them. Prints "ok",
or what failed.
"""
import sys

from shapely.geometry import LineString, Point


def points(text):
    return [tuple(float(v) for v in pair.split(",")) for pair in text.split()]


vertices = points(sys.argv[1])
if vertices[0] != vertices[-1]:
    vertices.append(vertices[0])
ring = LineString(vertices)
a = ring.project(Point(points(sys.argv[2])[0]))
b = ring.project(Point(points(sys.argv[3])[0]))
along = abs(a - b)
shorter = min(along, ring.length - along)
measured = float(sys.argv[4])
if abs(shorter - measured) > 1e-6 * max(ring.length, 1.0):
    print(f"measured {measured}, the shorter way is {shorter}")
else:
    print("ok")
