#!/usr/bin/env python3
"""Reads a DXF file with ezdxf's recovering reader, an implementation independent of ours.

Prints the fixes its audit applied to stderr, then to stdout one line "error <code> <message>"
per error the audit found, and one line "<scope>\t<type>\t<layer>\t<count>" per entity type
and layer, sorted: scope "model" for the model space, "block" for the entities of all blocks
(attributes count under their insert's scope as ATTRIB), "removed" for the entities the audit
took out. Layer names are printed as the bytes the file holds.
"""
import collections
import sys

from ezdxf import audit, recover

# The entities the audit takes out, by type and layer, counted as it trashes them.
removed = collections.Counter()
_trash = audit.Auditor.trash


def _counting_trash(self, entity):
    if entity is not None and entity.is_alive:
        removed[(entity.dxftype(), entity.dxf.get("layer", ""))] += 1
    _trash(self, entity)


audit.Auditor.trash = _counting_trash


def main(path):
    doc, auditor = recover.readfile(path)
    for fix in auditor.fixes:
        print("fix", fix.code, fix.message, file=sys.stderr)
    for error in auditor.errors:
        print("error", error.code, error.message, flush=True)

    counts = collections.Counter()
    for (kind, layer), number in removed.items():
        counts[("removed", kind, layer)] += number

    def count(scope, entities):
        for entity in entities:
            counts[(scope, entity.dxftype(), entity.dxf.layer)] += 1
            for attrib in getattr(entity, "attribs", []):
                counts[(scope, "ATTRIB", attrib.dxf.layer)] += 1

    count("model", doc.modelspace())
    for block in doc.blocks:
        if block.name.lower() in ("*model_space", "*paper_space", "*paper_space0"):
            continue
        # The geometry of a dimension, which the DIMENSION entity stands for.
        if block.name.upper().startswith("*D"):
            continue
        count("block", block)
    out = sys.stdout.buffer
    for (scope, kind, layer), number in sorted(counts.items()):
        name = layer.encode(doc.encoding, errors="surrogateescape")
        out.write(b"\t".join([scope.encode(), kind.encode(), name, str(number).encode()]) + b"\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
