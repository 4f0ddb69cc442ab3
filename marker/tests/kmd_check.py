#!/usr/bin/python3
"""Walks a marker file (.kmd) with struct alone, to its last byte, and prints
what it found: counts, names and source indexes, one line each. With
--summary it reads the spreadsheet summary record instead."""
import os
import sys

sys.dont_write_bytecode = True  # leave no cache beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kmstruct import Reader  # noqa: E402


def line(r, points=None):
    n = r.i32()
    if points is None:
        r.at += 8 * n
    else:
        points.extend((r.i32(), r.i32()) for _ in range(n))
    r.i32(); r.i32()
    return n


def piece(r, v, out, depth, outlines=None):
    names = [r.text() for _ in range(4)]
    out.append(f'{"  " * depth}piece {names[0]} size {names[2]}')
    for _ in range(5): r.i32()
    for _ in range(3): r.u8()
    r.f64(); r.f64(); r.i32(); r.f64()
    for k in range(4):
        # The second line is the outer outline.
        points = [] if k == 1 and outlines is not None else None
        line(r, points)
        if points is not None:
            outlines.append(points)
    for _ in range(6):
        for _ in range(r.i32()): line(r)
    texts = r.i32()
    for _ in range(texts):
        r.f64(); r.f64(); r.f64(); out.append(f'{"  " * depth}text {r.text()}'); r.i32(); r.at += 60
    unites = r.i32()
    r.at += 8 * unites
    r.i32(); r.i32()
    if v >= 3:
        r.i32(); r.u8()
        for _ in range(2):
            if r.i32() == 0:
                piece(r, v, out, depth + 1)
    if v >= 4:
        r.i32()


def bed(r, v, out, depth, outlines=None):
    out.append(f'bed {r.text()}')
    r.i32(); r.f64(); r.i32(); r.i32(); r.i32()
    out.append(f'fabric {r.text()}'); r.text()
    for _ in range(3): r.f64()
    r.i32()
    for _ in range(4): r.f64()
    if v >= 2:
        for _ in range(2):
            for _ in range(r.i32()): r.f64(); r.i32()
    if v >= 7: r.f64(); r.f64()
    sv = r.f64()
    for _ in range(20 + (sv > 1) + (sv >= 3)): r.i32()
    splits = []
    for _ in range(2):
        n = r.i32()
        k = n if v >= 5 else max(n - 1, 0)
        splits.append(k)
        r.at += 8 * k
    out.append(f'splits {splits[0]} {splits[1]}')
    files = r.i32()
    out.append(f'files {files}')
    for _ in range(files):
        out.append(f'file {r.text()} id {r.i32()}')
        for _ in range(r.i32()):
            r.text()
            for _ in range(r.i32()):
                r.text()
                for _ in range(r.i32()): piece(r, v, out, 1)
    groups = r.i32()
    out.append(f'groups {groups}')
    for _ in range(groups):
        index = r.i32()
        r.u8(); r.u8(); r.f64(); uuid = r.f64()
        count = r.i32()
        out.append(f'group source {index} split {1 if uuid else 0} pieces {count}')
        for k in range(count): piece(r, v, out, 1, outlines if k == 0 and depth == 0 else None)
    r.at += 56
    if v >= 3: r.i32()
    if v >= 6 and r.i32() == 1:
        out.append('back bed')
        bed(r, v, out, depth + 1)


def walk(path, outlines=None):
    """The file's lines; the outer outline of every placed group's first
    piece of the top-level beds goes into outlines."""
    r = Reader(open(path, 'rb').read())
    if r.i32() != 3 or r.data[r.at:r.at + 3] != b'Kmd':
        raise SystemExit('not a marker file')
    r.at += 3
    v = r.f64()
    out = [f'version {v}']
    records = r.i32()
    out.append(f'records {records}')
    for _ in range(records):
        w = r.i32(); r.i32(); r.f64(); r.u8(); r.u8(); r.f64()
        if r.i32() != w:
            raise SystemExit('width twice differs')
        r.i32(); r.i32()
    out.append(f'unit {r.text()}')
    out.append(f'layer {r.text()}')
    out.append(f'selected {r.i32()}')
    r.i32(); r.i32()
    beds = r.i32()
    out.append(f'beds {beds}')
    for _ in range(beds): bed(r, v, out, 0, outlines)
    if r.at != len(r.data):
        raise SystemExit(f'{len(r.data) - r.at} bytes left')
    return out


def main(path):
    print('\n'.join(walk(path)))


def summary(path):
    r = Reader(open(path, 'rb').read())
    out = [f'style {r.text()}', f'bed {r.text()}', f'unit {r.text()}', f'fabric {r.text()}']
    r.text()
    out.append(f'width {r.f64():g}')
    r.f64(); r.f64(); r.i32()
    for _ in range(4): r.f64()
    r.text(); r.i32()
    out.append(f'length {r.f64():g}')
    r.i32(); r.i32(); r.i32()
    out.append('counts ' + ' '.join(str(r.i32()) for _ in range(4)))
    out.append(f'used {r.f64():g}')
    r.f64(); r.f64(); r.f64()
    for _ in range(r.i32()):
        out.append(f'size {r.i32()} {r.text()} {r.i32()} {r.i32()}')
    out.append(f'weight {r.f64():.6f}')
    if r.at != len(r.data):
        raise SystemExit(f'{len(r.data) - r.at} bytes left')
    print('\n'.join(out))


if __name__ == '__main__':
    if sys.argv[1] == '--summary':
        summary(sys.argv[2])
    else:
        main(sys.argv[1])
