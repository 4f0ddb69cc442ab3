#!/usr/bin/python3
"""Checks the points of a parallel against its base with plain geometry.

Arguments: a mode, the width, then:
  curve BASE PAIRS  BASE the base polyline "x,y x,y ...", PAIRS "kx,ky,qx,qy ..."
                    a slide point K on the base and its offset point Q: K must
                    lie on the base, Q |width| from K, square to a base
                    segment through K
  line H T A Z      the ends A, Z of a line parallel: |width| from the line
                    H-T, their feet H and T
Points are "x,y". Prints "ok", or what failed.
"""
import math
import sys

EPS = 1e-6


def point(text):
    return tuple(float(v) for v in text.split(","))


def foot(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / (dx * dx + dy * dy)
    return (a[0] + t * dx, a[1] + t * dy), t


def check_curve(width, base, pairs, problems):
    segments = [(a, b) for a, b in zip(base, base[1:]) if a != b]
    for k, q in pairs:
        if abs(math.dist(k, q) - abs(width)) > EPS:
            problems.append(f"{q} is {math.dist(k, q)} from {k}")
        square = False
        on_base = False
        for a, b in segments:
            f, t = foot(k, a, b)
            if -EPS <= t <= 1 + EPS and math.dist(f, k) < EPS:
                on_base = True
                dot = (q[0] - k[0]) * (b[0] - a[0]) + (q[1] - k[1]) * (b[1] - a[1])
                square = square or abs(dot) < EPS * math.dist(a, b) * max(1.0, abs(width))
        if not on_base:
            problems.append(f"{k} is off the base")
        elif not square:
            problems.append(f"{k}->{q} is not square to the base")


def check_line(width, h, t, a, z, problems):
    for end, anchor in ((a, h), (z, t)):
        f, _ = foot(end, h, t)
        if math.dist(f, anchor) > EPS:
            problems.append(f"{end} stands over {f}, not {anchor}")
        if abs(math.dist(f, end) - abs(width)) > EPS:
            problems.append(f"{end} is {math.dist(f, end)} from the line")


problems = []
mode, width = sys.argv[1], float(sys.argv[2])
if mode == "curve":
    base = [point(p) for p in sys.argv[3].split()]
    numbers = [tuple(float(v) for v in p.split(",")) for p in sys.argv[4].split()]
    if not numbers:
        problems.append("no offset points")
    check_curve(width, base, [((n[0], n[1]), (n[2], n[3])) for n in numbers], problems)
else:
    check_line(width, *(point(p) for p in sys.argv[3:7]), problems)
print("; ".join(problems) if problems else "ok")
