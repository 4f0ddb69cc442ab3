#!/usr/bin/python3
"""Checks the layout of a marker file (.kmd) with shapely: the outer outline
of every placed group's first piece inside [0, length] x [0, width]
(thousandths of a millimetre) and no two sharing area.
Usage: layout_check.py file.kmd length width
Prints "OK <n> pieces" or one line per fault."""
import os
import sys

sys.dont_write_bytecode = True  # leave no cache beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kmd_check import walk  # noqa: E402

from shapely.geometry import Polygon  # noqa: E402


def main(path, length, width):
    outlines = []
    walk(path, outlines)
    shapes = [Polygon(o) for o in outlines]
    bad = []
    for i, shape in enumerate(shapes):
        left, top, right, bottom = shape.bounds
        if left < 0 or top < 0 or right > length or bottom > width:
            bad.append(f'piece {i} off the bed: {shape.bounds}')
    # A sweep along x: only pieces whose x ranges meet are compared.
    order = sorted(range(len(shapes)), key=lambda k: shapes[k].bounds[0])
    for at, i in enumerate(order):
        for j in order[at + 1:]:
            if shapes[j].bounds[0] >= shapes[i].bounds[2]:
                break
            if shapes[i].relate_pattern(shapes[j], '2********'):
                bad.append(f'pieces {min(i, j)} and {max(i, j)} share area')
    print('\n'.join(bad) if bad else f'OK {len(shapes)} pieces')


if __name__ == '__main__':
    main(sys.argv[1], float(sys.argv[2]), float(sys.argv[3]))
