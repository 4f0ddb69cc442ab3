#!/usr/bin/python3
"""Expected points of a transformed curve copy, worked out with plain math.

Arguments: the variant, the count of reference coordinates, those
coordinates, then the master's points as x y pairs. Prints one line "x y"
per copied point. World y grows downwards; a positive angle turns towards
smaller y, as the drawing shows it counterclockwise.
"""
import math
import struct
import sys


def direction(v):
    return math.atan2(-v[1], v[0])


def signed_angle(at, a, b):
    """The angle at `at` from the direction at->a to at->b, in [-pi, pi]. Its
    size comes from the law of cosines with the cosine rounded to single
    precision, as the drawing's geometry takes it."""
    d = direction((b[0] - at[0], b[1] - at[1])) - direction((a[0] - at[0], a[1] - at[1]))
    while d > math.pi:
        d -= 2 * math.pi
    while d < -math.pi:
        d += 2 * math.pi
    p, q, r = math.dist(at, a), math.dist(at, b), math.dist(a, b)
    cosine = struct.unpack("f", struct.pack("f", (p * p + q * q - r * r) / (2 * p * q)))[0]
    return math.copysign(math.acos(max(-1.0, min(1.0, cosine))), d)


def turn(p, c, angle):
    vx, vy = p[0] - c[0], p[1] - c[1]
    return (c[0] + vx * math.cos(angle) + vy * math.sin(angle),
            c[1] - vx * math.sin(angle) + vy * math.cos(angle))


def mirror(p, a, b):
    ux, uy = b[0] - a[0], b[1] - a[1]
    t = ((p[0] - a[0]) * ux + (p[1] - a[1]) * uy) / (ux * ux + uy * uy)
    fx, fy = a[0] + t * ux, a[1] + t * uy
    return (2 * fx - p[0], 2 * fy - p[1])


def carry(p, a, b, c, d):
    """p scaled by |CD| / |AB| about A moved onto C, then turned about C from
    the direction of AB to that of CD."""
    k = math.dist(c, d) / math.dist(a, b)
    scaled = (c[0] + (p[0] - a[0]) * k, c[1] + (p[1] - a[1]) * k)
    moved_b = (b[0] + c[0] - a[0], b[1] + c[1] - a[1])
    return turn(scaled, c, signed_angle(c, moved_b, d))


def main():
    variant = sys.argv[1]
    count = int(sys.argv[2])
    refs = [float(v) for v in sys.argv[3:3 + count]]
    r = [(refs[i], refs[i + 1]) for i in range(0, count, 2)]
    rest = [float(v) for v in sys.argv[3 + count:]]
    points = [(rest[i], rest[i + 1]) for i in range(0, len(rest), 2)]
    for p in points:
        if variant == "mirror":
            q = (2 * r[0][0] - p[0], 2 * r[0][1] - p[1])
        elif variant == "sym":
            q = mirror(p, r[0], r[1])
        elif variant == "sym2":
            m1 = ((r[0][0] + r[2][0]) / 2, (r[0][1] + r[2][1]) / 2)
            m2 = ((r[1][0] + r[3][0]) / 2, (r[1][1] + r[3][1]) / 2)
            q = mirror(p, m1, m2)
        elif variant == "like":
            q = carry(p, r[0], r[1], r[2], r[3])
        elif variant == "move":
            q = (p[0] + r[1][0] - r[0][0], p[1] + r[1][1] - r[0][1])
        elif variant == "rotate":
            q = turn(p, r[0], signed_angle(r[0], r[1], r[2]))
        elif variant == "combine":
            dx, dy = r[1][0] - r[0][0], r[1][1] - r[0][1]
            angle = signed_angle(r[1], (r[2][0] + dx, r[2][1] + dy), r[3])
            q = turn((p[0] + dx, p[1] + dy), r[1], angle)
        else:
            sys.exit("unknown variant " + variant)
        print(repr(q[0]), repr(q[1]))


main()
