#!/usr/bin/python3
"""Expected positions of point grading types 1 to 5 for kgradinggeometry_test.

Applies the grading formulas with plain math to the fixture the test builds
and prints the table rows the test holds (type, curve references, dx, dy,
expected x, expected y). Run it and paste its output over the table when the
fixture changes.
"""
import math

C = 1.57079632679
EX1 = (0.0, 0.0)
EX2 = (100.0, 0.0)  # graded by a type-0 record with values (10, 5)
EX3 = (0.0, 50.0)
EX4 = (100.0, 80.0)
CURVE1 = [(0.0, 0.0), (40.0, 10.0), (100.0, 0.0)]
CURVE2 = [(0.0, 60.0), (50.0, 70.0), (100.0, 60.0)]
P = (30.0, 20.0)
XA, YA = 0.3, 0.2


def offset(dx, dy, xa, ya):
    return (dx * math.cos(xa) + dy * math.cos(ya + C),
            -dx * math.sin(xa) - dy * math.sin(ya + C))


def foot(p, a, b):
    ux, uy = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * ux + (p[1] - a[1]) * uy) / (ux * ux + uy * uy)
    return (a[0] + t * ux, a[1] + t * uy)


def scale(p, a, b):
    return (p[0] - a[0]) / (b[0] - a[0]) if a[0] != b[0] else (p[1] - a[1]) / (b[1] - a[1])


def lerp(a, b, t):
    return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))


def dist(a, b):
    return math.hypot(b[0] - a[0], b[1] - a[1])


def seg_foot(p, a, b):
    """Foot on the segment and whether it falls inside it."""
    ux, uy = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * ux + (p[1] - a[1]) * uy) / (ux * ux + uy * uy)
    return (a[0] + t * ux, a[1] + t * uy), 0 <= t <= 1


def map_on(poly, p):
    """Nearest place on an open chain and the index of its segment."""
    best, where, index = dist(p, poly[0]), poly[0], 0
    for i in range(1, len(poly)):
        f, inside = seg_foot(p, poly[i - 1], poly[i])
        if inside:
            if dist(p, f) < best:
                best, where, index = dist(p, f), f, i - 1
        elif dist(p, poly[i]) < best:
            best, where, index = dist(p, poly[i]), poly[i], i
    return where, index


def length(poly):
    return sum(dist(poly[i], poly[i + 1]) for i in range(len(poly) - 1))


def fraction_of(poly, p):
    along = 0.0
    for i in range(len(poly) - 1):
        f, inside = seg_foot(p, poly[i], poly[i + 1])
        if inside and dist(p, f) < 1e-9:
            return (along + dist(poly[i], f)) / length(poly)
        along += dist(poly[i], poly[i + 1])
    raise ValueError("off the chain")


def at_fraction(poly, t):
    t = min(max(t, 0.0), 1.0)
    left = t * length(poly)
    for i in range(len(poly) - 1):
        d = dist(poly[i], poly[i + 1])
        if left <= d:
            return lerp(poly[i], poly[i + 1], left / d)
        left -= d
    return poly[-1]


def tangent(poly, p):
    """The segment the chain's tangent lookup answers: it ends at the index found."""
    _, k = map_on(poly, p)
    if k >= len(poly) - 1:
        return poly[-2], poly[-1]
    if k > 0:
        return poly[k - 1], poly[k]
    return poly[0], poly[1]


def crossing(p, q, a, b):
    d = (q[0] - p[0]) * (b[1] - a[1]) - (q[1] - p[1]) * (b[0] - a[0])
    if abs(d) < 1e-6:
        return None
    t = ((a[0] - p[0]) * (b[1] - a[1]) - (a[1] - p[1]) * (b[0] - a[0])) / d
    return (p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]))


def grade(kind, curves, dx, dy):
    new_ex2 = (EX2[0] + offset(10, 5, 0, 0)[0], EX2[1] + offset(10, 5, 0, 0)[1])
    X, Y = offset(dx, dy, XA, YA)
    moved = X != 0 or Y != 0
    a_copy = CURVE1 if curves else [EX1, EX2]
    p = P
    if kind in (1, 2):
        a0, a1 = tangent(a_copy, p) if curves else (EX1, EX2)
        ux, uy = (a1[0] - a0[0]) / dist(a0, a1), (a1[1] - a0[1]) / dist(a0, a1)
        return (p[0] + dx * ux, p[1] + dx * uy) if kind == 1 else (p[0] + dx * uy, p[1] - dx * ux)
    if kind in (3, 4):
        if curves:
            f, _ = map_on(a_copy, p)
            g = at_fraction(CURVE1, fraction_of(a_copy, f))
            if moved:
                g, _ = map_on(CURVE1, (g[0] + X, g[1] + Y))
        else:
            f = foot(p, EX1, EX2)
            g = lerp(EX1, new_ex2, scale(f, EX1, EX2))
            if moved:
                g = foot((g[0] + X, g[1] + Y), EX1, new_ex2)
        return (g[0] + p[0] - f[0], g[1] + p[1] - f[1]) if kind == 3 else g
    # type 5
    s = p
    if curves:
        a0, a1 = tangent(a_copy, s)
        end = (s[0] + a1[0] - a0[0], s[1] + a1[1] - a0[1])
        hits = []
        for i in range(len(CURVE2) - 1):
            c = crossing(s, end, CURVE2[i], CURVE2[i + 1])
            if c is None:
                continue
            f1, in1 = seg_foot(c, s, end)
            f2, in2 = seg_foot(c, CURVE2[i], CURVE2[i + 1])
            if in1 and in2:
                hits.append(c)
        if hits:
            s = min(hits, key=lambda c: dist(c, end))
        s, _ = map_on(CURVE2, s)
        g = at_fraction(CURVE2, fraction_of(CURVE2, s))
        if moved:
            g, _ = map_on(CURVE2, (g[0] + X, g[1] + Y))
        return g
    c = crossing(s, (s[0] + EX2[0] - EX1[0], s[1] + EX2[1] - EX1[1]), EX3, EX4)
    if c is not None:
        s = c
    s = foot(s, EX3, EX4)
    g = lerp(EX3, EX4, scale(s, EX3, EX4))
    if moved:
        g = foot((g[0] + X, g[1] + Y), EX3, EX4)
    return g


for kind in range(1, 6):
    for curves in (False, True):
        for dx, dy in ((4.0, 0.0), (4.0, 3.0)):
            x, y = grade(kind, curves, dx, dy)
            print(f"        {{{kind}, {str(curves).lower()}, {dx}, {dy}, {x!r}, {y!r}}},")
