#!/usr/bin/python3
"""Reads a marker settings file (SysData/MSetting.dat) with struct alone and
prints its fields one per line as name=value; fails unless every byte is
read. Strings are GBK with a 32-bit length."""
import os
import sys

sys.dont_write_bytecode = True  # leave no cache beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from kmstruct import Reader  # noqa: E402


def main(path):
    r = Reader(open(path, 'rb').read())
    out = [('unit', r.text())]
    version = r.f64()
    out.append(('version', version))
    for name in ('sing', 'ground'):
        out.append((name, r.i32()))
    for name in ('kpd', 'mark', 'out', 'plt'):
        out.append((name, r.text()))
    out += [('grid', r.i32()), ('space', r.f64()), ('autosave', r.i32())]
    out += [('fabric', r.text()), ('type', r.text()), ('width', r.f64()),
            ('ratiox', r.f64()), ('ratioy', r.f64()), ('direct', r.i32()),
            ('offsetx', r.f64()), ('offsety', r.f64()), ('stripx', r.f64()), ('stripy', r.f64())]
    out += [('bed', r.text()), ('pave', r.i32()), ('length', r.f64()), ('layers', r.i32()),
            ('fill', r.i32()), ('gridcolor', r.i32())]
    switches = [r.i32() for _ in range(21)]
    if version >= 3 and len(r.data) - r.at >= 16:
        switches.append(r.i32())
    out.append(('switches', ''.join(str(s) for s in switches)))
    if version >= 3:
        out += [('overlap', r.i32()), ('rboverlap', r.i32()), ('rotate', r.i32())]
    elif version >= 2:
        out.append(('overlap', r.i32()))
    if r.at != len(r.data):
        raise SystemExit(f'{len(r.data) - r.at} bytes left')
    for name, value in out:
        print(f'{name}={value}')


if __name__ == '__main__':
    main(sys.argv[1])
