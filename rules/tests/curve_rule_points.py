#!/usr/bin/python3
"""Expected points of the curve, crossing, circle, label and dart rules in
general position, worked out from the rules' formulas with plain math.

Prints one line per case: its key and two numbers (a point, or a value and
0). World y grows downwards; a positive angle turns towards smaller y.
"""
import math

PI = 3.14159265358
HALF_PI = 1.57079632679
THREE_HALF_PI = 4.71238898037
TWO_PI = 6.28318530716


def out(key, x, y=0.0):
    print(f"{key} {x!r} {y!r}")


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def unit(a, b):
    d = dist(a, b)
    return ((b[0] - a[0]) / d, (b[1] - a[1]) / d)


def along(p, a, b, d):
    """p moved by d along the direction a->b."""
    u = unit(a, b)
    return (p[0] + d * u[0], p[1] + d * u[1])


def across(p, a, b, d):
    """p moved by d across a->b: to smaller y for a direction towards +x."""
    u = unit(a, b)
    return (p[0] + d * u[1], p[1] - d * u[0])


def mid(a, b):
    return ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)


def reflect(p, a, b):
    u = unit(a, b)
    t = (p[0] - a[0]) * u[0] + (p[1] - a[1]) * u[1]
    f = (a[0] + t * u[0], a[1] + t * u[1])
    return (2 * f[0] - p[0], 2 * f[1] - p[1])


def foot(p, a, b):
    u = unit(a, b)
    t = (p[0] - a[0]) * u[0] + (p[1] - a[1]) * u[1]
    return (a[0] + t * u[0], a[1] + t * u[1])


def rotate(p, c, angle):
    dx, dy = p[0] - c[0], p[1] - c[1]
    return (c[0] + dx * math.cos(angle) + dy * math.sin(angle),
            c[1] - dx * math.sin(angle) + dy * math.cos(angle))


def params(a, b, c, d):
    """Parameters (t on a-b, s on c-d) of the crossing of the two lines."""
    r = sub(b, a)
    q = sub(d, c)
    den = r[0] * q[1] - r[1] * q[0]
    if abs(den) < 1e-12:
        return None
    w = sub(c, a)
    return ((w[0] * q[1] - w[1] * q[0]) / den, (w[0] * r[1] - w[1] * r[0]) / den)


def at(a, b, t):
    return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))


def line_cross(a, b, c, d):
    t = params(a, b, c, d)
    return None if t is None else at(a, b, t[0])


def curve_crossings(a, b, curve, keep):
    """Crossings of the line a-b with the curve in segment order; keep(t)
    says which positions along a-b count."""
    found = []
    for p, q in zip(curve, curve[1:]):
        t = params(a, b, p, q)
        if t is not None and 0 <= t[1] <= 1 and keep(t[0]):
            found.append(at(a, b, t[0]))
    return found


def nearest(points, target):
    return min(points, key=lambda p: dist(p, target))


def length(curve):
    return sum(dist(p, q) for p, q in zip(curve, curve[1:]))


def place_on(curve, p):
    """(segment index, foot, arc length) of p's foot on the nearest segment
    that holds it."""
    best = None
    s = 0
    for i, (a, b) in enumerate(zip(curve, curve[1:])):
        u = unit(a, b)
        t = (p[0] - a[0]) * u[0] + (p[1] - a[1]) * u[1]
        if 0 <= t <= dist(a, b):
            f = (a[0] + t * u[0], a[1] + t * u[1])
            if best is None or dist(p, f) < best[0]:
                best = (dist(p, f), i, f, s + t)
        s += dist(a, b)
    return best[1:]


def point_at(curve, s):
    for a, b in zip(curve, curve[1:]):
        if s <= dist(a, b):
            return along(a, a, b, s)
        s -= dist(a, b)
    raise ValueError("beyond the end")


# Dart points: legs S0-S1 and S2-S3 crossing at I.
S = [(0, 0), (55, 120), (110, 10), (50, 115)]
I = line_cross(*S)
P = along(I, I, S[2], dist(I, S[0]))
M = mid(P, S[0])

# Id 81, six sources: the seam S4-S5 mirrored across the second leg, met
# with the bisector I-M.
S4, S5 = (110, 10), (210, -20)
A, B = reflect(S4, S[2], S[3]), reflect(S5, S[2], S[3])
out("dart_six", *line_cross(A, B, I, M))

# Id 81, four points and a curve.
CURVE = [(120, 120), (150, 40), (200, -20)]
r = dist(I, S[0])
m1 = along(M, I, M, 5 * r)
m2 = reflect(m1, I, S[2])
X = nearest(curve_crossings(I, m2, CURVE, lambda t: t >= 0), m2)
out("dart_curve", *reflect(X, I, S[2]))

# Id 82, seven sources: S2 mirrored across S4-I, the line S4-Q met with the
# seam S5-S6; nearer S0 than |S4 S2| it stands, else the foot of K.
C4, C5, C6 = (20, 50), (-40, -10), (60, -30)
Q = reflect(S[2], C4, I)
N = line_cross(C4, Q, C5, C6)
rr = dist(C4, S[2])
if dist(N, S[0]) < rr:
    out("dart_cb", *N)
else:
    out("dart_cb", *foot(along(S[0], S[2], S[0], rr), C5, C6))

# Id 83, eight sources: S4 mirrored across I-S5, the line I-Q met with S6-S7.
E4, E5, E6, E7 = (30, 20), (90, 30), (0, -20), (140, -5)
Q = reflect(E4, I, E5)
out("dart_ce", *line_cross(I, Q, E6, E7))

# Id 85: the line from E through C moved across A->B by d, met with L1-L2.
L1, L2, PA, PB, PC, PE, D = (0, 100), (200, 130), (0, 0), (100, 30), (50, 20), (20, 200), 15
off = across(PC, PA, PB, D)
out("dart_vert_line", *line_cross(PE, off, L1, L2))

# Id 84: the same line's first crossing along a curve.
ZIG = [(-20, 60), (40, 20), (90, 70), (150, 10), (220, 60)]
out("dart_vert_curve", *curve_crossings(PE, off, ZIG, lambda t: True)[0])

# Curve points on a curve of three segments.
BENT = [(0, 0), (40, 30), (100, 30), (150, -10)]

# Id 2: from P's place along the curve by a length.
i, f, s0 = place_on(BENT, (45, 35))
out("measure_along", *point_at(BENT, s0 + 50))

# Id 10: the circle about P crosses the curve; within a segment the larger x
# comes first; 0 or more takes the first crossing, negative the last.
def circle_crossings(c, radius, curve):
    found = []
    for a, b in zip(curve, curve[1:]):
        d = sub(b, a)
        w = sub(a, c)
        qa = d[0] ** 2 + d[1] ** 2
        qb = 2 * (w[0] * d[0] + w[1] * d[1])
        qc = w[0] ** 2 + w[1] ** 2 - radius ** 2
        disc = qb * qb - 4 * qa * qc
        if disc < 0:
            continue
        pts = [at(a, b, (-qb + sgn * math.sqrt(disc)) / (2 * qa)) for sgn in (1, -1)]
        pts = [p for p, t in zip(pts, [(-qb + sgn * math.sqrt(disc)) / (2 * qa) for sgn in (1, -1)])
               if 0 <= t <= 1]
        pts.sort(key=lambda p: (-p[0], -p[1]))
        found += pts
    return found


hits = circle_crossings((60, 0), 40, BENT)
out("radian_first", *hits[0])
out("radian_last", *hits[-1])

# Id 6: ratio 0.3 of the part between A's and B's places, then 12 further.
i, fa, sa = place_on(BENT, (30, 15))
j, fb, sb = place_on(BENT, (120, 20))
part = [fa] + BENT[i + 1:j + 1] + [fb]
t = 0.3 * length(part)
i2, f2, s2 = place_on(part, point_at(part, t))
out("part_ratio", *point_at(part, s2 + 12))

# Crossings.
# Id 3, two curves, crossing number 2.
WAVE = [(0, 50), (30, 0), (60, 50), (90, 0), (120, 50)]
FLAT = [(-10, 20), (130, 35)]
two = []
for a, b in zip(WAVE, WAVE[1:]):
    for c, d in zip(FLAT, FLAT[1:]):
        t = params(a, b, c, d)
        if t is not None and 0 <= t[0] <= 1 and 0 <= t[1] <= 1:
            two.append(at(a, b, t[0]))
out("insect_two_curves", *two[1])

# Id 4: the parallel to A-B through C, its crossing nearest C.
A4, B4, C4p = (0, 0), (100, 40), (10, -10)
cand = curve_crossings(C4p, (C4p[0] + 100, C4p[1] + 40), WAVE, lambda t: True)
out("parallel_line", *nearest(cand, C4p))

# Id 8, four sources: the perpendicular through P to A-B, first crossing.
A8, B8, P8 = (0, 0), (100, 30), (50, -20)
q = rotate((P8[0] + 100, P8[1] + 30), P8, math.radians(90))
out("vert_line", *curve_crossings(P8, q, WAVE, lambda t: True)[0])

# Id 9: P turned about C by an arc and by a chord, first crossing of C-Q.
C9, P9 = (60, 120), (140, 100)
r9 = dist(C9, P9)
for key, theta in (("rotate_arc", 60 / r9), ("rotate_chord", 2 * math.asin(60 / (2 * r9))),
                   ("rotate_angle", math.radians(70))):
    q = rotate(P9, C9, theta)
    out(key, *curve_crossings(C9, q, WAVE, lambda t: True)[0])

# Id 69: the normal at P, 10000 long, starting 0.01 from P.
U = [(0, 0), (0, 80), (60, 100), (120, 80), (120, 0)]
P69 = (0, 40)
n = across(P69, U[0], U[1], 10000)
start = along(P69, P69, n, 0.01)
out("normal_again", *curve_crossings(start, n, U, lambda t: 0 <= t <= 1)[0])

# Id 5, three sources: the tangent of curve1 at P's vertex met with curve2.
T1 = [(0, 0), (50, 10), (100, 40)]
T2 = [(150, -50), (160, 100)]
# P snapped onto vertex 1; the tangent at a vertex runs to the next point.
out("tangent_curve", *curve_crossings(T1[1], T1[2], T2, lambda t: True)[0])

# Circle points: oval in the third and fourth quarters, a turned point.
C = (10, 20)
d1, d2 = dist((70, 20), C), dist((10, -10), C)
for key, theta in (("oval_third", 3.5), ("oval_fourth", 5.0)):
    even = 0 <= theta < HALF_PI or PI <= theta < THREE_HALF_PI
    a, b = (d1, d2) if even else (d2, d1)
    out(key, C[0] + a * math.cos(theta), C[1] - b * math.sin(theta))
out("turned", *rotate((70, 50), C, 0.7))

# Labels: along a slanted line, 20 to its side.
L1p, L2p = (10, 20), (70, 100)
a = across(L1p, L1p, L2p, 20)
b = across(L2p, L1p, L2p, 20)
out("label_start", *a)
out("label_middle", *mid(a, b))
out("label_end", *b)

# Measurement: a curve item then a pair signed negative.
K = [(0, 0), (30, 40), (90, 40), (120, 0)]
i, fp, sp = place_on(K, (20, 20))
j, fq, sq = place_on(K, (100, 30))
out("measure_total", abs(sq - sp) - dist((0, 0), (30, -40)))
out("measure_angle", math.degrees(math.atan2(-(-40), 30) - math.atan2(-0, 50)))
