#!/usr/bin/env python3
"""Writes the demonstration catalogue into src/catalogue/builtin/data.

The tables built from rules here are the pending ones of the data folder; the tables that are
given (materials, parts, exclude regions, installation and wall types, their links, the sleeve
types and combinations, the custom-configuration frames) are read, never written. The group
titles and descriptions of the classes go into the program's string table. Run it from
anywhere; it needs Python 3 and its standard library only:

    tools/catalogue-content/generate.py [--data <folder>]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from catalogue_content import (articles, classes, configs, details, layout, links,  # noqa: E402
                               modules, small, texts, tsv)

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
DATA = os.path.join(ROOT, "src", "catalogue", "builtin", "data")
STRINGS = os.path.join(ROOT, "resources", "strings.tsv")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--data", default=DATA, help="the data folder to write into")
    parser.add_argument("--strings", default=STRINGS,
                        help="the program's string table, which gets the class texts")
    arguments = parser.parse_args()
    folder = arguments.data

    sleeve_types = [(int(row["SleeveIndex"]), float(row["InternalDiam"]), int(row["DraftIndex"]))
                    for row in tsv.read_table(folder, "SleeveTypeCatalogue")]
    plan = layout.Layout(sleeve_types)
    details.fill_drafts(plan)
    details.fill_frames(plan)
    installs = links.installations()
    items = articles.Articles(plan, installs)
    standard = configs.build(plan)

    def write(name, header, rows):
        tsv.write_table(folder, name, header, rows)

    write("ClassCatalogue", classes.CLASS_HEADER, classes.class_rows())
    write("DraftCatalogue", details.DRAFT_HEADER, details.draft_rows(plan))
    write("DraftArticleItems", articles.ITEM_HEADER, items.rows())
    write("FrameCatalogue", details.FRAME_HEADER, details.frame_rows(plan, items.ex_drafts()))
    for table in modules.TABLE_ORDER:
        write(table, modules.MODULE_HEADER, modules.module_rows(table))
    write("SleeveCatalogue", small.SLEEVE_HEADER, small.sleeve_rows())
    write("InstallDrawingCatalogue", links.INSTALLATION_HEADER, links.installation_rows(installs))
    write("ClassCombinationCatalogue", links.CLASS_COMBINATION_HEADER,
          links.class_combination_rows())
    write("ComprUnitCatalogue", small.compr_unit_header(), small.compr_unit_rows())
    write("CoverPlateCatalogue", small.COVER_PLATE_HEADER, small.cover_plate_rows())
    write("StandardConfigCatalogue", configs.header(), configs.rows(standard))
    write("StripCatalogue", small.STRIP_HEADER, small.strip_rows())
    write("InstallStripCatalogue", links.STRIP_LINK_HEADER,
          links.strip_link_rows(links.strip_links(installs)))
    write("WallTypeLinkCatalogue", links.WALL_LINK_HEADER,
          links.wall_link_rows(links.wall_links(installs)))
    texts.merge_into(arguments.strings)


if __name__ == "__main__":
    main()
