#!/usr/bin/python3
"""The length of a polyline, the sum of its segments' lengths. Arguments:
the vertices as "x,y x,y ..." in one argument. Prints the length."""
import math
import sys

points = [tuple(float(v) for v in pair.split(",")) for pair in sys.argv[1].split()]
print(f"{sum(math.dist(a, b) for a, b in zip(points, points[1:])):.9f}")
