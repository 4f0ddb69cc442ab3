#!/usr/bin/python3
"""Expected destinations of the rule family tests, computed with plain math
from the construction formulas (world millimetres, y growing downwards; an
angle turns towards smaller y). Prints one line per case: name x y."""
import math


def turn(p, c, a):
    """p turned about c by a radians, counterclockwise as displayed."""
    dx, dy = p[0] - c[0], -(p[1] - c[1])
    rx = dx * math.cos(a) - dy * math.sin(a)
    ry = dx * math.sin(a) + dy * math.cos(a)
    return (c[0] + rx, c[1] - ry)


def cross(p1, p2, p3, p4):
    """Crossing of the unbounded lines p1-p2 and p3-p4."""
    d = (p2[0] - p1[0]) * (p4[1] - p3[1]) - (p2[1] - p1[1]) * (p4[0] - p3[0])
    t = ((p3[0] - p1[0]) * (p4[1] - p3[1]) - (p3[1] - p1[1]) * (p4[0] - p3[0])) / d
    return (p1[0] + t * (p2[0] - p1[0]), p1[1] + t * (p2[1] - p1[1]))


def direction(o, p):
    return math.atan2(-(p[1] - o[1]), p[0] - o[0])


def angle_at(c, a, b):
    """Signed angle at c turning c->a onto c->b, in (-pi, pi]."""
    d = direction(c, b) - direction(c, a)
    while d > math.pi:
        d -= 2 * math.pi
    while d <= -math.pi:
        d += 2 * math.pi
    return d


def across(a, b, d):
    """The offset d across the direction a->b (towards smaller y for +x)."""
    length = math.dist(a, b)
    ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
    return (uy * d, -ux * d)


out = {}

# Directed intersection: the probe up-right from P against A-B.
P, A, B = (10, 20), (100, -50), (130, 60)
out["direct_up_right"] = cross(P, (P[0] + 200, P[1] - 200), A, B)

# Perpendicular through P to A-B against C-E.
A, B, P, C, E = (0, 0), (100, 30), (20, 40), (-50, 100), (150, -20)
q = turn((P[0] + B[0] - A[0], P[1] + B[1] - A[1]), P, math.pi / 2)
out["perpendicular_crossing"] = cross(P, q, C, E)

# Parallel at distance 12 to A-B against C-E.
A, B, C, E = (0, 0), (100, 30), (40, -60), (70, 50)
v = across(A, B, 12)
out["parallel_at_distance"] = cross((A[0] + v[0], A[1] + v[1]), (B[0] + v[0], B[1] + v[1]), C, E)

# Turned points about C from P: 37 degrees, arc 50, chord 60, and the ray
# crossing the line A-B.
C, P = (10, 5), (90, 35)
r = math.dist(C, P)
out["turn_angle"] = turn(P, C, math.radians(37))
out["turn_arc"] = turn(P, C, 50 / r)
out["turn_chord"] = turn(P, C, 2 * math.asin(60 / (2 * r)))
A, B = (0, -80), (120, -20)
out["turn_onto_line"] = cross(C, turn(P, C, math.radians(37)), A, B)

# Angle division: ratio 0.3 on A's circle, at length 40, and P turned by
# 0.4 of the angle or by an arc of 25.
O, A, B, P = (0, 0), (100, 20), (-30, 80), (50, -40)
delta = angle_at(O, A, B)
a = direction(O, A) + 0.3 * delta
out["angle_ratio"] = (O[0] + math.dist(O, A) * math.cos(a), O[1] - math.dist(O, A) * math.sin(a))
out["angle_length"] = (O[0] + 40 * math.cos(a), O[1] - 40 * math.sin(a))
out["angle_turn_ratio"] = turn(P, O, 0.4 * delta)
out["angle_turn_arc"] = turn(P, O, math.copysign(25 / math.dist(O, P), delta))

# Two circles, the crossing on the side where D was placed (smaller y).
A, B, ra, rb = (0, 0), (100, 10), 70, 60
d = math.dist(A, B)
along = (ra * ra - rb * rb + d * d) / (2 * d)
h = math.sqrt(ra * ra - along * along)
ux, uy = (B[0] - A[0]) / d, (B[1] - A[1]) / d
m = (A[0] + along * ux, A[1] + along * uy)
candidates = [(m[0] - h * uy, m[1] + h * ux), (m[0] + h * uy, m[1] - h * ux)]
out["circles_upper"] = min(candidates, key=lambda p: p[1])

# Similar point and the combined move and turn.
P, A1, B1, A2, B2 = (30, 40), (0, 0), (100, 0), (10, 10), (60, 90)
s = math.dist(A2, B2) / math.dist(A1, B1)
scaled = (A2[0] + (P[0] - A1[0]) * s, A2[1] + (P[1] - A1[1]) * s)
out["similar"] = turn(scaled, A2, angle_at(A1, B1, (A1[0] + B2[0] - A2[0], A1[1] + B2[1] - A2[1])))
P, F, T, F2, T2 = (30, 40), (0, 0), (20, 10), (50, 0), (20, 80)
mv = (T[0] - F[0], T[1] - F[1])
out["combined"] = turn((P[0] + mv[0], P[1] + mv[1]), T, angle_at(T, (F2[0] + mv[0], F2[1] + mv[1]), T2))
# Symmetric point about the midline of two segments.
P, A1, B1, A2, B2 = (30, 40), (0, 0), (100, 20), (10, 30), (90, 60)
ma, mb = ((A1[0] + A2[0]) / 2, (A1[1] + A2[1]) / 2), ((B1[0] + B2[0]) / 2, (B1[1] + B2[1]) / 2)
t = ((P[0] - ma[0]) * (mb[0] - ma[0]) + (P[1] - ma[1]) * (mb[1] - ma[1])) / math.dist(ma, mb) ** 2
foot = (ma[0] + t * (mb[0] - ma[0]), ma[1] + t * (mb[1] - ma[1]))
out["mirror_midline"] = (2 * foot[0] - P[0], 2 * foot[1] - P[1])

# A chain: point, curve, point at ratio 0.6 of its length.
chain = [(0, 0), (10, 10), (40, 10), (40, 50), (80, 50)]
steps = [math.dist(chain[i], chain[i + 1]) for i in range(len(chain) - 1)]
left = 0.6 * sum(steps)
for i, step in enumerate(steps):
    if left <= step:
        f = left / step
        out["chain_ratio"] = (chain[i][0] + f * (chain[i + 1][0] - chain[i][0]),
                              chain[i][1] + f * (chain[i + 1][1] - chain[i][1]))
        break
    left -= step

# A corner-point curve (0,0)-(60,0)-(100,40) lengthened to 150 by moving its
# last point horizontally.
out["length_horizontal"] = (60 + math.sqrt(90 ** 2 - 40 ** 2), 40)

# End of an offset run: A-B shifted by 15 against C-E.
A, B, C, E = (0, 0), (100, 30), (120, -80), (140, 60)
v = across(A, B, 15)
out["offset_end"] = cross((A[0] + v[0], A[1] + v[1]), (B[0] + v[0], B[1] + v[1]), C, E)

for name, (x, y) in sorted(out.items()):
    print(f"{name} {x!r} {y!r}")
