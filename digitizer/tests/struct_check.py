#!/usr/bin/python3
"""Reads the digitizer's three files byte by byte with struct, independently
of the C++ loaders, and prints a canonical dump of each that the tests compare
with what the loaders read. Every byte must be consumed.

usage: struct_check.py <file.dig> <Digits.DST> <DigSetting>
"""
import struct
import sys


class Reader:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        self.pos = 0

    def take(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise ValueError("short file at %d" % self.pos)
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def f64bits(self):
        # Doubles are compared as their bit patterns: exact, and no formatting.
        return struct.unpack("<Q", self.take(8))[0]

    def f64(self):
        return struct.unpack("<d", self.take(8))[0]

    def text(self):
        return self.take(self.i32()).decode("gbk")

    def char(self):
        return self.take(1).decode("latin-1")

    def done(self):
        if self.pos != len(self.data):
            raise ValueError("%d bytes left over" % (len(self.data) - self.pos))


def dig(path, out):
    r = Reader(path)
    if r.take(5) != b"Digit":
        raise ValueError("magic")
    version = r.f64()
    out.append("dig version %r" % version)
    count = r.i32()
    out.append("pieces %d" % count)
    for _ in range(count):
        out.append("info %d %d %s|%s %d %d" % (r.i32(), r.i32(), r.text(), r.text(), r.i32(), r.f64bits()))
        n = r.i32()
        out.append("points %d" % n)
        for _ in range(n):
            out.append("p %d %d" % (r.f64bits(), r.f64bits()))

        def run(name):
            m = r.i32()
            out.append("%s %d" % (name, m))
            for _ in range(m):
                index = r.i32()
                if not 0 <= index < n:
                    raise ValueError("index")
                out.append("e %d %d" % (index, r.f64bits()))

        run("outline")
        if r.i32() != 0:
            raise ValueError("reserved")
        lines = r.i32()
        out.append("lines %d" % lines)
        for _ in range(lines):
            run("line")
        for name in ("inner", "outer"):
            marks = r.i32()
            out.append("%s %s" % (name, " ".join(str(r.i32()) for _ in range(marks))))
        out.append("grain %d %d" % (r.i32(), r.i32()))
        records = r.i32()
        out.append("data %d" % records)
        for _ in range(records):
            index = r.i32()
            steps = r.i32()
            out.append("d %d %d" % (index, steps))
            for _ in range(steps):
                out.append("s %d %d" % (r.f64bits(), r.f64bits()))
    r.done()


def dst(path, out):
    r = Reader(path)
    if r.take(10) != b"DigObject\0":
        raise ValueError("magic")
    version = r.f64()
    current = r.i32()
    r.i32()
    count = r.i32()
    r.i32()
    out.append("dst version %r current %d count %d" % (version, current, count))
    for _ in range(count):
        strings = [r.text() for _ in range(7)]
        out.append("profile " + "|".join(strings))
        out.append("keys %d %s" % (r.i32(), r.take(16).decode("latin-1")))
        out.append("codes %s" % r.take(32).decode("latin-1"))
        out.append("columns " + " ".join(str(r.i32()) for _ in range(6)))
        out.append("upleft %d board %d %d inch %d step %d" % tuple(r.i32() for _ in range(5)))
        port, baud = r.i32(), r.i32()
        parity = r.char()
        out.append("port %d %d %s %d %d" % (port, baud, parity, r.i32(), r.i32()))
    r.done()


def digsetting(path, out):
    r = Reader(path)
    if r.take(12) != b"DigitManager":
        raise ValueError("magic")
    version = r.f64()
    count = r.i32()
    out.append("digsetting version %r count %d" % (version, count))
    out.append("bindings " + " ".join("%s:%d" % (r.char(), r.i32()) for _ in range(count)))
    out.append("scale %d" % r.f64bits())
    r.done()


def main():
    out = []
    dig(sys.argv[1], out)
    dst(sys.argv[2], out)
    digsetting(sys.argv[3], out)
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
