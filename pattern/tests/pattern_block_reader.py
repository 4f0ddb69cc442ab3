#!/usr/bin/python3
"""Reads a pattern-file block byte by byte with struct, independently of the
C++ loader, and prints a summary (counts, names, links) as plain lines that
the tests compare with what the loader reads. The block must end exactly
where the reader stops.

Decoded field by field: the header, every object and value kind, the layer
body (frames, pieces with their outline links, piece info, grain line, seam
data with its records, the grading data with its point, line and frame
records, their size-step lists and the mark endings, and the nine annotation
lists), groups and selection. Rule records are read up to their common fields
and stepped over by their length.

usage: pattern_block_reader.py <block file>
"""
import struct
import sys

MAGIC = b"DRAFTOR"


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n):
        if n < 0 or self.pos + n > len(self.data):
            raise ValueError("short block at %d" % self.pos)
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def i32(self):
        return struct.unpack("<i", self.take(4))[0]

    def i16(self):
        return struct.unpack("<h", self.take(2))[0]

    def u8(self):
        return self.take(1)[0]

    def f64(self):
        return struct.unpack("<d", self.take(8))[0]

    def count(self, least):
        n = self.i32()
        if n < 0 or n * least > len(self.data) - self.pos:
            raise ValueError("count %d at %d" % (n, self.pos))
        return n

    def text(self):
        return self.take(self.count(1)).decode("gbk")

    def indexes(self):
        return [self.i32() for _ in range(self.count(4))]


def common(r):
    name = r.text()
    r.take(5 * 4)  # visible, lock, line type, cut type, colour
    return name


def points(r):
    for _ in range(r.count(16)):
        r.f64()
        r.f64()


def vertex_list(r):
    name = common(r)
    points(r)
    return name


def polygon(r):
    name = vertex_list(r)
    r.indexes()  # flags
    return name


def data_value(r):  # a KData record
    name = r.text()
    r.i32()
    r.f64()
    r.text()
    r.f64()
    return name


def point(r):
    name = common(r)
    r.f64()
    r.f64()
    return name


def line(r):
    name = common(r)
    for _ in range(4):
        r.f64()
    return name


def text(r):
    for _ in range(3):
        r.f64()
    body = r.text()
    r.i32()
    r.take(60)  # the font record
    return body


def formula(r):
    name = common(r)
    r.i32()
    r.i32()
    r.text()
    for _ in range(12):
        r.f64()
    return name


def measure(r):
    name = common(r)
    data_value(r)
    for _ in range(r.count(8)):
        r.f64()
    return name


OBJECTS = {1: ("point", point), 2: ("line", line), 3: ("polyline", vertex_list),
           4: ("polygon", polygon), 5: ("comline", vertex_list), 11: ("text", text),
           12: ("formula", formula), 15: ("measure", measure)}


def value(r, kind):
    if kind == 1:
        return "int", str(r.i32())
    if kind == 2:
        return "double", repr(r.f64())
    if kind == 3:
        return "string", r.text()
    if kind == 4:
        name = r.text()
        r.f64()
        return "simple", name
    if kind == 5:
        return "data", data_value(r)
    if kind == 6:
        name = r.text()
        r.i32()
        for _ in range(2):
            r.text()
            r.f64()
        return "data2", name
    raise ValueError("value kind %d" % kind)


FRAME_LISTS = ("points", "lines", "polylines", "comlines", "outlines", "formulas", "texts",
               "measures", "values", "rules")


def frame(r, out, label):
    name = r.text()
    kind = r.i32()
    r.i32()  # visible
    for _ in range(4):
        r.f64()
    lists = [r.indexes() for _ in FRAME_LISTS]
    out.append("%s %s type %d" % (label, name, kind))
    out.append("%s lists %s" % (label, " ".join(str(len(x)) for x in lists)))
    return name


def sew_data(r, out):
    polygon(r)
    r.i32()  # use default
    out.append("seam default %r" % r.f64())
    records = r.count(6 * 4)
    out.append("seam records %d" % records)
    for _ in range(records):
        for _ in range(6):  # two points, curve, hem, start and end type
            r.i32()
        for _ in range(8):
            data_value(r)


def step_list(r):  # a size-step list: KData2 records
    n = r.count(4)
    for _ in range(n):
        value(r, 6)
    return n


def graded_point(r):
    r.i32()  # the point
    r.f64()
    r.f64()  # x and y angles
    data_value(r)
    data_value(r)
    steps = step_list(r)
    r.i32()  # type
    for _ in range(6):  # two reference points, two curves, two more points
        r.i32()
    return steps


def graded_line(r):
    point(r)
    point(r)
    data_value(r)
    data_value(r)
    return step_list(r)


def graded_frame(r):
    r.i32()
    r.i32()
    return 0


def mark_ending(r, out, depth):
    if depth > 16:
        raise ValueError("mark endings nested too deep")
    name = r.text()
    r.text()  # size
    r.text()  # group
    r.i32()
    r.u8()
    r.u8()
    r.f64()
    r.f64()
    line(r)  # hem line
    polygon(r)  # coarse outline
    polygon(r)  # clean outline
    vertex_list(r)  # siliu line
    items = []
    for read in (vertex_list, vertex_list, vertex_list, vertex_list, vertex_list,
                 vertex_list, text, point):  # flags, mark lines, texts, unites
        n = r.count(4)
        for _ in range(n):
            read(r)
        items.append(n)
    out.append("ending %s items %s" % (name, " ".join(str(n) for n in items)))
    polygon(r)  # half clean
    further = 0
    for _ in range(2):
        if r.i32() == 0:
            further += 1 + mark_ending(r, out, depth + 1)
    return further


def mark_data(r, out):
    r.u8()
    r.i32()
    for _ in range(3):
        r.f64()
    r.i32()  # base point
    counts = []
    steps = 0
    for read in (graded_point, graded_line, graded_frame):
        n = r.count(4)
        for _ in range(n):
            steps += read(r)
        counts.append(n)
    r.i32()  # current mark
    r.i32()  # locked
    endings = r.count(4)
    nested = 0
    for _ in range(endings):
        nested += mark_ending(r, out, 0)
    out.append("grading %s steps %d endings %d %d" % (
        " ".join(str(n) for n in counts), steps, endings, nested))


def flag(r, points):
    vertex_list(r)
    for _ in range(points):
        r.i32()
    r.i32()  # type
    for _ in range(3):
        data_value(r)
    r.i32()  # cut flag


def symbol(r):
    r.text()  # shape name
    vertex_list(r)
    for _ in range(4):
        r.i32()
    for _ in range(4):
        r.f64()
    r.i32()


def net(r):
    vertex_list(r)
    for _ in range(3):
        r.i32()
    r.f64()
    r.i32()
    r.i32()
    for _ in range(r.count(8)):
        r.f64()


def flag_line(r):
    vertex_list(r)
    for _ in range(r.count(12)):
        for _ in range(3):  # object, start, end
            r.i32()


def fold(r):
    polygon(r)
    r.indexes()  # elements
    r.i32()  # kind
    data_value(r)
    data_value(r)


def zhikou(r):
    vertex_list(r)
    for _ in range(3):
        r.i32()
    r.f64()
    r.i32()
    r.i32()


def shrink(r):
    vertex_list(r)
    r.i32()
    r.i32()
    r.f64()
    r.f64()
    r.i32()


# In the order the piece writes its lists.
ANNOTATIONS = (symbol, net, lambda r: flag(r, 1), lambda r: flag(r, 3), flag_line, fold, fold,
               zhikou, shrink)


def piece(r, out):
    name = frame(r, out, "piece")
    out.append("piece outlines %d %d" % (r.i32(), r.i32()))
    r.i32()  # illusion bits
    r.i32()
    r.i32()
    r.text()
    r.text()
    r.i32()
    r.f64()
    r.i32()
    r.i32()
    out.append("grain %r %r %r %r" % (r.f64(), r.f64(), r.f64(), r.f64()))
    sew_data(r, out)
    mark_data(r, out)
    counts = []
    for read in ANNOTATIONS:
        n = r.count(4)
        for _ in range(n):
            read(r)
        counts.append(n)
    out.append("annotations %s" % " ".join(str(n) for n in counts))
    return name


def block(data):
    out = []
    r = Reader(data)
    if r.take(len(MAGIC)) != MAGIC:
        raise ValueError("magic")
    first, second, version = r.i32(), r.i32(), r.i32()
    r.take(8 + 12)  # reserved, password field
    out.append("header %d %d %d" % (first, second, version))

    objects = r.count(4)
    out.append("objects %d" % objects)
    for _ in range(objects):
        kind = r.i32()
        if kind not in OBJECTS:
            raise ValueError("object kind %d" % kind)
        label, read = OBJECTS[kind]
        out.append("object %s %s" % (label, read(r)))

    values = r.count(4)
    out.append("values %d" % values)
    for _ in range(values):
        out.append("value %s %s" % value(r, r.i32()))

    rules = r.count(8)
    out.append("rules %d" % rules)
    for _ in range(rules):
        kind = r.i32()
        start = r.pos
        length = r.i32()
        if length < 4 or start + length > len(data):
            raise ValueError("rule length %d" % length)
        name = r.text()
        lists = [r.indexes() for _ in range(5)]
        if r.pos > start + length:
            raise ValueError("rule past its length")
        r.pos = start + length
        out.append("rule %d %s %s" % (kind, name, " ".join(str(len(x)) for x in lists)))
        out.append("rule dests %s" % " ".join(str(i) for i in lists[0]))

    out.append("layer %s" % r.text())
    frame(r, out, "data")
    for _ in range(r.count(4)):
        frame(r, out, "frame")
    pieces = r.count(4)
    names = [piece(r, out) for _ in range(pieces)]
    if r.count(12) != pieces:
        raise ValueError("piece count differs")
    for name in names:
        top, parent0, parent1 = r.i32(), r.i32(), r.i32()
        out.append("links %s %d %d %d" % (name, top, parent0, parent1))
    for _ in range(r.count(4)):
        group = r.text()
        r.i32()
        r.f64()
        r.f64()
        members = [r.i16() for _ in range(r.i16())]
        out.append("group %s %s" % (group, " ".join(str(m) for m in members)))
    out.append("selection %d %d %d" % (r.i32(), r.i32(), r.i32()))
    out.append("horizontal %d method %d" % (r.u8(), r.i32()))
    if r.pos != len(data):
        raise ValueError("%d bytes left over" % (len(data) - r.pos))
    out.append("end %d" % r.pos)
    return out


def main():
    with open(sys.argv[1], "rb") as f:
        data = f.read()
    try:
        lines = block(data)
    except (ValueError, UnicodeDecodeError, struct.error) as error:
        print("error %s" % error)
        return 1
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())
