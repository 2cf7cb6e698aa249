"""The six sealing-module tables.

A model is one DetailedType; its records are its executions (EMCType 1 ordinary, 2 to 7 the EMC
executions). Sizes are millimetres, diameters the cable outer diameters a place takes."""

from dataclasses import dataclass

from . import tsv

EXEC_FOLDERS = {1: "", 2: "es/", 3: "pe/", 4: "es/b/", 5: "pe/b/", 6: "bg/", 7: "bg/b/"}
EXEC_MARKS = {1: "", 2: " ES", 3: " PE", 4: " ES B", 5: " PE B", 6: " BG", 7: " BG B"}
MODULE_WORDS = "Модуль уплотнительный"


@dataclass
class Model:
    detailed_type: int
    name: str
    x: float
    y: float
    places: int
    min_value: float = 0.0
    max_value: float = 0.0
    woc: bool = False
    executions: tuple = (1,)
    weights: tuple = (0.0, 0.0)
    parent: int = 0          # DetailedType of the parent strip; 0 for none
    parent_part: int = 0
    region: int = 0
    second_name: str = ""    # the designation of executions 2 to 5, when it differs
    special: bool = False    # a special blank: executions 2 to 5 use the plain packing picture
    no_ex_picture: bool = False

    @property
    def picture(self):
        base = self.name.lower().replace(" ", "").replace("/", "-").replace(".", "")
        if self.places == 0:
            return base + "_0"
        return base + ("_woc" if self.woc else "")


ALL_EXECUTIONS = (1, 2, 3, 4, 5, 6, 7)
NO_BG = (1, 2, 3, 4, 5)


def _table0():
    cable = [
        Model(1, "TM 15", 15, 15, 1, 3.0, 11.0, weights=(0.01, 0.02)),
        Model(2, "TM 20", 20, 20, 1, 3.5, 15.5, weights=(0.02, 0.03)),
        Model(3, "TM 30", 30, 30, 1, 9.5, 23.5, weights=(0.04, 0.07)),
        Model(4, "TM 40", 40, 40, 1, 21.5, 32.5, weights=(0.08, 0.12)),
        Model(5, "TM 40x15", 40, 15, 3, 3.5, 10.5, weights=(0.04, 0.05)),
        Model(6, "TM 40x20", 40, 20, 2, 3.5, 16.5, weights=(0.04, 0.07)),
        Model(7, "TM 40x13", 40, 13.33, 3, 3.0, 8.5, weights=(0.03, 0.04)),
        Model(8, "TM 60x30", 60, 30, 1, 9.5, 23.5, weights=(0.09, 0.14)),
        Model(9, "TM 60", 60, 60, 1, 29.5, 54.0, weights=(0.22, 0.34)),
        Model(10, "TM 60", 60, 60, 1, 29.5, 54.0, woc=True, weights=(0.2, 0.3)),
        Model(11, "TM 90", 90, 90, 1, 47.5, 72.0, weights=(0.45, 0.7)),
        Model(12, "TM 90", 90, 90, 1, 47.5, 72.0, woc=True, weights=(0.42, 0.6)),
        Model(13, "TM 120", 120, 120, 1, 67.5, 99.0, weights=(0.62, 1.25)),
        Model(14, "TM 120", 120, 120, 1, 67.5, 99.0, woc=True, weights=(0.62, 0.94)),
        Model(52, "TM 40M", 40, 40, 1, 16.0, 28.0, weights=(0.07, 0.11)),
        Model(53, "TM 40M", 40, 40, 1, 16.0, 28.0, woc=True, weights=(0.06, 0.1)),
        Model(71, "TM 60M", 60, 60, 1, 10.0, 40.0, weights=(0.2, 0.32)),
        Model(72, "TM 90M", 90, 90, 1, 30.0, 64.0, weights=(0.42, 0.66)),
    ]
    for model in cable:
        model.executions = ALL_EXECUTIONS
    blank = [
        Model(15, "TM 120x10-0", 120, 10, 0, executions=ALL_EXECUTIONS, weights=(0.12, 0.12),
              second_name="TM 120/10-0"),
        Model(16, "TM 10-0", 10, 10, 0, executions=ALL_EXECUTIONS, weights=(0.01, 0.01),
              parent=15, parent_part=12),
        Model(17, "TM 120x5-0", 120, 5, 0, executions=ALL_EXECUTIONS, weights=(0.06, 0.06),
              second_name="TM 120/5-0"),
        Model(18, "TM 5-0", 5, 5, 0, executions=ALL_EXECUTIONS, weights=(0.0025, 0.0025),
              parent=17, parent_part=24),
        Model(19, "TM 40x5-0", 40, 5, 0, executions=NO_BG, weights=(0.02, 0.02)),
        Model(20, "TM 5-0S", 5, 5, 0, executions=(1,), weights=(0.0025, 0.0025), parent=19,
              parent_part=8, no_ex_picture=True),
        Model(21, "TM 20S-0", 20, 20, 0, executions=NO_BG, weights=(0.05, 0.05), special=True),
        Model(22, "TM 20-0", 20, 20, 0, executions=ALL_EXECUTIONS, weights=(0.04, 0.04)),
        Model(23, "TM 30-0", 30, 30, 0, executions=ALL_EXECUTIONS, weights=(0.09, 0.09)),
        Model(24, "TM 40S-0", 40, 40, 0, executions=NO_BG, weights=(0.3, 0.3), region=1,
              special=True),
        Model(25, "TM 40-0", 40, 40, 0, executions=ALL_EXECUTIONS, weights=(0.16, 0.16)),
        Model(26, "TM 60S-0", 60, 60, 0, executions=NO_BG, weights=(0.38, 0.38), region=2,
              special=True),
        Model(73, "TM 60-0", 60, 60, 0, executions=ALL_EXECUTIONS, weights=(0.36, 0.36)),
        Model(74, "TM 120x60-0", 120, 60, 0, executions=ALL_EXECUTIONS, weights=(0.72, 0.72)),
    ]
    return cable + blank


def _table1():
    five = (1, 2, 3, 6, 7)
    return [
        Model(27, "LM 20", 20, 20, 1, 4.0, 12.0, executions=five, weights=(0.02, 0.03)),
        Model(28, "LM 30", 30, 30, 1, 8.0, 19.0, executions=(1, 2, 6), weights=(0.04, 0.06)),
        Model(29, "LM 40", 40, 40, 1, 14.0, 28.0, executions=five, weights=(0.07, 0.11)),
        Model(30, "LM 60", 60, 60, 1, 24.0, 46.0, executions=five, weights=(0.18, 0.29)),
        Model(31, "LM 30x20", 30, 20, 1, 3.0, 9.0, executions=five, weights=(0.02, 0.03)),
        Model(32, "LM 90", 90, 90, 1, 40.0, 64.0, executions=(1, 2, 3), weights=(0.4, 0.62)),
        Model(33, "LM 120", 120, 120, 1, 60.0, 90.0, executions=five, weights=(0.58, 1.1)),
        Model(34, "LM 120x10-0", 120, 10, 0, executions=(1, 2, 3), weights=(0.11, 0.11)),
        Model(35, "LM 10-0", 10, 10, 0, executions=(1, 2, 3), weights=(0.01, 0.01), parent=34,
              parent_part=12),
        Model(36, "LM 40x10-0", 40, 10, 0, executions=(1, 2, 3), weights=(0.04, 0.04)),
        Model(37, "LM 10-0S", 10, 10, 0, weights=(0.01, 0.01), parent=36, parent_part=4),
        Model(48, "LM 40-0", 40, 40, 0, weights=(0.15, 0.15)),
        Model(51, "LM 60x30", 60, 30, 1, 12.0, 26.0, weights=(0.09, 0.13), no_ex_picture=True),
    ]


def _table2():
    return [
        Model(38, "PM 20", 20, 20, 1, 4.0, 13.0, weights=(0.01, 0.02), no_ex_picture=True),
        Model(39, "PM 40", 40, 40, 1, 12.0, 30.0, weights=(0.04, 0.07), no_ex_picture=True),
        Model(40, "PM 60", 60, 60, 1, 25.0, 48.0, weights=(0.1, 0.16), no_ex_picture=True),
    ]


def _table3():
    models = [
        Model(41, "GM 20", 20, 20, 1, 4.0, 14.0, weights=(0.02, 0.03)),
        Model(42, "GM 30", 30, 30, 1, 9.0, 22.0, weights=(0.04, 0.06)),
        Model(43, "GM 50", 50, 50, 1, 18.0, 38.0, weights=(0.12, 0.19)),
        Model(44, "GM 10-0", 10, 10, 0, weights=(0.01, 0.01)),
        Model(45, "GM 40", 40, 40, 1, 14.0, 30.0, weights=(0.08, 0.12)),
        Model(46, "GM 60", 60, 60, 1, 28.0, 50.0, weights=(0.18, 0.28)),
        Model(47, "GM 80", 80, 80, 1, 40.0, 70.0, weights=(0.32, 0.5)),
    ]
    for model in models:
        model.no_ex_picture = True
    return models


def _table7():
    return [
        Model(49, "QM 40", 40, 40, 1, 12.0, 30.0, no_ex_picture=True),
        Model(50, "QM 80", 80, 80, 1, 28.0, 66.0, no_ex_picture=True),
    ]


def _table9():
    models = [
        Model(54, "HM 22", 22, 22, 1, 3.5, 14.0, weights=(0.02, 0.03)),
        Model(55, "HM 33", 33, 33, 1, 8.0, 22.0, weights=(0.04, 0.07)),
        Model(56, "HM 66x22", 66, 22, 3, 3.0, 10.0, weights=(0.06, 0.08)),
        Model(57, "HM 66x33", 66, 33, 2, 6.0, 17.0, weights=(0.09, 0.12)),
        Model(58, "HM 33x22", 33, 22, 1, 4.0, 14.0, weights=(0.03, 0.04)),
        Model(59, "HM 66", 66, 66, 1, 24.0, 48.0, weights=(0.22, 0.34)),
        Model(60, "HM 66", 66, 66, 1, 24.0, 48.0, woc=True, weights=(0.2, 0.3)),
        Model(61, "HM 33L", 33, 33, 1, 12.0, 26.0, weights=(0.05, 0.08)),
        Model(62, "HM 33L", 33, 33, 1, 12.0, 26.0, woc=True, weights=(0.05, 0.07)),
        Model(63, "HM 22L", 22, 22, 1, 6.0, 16.0, weights=(0.02, 0.03)),
        Model(64, "HM 22L", 22, 22, 1, 6.0, 16.0, woc=True, weights=(0.02, 0.03)),
        Model(65, "HM 66x11-0", 66, 11, 0, weights=(0.05, 0.05)),
        Model(66, "HM 11-0", 11, 11, 0, weights=(0.01, 0.01)),
        Model(67, "HM 22-0", 22, 22, 0, weights=(0.03, 0.03)),
        Model(68, "HM 33-0", 33, 33, 0, weights=(0.07, 0.07)),
        Model(69, "HM 66-0", 66, 66, 0, weights=(0.28, 0.28)),
        Model(70, "HM 66x22-0", 66, 22, 0, weights=(0.09, 0.09)),
    ]
    for model in models:
        model.no_ex_picture = True
    return models


@dataclass
class ModuleRecord:
    table: str
    position: int
    model: Model
    execution: int

    @property
    def name(self):
        if self.model.second_name and 2 <= self.execution <= 5:
            return self.model.second_name
        return self.model.name

    @property
    def cable(self):
        return self.model.places > 0


def _ordered_by_execution(models):
    """Records in execution order, models in table order within an execution."""
    records = []
    for execution in ALL_EXECUTIONS:
        for model in models:
            if execution in model.executions:
                records.append((model, execution))
    return records


def _table1_order(models):
    """Executions of the models 27 to 37 first, then the two models added last (48 and 51)."""
    late = [model for model in models if model.detailed_type in (48, 51)]
    early = [model for model in models if model not in late]
    return _ordered_by_execution(early) + [(model, 1) for model in late]


TABLE_MODELS = {
    "ModuleTable0": _table0(),
    "ModuleTable1": _table1(),
    "ModuleTable2": _table2(),
    "ModuleTable3": _table3(),
    "ModuleTable7": _table7(),
    "ModuleTable9": _table9(),
}
TABLE_FOLDERS = {"ModuleTable0": "tm", "ModuleTable1": "lm", "ModuleTable2": "pm",
                 "ModuleTable3": "gm", "ModuleTable7": "qm", "ModuleTable9": "hm"}
TABLE_OF_TYPE = {0: "ModuleTable0", 6: "ModuleTable0", 1: "ModuleTable1", 2: "ModuleTable2",
                 3: "ModuleTable3", 7: "ModuleTable7", 9: "ModuleTable9"}
TABLE_ORDER = ["ModuleTable0", "ModuleTable1", "ModuleTable2", "ModuleTable3", "ModuleTable7",
               "ModuleTable9"]


def _records():
    tables = {}
    for name in TABLE_ORDER:
        models = TABLE_MODELS[name]
        pairs = _table1_order(models) if name == "ModuleTable1" else _ordered_by_execution(models)
        tables[name] = [ModuleRecord(name, position, model, execution)
                        for position, (model, execution) in enumerate(pairs)]
    return tables


RECORDS = _records()


def record_of(table, detailed_type, execution=1):
    for record in RECORDS[table]:
        if record.model.detailed_type == detailed_type and record.execution == execution:
            return record
    raise KeyError((table, detailed_type, execution))


def cable_range_of_type(modules_type, class_name=""):
    """The DetailedType codes the cable-module query admits for a class (the query layer's table),
    with the two family exclusions."""
    from .classes import CLASSES, FAMILY_A, FAMILY_B
    if modules_type == 8:
        codes = set(range(27, 52))
    elif modules_type in (0, 6):
        codes = set(range(1, 15)) | {52, 53, 71, 72}
    elif modules_type == 1:
        wide = class_name == CLASSES[FAMILY_A].name
        codes = set(range(27, 52 if wide else 34))
    elif modules_type == 2:
        codes = set(range(38, 41))
    elif modules_type == 3:
        codes = set(range(41, 48))
    else:
        codes = set(range(54, 65))
    if class_name == CLASSES[FAMILY_A].name:
        codes = {code for code in codes if code < 38 or code > 50 or code == 48}
    if class_name == CLASSES[FAMILY_B].name:
        codes = {code for code in codes if code < 41 or code > 47 or code == 48}
    return codes


def cable_models_for(modules_type, class_name=""):
    """The ordinary cable models the query layer offers a class."""
    codes = cable_range_of_type(modules_type, class_name)
    return [record.model for name in TABLE_ORDER for record in RECORDS[name]
            if record.execution == 1 and record.cable and record.model.detailed_type in codes]


def _article_serial(table, position):
    return "KV3%d%03d%02d" % (TABLE_ORDER.index(table), position, 0)


def module_rows(table):
    folder = TABLE_FOLDERS[table]
    base = "qel_img/modules/%s/" % folder
    local_ex = 0
    rows = []
    for record in RECORDS[table]:
        model = record.model
        execution = record.execution
        picture = model.picture
        if execution > 1:
            picture_file = picture + ("_b" if execution == 7 and model.places > 0
                                      and model.detailed_type % 2 == 1 else "_emc")
        else:
            picture_file = picture
        img = base + picture_file + ".jpg"
        exec_folder = EXEC_FOLDERS[execution]
        if model.special and 2 <= execution <= 5:
            exec_folder = ""
        solid = base + "packplan/" + exec_folder + picture
        ex_picture = "" if model.no_ex_picture else base + "packplan/" + exec_folder + "ex/" + picture
        if model.special and 2 <= execution <= 5:
            ex_picture = solid
        parent_index = 0
        parent_part = 0
        if model.parent and execution == 1:
            parent_index = record_of(table, model.parent, 1).position
            parent_part = model.parent_part
        weights = model.weights
        if table == "ModuleTable0" and model.places == 0 and execution in (6, 7):
            weights = (0.0, 0.0)
        shown = record.name + EXEC_MARKS[execution] + (" woc" if model.woc else "")
        if table == "ModuleTable3":
            name, ex_name = "", ""
        else:
            serial = "KV3%d%02d%03d" % (TABLE_ORDER.index(table), model.detailed_type,
                                        execution * 10 + (1 if model.woc else 0))
            name = serial
            has_ex = not (table in ("ModuleTable2", "ModuleTable7", "ModuleTable9")
                          or model.detailed_type == 51)
            ex_name = serial + "-EX" if has_ex else ""
        article_local = ""
        ex_article_local = ""
        if table == "ModuleTable0" and execution == 1 and (model.places > 0 or model.special
                                                            or model.detailed_type == 25):
            ex_article_local = "ЛК-%d-%02d" % (3000 + model.detailed_type, execution)
            local_ex += 1
        ex_shown = shown + " Ex"
        rows.append([
            record.name, model.detailed_type, model.min_value, model.max_value, model.places,
            model.x, model.y, 1 if model.woc and not (
                model.detailed_type in (12, 14) and execution in (6, 7)) else 0,
            execution, img, solid, parent_index, parent_part, model.region, ex_picture,
            weights[0], weights[1],
            name, shown, article_local, MODULE_WORDS + " " + shown,
            ex_name, ex_shown if ex_name or table == "ModuleTable3" else "", ex_article_local,
            MODULE_WORDS + " " + ex_shown if ex_name or table == "ModuleTable3" else "",
        ])
    assert table != "ModuleTable0" or local_ex == 22, local_ex
    return rows


MODULE_HEADER = ["ModuleName", "DetailedType", "MinValue", "MaxValue", "CablesPlacesNum",
                 "ExternalX", "ExternalY", "IsWOC", "EMCType", "ImgJpg", "PackPlnImgSolid",
                 "ParentModuleIndex", "ParentModulePart", "ExcludeRegionIndex", "PackPlnExImg",
                 "MinWeight", "MaxWeight", "Article1.Name", "Article1.NameEnu",
                 "Article1.ArticleLocal", "Article1.NameLocal", "Article1.ExName",
                 "Article1.ExNameEnu", "Article1.ExArticleLocal", "Article1.ExNameLocal"]
