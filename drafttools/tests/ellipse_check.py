#!/usr/bin/python3
"""Checks that points lie on an axis-parallel ellipse.

Arguments: cx cy rx ry, then the points as "x,y x,y ..." in one argument.
Prints "ok", or the points off the ellipse.
"""
import sys

cx, cy, rx, ry = (float(v) for v in sys.argv[1:5])
off = []
for pair in sys.argv[5].split():
    x, y = (float(v) for v in pair.split(","))
    if abs(((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 - 1) > 1e-9:
        off.append(pair)
print("off the ellipse: " + " ".join(off) if off else "ok")
