#!/usr/bin/python3
"""Reads a DXF or BDXF file Draftor exported with ezdxf, an outside reader.

The file must load and audit without errors. For each piece block, in file
order, prints its full name, piece name, size and quantity texts and the
number of closed polylines on layers 1 (cut) and 14 (sew) and of lines on
layer 7 (grain); with an expectation file (JSON: full name -> the graded
coarse outline [[x, y], ...] and the grain angle a in radians), also whether
every cut-line vertex equals that outline turned by a about its box centre
by the rule x' = cx + dx cos a + dy sin a, y' = cy - dx sin a + dy cos a
(within 1e-6). A BDXF's SIZETABLE block prints its sizes and rules.

Usage: dxf_check.py <file> [expected.json]
"""
import json
import math
import sys

import ezdxf


def texts(block, layer="1"):
    return [e.dxf.text for e in block if e.dxftype() == "TEXT" and e.dxf.layer == layer]


def field(values, prefix):
    for value in values:
        if value.startswith(prefix):
            return value[len(prefix):]
    return "?"


def turned(outline, a):
    xs = [p[0] for p in outline]
    ys = [p[1] for p in outline]
    cx = (min(xs) + max(xs)) * 0.5
    cy = (min(ys) + max(ys)) * 0.5
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c + (y - cy) * s, cy - (x - cx) * s + (y - cy) * c) for x, y in outline]


def main():
    doc = ezdxf.readfile(sys.argv[1])
    auditor = doc.audit()
    if auditor.has_errors:
        for error in auditor.errors:
            print("audit error %s" % error)
        return
    expected = {}
    if len(sys.argv) > 2:
        with open(sys.argv[2], encoding="utf-8") as f:
            expected = json.load(f)
    for block in doc.blocks:
        if not block.name.startswith("PIECE"):
            continue
        values = texts(block)
        full = field(values, "Full Name: ")
        cut = [e for e in block if e.dxftype() == "POLYLINE" and e.dxf.layer == "1" and e.is_closed]
        sew = [e for e in block if e.dxftype() == "POLYLINE" and e.dxf.layer == "14" and e.is_closed]
        grain = [e for e in block if e.dxf.layer == "7" and e.dxftype() in ("LINE", "POLYLINE")]
        line = "%s|%s|%s|%s cut=%d sew=%d grain=%d" % (
            full, field(values, "Piece Name: "), field(values, "Size: "),
            field(values, "Quantity: "), len(cut), len(sew), len(grain))
        if full in expected and len(cut) == 1:
            want = turned(expected[full]["coarse"], expected[full]["angle"])
            got = [(v[0], v[1]) for v in cut[0].points()]
            if len(got) != len(want):
                line += " vertices %d of %d" % (len(got), len(want))
            else:
                worst = max(math.hypot(g[0] - w[0], g[1] - w[1]) for g, w in zip(got, want))
                line += " turned" if worst < 1e-6 else " off by %g" % worst
        print(line)
    table = doc.blocks.get("SIZETABLE")
    if table is not None:
        print("sizetable " + " | ".join(t.dxf.text for t in table if t.dxftype() == "TEXT"))


main()
