#!/usr/bin/env python3
"""Writes, with ezdxf (an implementation independent of ours), drawings holding every kind of
record the DXF importer reads, into the folder given as the only argument:

  kinds-r2000.dxf  version R2000, code page ANSI_1251: its names and texts are cp1251 bytes;
  kinds-r2018.dxf  version R2018: UTF-8 throughout.

Prints to stdout, for each file, one line "<file>\t<scope>\t<kind>\t<layer>\t<count>" per
kind and layer, sorted: scope "model" for the model space, "block" for the entities of the
named blocks (the blocks of dimension geometry left out). Kinds are those of the drawing a
reader builds (LWPOLYLINE and POLYLINE are both "polyline", a DIMENSION is named by its type).
Layer names are printed as the bytes the file holds.
"""
import collections
import os
import sys

import ezdxf

DIMENSION_KINDS = {0: "rotated", 1: "aligned", 2: "angular", 3: "diametric", 4: "radial",
                   5: "angular", 6: "ordinate"}
KINDS = {"LINE": "line", "ARC": "arc", "CIRCLE": "circle", "ELLIPSE": "ellipse",
         "POINT": "point", "XLINE": "xline", "RAY": "ray", "LWPOLYLINE": "polyline",
         "POLYLINE": "polyline", "SPLINE": "spline", "SOLID": "solid", "TRACE": "trace",
         "TEXT": "text", "MTEXT": "mtext", "INSERT": "insert", "ATTRIB": "attribute",
         "HATCH": "hatch", "LEADER": "leader", "IMAGE": "image"}

CABLES = "Кабели"
FRAME = "AM_0"
HIDDEN = "Скрытые линии"


def build(doc):
    doc.layers.add(CABLES, color=1, linetype="DASHED")
    doc.layers.add(FRAME, color=5)
    hidden = doc.layers.add(HIDDEN, color=8)
    hidden.freeze()
    hidden.lock()
    doc.appids.new("KVX")

    # A bolt of two lines, nested in a node with a circle; a mark with an attribute.
    bolt = doc.blocks.new("Болт")
    bolt.add_line((-2.1, 0), (2.1, 0))
    bolt.add_line((0, -2.1), (0, 2.1))
    node = doc.blocks.new("Узел", base_point=(12.5, -3.75))
    node.add_circle((12.5, -3.75), 7.3, dxfattribs={"layer": FRAME})
    node.add_blockref("Болт", (14.0, -3.0), dxfattribs={"layer": FRAME})
    mark = doc.blocks.new("Марка")
    mark.add_attdef("ТИП", (0, 2), dxfattribs={"height": 2.5})
    mark.add_lwpolyline([(0, 0), (20, 0), (20, 8), (0, 8)], close=True)

    msp = doc.modelspace()
    line = msp.add_line((0, 0), (123.456, 78.9), dxfattribs={"layer": CABLES, "color": 3})
    line.set_xdata("KVX", [(1000, "кабель"), (1040, 2.5)])
    msp.add_arc((40.5, 20.25), 17.8, 30, 120, dxfattribs={"layer": CABLES})
    msp.add_circle((-30.2, 44.1), 21.65, dxfattribs={"layer": FRAME})
    msp.add_ellipse((5, 5), major_axis=(30, 10), ratio=0.4, start_param=0.3, end_param=4.1,
                    dxfattribs={"layer": FRAME})
    msp.add_point((3.3, -7.7))
    msp.add_xline((1, 2), (0.6, 0.8))
    msp.add_ray((-1, -2), (0, 1))
    msp.add_lwpolyline([(0, 0, 0, 0, 0.4142), (48.3, 0), (48.3, 26.7), (0, 26.7)],
                       format="xyseb", close=True, dxfattribs={"layer": HIDDEN})
    msp.add_polyline2d([(60, 60), (70, 65), (80, 60)], dxfattribs={"layer": CABLES})
    msp.add_open_spline([(0, 0), (10, 15), (25, 12), (33, 0)], degree=3,
                        dxfattribs={"layer": CABLES})
    msp.add_spline([(0, 40), (10, 50), (20, 40), (30, 50)], dxfattribs={"layer": CABLES})
    msp.add_solid([(60, 0), (70, 0), (65, 8.66)], dxfattribs={"layer": FRAME})
    msp.add_trace([(80, 0), (90, 0), (80, 2), (90, 2)], dxfattribs={"layer": FRAME})
    msp.add_text("Проход № 7", dxfattribs={"height": 3.5, "insert": (10, 60)})
    msp.add_mtext("Кабель ВВГ 3x2,5\\P" + "Длинная строка " * 30,
                  dxfattribs={"insert": (10, 70), "char_height": 2.5, "width": 60})

    msp.add_blockref("Узел", (100, 50), dxfattribs={"xscale": 1.5, "yscale": 1.5,
                                                    "rotation": 22.5, "layer": FRAME})
    tagged = msp.add_blockref("Марка", (150, 50))
    tagged.add_attrib("ТИП", "МКТ-120", (150, 52))

    dims = [
        msp.add_linear_dim(base=(0, -10), p1=(0, 0), p2=(48.3, 0),
                           override={"dimlfac": 2.5}),
        msp.add_aligned_dim(p1=(0, -5), p2=(48.3, -25), distance=5),
        msp.add_angular_dim_2l(base=(118, 12), line1=((100, 0), (130, 0)),
                               line2=((100, 0), (120, 20))),
        msp.add_angular_dim_3p(base=(10, 10), center=(0, 0), p1=(10, 0), p2=(0, 10)),
        msp.add_diameter_dim(center=(-30.2, 44.1), radius=21.65, angle=45),
        msp.add_radius_dim(center=(-30.2, 44.1), radius=21.65, angle=30),
        msp.add_ordinate_x_dim(feature_location=(48.3, 26.7), offset=(0, 13.3)),
    ]
    for dim in dims:
        dim.dimension.dxf.layer = FRAME
        dim.render()
    # ezdxf writes an aligned dimension as a rotated one along its points; the aligned type
    # needs nothing more of the record.
    dims[1].dimension.dxf.dimtype = 1 | 32

    hatch = msp.add_hatch(color=2, dxfattribs={"layer": HIDDEN})
    hatch.set_pattern_fill("ANSI31", scale=0.75, angle=45)
    hatch.paths.add_polyline_path([(200, 0), (240, 0), (240, 20), (200, 20)], is_closed=True)
    edges = hatch.paths.add_edge_path()
    edges.add_line((250, 0), (290, 0))
    edges.add_arc((290, 10), 10, -90, 90)
    edges.add_ellipse((280, 20), major_axis=(10, 0), ratio=0.5, start_angle=0, end_angle=180)
    edges.add_spline(control_points=[(270, 20), (260, 30), (250, 20)], knot_values=[0, 0, 0, 1, 1, 1],
                     degree=2)
    edges.add_line((250, 20), (250, 0))

    image_def = doc.add_image_def(filename="frame-3.png", size_in_pixel=(64, 48))
    msp.add_image(image_def, insert=(150, 0), size_in_units=(16, 12))

    msp.add_leader([(60, 40), (75, 55), (95, 55)], dxfattribs={"layer": CABLES})


def counts(path, encoding):
    doc = ezdxf.readfile(path)
    found = collections.Counter()

    def count(scope, entities):
        for entity in entities:
            kind = entity.dxftype()
            if kind == "DIMENSION":
                name = DIMENSION_KINDS[entity.dimtype]
            elif kind in KINDS:
                name = KINDS[kind]
            else:
                continue
            found[(scope, name, entity.dxf.layer)] += 1
            if kind == "INSERT":
                for attrib in entity.attribs:
                    found[(scope, "attribute", attrib.dxf.layer)] += 1

    count("model", doc.modelspace())
    for block in doc.blocks:
        if block.name.startswith("*"):
            continue
        count("block", block)
    lines = []
    for (scope, kind, layer), number in sorted(found.items()):
        lines.append(b"\t".join([os.path.basename(path).encode(), scope.encode(), kind.encode(),
                                 layer.encode(encoding), str(number).encode()]))
    return lines


def main(folder):
    output = []
    for name, version, encoding in (("kinds-r2000.dxf", "R2000", "cp1251"),
                                    ("kinds-r2018.dxf", "R2018", "utf-8")):
        doc = ezdxf.new(version, setup=True)
        if version == "R2000":
            doc.header["$DWGCODEPAGE"] = "ANSI_1251"
            doc.encoding = "cp1251"
        build(doc)
        path = os.path.join(folder, name)
        doc.saveas(path)
        output.extend(counts(path, encoding))
    sys.stdout.buffer.write(b"".join(line + b"\n" for line in sorted(output)))


if __name__ == "__main__":
    main(sys.argv[1])
