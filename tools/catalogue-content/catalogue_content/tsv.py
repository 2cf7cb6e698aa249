"""Writing rows in the format of src/catalogue/builtin/data (see the README there)."""

import math
import os

NULL = object()  # an absent text, written <null>
NONE = object()  # a none position or id, written <none>


def number(value):
    """A decimal number with a point and no needless digits."""
    if isinstance(value, bool):
        raise TypeError("a flag is not a number")
    if isinstance(value, int):
        return str(value)
    if not math.isfinite(value):
        raise ValueError("not a finite number: %r" % value)
    if value == int(value):
        return str(int(value))
    return ("%.4f" % value).rstrip("0")


def text(value):
    if value is NULL:
        return "<null>"
    if value == "<null>":
        return "\\<null>"
    return value.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")


def cell(value):
    if value is NULL:
        return "<null>"
    if value is NONE:
        return "<none>"
    if isinstance(value, bool):
        return "1" if value else "0"
    if isinstance(value, (int, float)):
        return number(value)
    if isinstance(value, (list, tuple)):
        return ",".join(
            ":".join(cell(part) for part in entry) if isinstance(entry, tuple) else cell(entry)
            for entry in value)
    return text(value)


def write_table(folder, name, header, rows):
    """Rewrites <name>.tsv: its own comment lines stay, then the header and one line per row.
    A %pending mark is dropped, so the generator checks the table's full count."""
    path = os.path.join(folder, name + ".tsv")
    with open(path, encoding="utf-8") as old:
        lines = [line.rstrip("\r\n") for line in old if line.startswith("#")]
    lines.append("\t".join(header))
    for row in rows:
        if len(row) != len(header):
            raise ValueError("%s: a row of %d cells under %d columns: %r"
                             % (name, len(row), len(header), row))
        lines.append("\t".join(cell(value) for value in row))
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


def read_table(folder, name):
    """Reads a data file back as a list of dicts of raw cell texts (for the given tables)."""
    header = None
    rows = []
    with open(os.path.join(folder, name + ".tsv"), encoding="utf-8") as data:
        for line in data:
            line = line.rstrip("\r\n")
            if not line or line.startswith("#") or line == "%pending":
                continue
            cells = line.split("\t")
            if header is None:
                header = cells
                continue
            rows.append(dict(zip(header, cells)))
    return rows
