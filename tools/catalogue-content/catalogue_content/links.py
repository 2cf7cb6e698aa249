"""Installations of classes and sleeves with their drawings, the strips and wall types that suit
them, and the allowed class combinations."""

from dataclasses import dataclass

from . import tsv
from .classes import CLASSES, NO_SECONDARY, SPECIAL_A, SPECIAL_B
from .small import SLEEVES

NO_CLASS = 45
NO_SLEEVE = 12

# Installation types of the class/sleeve installations (both a class and a sleeve).
CLASS_SLEEVE_TYPES = [
    ((13, 0), (3, 9)), ((13, 1), (3, 9)), ((13, 2), (3, 5)), ((13, 3), (9, 2)),
    ((14, 0), (9, 3)), ((14, 1), (9, 2)), ((14, 2), (9, 5)), ((14, 3), (9,)),
    ((22, 9), (9,)), ((22, 11), (3,)), ((23, 4), (3,)), ((24, 5), (3,)), ((25, 6), (3,)),
    ((28, 9), (3,)), ((28, 10), (9,)), ((29, 11), (3, 9)), ((43, 10), (9, 2)),
]
SLEEVE_ONLY = [(7, 5), (8, 8)]
LETTERS = {1: "W", 2: "C", 3: "B", 4: "G", 5: "S", 7: "S", 8: "T", 9: "B"}


@dataclass
class Installation:
    cls: int
    sleeve: int
    type: int
    horizontal: int = 0
    picture: str = ""
    drawing: str = ""


# Classes drawn like another class of their family in their installations.
DRAWN_AS = {12: 36, 37: 36, 8: 7, 44: 10, 9: 5, 4: 2}
# Further classes whose installation pictures are those of another class.
PICTURED_AS = {18: 17, 19: 17, 20: 17, 21: 17, 35: 15, 42: 15, 25: 24, 26: 1}


def _designation(installation, like=DRAWN_AS):
    parts = []
    if installation.cls != NO_CLASS:
        cls = like.get(installation.cls, installation.cls)
        parts.append(CLASSES[cls].name.replace(" ", "-"))
    if installation.sleeve != NO_SLEEVE:
        parts.append(SLEEVES[installation.sleeve].name)
    return "_".join(parts)


def installations():
    """The 81 installations, classes first in class order, then classes with sleeves, then the
    two wall sleeves."""
    records = []
    for cls in CLASSES:
        for install_type in cls.install_types:
            records.append(Installation(cls.index, NO_SLEEVE, install_type))
    for (cls, sleeve), types in CLASS_SLEEVE_TYPES:
        for install_type in types:
            records.append(Installation(cls, sleeve, install_type))
    for sleeve, install_type in SLEEVE_ONLY:
        records.append(Installation(NO_CLASS, sleeve, install_type))
    # One floor installation is drawn horizontally.
    records[next(i for i, r in enumerate(records) if r.cls == 38 and r.type == 8)].horizontal = 1
    seen_drawing_codes = {}
    for record in records:
        designation = _designation(record)
        code = LETTERS[record.type]
        picture_code = code
        if record.type == 9:
            # Mirrored wall installations: a drawing of their own ("BO"), except where the
            # class is drawn the same way as in its plain wall installation; sleeves inside
            # drawn mirrored use the sleeve drawing ("S").
            twin = (record.cls, record.sleeve, 3) in seen_drawing_codes
            code = "B" if twin else ("S" if record.sleeve != NO_SLEEVE and
                                     record.cls in (13, 14) else "BO")
            picture_code = "B" if record.sleeve == NO_SLEEVE else code
        seen_drawing_codes[(record.cls, record.sleeve, record.type)] = code
        # Installations of one class in one sleeve kind share their picture across types.
        picture_designation = _designation(record, {**DRAWN_AS, **PICTURED_AS})
        if record.sleeve != NO_SLEEVE and record.cls in (13, 14):
            picture_designation = CLASSES[record.cls].name + "_" + SLEEVES[record.sleeve].name[:2]
        if code == "S" and record.cls in (13, 14):
            # The round seals drawn mirrored inside a sleeve share the sleeve's drawing.
            designation = SLEEVES[record.sleeve].name
        record.picture = "vs_jpg/vs_%s_%s.jpg" % (picture_designation.lower(), picture_code.lower())
        record.drawing = "ins_constructor_draw/VS_%s_%s.dxf" % (designation, code)
    return records


def installation_rows(records):
    rows = []
    for record in records:
        rows.append([record.cls if record.cls != NO_CLASS else tsv.NONE,
                     record.sleeve if record.sleeve != NO_SLEEVE else tsv.NONE,
                     record.type, record.picture, record.drawing, record.horizontal])
    rows.append([0, 0, 0, tsv.NULL, tsv.NULL, 0])
    rows.append([0, 0, 0, tsv.NULL, tsv.NULL, 0])
    return rows


INSTALLATION_HEADER = ["ClassIndex", "SleeveIndex", "InstallationType", "JpegPath", "DrawingPath",
                       "IsHorizontal"]

WALL_TYPE_TOTALS = {1: 33, 2: 34, 3: 21, 4: 19, 5: 21}
# Links per installation type: (no sleeve, class and sleeve, no class).
LINKS_PER_TYPE = {1: (14, 0, 0), 2: (11, 4, 0), 3: (29, 16, 0), 5: (5, 3, 3), 8: (0, 0, 3),
                  9: (23, 17, 0)}


def _spread(total, count):
    """total links over count installations, at most five each, the first ones getting more."""
    base, extra = divmod(total, count)
    shares = [base + (1 if i < extra else 0) for i in range(count)]
    assert max(shares, default=0) <= 5, (total, count)
    return shares


def wall_links(records):
    """(installation, wall types) pairs: the wall types each installation suits."""
    wants = []
    for install_type, totals in LINKS_PER_TYPE.items():
        for kind, total in zip(("class", "both", "sleeve"), totals):
            if not total:
                continue
            matching = [r for r in records if r.type == install_type and _kind(r) == kind]
            for record, share in zip(matching, _spread(total, len(matching))):
                if share:
                    wants.append((record, share))
    wants.sort(key=lambda pair: records.index(pair[0]))
    remaining = dict(WALL_TYPE_TOTALS)
    links = []
    for record, share in wants:
        chosen = sorted(remaining, key=lambda wall: (-remaining[wall], wall))[:share]
        for wall in sorted(chosen):
            remaining[wall] -= 1
            links.append((record, wall))
    assert all(count == 0 for count in remaining.values()), remaining
    return links


def _kind(record):
    if record.sleeve == NO_SLEEVE:
        return "class"
    if record.cls == NO_CLASS:
        return "sleeve"
    return "both"


def wall_link_rows(links):
    rows = [[r.cls if r.cls != NO_CLASS else tsv.NONE,
             r.sleeve if r.sleeve != NO_SLEEVE else tsv.NONE, wall, r.type]
            for r, wall in links]
    rows += [[0, 0, 0, 0]] * (222 - len(rows))
    return rows


WALL_LINK_HEADER = ["ClassIndex", "SleeveIndex", "WallTypeId", "InstallationTypeId"]

STRIP_SHARES = [(0, 4, 0), (1, 5, 0), (2, 15, 0), (3, 2, 3)]  # strip, no sleeve, with sleeve


def strip_links(records):
    alone = [r for r in records if _kind(r) == "class" and r.type in (3, 9)]
    paired = [r for r in records if _kind(r) == "both" and r.type in (3, 9)]
    links = []
    start = 0
    for strip, alone_count, paired_count in STRIP_SHARES:
        if strip == 2:
            chosen = alone[:alone_count]
        else:
            chosen = alone[start:start + alone_count]
            start += alone_count
        links += [(strip, r) for r in chosen]
        links += [(strip, r) for r in paired[:paired_count]]
    return links


def strip_link_rows(links):
    return [[strip, r.cls, r.sleeve if r.sleeve != NO_SLEEVE else tsv.NONE, r.type]
            for strip, r in links]


STRIP_LINK_HEADER = ["StripIndex", "ClassIndex", "SleeveIndex", "InstallationType"]


def class_combinations():
    """93 pairs: record 0 and the last record are (0, 0)."""
    mains = [c.index for c in CLASSES if c.index not in (SPECIAL_A, SPECIAL_B)]
    # The no-secondary class combines with nothing.
    self_pairs = [c.index for c in CLASSES
                  if c.class_type == 0 and c.index in mains and c.index != NO_SECONDARY] + [26, 42]
    alone = [c for c in mains if c not in (1, 20)]
    special = [(c.index, SPECIAL_A) for c in CLASSES if c.class_type == 1]
    special += [(c, SPECIAL_B) for c in (36, 37, 12, 0, 5, 9, 44)]
    special.append((13, SPECIAL_A))
    pairs = [(0, 0)]
    pairs += [(c, c) for c in self_pairs if c != 0]
    pairs += [(c, -1) for c in alone]
    pairs += special
    pairs.append((0, 0))
    assert len(pairs) == 93, len(pairs)
    return pairs


def class_combination_rows():
    return [[main, tsv.NONE if secondary == -1 else secondary]
            for main, secondary in class_combinations()]


CLASS_COMBINATION_HEADER = ["MainClassIndex", "SecondaryClassIndex"]


def install_types_of_class(records, cls):
    return sorted({r.type for r in records if r.cls == cls})


def install_types_of_sleeve(records, sleeve):
    return sorted({r.type for r in records if r.sleeve == sleeve})
