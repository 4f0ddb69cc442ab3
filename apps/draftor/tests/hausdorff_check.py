#!/usr/bin/python3
"""Hausdorff distances between pairs of lines, computed with shapely.

The JSON file holds a list of pairs [[x, y], ...], [[x, y], ...]; each line
is taken as the closed boundary through its vertices (a line string closed
on its first vertex: shapely 1.8 measures rings wrongly). Prints one
distance a pair, "%.3f", one a line.

Usage: hausdorff_check.py <pairs.json>
"""
import json
import sys

from shapely.geometry import LineString

with open(sys.argv[1], encoding="utf-8") as f:
    pairs = json.load(f)


def closed(points):
    return LineString(points if points[0] == points[-1] else points + [points[0]])


for first, second in pairs:
    print("%.3f" % closed(first).hausdorff_distance(closed(second)))
