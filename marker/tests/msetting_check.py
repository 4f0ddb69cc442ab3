#!/usr/bin/python3
"""Reads a marker settings file (SysData/MSetting.dat) with struct alone and
prints its fields one per line as name=value; fails unless every byte is
read. Strings are GBK with a 32-bit length."""
import struct
import sys


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.at + size > len(self.data):
            raise SystemExit(f'short at {self.at}')
        value = struct.unpack_from(fmt, self.data, self.at)[0]
        self.at += size
        return value

    def i32(self):
        return self.take('<i')

    def f64(self):
        return self.take('<d')

    def text(self):
        n = self.i32()
        raw = self.data[self.at:self.at + n]
        if len(raw) != n:
            raise SystemExit('short text')
        self.at += n
        return raw.decode('gbk')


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
