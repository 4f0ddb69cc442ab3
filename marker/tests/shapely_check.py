#!/usr/bin/python3
"""Checks the marker outline tests against shapely.

Reads a case file written by the tests, one case a line, coordinates in
thousandths of a millimetre:
  overlap <0|1> <n> x y ... <m> x y ...      (the second outline already moved)
  contact <X|Y> <type> <d> <n> x y ... <m> x y ...   (moving, then fixed)
  expand <d in units> <n> x y ... <m> x y ...        (input, then our result)
  inside <length> <width> <n> x y ...   (within [0, length] x [0, width]; length < 0: no limit)
Prints "OK <count>" or one line per disagreement.
"""
import sys

from shapely.geometry import LineString, Polygon
from shapely.affinity import translate


def read_ring(tokens, at):
    n = int(tokens[at])
    at += 1
    pts = [(float(tokens[at + 2 * i]), float(tokens[at + 2 * i + 1])) for i in range(n)]
    return pts, at + 2 * n


def shares_area(a, b):
    return a.relate_pattern(b, '2********')


def main(path):
    bad = []
    count = 0
    skipped = 0
    with open(path) as f:
        for number, line in enumerate(f, 1):
            t = line.split()
            if not t:
                continue
            count += 1
            kind = t[0]
            if kind == 'overlap':
                ours = t[1] == '1'
                a, at = read_ring(t, 2)
                b, _ = read_ring(t, at)
                theirs = shares_area(Polygon(a), Polygon(b))
                if ours != theirs:
                    bad.append(f'{number}: overlap ours {ours} shapely {theirs}')
            elif kind == 'contact':
                axis, kind_type, d = t[1], int(t[2]), int(t[3])
                m, at = read_ring(t, 4)
                o, _ = read_ring(t, at)
                moving, fixed = Polygon(m), Polygon(o)
                # The direction the moving outline travels for its type.
                sign = 1 if (axis == 'X') == (kind_type == 1) else -1
                def moved(by):
                    return translate(moving, by, 0) if axis == 'X' else translate(moving, 0, by)
                at_contact = moved(d)
                if shares_area(at_contact, fixed):
                    bad.append(f'{number}: contact {axis}{kind_type} d={d} shares area')
                elif at_contact.distance(fixed) > 1.0:
                    bad.append(f'{number}: contact {axis}{kind_type} d={d} gap '
                               f'{at_contact.distance(fixed)}')
                elif not shares_area(moved(d + 2 * sign), fixed):
                    bad.append(f'{number}: contact {axis}{kind_type} d={d} 2 further no overlap')
            elif kind == 'expand':
                d = float(t[1])
                src, at = read_ring(t, 2)
                ours, _ = read_ring(t, at)
                want = Polygon(src).buffer(d, join_style=2, mitre_limit=1000)
                if d < 0 and len(want.exterior.coords) - 1 != len(src):
                    # Shrinking dropped an edge: the plain offset of every
                    # edge is not meant to follow that.
                    skipped += 1
                    continue
                gap = LineString(ours + ours[:1]).hausdorff_distance(LineString(want.exterior.coords))
                if gap > 2.0:
                    bad.append(f'{number}: expand d={d} hausdorff {gap}')
            elif kind == 'inside':
                length, width = float(t[1]), float(t[2])
                ring, _ = read_ring(t, 3)
                shape = Polygon(ring)
                left, top, right, bottom = shape.bounds
                if left < 0 or top < 0 or bottom > width or (length >= 0 and right > length):
                    bad.append(f'{number}: inside {shape.bounds} not in {length} x {width}')
            else:
                bad.append(f'{number}: unknown case {kind}')
    if bad:
        print('\n'.join(bad))
    else:
        print(f'OK {count} cases, {skipped} shrinks that drop an edge left out')


if __name__ == '__main__':
    main(sys.argv[1])
