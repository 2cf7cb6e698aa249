"""The standard configurations: ready-made fillings of 44 frames, in the table order that the
copies by frame range rely on."""

from . import tsv
from .classes import CLASSES
from .details import reserved_height
from .modules import RECORDS, TABLE_OF_TYPE, cable_range_of_type

# (frame, number of configurations), in table order.
PLAN = ([(84, 3), (74, 3), (76, 3), (77, 4), (81, 3), (82, 3), (85, 3)]
        + [(149 + i % 2, 1) for i in range(8)]
        + [(173, 2), (174, 2)] + [(f, 3) for f in range(175, 181)]
        + [(181, 2), (182, 2), (183, 2), (184, 2), (185, 3), (186, 3), (187, 1)]
        + [(75, 3), (78, 4), (83, 3)]
        + [(247, 3), (248, 2), (249, 2)]
        + [(282, 3), (283, 3)] + [(f, 3) for f in range(284, 292)]
        + [(f, 2) for f in range(292, 296)])

# Modules type of the configurations of each class.
TYPE_OF_CLASS = {11: 1, 3: 3, 30: 0, 31: 1, 33: 2, 40: 9, 16: 1}
TYPE_OF_FRAME = {181: 2, 182: 7, 183: 7, 184: 7, 185: 1, 186: 1}

# Number of module groups of each configuration, per modules type, in table order.
GROUPS = {0: [1, 2, 1, 2], 2: [2, 1, 2], 7: [2, 2, 2, 1, 2, 1], 9: [2, 2, 1, 2, 2, 1, 2],
          3: [3, 3, 2, 3, 3, 3, 3, 3]}
# Modules type 1: 58 configurations of one group, 33 of two and 3 of three.
ONE_TYPE_GROUPS = [1, 2] * 33 + [1] * 25
ONE_TYPE_GROUPS = ONE_TYPE_GROUPS[:40] + [3] + ONE_TYPE_GROUPS[40:70] + [3] + \
    ONE_TYPE_GROUPS[70:] + [3]

# Designations shared by frames that use one draft (a configuration offered on two frames).
SHARED_NAMES = {75: 74, 78: 77, 82: 81}
PICTURE_OF_FRAME = {284 + i: 175 + i for i in range(6)}
SHARED_PICTURES = 16
# Configurations sold without an article number of their own, and those with an Ex number.
NO_NUMBER = 10
EX_NUMBER = 10
NO_NUMBER_FRAMES = (181, 182, 183, 184, 187, 185)
EX_NUMBER_FRAMES = (284, 285, 286, 287)
GRID_PICTURES = "/qel_img/kit_solutions/modular_grid_66/"


def _name(frame, number):
    cls = CLASSES[frame.cls]
    if frame.frame_type.endswith("SHIELD"):
        return "%s %s-S%d" % (cls.name, frame.frame_type, number + 1)
    return "%s %s-%s" % (cls.name, frame.frame_type, "ABCD"[number])


def _cable_records(modules_type, frame, layout):
    """The ordinary cable modules of the table that the cable query offers the frame's class and
    that fit its section."""
    width, height = frame.packing
    usable = height - reserved_height(frame)
    table = TABLE_OF_TYPE[modules_type]
    cls = CLASSES[frame.cls]
    offered = cable_range_of_type(cls.modules_type, cls.name)
    return [record for record in RECORDS[table]
            if record.execution == 1 and record.cable and record.model.x <= width
            and record.model.y <= usable and not record.model.woc
            and record.model.detailed_type in offered]


def build(layout):
    configs = []
    letters = {}
    one_type = iter(ONE_TYPE_GROUPS)
    type_counters = {t: iter(g) for t, g in GROUPS.items()}
    for frame_position, count in PLAN:
        frame = layout.frames[frame_position]
        modules_type = TYPE_OF_FRAME.get(frame_position, TYPE_OF_CLASS.get(frame.cls))
        for _ in range(count):
            number = letters.get(frame_position, 0)
            letters[frame_position] = number + 1
            groups = next(one_type) if modules_type == 1 else next(type_counters[modules_type])
            configs.append(_config(layout, frame, modules_type, groups, number))
    return configs


def _config(layout, frame, modules_type, groups, number):
    name_frame = layout.frames[SHARED_NAMES.get(frame.index, frame.index)]
    name = _name(name_frame, number)
    candidates = _cable_records(modules_type, frame, layout)
    assert len(candidates) >= groups, (frame.index, modules_type, len(candidates))
    openings = max(layout.drafts[p].nx * layout.drafts[p].ny for p in frame.drafts())
    area = frame.packing[0] * (frame.packing[1] - reserved_height(frame)) * openings
    share = area * (0.55 + 0.1 * number) / groups
    fitting = [r for r in candidates if r.model.x * r.model.y <= share]
    if len(fitting) < groups:
        fitting = sorted(candidates, key=lambda r: r.model.x * r.model.y)[:groups]
    start = (number * 2 + frame.index) % len(fitting)
    chosen = [fitting[(start + i) % len(fitting)] for i in range(groups)]
    cable_groups = []
    for record in chosen:
        count = max(1, int(share // (record.model.x * record.model.y)))
        cable_groups.append([min(count, 32), modules_type, record.position])
    weight = 0.05
    for count, _, position in cable_groups:
        model = RECORDS[TABLE_OF_TYPE[modules_type]][position].model
        weight += count * (model.weights[1] or model.x * model.y * 2e-5)
    return {"name": name, "frame": frame.index, "groups": cable_groups,
            "weight": round(weight, 2), "type": modules_type}


def rows(configs):
    result = []
    pictures = {}
    shared = 0
    ex_count = 0
    no_number = 0
    for position, config in enumerate(configs):
        frame = config["frame"]
        cls = CLASSES[_class_of(config)]
        picture = "/qel_img/%s.jpg" % config["name"].lower().replace(" ", "_")
        if config["type"] in (2, 7):
            picture = "/qel_img/kit_solutions/%s/%s.jpg" % (
                cls.folder, config["name"].lower().replace(" ", "_"))
        if config["type"] == 9:
            picture = GRID_PICTURES + config["name"].lower().replace(" ", "_") + ".jpg"
        if frame in PICTURE_OF_FRAME and shared < SHARED_PICTURES:
            twin = pictures.get((PICTURE_OF_FRAME[frame], config["name"][-1]))
            if twin:
                picture = twin
                shared += 1
        pictures[(frame, config["name"][-1])] = picture
        if position == 100:
            picture = picture.lstrip("/")
        article = "KV50%02d%02d" % (position // 100, position % 100) + "0"
        ex_article = ""
        if frame in EX_NUMBER_FRAMES and ex_count < EX_NUMBER:
            ex_article = article + "-EX"
            ex_count += 1
        if frame in NO_NUMBER_FRAMES and no_number < NO_NUMBER:
            article = ""
            no_number += 1
        groups = [cell for group in config["groups"] for cell in group]
        groups += [0, 0, 0] * (3 - len(config["groups"]))
        result.append([config["name"], frame, picture] + groups +
                      [config["weight"], article, ex_article, tsv.NULL, tsv.NULL])
    return result


def _class_of(config):
    from .layout import FRAME_BLOCKS
    for cls, first, last in FRAME_BLOCKS:
        if first <= config["frame"] <= last:
            return cls
    raise KeyError(config["frame"])


def header():
    result = ["ConfigName", "FrameIndex", "ImgJpg"]
    for group in (1, 2, 3):
        result += ["Group%d.ModulesNum" % group, "Group%d.ModulesType" % group,
                   "Group%d.ModuleIndex" % group]
    return result + ["Weight", "Article1.Name", "Article1.ExName", "Article2.Name",
                     "Article2.ExName"]
