#!/usr/bin/python3
"""Reads a saved pattern file with struct alone and checks its envelope:
the two back-patched length words, the layer block's magic and header words,
and the size table's own length word and tags."""
import struct
import sys


def text_at(data, at):
    (length,) = struct.unpack_from("<i", data, at)
    return data[at + 4:at + 4 + length], at + 4 + length


def main(path):
    data = open(path, "rb").read()
    (l1,) = struct.unpack_from("<I", data, 0)
    assert 4 + 7 + 32 <= l1 < len(data), f"first length word {l1} out of range"
    assert data[4:11] == b"DRAFTOR", data[4:11]
    first, second, version = struct.unpack_from("<iii", data, 11)
    assert (first, second, version) == (0, 1, 11), (first, second, version)
    (l2,) = struct.unpack_from("<I", data, l1)
    assert l1 + l2 == len(data), f"L1 {l1} + L2 {l2} != size {len(data)}"
    table = l1 + 4
    (own,) = struct.unpack_from("<I", data, table)
    assert own == l2 - 4, f"table word {own} != block size {l2 - 4}"
    tag, _ = text_at(data, table + 4)
    assert tag == b"BEGINSIZETABLEEX", tag
    end_tag = b"ENDSIZETABLE"
    assert data.endswith(struct.pack("<i", len(end_tag)) + end_tag), data[-20:]
    print(f"envelope ok: L1={l1} L2={l2} size={len(data)}")


if __name__ == "__main__":
    main(sys.argv[1])
