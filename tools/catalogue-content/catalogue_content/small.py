"""Sleeve kinds, compression units, cover plates and strips."""

from dataclasses import dataclass

from . import tsv


@dataclass
class Sleeve:
    index: int
    name: str
    img: str
    kit: str
    materials: tuple
    use_with_ex: int
    flange: bool = False

    @property
    def spec_type(self):
        return 1 if self.kit else 0


_SLEEVE = "qel_img/round_frames_seals/sleeve/"
_FLANGE = "qel_img/round_frames_seals/sleeve_with_flange/"

SLEEVES = [
    Sleeve(0, "SP-A", _SLEEVE + "sp-a.jpg", "", (2, 3), 1),
    Sleeve(1, "SP-B", _SLEEVE + "sp-b.jpg", "", (2, 3, 4), 1),
    Sleeve(2, "SF-A", _FLANGE + "sf-a.jpg", "", (2, 3), 1, flange=True),
    Sleeve(3, "SF-B", _FLANGE + "sf-b.jpg", "", (2, 3), 1, flange=True),
    Sleeve(4, "KS-1", "qel_img/kit_solutions/ks1/ks-1.jpg", "K", (3,), 0),
    Sleeve(5, "KS-2", "qel_img/kit_solutions/ks2/ks-2.jpg", "L", (3,), 0),
    Sleeve(6, "KS-3", "qel_img/kit_solutions/ks3/ks-3.jpg", "M", (3,), 0),
    Sleeve(7, "WS-1", "", "", (), 1),
    Sleeve(8, "WS-2", "", "", (), 1),
    Sleeve(9, "SP-C", _SLEEVE + "sp-c.jpg", "", (3,), 1),
    Sleeve(10, "SF-C", _FLANGE + "sf-c.jpg", "", (3,), 1, flange=True),
    Sleeve(11, "SD-2", "qel_img/round_frames_seals/sd-2/sd-2.jpg", "", (3,), 1, flange=True),
]
WALL_SLEEVES = (7, 8)


def sleeve_rows():
    return [[s.name, s.img, s.kit, s.spec_type, list(s.materials), s.use_with_ex]
            for s in SLEEVES]


SLEEVE_HEADER = ["Name", "ImgJpg", "SpecificationKitName", "SpecificationType", "MaterialIds",
                 "UseWithEx"]


@dataclass
class ComprUnit:
    name: str
    x: float
    y: float
    picture: str
    emc_picture: str   # "emc", "same" or ""
    active: int
    weight: float
    articles: tuple     # (material or -1, with ES, with ES-Ex)


COMPR_UNITS = [
    ComprUnit("CU 120", 120, 40, "cu120", "emc", 1, 1.35, ((2, True, True), (3, True, False))),
    ComprUnit("CU 60", 60, 40, "cu60", "emc", 1, 0.7, ((2, True, False), (3, False, False))),
    ComprUnit("CU 40", 40, 40, "cu40", "emc", 1, 0.48, ((2, False, False), (3, False, False))),
    ComprUnit("CU 40x30", 40, 30, "cu40x30", "", 1, 0.36, ((-1, False, False),)),
    ComprUnit("CU 120 R", 120, 40, "cu120r", "", 0, 0.0, ((-1, False, False),)),
    ComprUnit("CU 60 R", 60, 40, "cu60r", "", 0, 0.0, ((-1, False, False),)),
    ComprUnit("CU 120 S", 120, 40, "cu120s", "emc", 1, 1.4, ((2, False, False),
                                                                (2, False, False))),
    ComprUnit("CU 40x30 N", 40, 30, "cu40x30n", "same", 1, 0.34, ((-1, False, False),)),
]
CU_120, CU_60, CU_40, CU_40X30, CU_120_SPECIAL, CU_40X30_N = 0, 1, 2, 3, 6, 7


def compr_unit_rows():
    rows = []
    for position, unit in enumerate(COMPR_UNITS):
        folder = "qel_img/compression_units/cu/"
        img = folder + unit.picture + ".jpg"
        emc = {"emc": folder + unit.picture + "_emc.jpg", "same": img, "": ""}[unit.emc_picture]
        row = [unit.name, unit.x, unit.y, img, emc, folder + "packplan/" + unit.picture,
               unit.active, unit.weight]
        for entry in range(2):
            if entry >= len(unit.articles):
                row += [tsv.NULL] * 16 + [0]
                continue
            material, es, es_ex = unit.articles[entry]
            if not unit.active:
                row += [""] * 16 + [tsv.NONE]
                continue
            number = "KV41%02d%d0" % (position, entry)
            if len(unit.articles) == 2 and unit.articles[0][0] == unit.articles[1][0]:
                number = "KV41%02d%d5" % (position, entry)
            title = "%s %s" % (unit.name, {2: "galv.", 3: "st.st.", -1: ""}[material])
            title = title.strip()
            local = "Компрессионный блок " + title.replace("galv.", "оцинк.").replace(
                "st.st.", "нерж.")
            row += [number, "Compression unit " + title, "", local,
                    number + "-EX", "Compression unit " + title + " Ex", "", local + " Ex"]
            if es:
                row += [number + "-ES", "Compression unit " + title + " ES", "",
                        local + " ES"]
            else:
                row += [tsv.NULL] * 4
            if es_ex:
                row += [number + "-ES-EX", "Compression unit " + title + " ES Ex", "",
                        local + " ES Ex"]
            else:
                row += [tsv.NULL] * 4
            row.append(tsv.NONE if material == -1 else material)
        rows.append(row)
    return rows


def compr_unit_header():
    header = ["Name", "ExternalX", "ExternalY", "ImgJpg", "ImgJpgEMC", "PackPlnImg", "IsActive",
              "Weight"]
    for entry in (1, 2):
        for column in ("Name", "NameEnu", "ArticleLocal", "NameLocal", "ExName", "ExNameEnu",
                       "ExArticleLocal", "ExNameLocal", "ESArticleEnu", "ESNameEnu",
                       "ESArticleLocal", "ESNameLocal", "ESExArticleEnu", "ESExNameEnu",
                       "ESExArticleLocal", "ESExNameLocal", "MaterialId"):
            header.append("Article%d.%s" % (entry, column))
    return header


# Cover plates: a plate covers one opening of the frames that name it.
COVER_PLATES = [("CP 120", "cp120", "KV4200010"), ("CP 120 H", "cp120h", "KV4200020"),
                ("CP 100", "cp100", "KV4200030"), ("CP 66", "cp66", "KV4200040")]
CP_120, CP_120_HIGH, CP_100, CP_66, NO_COVER_PLATE = 0, 1, 2, 3, 4


def cover_plate_rows():
    return [[name, "qel_img/cover_plates/packplan/%s.jpg" % picture, article]
            for name, picture, article in COVER_PLATES]


COVER_PLATE_HEADER = ["Name", "PackPlanImg", "Article"]

# Strips: (name, OnlyForEqualWall, IsNarrow, article, IsActive).
STRIPS = [("20x6", 1, 1, "", 0), ("25x6", 1, 1, "", 0), ("30x8", 1, 1, "KV4300030", 1),
          ("40x10", 0, 0, "KV4300040", 0)]


def strip_rows():
    return [list(strip) for strip in STRIPS]


STRIP_HEADER = ["Name", "OnlyForEqualWall", "IsNarrow", "ArticleName", "IsActive"]
