#!/usr/bin/python3
"""Reads the component's DXF and BDXF files with ezdxf, an outside reader:
each must load and audit without errors, hold one block per piece inserted
once, a closed layer-1 polyline in each, and (BDXF) the SIZETABLE block with
its sizes in order. Prints one line per file.

Usage: ezdxf_check.py <file.dxf> <file.bdxf>
"""
import sys

import ezdxf


def check(path, label):
    doc = ezdxf.readfile(path)
    auditor = doc.audit()
    if auditor.has_errors:
        for error in auditor.errors:
            print("%s: audit error %s" % (label, error))
        return
    pieces = [b for b in doc.blocks if b.name.startswith("PIECE")]
    inserts = [e for e in doc.modelspace() if e.dxftype() == "INSERT"]
    inserted = sorted(i.dxf.name for i in inserts)
    if inserted != sorted(b.name for b in pieces):
        print("%s: inserts %s do not match blocks" % (label, inserted))
        return
    closed = 0
    for block in pieces:
        for entity in block:
            if entity.dxftype() == "POLYLINE" and entity.dxf.layer == "1" and entity.is_closed:
                closed += 1
    line = "%s: %d pieces, closed layer-1 polylines %d" % (label, len(pieces), closed)
    if label == "bdxf":
        table = doc.blocks.get("SIZETABLE")
        sizes = [t.dxf.text[len("Size: "):] for t in table
                 if t.dxftype() == "TEXT" and t.dxf.text.startswith("Size: ")]
        line += ", sizes " + " ".join(sizes)
    print(line)


check(sys.argv[1], "dxf")
check(sys.argv[2], "bdxf")
