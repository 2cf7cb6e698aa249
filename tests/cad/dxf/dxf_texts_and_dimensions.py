#!/usr/bin/env python3
"""Reads a DXF file with ezdxf's recovering reader, an implementation independent of ours.

Prints to stdout, UTF-8, one line per finding: "removed\t<type>" for each entity its audit took
out, "mtext\t<plain text>" for each MTEXT of the model space (line breaks as "\\n"), and
"dimension\t<measurement>" for each DIMENSION of the model space.
"""
import sys

from ezdxf import audit, recover

removed = []
_trash = audit.Auditor.trash


def _counting_trash(self, entity):
    if entity is not None and entity.is_alive:
        removed.append(entity.dxftype())
    _trash(self, entity)


audit.Auditor.trash = _counting_trash


def main(path):
    doc, auditor = recover.readfile(path)
    lines = ["removed\t" + kind for kind in removed]
    for entity in doc.modelspace():
        if entity.dxftype() == "MTEXT":
            lines.append("mtext\t" + entity.plain_text().replace("\n", "\\n"))
        elif entity.dxftype() == "DIMENSION":
            lines.append("dimension\t%.6f" % entity.get_measurement())
    sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
