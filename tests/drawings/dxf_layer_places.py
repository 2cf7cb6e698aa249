#!/usr/bin/env python3
"""Reads a DXF file with ezdxf's recovering reader, an implementation independent of ours, and
prints where the model space's lines and texts stand, UTF-8, one line each:
"lines\t<layer>\t<min x>\t<min y>\t<max x>\t<max y>" the box of the layer's LINEs, and
"mtext\t<layer>\t<x>\t<y>\t<height>\t<plain text>" for each MTEXT (its insertion point and
character height; line breaks as
"\\n").
"""
import sys

from ezdxf import bbox, recover


def main(path):
    doc, _ = recover.readfile(path)
    msp = doc.modelspace()
    out = []
    for layer in sorted({entity.dxf.layer for entity in msp.query("LINE")}):
        box = bbox.extents(msp.query('LINE[layer=="%s"]' % layer))
        out.append("lines\t%s\t%.6f\t%.6f\t%.6f\t%.6f"
                   % (layer, box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y))
    for text in msp.query("MTEXT"):
        insert = text.dxf.insert
        out.append("mtext\t%s\t%.6f\t%.6f\t%.6f\t%s"
                   % (text.dxf.layer, insert.x, insert.y, text.dxf.char_height,
                      text.plain_text().replace("\n", "\\n")))
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
