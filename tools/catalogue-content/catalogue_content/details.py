"""Materials, weights, parts and drawing paths of the drafts; the remaining fields of the
frames (compression units, cover plates, special positions, diameter ranges, pictures)."""

import math

from . import tsv
from .classes import CLASSES, G120, NONE, ROUND
from .modules import cable_models_for, record_of
from .small import (COMPR_UNITS, CP_100, CP_120, CP_120_HIGH, CP_66, CU_120, CU_120_SPECIAL,
                    NO_COVER_PLATE, SLEEVES)

DENSITY = {1: 1.0, 2: 1.0, 3: 1.02, 4: 0.345, 5: 0.18, 6: 0.25, 7: 1.0, 8: 1.05}
STEEL = 7.85e-6  # kg per cubic millimetre

NON_ASCENDING = [548, 579, 610, 641, 672 - 1]    # class 9 drafts listed 1, 3, 2
FOURTH_MATERIAL = [1660, 1661]                    # class 37 drafts with an article in material 4
SHORT_WEIGHTS = [1780]                            # class 38 draft without a weight in material 3
FIRST_WEIGHT_ONLY = list(range(1868, 1892))       # class 36 drafts weighed in material 1 only
TWO_PART_DRAFTS = list(range(1828, 1836))         # class 44 drafts with two kinds of loose parts

# (frame position, special DetailedType): the frames with a special-position corner module.
SPECIAL_FRAMES = {98: 24, 99: 24, 100: 26, 101: 21, 102: 26, 173: 21, 174: 21, 270: 24,
                  271: 24, 272: 24}


def sanitized(name):
    return name.lower().replace(" ", "_").replace("/", "-")


def _steel_mass(draft):
    if draft.nx == 0:
        return 0.0
    if draft.aperture_diam[0] > 0 and draft.external[0] == 0:
        perimeter = math.pi * (draft.external_diam[0] + draft.aperture_diam[0])
        return STEEL * 5.0 * draft.depth * perimeter
    outer = 2.0 * (draft.external[0] + draft.external[1])
    inner = draft.nx * draft.ny * 2.0 * (draft.packing_space[0] + draft.packing_space[1])
    return STEEL * 5.0 * draft.depth * (outer + inner)


def _sleeve_mass(draft):
    wall = (draft.external_diam[0] - draft.diameter) / 2.0
    mass = STEEL * wall * draft.depth * math.pi * (draft.diameter + wall)
    if draft.flange:
        mass *= 1.35
    return mass


def _weight(mass, material):
    return max(0.01, round(mass * DENSITY[material], 2))


def fill_drafts(layout):
    seen = set()
    for draft in layout.drafts:
        if draft.sleeve_index is not None:
            materials = list(SLEEVES[draft.sleeve_index].materials)
            mass = _sleeve_mass(draft)
        else:
            cls = CLASSES[draft.class_index]
            materials = list(cls.materials)
            mass = _steel_mass(draft) if cls.geometry != NONE else 2.0 + 0.01 * (draft.index % 7)
        if draft.class_index == 41 and draft.index in (1806, 1807):
            draft.flange = 1
        if draft.index in NON_ASCENDING:
            materials = [1, 3, 2]
        weights = [(material, _weight(mass, material)) for material in materials]
        if draft.index in FOURTH_MATERIAL:
            materials = materials + [4]
        if draft.index in SHORT_WEIGHTS:
            weights = weights[:2]
        if draft.index in FIRST_WEIGHT_ONLY:
            weights = weights[:1]
        draft.materials = materials
        draft.weights = weights
        owner_name = (draft.owner, draft.name)
        later_edition = owner_name in seen
        seen.add(owner_name)
        draft.path = _path(draft, later_edition)
        if draft.class_index in (10, 44):
            draft.parts = [(1, 2), (2, 2)] + ([] if draft.index in TWO_PART_DRAFTS
                                               else [(3, max(draft.nx - 1, 1))])


# Drafts whose drawings an upgrade step of the catalogue moves to the round seals' folder.
ROUND_SEAL_DRAWINGS = range(767, 771)
FOUR_PART_CLASSES = {13, 14, 15, 22, 23, 28, 29, 35, 25, 33}
FIVE_PART_CLASSES = {10: ("partition", "double_side"), 44: ("partition", "double_side"),
                     43: ("round", "two_material"), 41: ("gland", "cable_gland_with_flange_mount")}


def _path(draft, later_edition):
    """The drawing template; a later draft of a class that repeats an earlier draft's name (the
    same arrangement in a newer frame series) has a template of its own."""
    if draft.sleeve_index is not None:
        return "draw/sleeves/%s/%s.dxf" % (SLEEVES[draft.sleeve_index].name.lower(),
                                            sanitized(draft.name))
    cls = CLASSES[draft.class_index]
    if cls.geometry == NONE:
        return ""
    stem = sanitized(draft.name)
    if draft.class_index in FOUR_PART_CLASSES:
        group = "round" if cls.geometry == ROUND else "plastic"
        if draft.index in ROUND_SEAL_DRAWINGS:
            group = "round_frames_seals"
        return "draw/%s/%s/%s.dxf" % (group, cls.folder, stem)
    if draft.class_index == 41:
        flange = "_with_flange" if draft.flange else ""
        return "draw/gland/%s/cable_gland_with_flange_mount/%s%s.dxf" % (cls.folder, stem,
                                                                          flange)
    if draft.class_index in FIVE_PART_CLASSES:
        kind, sub = FIVE_PART_CLASSES[draft.class_index]
        return "draw/%s/%s/%s/%s_%s.dxf" % (kind, cls.folder, sub, cls.folder, stem)
    folder = cls.folder
    if draft.class_index == 16:
        stem = "%02d" % int(draft.name)
    if later_edition:
        folder += "_e"
    # Class VD shares the drawings of class VE, apart from its last six arrangements.
    if draft.class_index == 3 and draft.index < 1309 + 114:
        folder = CLASSES[4].folder
    return "draw/%s_%s.dxf" % (folder, stem)


def reserved_height(frame):
    """The height of a section that cable modules cannot take: the compression unit, and the
    corner modules, which raise the floor of the section and hold the unit below them."""
    unit = COMPR_UNITS[frame.compr_unit].y if frame.compr_unit >= 0 else 0.0
    corners = 2 * record_of("ModuleTable0", frame.special_type).model.y if frame.special_type else 0.0
    return unit + corners


def fill_frames(layout):
    for frame in layout.frames:
        cls = CLASSES[frame.cls]
        width, height = frame.packing
        # A compression unit closes the top of each section over its whole width, so that
        # the modules below it fill the rest; sections no unit is as wide as go without.
        if cls.geometry == G120 and height >= 150 and cls.index not in (30, 32, 33):
            frame.compr_unit = CU_120
            if cls.index in (36, 37) and frame.frame_type.endswith("EMC"):
                frame.special_compr_unit = CU_120_SPECIAL
        if cls.index in (7, 8):
            frame.cover_plate = CP_120
        elif cls.index in (36, 37) and frame.frame_type.endswith("EMC"):
            frame.cover_plate = CP_120_HIGH
        elif cls.index == 3:
            frame.cover_plate = CP_100
        elif cls.index == 40:
            frame.cover_plate = CP_66
        frame.special_type = SPECIAL_FRAMES.get(frame.index, 0)
        models = [model for model in cable_models_for(cls.modules_type, cls.name)
                  if model.x <= width and model.y <= height - reserved_height(frame)]
        if models:
            smallest = min(m.min_value for m in models)
            largest = max(m.max_value for m in models)
            # Where the program chooses a module per cable, the range ends before the first
            # cable whose module would not fit the section.
            if cls.modules_type not in SPECIAL_MODULES_TYPES:
                largest = _largest_cable_housed(cls, frame, smallest)
            frame.diam_range = (smallest, largest)
        if cls.single_entry:
            frame.max_cables = 1
        elif cls.geometry == ROUND and cls.modules_type in (4, 5):
            frame.max_cables = int(width // 22) ** 2
        elif models:
            frame.max_cables = _cables_taken(layout, frame, cls)


# The module types whose transits take no module chosen per cable.
SPECIAL_MODULES_TYPES = (3, 4, 5, 6, 9)


def _chosen_model(models, diameter):
    """The model the module choice takes for a single cable of `diameter` without tolerance:
    of the plain models whose range covers it, those with sides of whole millimetres before
    the others, then the range middle nearest the diameter, the first by height and width on a
    tie; None when no model covers it."""
    covering = [(index, model) for index, model in enumerate(models)
                if model.min_value <= diameter <= model.max_value]
    if not covering:
        return None
    return min(covering, key=lambda pair: (
        not (pair[1].x == round(pair[1].x) and pair[1].y == round(pair[1].y)),
        abs((pair[1].min_value + pair[1].max_value) / 2 - diameter),
        pair[1].y, pair[1].x, pair[0]))[1]


def _largest_cable_housed(cls, frame, smallest):
    """The largest diameter up to which every cable from `smallest` on gets, by the module
    choice, a model that fits the frame's section beside its compression unit and corner
    modules. The choice changes only at the ends of the models' ranges and halfway between
    two range middles, so those points and the stretches between them are tried in order;
    the result is rounded down to a hundredth of a millimetre."""
    width, height = frame.packing
    room = height - reserved_height(frame)
    models = [model for model in cable_models_for(cls.modules_type, cls.name) if not model.woc]

    def housed(diameter):
        model = _chosen_model(models, diameter)
        return model is not None and model.x <= width and model.y <= room

    middles = [(model.min_value + model.max_value) / 2 for model in models]
    points = sorted({smallest}
                    | {model.min_value for model in models} | {model.max_value for model in models}
                    | {(a + b) / 2 for a in middles for b in middles})
    points = [point for point in points if point >= smallest]
    largest = smallest
    for point, following in zip(points, points[1:] + [None]):
        if not housed(point):
            break
        largest = point
        if following is None or not housed((point + following) / 2):
            break
    return math.floor(largest * 100 + 1e-9) / 100


def _cables_taken(layout, frame, cls):
    """The most cables the frame takes whatever their diameters: as many of the class's largest
    plain cable module as its openings hold, at least one."""
    width, height = frame.packing
    plain = [model for model in cable_models_for(cls.modules_type, cls.name) if not model.woc]
    largest = max(plain, key=lambda model: (model.max_value, model.x * model.y))
    per_section = int(width // largest.x) * int((height - reserved_height(frame)) // largest.y)
    openings = max(layout.drafts[p].nx * layout.drafts[p].ny for p in frame.drafts())
    return max(1, per_section * max(openings, 1))


def frame_picture(frame):
    cls = CLASSES[frame.cls]
    if not cls.group:
        return ""
    return "qel_img/%s/%s/%s_%s.jpg" % (cls.group, cls.folder, cls.folder,
                                       sanitized(frame.frame_type))


def emc_bits(cls):
    if not cls.emc:
        return 1
    return 127 if cls.modules_type in (0, 6) else 103


def frame_rows(layout, ex_drafts):
    """ex_drafts: the drafts with Ex articles; a frame all of whose drafts have them is an Ex
    frame."""
    rows = []
    for frame in layout.frames:
        cls = CLASSES[frame.cls]
        picture = frame_picture(frame)
        ex = all(position in ex_drafts for position in frame.drafts())
        ex_type = 2 if ex else (1 if cls.index in (23, 24, 25, 26) else 0)
        ex_picture = picture.replace(".jpg", "_ex.jpg") if ex and picture else ""
        materials = [m for m in cls.materials]
        second = frame.second or (tsv.NONE, tsv.NONE)
        rows.append([
            frame.cls, frame.frame_type, picture, frame.packing[0], frame.packing[1],
            frame.diam_range[0], frame.diam_range[1], materials, frame.first[0], frame.first[1],
            second[0], second[1], emc_bits(cls), 1 if frame.compr_unit >= 0 else 0,
            frame.compr_unit if frame.compr_unit >= 0 else tsv.NONE,
            frame.special_compr_unit if frame.special_compr_unit >= 0 else tsv.NONE,
            tsv.NONE if frame.cover_plate == NO_COVER_PLATE else frame.cover_plate,
            15 if frame.special_type else tsv.NONE, frame.special_type or tsv.NONE,
            cls.active, ex_type, ex_picture, frame.max_cables,
        ])
    return rows


FRAME_HEADER = ["ClassIndex", "FrameType", "ImgJpg", "PackingX", "PackingY", "PackingDiamMin",
                "PackingDiamMax", "MaterialIds", "FirstDraftIndex", "EndDraftIndex",
                "SecondFirstDraftIndex", "SecondEndDraftIndex", "EMCType", "ComprUnitType",
                "ComprUnitIndex", "SpecialComprUnitIndex", "CoverPlateIndex", "SpecialPos",
                "SpecialDetailedType", "IsActive", "ExType", "ExImgJpg", "MaxCablesNo"]


def draft_rows(layout):
    rows = []
    for draft in layout.drafts:
        rows.append([
            draft.name, draft.path, draft.nx, draft.ny, draft.external[0], draft.external[1],
            draft.external_diam[0], draft.external_diam[1], draft.aperture[0], draft.aperture[1],
            draft.aperture_diam[0], draft.aperture_diam[1], draft.gap[0], draft.gap[1],
            draft.packing_space[0], draft.packing_space[1], draft.depth, draft.flange,
            [tuple(part) for part in draft.parts], [tuple(w) for w in draft.weights],
            draft.class_index if draft.class_index is not None else tsv.NONE,
            draft.sleeve_index if draft.sleeve_index is not None else tsv.NONE,
            draft.base or tsv.NONE,
        ])
    return rows


DRAFT_HEADER = ["DraftInfoName", "DxfPath", "ApertureNumX", "ApertureNumY", "ExternalX",
                "ExternalY", "ExternalDiamMin", "ExternalDiamMax", "ApertureX", "ApertureY",
                "ApertureDiamMin", "ApertureDiamMax", "InterSectionX", "InterSectionY",
                "PackingSpaceX", "PackingSpaceY", "ExternalZ", "IsUseFlange", "PartEntries",
                "WeightEntries", "ClassIndex", "SleeveIndex", "BaseDraftIndex"]
