"""Drafts and frames: which class or sleeve owns each draft position, the frames that use them,
and the geometry of both.

Positions are part of the contract: the runs below give every draft position its owner, and the
frame plan gives every frame position its class and drafts."""

import math
import re
from dataclasses import dataclass, field

from . import tsv
from .classes import CLASSES, G100, G120, G66, NONE, ROUND
from .small import (CP_100, CP_120, CP_120_HIGH, CP_66, CU_120, CU_120_SPECIAL, CU_40X30,
                    CU_40X30_N, CU_60, NO_COVER_PLATE, SLEEVES)

DRAFT_COUNT = 2145
FRAME_COUNT = 319

# Owners of the draft positions in position order: ("c", class) or ("s", sleeve), first, last.
RUNS = [
    ("c", 0, 0, 123), ("c", 5, 124, 247), ("c", 6, 248, 367), ("c", 7, 368, 457),
    ("c", 8, 458, 547), ("c", 9, 548, 671), ("c", 10, 672, 711), ("c", 11, 712, 718),
    ("c", 12, 719, 727), ("c", 13, 728, 730), ("c", 14, 731, 732), ("c", 15, 733, 734),
    ("c", 16, 735, 736), ("c", 17, 737, 737), ("c", 18, 738, 738), ("c", 19, 739, 739),
    ("c", 16, 740, 741), ("c", 20, 742, 742), ("c", 21, 743, 743), ("c", 22, 744, 765),
    ("c", 23, 766, 773), ("c", 24, 774, 777), ("c", 2, 778, 887), ("c", 4, 888, 1007),
    ("c", 25, 1008, 1009), ("c", 26, 1010, 1011), ("c", 1, 1012, 1015), ("s", 0, 1016, 1022),
    ("s", 1, 1023, 1043), ("s", 2, 1044, 1050), ("s", 3, 1051, 1071), ("s", 4, 1072, 1075),
    ("s", 5, 1076, 1080), ("s", 6, 1081, 1086), ("c", 27, 1087, 1103), ("s", 3, 1104, 1104),
    ("s", 1, 1105, 1105), ("s", 9, 1106, 1124), ("c", 28, 1125, 1134), ("c", 29, 1135, 1142),
    ("s", 10, 1143, 1152), ("c", 30, 1153, 1154), ("c", 31, 1155, 1160), ("c", 32, 1161, 1166),
    ("c", 33, 1167, 1167), ("c", 34, 1168, 1181), ("c", 35, 1182, 1197), ("c", 12, 1198, 1308),
    ("c", 3, 1309, 1428), ("c", 27, 1429, 1535), ("c", 36, 1536, 1659), ("c", 37, 1660, 1779),
    ("c", 38, 1780, 1792), ("c", 39, 1793, 1800), ("c", 40, 1801, 1803), ("c", 41, 1804, 1807),
    ("c", 42, 1808, 1813), ("c", 43, 1814, 1823), ("s", 11, 1824, 1827), ("c", 44, 1828, 1867),
    ("c", 36, 1868, 1987), ("c", 37, 1988, 2107), ("c", 16, 2108, 2109), ("c", 31, 2110, 2121),
    ("c", 27, 2122, 2144),
]

# Frame positions of each class, in frame-table order.
FRAME_BLOCKS = [
    (0, 0, 7), (1, 8, 11), (2, 12, 15), (4, 16, 19), (5, 20, 27), (6, 28, 31), (7, 32, 34),
    (8, 35, 37), (9, 38, 45), (10, 46, 49), (16, 50, 61), (13, 62, 65), (26, 66, 67),
    (12, 68, 70), (11, 71, 91), (14, 92, 94), (15, 95, 97), (17, 98, 98), (18, 99, 99),
    (19, 100, 100), (20, 101, 101), (21, 102, 102), (24, 103, 107), (22, 108, 133),
    (23, 134, 143), (25, 144, 146), (3, 147, 150), (27, 151, 154), (28, 155, 164),
    (29, 165, 172), (30, 173, 174), (31, 175, 180), (32, 181, 186), (33, 187, 187),
    (34, 188, 192), (35, 193, 208), (12, 209, 209), (27, 210, 213), (36, 214, 221),
    (37, 222, 225), (38, 226, 238), (39, 239, 246), (40, 247, 249), (41, 250, 253),
    (42, 254, 259), (43, 260, 269), (44, 270, 273), (36, 274, 277), (37, 278, 281),
    (16, 282, 283), (31, 284, 295), (27, 296, 318),
]

ARRANGEMENT = re.compile(r"^([^+x]+)((?:\+[^+x]+)*)x(\d+)$")


def arrangement(term, rows, columns):
    return "+".join([term] * rows) + "x%d" % columns


def spells_arrangement(name, columns, rows):
    match = ARRANGEMENT.match(name)
    if not match:
        return False
    terms = 1 + match.group(2).count("+")
    return terms == rows and int(match.group(3)) == columns


@dataclass
class Draft:
    index: int
    owner: tuple  # ("c", class) or ("s", sleeve)
    name: str = ""
    path: str = ""
    nx: int = 0
    ny: int = 0
    external: tuple = (0.0, 0.0)
    external_diam: tuple = (0.0, 0.0)
    aperture: tuple = (0.0, 0.0)
    aperture_diam: tuple = (0.0, 0.0)
    gap: tuple = (0.0, 0.0)
    packing_space: tuple = (0.0, 0.0)
    depth: float = 0.0
    flange: int = 0
    parts: list = field(default_factory=list)
    weights: list = field(default_factory=list)   # [(material, kg)]
    materials: list = field(default_factory=list)  # article materials, in list order
    base: int = 0
    section: tuple = (0.0, 0.0)  # the packing section the draft was drawn for
    frames: list = field(default_factory=list)    # frame positions whose ranges hold it
    diameter: float = 0.0         # sleeve drafts: the internal diameter of their size

    @property
    def class_index(self):
        return self.owner[1] if self.owner[0] == "c" else None

    @property
    def sleeve_index(self):
        return self.owner[1] if self.owner[0] == "s" else None


@dataclass
class Frame:
    index: int
    cls: int
    frame_type: str
    first: tuple = (0, 0)
    second: tuple = None
    packing: tuple = (0.0, 0.0)
    compr_unit: int = -1
    special_compr_unit: int = -1
    cover_plate: int = NO_COVER_PLATE
    special_type: int = 0
    max_cables: int = 0
    diam_range: tuple = (0.0, 0.0)

    def drafts(self):
        positions = list(range(*self.first))
        if self.second:
            positions += list(range(*self.second))
        return positions


def _owners():
    owners = [None] * DRAFT_COUNT
    for kind, owner, first, last in RUNS:
        for position in range(first, last + 1):
            assert owners[position] is None
            owners[position] = (kind, owner)
    assert all(owners)
    return owners


def class_positions(owners, cls):
    return [position for position, owner in enumerate(owners) if owner == ("c", cls)]


def frame_positions(cls):
    return [position for c, first, last in FRAME_BLOCKS if c == cls
            for position in range(first, last + 1)]


def _number(frame_type):
    return int(re.match(r"\d+", frame_type).group(0))


def g120_height(code):
    return 60.0 + 30.0 * code


class Layout:
    def __init__(self, sleeve_types):
        self.sleeve_types = sleeve_types
        owners = _owners()
        self.drafts = [Draft(position, owner) for position, owner in enumerate(owners)]
        self.frames = [None] * FRAME_COUNT
        self._owners = owners
        for cls in range(len(CLASSES)):
            getattr(self, "_class_%d" % cls, self._plan_default)(cls)
        assert all(self.frames), [i for i, f in enumerate(self.frames) if f is None]
        self._sleeve_drafts()
        for frame in self.frames:
            for position in frame.drafts():
                self.drafts[position].frames.append(frame.index)

    # -- helpers -------------------------------------------------------------------------
    def positions(self, cls):
        return class_positions(self._owners, cls)

    def put_frame(self, position, cls, frame_type, first, count, second=None):
        frame = Frame(position, cls, frame_type, (first, first + count))
        if second:
            frame.second = second
        self.frames[position] = frame
        return frame

    def rect_draft(self, position, name, columns, rows, section, gap=20.0, border=52.5,
                   space=5.0):
        draft = self.drafts[position]
        draft.name = name
        draft.nx, draft.ny = columns, rows
        draft.section = section
        space_x, space_y = section[0] + space, section[1] + space
        draft.packing_space = (space_x, space_y)
        draft.gap = (gap, gap)
        ax = columns * space_x + (columns - 1) * gap
        ay = rows * space_y + (rows - 1) * gap
        draft.aperture = (ax, ay)
        draft.external = (ax + 2 * border, ay + 2 * border)
        draft.depth = 60.0
        return draft

    def round_draft(self, position, name, diam_min, diam_max, section):
        draft = self.drafts[position]
        draft.name = name
        draft.nx = draft.ny = 1
        draft.aperture_diam = (diam_min, diam_max)
        draft.external_diam = (diam_min + 30.0, diam_max + 30.0)
        draft.section = section
        draft.depth = 60.0
        return draft

    def arrangement_frame(self, cls, frame_position, code, term, positions, rows, columns,
                          section_of_code, frame_type=None, second=None):
        """A frame whose drafts spell every arrangement of rows x columns openings."""
        names = [arrangement(term, k, n) for k in range(1, rows + 1)
                 for n in range(1, columns + 1)]
        all_positions = list(positions) + (list(range(*second)) if second else [])
        assert len(all_positions) == len(names), (cls, len(all_positions), len(names))
        section = section_of_code(code)
        for position, name in zip(all_positions, names):
            k = 1 + name.count("+")
            n = int(name.rsplit("x", 1)[1])
            self.rect_draft(position, name, n, k, section)
        frame = self.put_frame(frame_position, cls, frame_type or str(code), positions[0],
                               len(positions), second)
        frame.packing = section
        return frame

    # -- the classes with frames of thirty arrangements ----------------------------------
    def _types_1_to_8(self, cls, section_of_code=lambda code: (120.0, g120_height(code))):
        """Frames of types 1 to 8: the even types with 30 drafts, the odd ones with one."""
        positions = self.positions(cls)
        frames = frame_positions(cls)
        singles = positions[120:124]
        for frame_position, code in zip(frames, range(1, 9)):
            if code % 2 == 0:
                block = positions[(code // 2 - 1) * 30:(code // 2) * 30]
                self.arrangement_frame(cls, frame_position, code, str(code), block, 3, 10,
                                       section_of_code)
            else:
                position = singles[code // 2]
                self.rect_draft(position, arrangement(str(code), 1, 1), 1, 1,
                                section_of_code(code))
                frame = self.put_frame(frame_position, cls, str(code), position, 1)
                frame.packing = section_of_code(code)

    def _even_types(self, cls, codes, frames=None, positions=None, frame_suffix=""):
        positions = positions if positions is not None else self.positions(cls)
        frames = frames if frames is not None else frame_positions(cls)
        for i, (frame_position, code) in enumerate(zip(frames, codes)):
            block = positions[i * 30:(i + 1) * 30]
            self.arrangement_frame(cls, frame_position, code, str(code), block, 3, 10,
                                   lambda c: (120.0, g120_height(c)),
                                   frame_type=str(code) + frame_suffix)

    def _class_0(self, cls):
        self._types_1_to_8(cls)

    def _class_5(self, cls):
        self._types_1_to_8(cls)

    def _class_9(self, cls):
        self._types_1_to_8(cls)

    def _class_1(self, cls):
        for frame_position, position, code in zip(frame_positions(cls), self.positions(cls),
                                                  (2, 4, 6, 8)):
            self.rect_draft(position, arrangement(str(code), 1, 1), 1, 1,
                            (120.0, g120_height(code)))
            frame = self.put_frame(frame_position, cls, str(code), position, 1)
            frame.packing = (120.0, g120_height(code))

    def _class_2(self, cls):
        positions = self.positions(cls)
        frames = frame_positions(cls)
        self._even_types(cls, (2, 4, 6), frames[:3], positions[:90])
        self.arrangement_frame(cls, frames[3], 8, "8", positions[90:110], 2, 10,
                               lambda c: (120.0, g120_height(c)))

    def _class_3(self, cls):
        positions = self.positions(cls)
        for i, (frame_position, code) in enumerate(zip(frame_positions(cls), (2, 4, 6, 8))):
            self.arrangement_frame(cls, frame_position, code, str(code),
                                   positions[i * 30:(i + 1) * 30], 3, 10,
                                   lambda c: (100.0, 50.0 + 25.0 * c))

    def _class_4(self, cls):
        self._even_types(cls, (2, 4, 6, 8))

    def _class_6(self, cls):
        self._even_types(cls, (2, 4, 6, 8))

    def _class_7(self, cls):
        self._even_types(cls, (2, 4, 6))

    def _class_8(self, cls):
        self._even_types(cls, (2, 4, 6))

    def _class_12(self, cls):
        positions = self.positions(cls)  # 719-727, then 1198-1308
        frames = frame_positions(cls)    # 68, 69, 70, 209
        for i, code in enumerate((2, 4, 6)):
            first = positions[i * 3:(i + 1) * 3]
            second = (1198 + 27 * i, 1198 + 27 * (i + 1))
            self.arrangement_frame(cls, frames[i], code, str(code), first, 3, 10,
                                   lambda c: (120.0, g120_height(c)), second=second)
        self.arrangement_frame(cls, frames[3], 8, "8", list(range(1279, 1309)), 3, 10,
                               lambda c: (120.0, g120_height(c)))

    def _class_36(self, cls):
        positions = self.positions(cls)  # 1536-1659, 1868-1987
        frames = frame_positions(cls)    # 214-221, 274-277
        self._even_types(cls, (2, 4, 6, 8), frames[:4], positions[:120])
        for frame_position, position, code in zip(frames[4:8], positions[120:124], (1, 3, 5, 7)):
            self.rect_draft(position, arrangement(str(code), 1, 1), 1, 1,
                            (120.0, g120_height(code)))
            frame = self.put_frame(frame_position, cls, str(code), position, 1)
            frame.packing = (120.0, g120_height(code))
        self._even_types(cls, (2, 4, 6, 8), frames[8:], positions[124:], " EMC")

    def _class_37(self, cls):
        positions = self.positions(cls)  # 1660-1779, 1988-2107
        frames = frame_positions(cls)    # 222-225, 278-281
        self._even_types(cls, (2, 4, 6, 8), frames[:4], positions[:120])
        self._even_types(cls, (2, 4, 6, 8), frames[4:], positions[120:], " EMC")

    def _class_27(self, cls):
        positions = self.positions(cls)  # 1087-1103, 1429-1535, 2122-2144
        frames = frame_positions(cls)    # 151-154, 210-213, 296-318
        first_runs = [(1087, 1092), (1092, 1096), (1096, 1100), (1100, 1104)]
        second_runs = [(1433, 1458), (1458, 1484), (1484, 1510), (1510, 1536)]
        for frame_position, code, first, second in zip(frames[:4], (2, 4, 6, 8), first_runs,
                                                       second_runs):
            for j, position in enumerate(list(range(*first)) + list(range(*second))):
                self.drafts[position].name = "ZA%d-%02d" % (code, j + 1)
            frame = self.put_frame(frame_position, cls, str(code), first[0],
                                   first[1] - first[0], second)
            frame.packing = (120.0, g120_height(code))
        for frame_position, position, code in zip(frames[4:8], range(1429, 1433), (1, 3, 5, 7)):
            self.drafts[position].name = "ZA%d" % code
            frame = self.put_frame(frame_position, cls, str(code), position, 1)
            frame.packing = (120.0, g120_height(code))
        for i, (frame_position, position) in enumerate(zip(frames[8:], range(2122, 2145))):
            code = 10 + 2 * i
            self.drafts[position].name = "ZA%d" % code
            frame = self.put_frame(frame_position, cls, str(code), position, 1)
            frame.packing = (120.0, min(g120_height(code), 600.0))

    def _class_34(self, cls):
        positions = self.positions(cls)
        for j, position in enumerate(positions):
            self.drafts[position].name = "ZB-%d" % (j + 1)
        for i, frame_position in enumerate(frame_positions(cls)):
            frame = self.put_frame(frame_position, cls, str(i + 1), positions[0 if i < 3 else 1],
                                   1)
            frame.packing = (120.0, g120_height(2 if i < 3 else 4))

    # -- partition frames with loose parts -----------------------------------------------
    def _partition(self, cls):
        positions = self.positions(cls)
        for i, (frame_position, code) in enumerate(zip(frame_positions(cls), (3, 5, 7, 9))):
            self.arrangement_frame(cls, frame_position, code, str(code),
                                   positions[i * 10:(i + 1) * 10], 2, 5,
                                   lambda c: (120.0, g120_height(c)))

    def _class_10(self, cls):
        self._partition(cls)

    def _class_44(self, cls):
        self._partition(cls)

    # -- compact and single-opening rectangular classes -----------------------------------
    def _shared_singles(self, cls, names, heights, suffixes, frames=None, positions=None,
                        grids=None):
        """One draft per name, each used by one frame per suffix (a list of suffix tuples gives
        each draft its own); a draft has one opening unless `grids` gives its columns and rows
        by name."""
        positions = positions if positions is not None else self.positions(cls)
        frames = iter(frames if frames is not None else frame_positions(cls))
        for i, (position, name, height) in enumerate(zip(positions, names, heights)):
            self.rect_draft(position, name, *(grids or {}).get(name, (1, 1)), (120.0, height))
            for suffix in (suffixes[i] if isinstance(suffixes, list) else suffixes):
                frame = self.put_frame(next(frames), cls, (name.lstrip("C0") + suffix).strip(),
                                       position, 1)
                frame.packing = (120.0, height)

    def _class_11(self, cls):
        heights = (60.0, 90.0, 120.0, 150.0, 180.0, 240.0, 300.0)
        names = ["C%03d" % height for height in heights]
        self._shared_singles(cls, names, heights, ("", " EMC", " SHIELD"),
                             grids=SIX_CABLE_GRIDS)

    def _class_16(self, cls):
        positions = self.positions(cls)  # 735, 736, 740, 741, 2108, 2109
        frames = frame_positions(cls)    # 50-61, 282-283
        names = ("8", "16", "24", "32")
        heights = [10.0 * int(name) + 40.0 for name in names]
        suffixes = [("", " EMC", " H", " HD", " EX", " P"), ("", " EMC"), ("", " EMC"),
                    ("", " EMC")]
        self._shared_singles(cls, names, heights, suffixes, frames[:12], positions[:4],
                             SIX_CABLE_GRIDS)
        for frame_position, position, name, height in zip(frames[12:], positions[4:], names,
                                                          heights):
            self.rect_draft(position, name, 1, 1, (120.0, height))
            frame = self.put_frame(frame_position, cls, name + " L", position, 1)
            frame.packing = (120.0, height)

    def _singles(self, cls, names, sections, frame_types=None, frames=None, positions=None,
                 grids=None):
        """One frame per draft; a draft has one opening unless `grids` gives its columns and
        rows by name."""
        positions = positions if positions is not None else self.positions(cls)
        frames = frames if frames is not None else frame_positions(cls)
        frame_types = frame_types or names
        for frame_position, position, name, section, frame_type in zip(
                frames, positions, names, sections, frame_types):
            self.rect_draft(position, name, *(grids or {}).get(name, (1, 1)), section)
            frame = self.put_frame(frame_position, cls, frame_type, position, 1)
            frame.packing = section

    def _class_17(self, cls):
        self._singles(cls, ["10"], [(120.0, 360.0)])

    def _class_18(self, cls):
        self._singles(cls, ["L4"], [(120.0, 180.0)], ["4"], grids=SIX_CABLE_GRIDS)

    def _class_19(self, cls):
        self._singles(cls, ["L8"], [(120.0, 300.0)], ["8"])

    def _class_20(self, cls):
        self._singles(cls, ["L12"], [(120.0, 420.0)], ["12"])

    def _class_21(self, cls):
        self._singles(cls, ["L6"], [(120.0, 240.0)], ["6"], grids=SIX_CABLE_GRIDS)

    def _class_26(self, cls):
        self._singles(cls, ["K4", "K5"], [(120.0, 180.0), (120.0, 210.0)], ["4", "5"],
                      grids=SIX_CABLE_GRIDS)

    def _class_30(self, cls):
        self._singles(cls, ["PA1", "PA2"], [(120.0, 120.0), (120.0, 180.0)], ["1", "2"])

    def _class_31(self, cls):
        positions = self.positions(cls)  # 1155-1160, 2110-2121
        frames = frame_positions(cls)    # 175-180, 284-295
        first = (2, 3, 4, 6, 8, 10)
        later = (12, 14, 16, 18, 20, 24)
        section = lambda n: (120.0, min(20.0 * n + 80.0, 560.0))
        names = ["P%d" % n for n in first]
        self._singles(cls, names, [section(n) for n in first], [str(n) for n in first],
                      frames[:6], positions[:6])
        self._singles(cls, names, [section(n) for n in first], [str(n) + " EMC" for n in first],
                      frames[6:12], positions[6:12])
        names = ["P%d" % n for n in later]
        self._singles(cls, names, [section(n) for n in later], [str(n) for n in later],
                      frames[12:], positions[12:], SIX_CABLE_GRIDS)

    def _class_32(self, cls):
        heights = (120.0, 120.0, 180.0, 240.0, 240.0, 300.0)
        names = ["PB%d" % (i + 1) for i in range(6)]
        self._singles(cls, names, [(120.0, h) for h in heights], [str(i + 1) for i in range(6)])

    def _class_33(self, cls):
        self._singles(cls, ["1"], [(120.0, 120.0)], ["1"])

    def _class_39(self, cls):
        specs = [("4", 1, 1), ("4", 2, 1), ("4", 3, 1), ("4", 1, 2), ("4", 2, 2), ("6", 1, 1),
                 ("6", 2, 1), ("6", 2, 2)]
        for frame_position, position, (term, columns, rows) in zip(
                frame_positions(cls), self.positions(cls), specs):
            section = (120.0, g120_height(int(term)))
            name = arrangement(term, rows, columns)
            self.rect_draft(position, name, columns, rows, section)
            frame = self.put_frame(frame_position, cls, name, position, 1)
            frame.packing = section

    def _class_40(self, cls):
        sides = (132.0, 198.0, 264.0)
        self._singles(cls, ["H%d" % side for side in sides], [(132.0, side) for side in sides],
                      ["%d" % side for side in sides])

    # -- round classes -------------------------------------------------------------------
    def _round(self, cls, groups, frame_plan, names=None, grid=11.0, largest=24):
        """Round drafts: groups of (min, max) aperture diameters; frame_plan lists, per frame,
        its type and the draft numbers (in class order) it uses; a section is at most
        `largest` grid steps wide."""
        positions = self.positions(cls)
        assert len(groups) == len(positions), (cls, len(groups), len(positions))
        for i, (position, (low, high, nominal)) in enumerate(zip(positions, groups)):
            # The square section of the module block fits across the opening.
            side = max(grid, math.floor(high / math.sqrt(2.0) / grid) * grid)
            side = min(side, largest * grid)
            name = names[i] if names else "%s %d" % (CLASSES[cls].name, nominal)
            self.round_draft(position, name, low, high, (side, side))
        for frame_position, (frame_type, numbers) in zip(frame_positions(cls), frame_plan):
            used = [positions[n] for n in numbers]
            assert used == list(range(used[0], used[0] + len(used)))
            frame = self.put_frame(frame_position, cls, frame_type, used[0], len(used))
            frame.packing = min((self.drafts[p].section for p in used))

    def _sleeve_sizes(self, cls):
        sizes = set()
        for sleeve in CLASSES[cls].sleeves:
            if sleeve < 12:
                sizes |= {t[1] for t in self.sleeve_types if t[0] == sleeve}
        return sorted(sizes)

    @staticmethod
    def _split(sizes, count):
        """Splits sorted sizes into count consecutive groups as evenly as possible."""
        groups = []
        start = 0
        for i in range(count):
            end = start + (len(sizes) - start) // (count - i)
            groups.append(sizes[start:end])
            start = end
        return groups

    def _groups_for_sizes(self, sizes, count):
        # A seal takes at least a 22 mm module: its opening reaches 32 mm.
        if len(sizes) >= count:
            parts = self._split(sizes, count)
            return [(math.floor(group[0] - 1.0), max(32, math.ceil(group[-1] + 1.0)),
                     math.ceil(group[-1])) for group in parts]
        groups = [(math.floor(size - 1.0), max(32, math.ceil(size + 1.0)), math.ceil(size))
                  for size in sizes]
        extra = LADDER_ABOVE[:count - len(sizes)]
        return groups + [(round(d * 0.96), round(d * 1.02), d) for d in extra]

    @staticmethod
    def _sizes(nominals):
        return [(round(d * 0.96), max(32, round(d * 1.02)), d) for d in nominals]

    @staticmethod
    def _ladder(count, first, last):
        ladder = [d for d in ROUND_LADDER if first <= d <= last]
        step = (len(ladder) - 1) / max(count - 1, 1)
        chosen = [ladder[round(i * step)] for i in range(count)]
        return [(round(d * 0.96), max(32, round(d * 1.02)), d) for d in chosen]

    @staticmethod
    def _with_set(count, set_size, set_type="SET"):
        """One frame using the first set_size drafts, then one frame per draft."""
        plan = [(set_type, list(range(set_size)))]
        return plan + [(str(n + 1), [n]) for n in range(count)]

    def _class_13(self, cls):
        self._round(cls, self._groups_for_sizes(self._sleeve_sizes(cls), 3),
                    self._with_set(3, 3), ["YA-S", "YA-M", "YA-L"])

    def _class_14(self, cls):
        self._round(cls, self._groups_for_sizes(self._sleeve_sizes(cls), 2),
                    self._with_set(2, 2), ["YB-S", "YB-L"])

    def _class_15(self, cls):
        self._round(cls, self._ladder(2, 60, 200), self._with_set(2, 2), ["YC-S", "YC-L"])

    def _class_22(self, cls):
        groups = self._groups_for_sizes(self._sleeve_sizes(cls), 22)
        plan = [(str(n + 1), [n]) for n in range(22)]
        plan += [(str(n + 1) + " D", [n]) for n in range(4)]
        self._round(cls, groups, plan)

    def _class_23(self, cls):
        groups = self._sizes([50, 60, 75, 90, 110, 125, 160, 200])
        plan = [("SET 1", [0, 1, 2, 3]), ("SET 2", [4, 5, 6, 7])]
        plan += [(str(n + 1), [n]) for n in range(8)]
        # The smallest seal is sold as type 25, a name its frame and draft share.
        plan[2] = ("25", [0])
        names = ["25"] + ["%s %d" % (CLASSES[cls].name, d) for _, _, d in groups[1:]]
        self._round(cls, groups, plan, names)

    def _class_24(self, cls):
        self._round(cls, self._groups_for_sizes(self._sleeve_sizes(cls), 4), self._with_set(4, 4))

    def _class_25(self, cls):
        self._round(cls, self._groups_for_sizes(self._sleeve_sizes(cls), 2), self._with_set(2, 2),
                    ["YG 125", "YG 250"], grid=10.0)

    def _class_28(self, cls):
        self._round(cls, self._groups_for_sizes(self._sleeve_sizes(cls), 10),
                    [(str(n + 1), [n]) for n in range(10)])

    def _class_29(self, cls):
        groups = self._sizes([50, 60, 75, 90, 110, 140, 160, 200])
        self._round(cls, groups, [(str(n + 1), [n]) for n in range(8)])

    def _class_35(self, cls):
        self._round(cls, self._ladder(16, 30, 630), [(str(n + 1), [n]) for n in range(16)])

    def _class_38(self, cls):
        self._round(cls, self._ladder(13, 40, 500), [(str(n + 1), [n]) for n in range(13)])

    def _class_41(self, cls):
        self._round(cls, self._ladder(4, 40, 160), [(str(n + 1), [n]) for n in range(4)],
                    grid=10.0)

    def _class_42(self, cls):
        groups = self._ladder(6, 60, 315)
        names = ["WH %d" % nominal for low, high, nominal in groups]
        # The largest seal takes six cables of the modules for 62 mm in its square section.
        groups[-1] = (384, 408, 400)
        names[-1] = "WH 400 COMPOSIT"
        self._round(cls, groups, [(str(n + 1), [n]) for n in range(6)], names, grid=10.0,
                    largest=27)

    def _class_43(self, cls):
        self._round(cls, self._groups_for_sizes(self._sleeve_sizes(cls), 10),
                    [(str(n + 1), [n]) for n in range(10)])

    def _plan_default(self, cls):
        raise AssertionError("no plan for class %d" % cls)

    # -- sleeve drafts -------------------------------------------------------------------
    def _sleeve_drafts(self):
        for kind, diameter, position in self.sleeve_types:
            draft = self.drafts[position]
            assert draft.owner == ("s", kind), (position, draft.owner, kind)
            draft.diameter = diameter
            draft.name = sleeve_size_name(kind, diameter)
            wall = 3.0 if diameter < 100 else 5.0
            outer = diameter + 2 * wall
            draft.external_diam = (outer, outer)
            if kind == 9:
                draft.aperture_diam = (outer - 2.0, outer + 8.0)
            else:
                draft.aperture_diam = (outer - 1.0, outer)
            draft.depth = 150.0 if diameter < 100 else 250.0
            if kind == 11:
                draft.external = (outer + 60.0, outer + 60.0)
            sleeve = SLEEVES[kind]
            flanged = sleeve.flange or kind == 5 or (kind == 6 and diameter >= 160)
            draft.flange = 1 if flanged else 0
            if kind in KIT_BASE_CLASSES:
                # A kit's articles name the frames of the class it is sold with, found through
                # the frame draft whose opening takes this size.
                draft.base = next(p for p in self.positions(KIT_BASE_CLASSES[kind])
                                  if self.drafts[p].aperture_diam[0] <= diameter
                                  <= self.drafts[p].aperture_diam[1])


KIT_BASE_CLASSES = {5: 24, 6: 25}
# The openings of the largest frame of a class whose frames are otherwise single openings, by
# draft name: enough for six cables of the largest module its range chooses up to 62 mm, so
# that auto-design finds a frame for six cables of any diameters the class takes.
SIX_CABLE_GRIDS = {"L4": (3, 1), "L6": (3, 1), "K5": (3, 2), "C300": (3, 1), "32": (2, 1),
                   "P24": (2, 1)}

ROUND_LADDER = [30, 40, 50, 60, 75, 90, 110, 125, 140, 160, 180, 200, 225, 250, 280, 315, 355,
                400, 450, 500, 560, 630]
LADDER_ABOVE = [450, 500, 560]


def sleeve_size_name(kind, diameter):
    if kind == 11:
        return "%d/%d" % (math.ceil(diameter), math.ceil(diameter * 1.25))
    if kind == 4:
        return "%d" % (math.ceil(diameter) - 10 if diameter < 100 else math.ceil(diameter) - 15)
    return "%d" % math.ceil(diameter)
