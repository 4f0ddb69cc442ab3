#!/usr/bin/python3
"""Writes older marker files ("mak") from an independent reading of their
layouts, one per version band and header form, each beside the dump of the
model it holds (<name>.mak and <name>.dump). The dump follows the text form of
apps/layport/testing/kmakdump.cpp: the C++ reader must read each file into
exactly that text.

Usage: mak_fixtures.py <output folder> [--files-only]
(--files-only leaves the dumps out: the fuzz target's seeds.)
"""
import os
import struct
import sys

VERSIONS = [2.0, 3.0, 5.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0, 1.5, 2.5, 5.5]
UNITS = ["毫米", "厘米", "米", "英寸", "英尺"]


def num(value):
    if isinstance(value, int):
        return str(value)
    return "%.17g" % value


class Writer:
    def __init__(self):
        self.out = bytearray()

    def i32(self, value):
        self.out += struct.pack("<i", value)

    def f64(self, value):
        self.out += struct.pack("<d", value)

    def text(self, value):
        data = value.encode("gbk")
        self.i32(len(data))
        self.out += data


class Counter:
    """Distinct values for every field, so that a field read in the wrong
    place shows."""

    def __init__(self):
        self.n = 0

    def i(self):
        self.n += 1
        return self.n

    def f(self):
        self.n += 1
        return self.n + 0.25


def piece_band(v):
    if v >= 11:
        return "full"
    if v >= 9:
        return "noextra"
    if v >= 6:
        return "notexts"
    if v <= 5:
        return "noe"
    return "nothing"


def make_line(c, name, record_version, points):
    return {"rv": record_version, "name": name, "p": c.i(), "q": c.i(), "r": c.i(),
            "points": [(c.f(), c.f()) for _ in range(points)]}


def make_piece(c, name):
    return {
        "name": name, "a": c.i(), "b": c.i(), "c": c.i(), "d": c.i(), "e": c.f(),
        "coarse": make_line(c, "毛样", 2, 4), "clean": make_line(c, "净样", 1, 3),
        "grain": make_line(c, "", 3, 2),
        "inner": [make_line(c, "刀口", 2, 1)],
        "marks": [make_line(c, "线", 1, 2), make_line(c, "", 3, 0)],
        "texts": [{"v": [c.f(), c.f(), c.f()], "text": "前片 M", "i": c.i(),
                   "font": [(c.i() * 7) % 256 for _ in range(60)]}],
        "extra_values": [c.i(), c.i()],
        "extra_items": [[c.i(), c.i(), c.i()]],
    }


def make_style(c, name):
    sizes = ["M", "L"]
    pieces = [make_piece(c, "%s-%s" % (part, size)) for size in sizes for part in ("前片", "后片")]
    return {
        "name": name,
        "pieces": pieces,
        # One info per part, referring to its piece in each size.
        "infos": [{"i": c.i(), "dir": c.i() % 3, "t1": "前片", "t2": "面", "count": 2,
                   "refs": [0, 2]},
                  {"i": c.i(), "dir": 1, "t1": "后片", "t2": "", "count": 1, "refs": [1, 3]}],
        "groups": [{"name": "组一", "sizes": [
            {"name": size, "v1": c.i(), "v2": c.i(), "v3": c.i(), "refs": [2 * k, 2 * k + 1]}
            for k, size in enumerate(sizes)]}],
    }


def make_marker(c, name, material, source_names):
    sources = [{"name": s, "styles": [make_style(c, "款" + s)]} for s in source_names]
    placed = [
        {"text": "放置", "i": c.i(), "f": c.i(), "g": c.i(), "v": [c.f() for _ in range(5)],
         "s": 0, "p": 3, "piece": make_piece(c, "放置-前")},
        {"text": "", "i": c.i(), "f": c.i(), "g": c.i(), "v": [c.f() for _ in range(5)],
         "s": -1, "p": 2, "piece": make_piece(c, "无源")},
    ]
    if len(sources) > 1:
        placed.append({"text": "二", "i": c.i(), "f": c.i(), "g": c.i(),
                       "v": [c.f() for _ in range(5)], "s": 1, "p": 0,
                       "piece": make_piece(c, "放置-二")})
    return {"name": name, "i1": c.i(), "f2": c.f(), "i3": c.i(), "material": material,
            "sources": sources, "placed": placed,
            "list1": [c.f(), c.f()], "list2": []}


def make_doc(v):
    c = Counter()
    return {
        "version": v,
        "unit": 0 if v in (10.0, 12.0) else -1,
        "header": [c.i() for _ in range(15)],
        "materials": [
            {"name": "面料一", "kind": "面料", "v": [c.f(), c.f(), c.f()], "i": c.i(),
             "w": [c.f(), c.f(), c.f(), c.f()], "pairs1": [(c.f(), c.i())],
             "pairs2": [(c.f(), c.i()), (c.f(), c.i())]},
            {"name": "里料", "kind": "里料", "v": [c.f(), c.f(), c.f()], "i": c.i(),
             "w": [c.f(), c.f(), c.f(), c.f()], "pairs1": [], "pairs2": []},
        ],
        "markers": [make_marker(c, "唛架一", 1, ["甲"]),
                    make_marker(c, "唛架二", -1, ["乙", "丙"])],
        "current": 1 if v < 10 else 2,
    }


def header_words(v):
    if v >= 10:
        return 15
    return {2.0: 10, 3.0: 12, 4.0: 12, 5.0: 13, 6.0: 13, 7.0: 13, 8.0: 14, 9.0: 15}.get(v, 0)


# Writing, field by field as the layouts give them.

def write_line(w, line):
    w.i32(line["rv"])
    if line["rv"] == 1:
        w.text(line["name"])
        w.i32(line["p"])
    elif line["rv"] == 2:
        w.text(line["name"])
        w.i32(line["p"])
        w.i32(line["q"])
        w.i32(line["r"])
    w.i32(len(line["points"]))
    for x, y in line["points"]:
        w.f64(x)
        w.f64(y)


def write_piece(w, v, piece):
    band = piece_band(v)
    if band == "nothing":
        return
    w.text(piece["name"])
    if band == "full":
        w.i32(piece["a"])
    w.i32(piece["b"])
    w.i32(piece["c"])
    w.i32(piece["d"])
    if band != "noe":
        w.f64(piece["e"])
    for key in ("coarse", "clean", "grain"):
        write_line(w, piece[key])
    for key in ("inner", "marks"):
        w.i32(len(piece[key]))
        for line in piece[key]:
            write_line(w, line)
    if band in ("full", "noextra"):
        w.i32(len(piece["texts"]))
        for text in piece["texts"]:
            for value in text["v"]:
                w.f64(value)
            w.text(text["text"])
            w.i32(text["i"])
            w.out += bytes(text["font"])
    if band == "full":
        w.i32(len(piece["extra_values"]))
        for value in piece["extra_values"]:
            w.i32(value)
        w.i32(len(piece["extra_items"]))
        for item in piece["extra_items"]:
            for value in item:
                w.i32(value)


def write_style(w, v, style):
    w.text(style["name"])
    w.i32(len(style["pieces"]))
    for piece in style["pieces"]:
        write_piece(w, v, piece)
    w.i32(len(style["infos"]))
    for info in style["infos"]:
        w.i32(info["i"])
        w.i32(info["dir"])
        w.text(info["t1"])
        w.text(info["t2"])
        w.i32(info["count"])
        w.i32(len(info["refs"]))
        for ref in info["refs"]:
            w.i32(ref)
    w.i32(len(style["groups"]))
    for group in style["groups"]:
        w.text(group["name"])
        w.i32(len(group["sizes"]))
        for size in group["sizes"]:
            w.text(size["name"])
            w.i32(size["v1"])
            w.i32(size["v2"])
            if v > 6:
                w.i32(size["v3"])
            w.i32(len(size["refs"]))
            for ref in size["refs"]:
                w.i32(ref)


def write_marker(w, v, marker):
    w.text(marker["name"])
    w.i32(marker["i1"])
    w.f64(marker["f2"])
    w.i32(marker["i3"])
    w.i32(marker["material"])
    w.i32(len(marker["sources"]))
    for source in marker["sources"]:
        w.text(source["name"])
        w.i32(len(source["styles"]))
        for style in source["styles"]:
            write_style(w, v, style)
    w.i32(len(marker["placed"]))
    for placed in marker["placed"]:
        w.text(placed["text"])
        w.i32(placed["i"])
        if v >= 11:
            w.i32(placed["f"])
        w.i32(placed["g"])
        for value in placed["v"][: 5 if v >= 4 else 4]:
            w.f64(value)
        w.i32(placed["s"])
        w.i32(placed["p"])
        write_piece(w, v, placed["piece"])
    if v >= 12:
        for key in ("list1", "list2"):
            values = marker[key]
            w.i32(len(values) + 1)
            for value in values:
                w.f64(value)


def write_doc(doc):
    v = doc["version"]
    w = Writer()
    w.out += b"MARK"
    w.f64(v)
    if v >= 10:
        w.i32(doc["unit"])
    for word in doc["header"][: header_words(v)]:
        w.i32(word)
    w.i32(len(doc["materials"]))
    for material in doc["materials"]:
        w.text(material["name"])
        w.text(material["kind"])
        for value in material["v"]:
            w.f64(value)
        w.i32(material["i"])
        for value in material["w"]:
            w.f64(value)
        if v > 12:
            for key in ("pairs1", "pairs2"):
                w.i32(len(material[key]))
                for d, i in material[key]:
                    w.f64(d)
                    w.i32(i)
    w.i32(len(doc["markers"]))
    for marker in doc["markers"]:
        write_marker(w, v, marker)
    w.i32(doc["current"])
    return bytes(w.out)


# The model as the reader must see it: fields the version lacks keep their
# start values.

DEFAULT_LINE = {"name": "", "p": 1, "q": 0, "r": 0, "points": []}


def seen_line(line):
    seen = dict(line)
    if line["rv"] == 1:
        seen["q"], seen["r"] = 0, 0
    elif line["rv"] != 2:
        seen.update(name="", p=1, q=0, r=0)
    return seen


def dump_line(kind, line):
    points = ";".join("%s,%s" % (num(x), num(y)) for x, y in line["points"])
    return "%s %s %s %s %s [%s]\n" % (kind, line["name"], num(line["p"]), num(line["q"]),
                                      num(line["r"]), points)


def dump_piece(v, piece):
    band = piece_band(v)
    if band == "nothing":
        fields = {"name": "", "a": 0, "b": 1, "c": 0, "d": 0, "e": 1.0}
        coarse = clean = grain = DEFAULT_LINE
        inner, marks, texts, values, items = [], [], [], [], []
    else:
        fields = dict(piece)
        if band != "full":
            fields["a"] = 0
        if band == "noe":
            fields["e"] = 1.0
        coarse, clean, grain = (seen_line(piece[k]) for k in ("coarse", "clean", "grain"))
        inner = [seen_line(line) for line in piece["inner"]]
        marks = [seen_line(line) for line in piece["marks"]]
        texts = piece["texts"] if band in ("full", "noextra") else []
        values = piece["extra_values"] if band == "full" else []
        items = piece["extra_items"] if band == "full" else []
    out = "piece %s %s %s %s %s %s\n" % (fields["name"], num(fields["a"]), num(fields["b"]),
                                         num(fields["c"]), num(fields["d"]), num(float(fields["e"])))
    out += dump_line("coarse", coarse) + dump_line("clean", clean) + dump_line("grain", grain)
    out += "".join(dump_line("inner", line) for line in inner)
    out += "".join(dump_line("markline", line) for line in marks)
    for text in texts:
        out += "text %s %s %s %s %s font %s\n" % (
            num(text["v"][0]), num(text["v"][1]), num(text["v"][2]), text["text"],
            num(text["i"]), " ".join(str(b) for b in text["font"]))
    out += "extra [%s] [%s]\n" % (",".join(num(x) for x in values),
                                  ";".join(",".join(num(x) for x in item) for item in items))
    return out


def dump_style(v, style):
    out = "style %s pieces %d infos %d groups %d\n" % (
        style["name"], len(style["pieces"]), len(style["infos"]), len(style["groups"]))
    for k, piece in enumerate(style["pieces"]):
        out += dump_piece(v, piece)
        owner = next((str(i) for i, info in enumerate(style["infos"]) if k in info["refs"]), "none")
        out += "info-of-piece %s\n" % owner
    for info in style["infos"]:
        out += "info %s %s %s|%s %s [%s]\n" % (num(info["i"]), num(info["dir"]), info["t1"],
                                               info["t2"], num(info["count"]),
                                               ",".join(str(r) for r in info["refs"]))
    for group in style["groups"]:
        out += "group %s sizes %d\n" % (group["name"], len(group["sizes"]))
        for size in group["sizes"]:
            out += "size %s %s %s %s [%s]\n" % (size["name"], num(size["v1"]), num(size["v2"]),
                                                num(size["v3"] if v > 6 else 0),
                                                ",".join(str(r) for r in size["refs"]))
    return out


def dump_doc(doc):
    v = doc["version"]
    unit = UNITS[doc["unit"]] if v >= 10 and doc["unit"] >= 0 else "厘米"
    words = doc["header"][: header_words(v)]
    out = "mak %s unit %s header%s\n" % (num(v), unit, "".join(" " + num(x) for x in words))
    for m in doc["materials"]:
        pairs = [m["pairs1"], m["pairs2"]] if v > 12 else [[], []]
        out += "material %s|%s %s %s %s %s %s %s %s %s [%s] [%s]\n" % (
            m["name"], m["kind"], num(m["v"][0]), num(m["v"][1]), num(m["v"][2]), num(m["i"]),
            num(m["w"][0]), num(m["w"][1]), num(m["w"][2]), num(m["w"][3]),
            ";".join("%s,%s" % (num(d), num(i)) for d, i in pairs[0]),
            ";".join("%s,%s" % (num(d), num(i)) for d, i in pairs[1]))
    for marker in doc["markers"]:
        lists = [marker["list1"], marker["list2"]] if v >= 12 else [[], []]
        out += "marker %s %s %s %s material %s [%s] [%s]\n" % (
            marker["name"], num(marker["i1"]), num(marker["f2"]), num(marker["i3"]),
            str(marker["material"]) if marker["material"] >= 0 else "none",
            ",".join(num(x) for x in lists[0]), ",".join(num(x) for x in lists[1]))
        for source in marker["sources"]:
            out += "source %s styles %d\n" % (source["name"], len(source["styles"]))
            for style in source["styles"]:
                out += dump_style(v, style)
        for placed in marker["placed"]:
            values = placed["v"] if v >= 4 else placed["v"][:4] + [0.0]
            origin = "none" if -1 in (placed["s"], placed["p"]) else "%d:%d" % (placed["s"],
                                                                                  placed["p"])
            out += "placed %s %s %s %s %s from %s\n" % (
                placed["text"], num(placed["i"]), num(placed["f"] if v >= 11 else 0),
                num(placed["g"]), " ".join(num(x) for x in values), origin)
            out += dump_piece(v, placed["piece"])
    current = doc["current"]
    out += "current %s\n" % (str(current) if 0 <= current < len(doc["markers"]) else "none")
    return out


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for v in VERSIONS:
        doc = make_doc(v)
        stem = os.path.join(folder, "v%s" % num(v).replace(".", "_"))
        with open(stem + ".mak", "wb") as f:
            f.write(write_doc(doc))
        if "--files-only" not in sys.argv[2:]:
            with open(stem + ".dump", "w", encoding="utf-8") as f:
                f.write(dump_doc(doc))


if __name__ == "__main__":
    main()
