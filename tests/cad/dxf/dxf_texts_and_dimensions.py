#!/usr/bin/env python3
"""Reads a DXF file with ezdxf's recovering reader, an implementation independent of ours.

Prints to stdout, UTF-8, one line per finding: "removed\t<type>" for each entity its audit took
out, and for the model space: "mtext\t<plain text>" for each MTEXT (line breaks as "\\n"),
"dimension\t<measurement>" for each DIMENSION, "spline\t<fit points>\t<control points>" for
each SPLINE and "hatch\t<boundary paths>" for each HATCH.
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
            measurement = entity.get_measurement()
            if entity.dxf.dimtype & 15 == 1:
                # Aligned: the distance of its two points (the reader measures it along x).
                measurement = entity.dxf.defpoint2.distance(entity.dxf.defpoint3)
            elif not isinstance(measurement, (int, float)):
                # An ordinate dimension's offset from its origin: x or y as its type says.
                x_type = entity.dxf.dimtype & 64
                measurement = abs(measurement.x if x_type else measurement.y)
            lines.append("dimension\t%.6f" % measurement)
        elif entity.dxftype() == "SPLINE":
            lines.append("spline\t%d\t%d" % (len(entity.fit_points), len(entity.control_points)))
        elif entity.dxftype() == "HATCH":
            lines.append("hatch\t%d" % len(entity.paths))
    sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
