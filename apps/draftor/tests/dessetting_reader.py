"""Reads SysData/DesSetting.dat with struct alone and prints every field.

Usage: dessetting_reader.py <file>. The file must be used up exactly.
"""
import struct
import sys


def main(path):
    data = open(path, "rb").read()
    pos = 0

    def take(fmt):
        nonlocal pos
        size = struct.calcsize(fmt)
        if pos + size > len(data):
            raise SystemExit("short file at %d" % pos)
        values = struct.unpack_from(fmt, data, pos)
        pos += size
        return values

    head = take("<3i19I")
    out = ["head " + " ".join(str(v) for v in head)]
    for _ in range(4):
        (length,) = take("<I")
        (text,) = take("<%ds" % length)
        out.append("folder " + text.decode("gbk"))
    font = take("<5i8B32s")
    face = font[13].split(b"\0", 1)[0].decode("gbk")
    out.append("font " + " ".join(str(v) for v in font[:13]) + " " + face)
    marks = take("<2i")
    out.append("marks %d %d" % marks)
    (sew,) = take("<d")
    out.append("sew %r" % sew)
    flags = take("<8i")
    out.append("flags " + " ".join(str(v) for v in flags))
    if pos != len(data):
        raise SystemExit("%d bytes left" % (len(data) - pos))
    print("\n".join(out))


main(sys.argv[1])
