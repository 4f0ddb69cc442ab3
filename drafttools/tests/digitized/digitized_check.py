#!/usr/bin/python3
"""Checks of the digitized-layer tools' geometry, independent of the C++ code.

Point lists are "x,y x,y ..." in millimetres, y growing downward. Prints "ok"
when the check holds, otherwise what differs, one line each.

  online TOL LINE POINTS          every point lies on the polyline LINE
  turned CX CY A BEFORE AFTER      AFTER is BEFORE turned about C by A radians,
                                   counterclockwise as displayed (y growing downward)
  mirrored X1 Y1 X2 Y2 BEFORE AFTER  AFTER is BEFORE reflected about the line
  moved DX DY BEFORE AFTER          AFTER is BEFORE moved by (DX, DY)
"""
import math
import sys

TOLERANCE = 1e-6


def points(text):
    return [tuple(float(v) for v in pair.split(",")) for pair in text.split()]


def distance_to_segment(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / length))
    return math.hypot(p[0] - (ax + t * dx), p[1] - (ay + t * dy))


def compare(expected, actual):
    if len(expected) != len(actual):
        return ["%d points expected, %d given" % (len(expected), len(actual))]
    return ["point %d: %r, expected %r" % (i, a, e)
            for i, (e, a) in enumerate(zip(expected, actual))
            if math.hypot(e[0] - a[0], e[1] - a[1]) > TOLERANCE]


def main(argv):
    mode = argv[1]
    if mode == "online":
        tol = float(argv[2])
        line = points(argv[3])
        errors = ["point %r is off the line" % (p,) for p in points(argv[4])
                  if min(distance_to_segment(p, line[i], line[i + 1])
                         for i in range(len(line) - 1)) > tol]
    elif mode == "turned":
        cx, cy, a = (float(v) for v in argv[2:5])
        c, s = math.cos(a), math.sin(a)
        expected = [(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c)
                    for x, y in points(argv[5])]
        errors = compare(expected, points(argv[6]))
    elif mode == "mirrored":
        x1, y1, x2, y2 = (float(v) for v in argv[2:6])
        dx, dy = x2 - x1, y2 - y1
        length = dx * dx + dy * dy
        expected = []
        for x, y in points(argv[6]):
            t = ((x - x1) * dx + (y - y1) * dy) / length
            fx, fy = x1 + t * dx, y1 + t * dy
            expected.append((2 * fx - x, 2 * fy - y))
        errors = compare(expected, points(argv[7]))
    elif mode == "moved":
        dx, dy = float(argv[2]), float(argv[3])
        expected = [(x + dx, y + dy) for x, y in points(argv[4])]
        errors = compare(expected, points(argv[5]))
    else:
        errors = ["unknown mode " + mode]
    print("\n".join(errors) if errors else "ok")


if __name__ == "__main__":
    main(sys.argv)
