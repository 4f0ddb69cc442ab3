#!/usr/bin/python3
"""Checks cut pieces against shapely.

Reads a case file written by the tests, one outline a line, coordinates in
thousandths of a millimetre: "<tag> n x y ..." with the tags piece, clean1,
clean2, outer1, outer2, repeated per case. For every case the clean halves'
areas sum to the piece's, their union equals it, and each outer half covers
its clean half. Prints "OK <count>" or one line per disagreement.
"""
import sys

from shapely.geometry import Polygon


def ring(tokens):
    n = int(tokens[0])
    return Polygon([(float(tokens[1 + 2 * i]), float(tokens[2 + 2 * i])) for i in range(n)])


def main(path):
    cases, current = [], {}
    with open(path, encoding='ascii') as f:
        for line in f:
            tokens = line.split()
            if not tokens:
                continue
            current[tokens[0]] = ring(tokens[1:])
            if tokens[0] == 'outer2':
                cases.append(current)
                current = {}
    bad = []
    # Crossing points are truncated to whole thousandths.
    tolerance = 1.0e-4
    for k, c in enumerate(cases):
        piece, c1, c2 = c['piece'], c['clean1'], c['clean2']
        if abs(c1.area + c2.area - piece.area) > tolerance * piece.area:
            bad.append('case %d: clean areas %g + %g != %g' % (k, c1.area, c2.area, piece.area))
        if c1.union(c2).symmetric_difference(piece).area > tolerance * piece.area:
            bad.append('case %d: clean union differs from the piece' % k)
        for outer, clean in ((c['outer1'], c1), (c['outer2'], c2)):
            if clean.difference(outer).area > tolerance * piece.area:
                bad.append('case %d: an outer half misses its clean half' % k)
    print('\n'.join(bad) if bad else 'OK %d' % len(cases))


if __name__ == '__main__':
    main(sys.argv[1])
