#!/usr/bin/python3
"""Where the angled frame tools put their corner and end, from plain
geometry (world millimetres, y growing downwards; a length across a
direction towards +x goes to smaller y). One case per argument:

  hand:space:p1x,p1y:h,v                    from a point, both lengths
  hand:line:hx,hy:tx,ty:ex,ey:first,second  from the end E of the line H-T
  hand:foot:hx,hy:tx,ty:ex,ey:xx,xy         from E of H-T to the point X
  hand:towards:p1x,p1y:length:ax,ay:bx,by   from a point to the line A-B

hand is right or left. Prints "cx cy ex ey" per case (the corner and the
end; for foot the end is X itself)."""
import math
import sys


def pair(text):
    x, y = (float(v) for v in text.split(","))
    return (x, y)


def unit(a, b):
    d = math.dist(a, b)
    return ((b[0] - a[0]) / d, (b[1] - a[1]) / d)


def along(p, u, d):
    return (p[0] + d * u[0], p[1] + d * u[1])


def across(p, u, d):
    return (p[0] + d * u[1], p[1] - d * u[0])


def foot(p, a, u):
    t = (p[0] - a[0]) * u[0] + (p[1] - a[1]) * u[1]
    return along(a, u, t)


def cross(p1, p2, p3, p4):
    d = (p2[0] - p1[0]) * (p4[1] - p3[1]) - (p2[1] - p1[1]) * (p4[0] - p3[0])
    t = ((p3[0] - p1[0]) * (p4[1] - p3[1]) - (p3[1] - p1[1]) * (p4[0] - p3[0])) / d
    return (p1[0] + t * (p2[0] - p1[0]), p1[1] + t * (p2[1] - p1[1]))


def case(text):
    hand, kind, *rest = text.split(":")
    right = hand == "right"
    if kind == "space":
        p1 = pair(rest[0])
        h, v = pair(rest[1])
        if right:
            c = (p1[0] + h, p1[1])
            return c, (c[0], c[1] - v)
        c = (p1[0], p1[1] - v)
        return c, (c[0] + h, c[1])
    if kind == "towards":
        p1 = pair(rest[0])
        length = float(rest[1])
        a, b = pair(rest[2]), pair(rest[3])
        if right:
            c = (p1[0] + length, p1[1])
            return c, cross(c, (c[0], c[1] + 1), a, b)
        c = (p1[0], p1[1] - length)
        return c, cross(c, (c[0] + 1, c[1]), a, b)
    h, t, e = pair(rest[0]), pair(rest[1]), pair(rest[2])
    u = unit(h, t)
    if kind == "line":
        first, second = pair(rest[3])
        if right:
            g = across(e, u, first)
            return g, along(g, u, second)
        d = along(e, u, first)
        return d, across(d, u, second)
    x = pair(rest[3])
    if right:
        return foot(e, x, u), x
    return foot(x, h, u), x


for argument in sys.argv[1:]:
    c, e = case(argument)
    print(f"{c[0]:.9f} {c[1]:.9f} {e[0]:.9f} {e[1]:.9f}")
