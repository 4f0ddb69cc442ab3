#!/usr/bin/python3
"""Reads the polyline file (~$bexcel2.dat) with struct alone and prints the
point count of each polyline on one line; fails unless every byte is read."""
import os
import sys

sys.dont_write_bytecode = True  # leave no cache beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kmstruct import Reader  # noqa: E402


def main(path):
    r = Reader(open(path, 'rb').read())
    counts = []
    for _ in range(r.i32()):
        n = r.i32()
        for _ in range(2 * n):
            r.f64()
        counts.append(n)
    if r.at != len(r.data):
        raise SystemExit(f'{len(r.data) - r.at} bytes left')
    print('polylines', ' '.join(str(n) for n in counts))


if __name__ == '__main__':
    main(sys.argv[1])
