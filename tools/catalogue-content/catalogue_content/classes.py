"""The 45 frame classes.

Every class is described once here: its record of ClassCatalogue and the facts the other tables
are built from (materials, section geometry, Ex and EMC execution, install types)."""

from dataclasses import dataclass

from . import tsv

# Geometry families: the module grid the sections of a class are laid out on.
G120 = "g120"    # rectangular openings 120 mm wide (module tables 0, 1, 2 and 7)
G100 = "g100"    # rectangular openings 100 mm wide (module table 3)
G66 = "g66"      # rectangular openings on the 66 mm grid (module table 9)
ROUND = "round"  # round frames and seals: one square section inside the round opening
NONE = "none"    # classes whose drafts carry no drawing

FAMILY_A = 31  # the class whose frames take the fillers of module table 1 and its extended range
FAMILY_B = 32
SPECIAL_A = 27  # the two classes that serve only as secondary classes
SPECIAL_B = 34
NO_SECONDARY = 4
SHORT_FAMILY_PREFIX = "KF"


@dataclass
class ClassDef:
    index: int
    name: str
    group: str            # picture group folder, "" for no picture
    class_type: int
    modules_type: int
    title: int            # -1 for none
    side_num: int = 1
    stayplate: int = 0
    sleeves: tuple = (12,)
    strip: int = 0
    active: int = 1
    plastic: int = 0
    fire: int = 0
    emc: bool = False       # the class comes in EMC executions (EMC picture, EMC frame bits)
    materials: tuple = (1,)  # MaterialIds of its drafts and frames, in article order
    geometry: str = G120
    install_types: tuple = (3,)  # installation types of its class-only installations
    description: int = -1
    single_entry: bool = False  # its frames take one cable or pipe, as the new-transit wizard
                                # takes it

    @property
    def folder(self):
        return self.name.lower().replace(" ", "")

    @property
    def img(self):
        if not self.group:
            return ""
        return "qel_img/%s/%s/%s.jpg" % (self.group, self.folder, self.folder)

    @property
    def img_emc(self):
        if not self.group or not self.emc:
            return ""
        return "qel_img/%s/%s/%s_emc.jpg" % (self.group, self.folder, self.folder)


RF, RFS, CF, RO, GL, KIT = ("regular_frames", "round_frames_seals", "compact_frames",
                            "round_frames", "gland", "kit_solutions")


def _classes():
    c = [
        ClassDef(0, "VA", RF, 0, 0, 10201, stayplate=1, fire=1, emc=True,
                 materials=(1, 3, 4), install_types=(3,)),
        ClassDef(1, "VB", RF, 0, 0, 10201, stayplate=1, active=0, emc=True, materials=(1,),
                 install_types=(3,)),
        ClassDef(2, "VC", RF, 0, 0, 10201, stayplate=1, fire=1, emc=True,
                 materials=(1, 3, 4), install_types=(3,)),
        ClassDef(3, "VD", RF, 0, 3, 10201, stayplate=1, fire=1, materials=(1,), geometry=G100,
                 install_types=(3,)),
        ClassDef(4, "VE", RF, 0, 0, 10201, stayplate=1, fire=1, emc=True,
                 materials=(1, 3, 4), install_types=(3,)),
        ClassDef(5, "VG", RF, 0, 0, 10201, stayplate=1, fire=1, emc=True,
                 materials=(1, 3, 4), install_types=(3,)),
        ClassDef(6, "VH", RF, 0, 0, 10201, stayplate=1, fire=1, emc=True,
                 materials=(1, 3, 4), install_types=(3,)),
        ClassDef(7, "WA", CF, 0, 0, 10205, stayplate=1, emc=True, materials=(2,),
                 install_types=(1, 2)),
        ClassDef(8, "WB", CF, 0, 0, 10205, stayplate=1, emc=True, materials=(2,),
                 install_types=(1, 2)),
        ClassDef(9, "VJ", RF, 0, 0, 10201, stayplate=1, fire=1, emc=True,
                 materials=(1, 2, 3), install_types=(3,)),
        ClassDef(10, "VP", RF, 0, 0, 10201, side_num=2, stayplate=1, emc=True,
                 materials=(2, 3), install_types=(9,)),
        ClassDef(11, "WC", CF, 0, 1, 10205, stayplate=1, emc=True, materials=(2,),
                 install_types=(2,)),
        ClassDef(12, "KF B", RF, 0, 0, 10201, stayplate=1, fire=1, emc=True,
                 materials=(1, 2, 3), install_types=(3,)),
        ClassDef(13, "YA", RFS, 1, 4, 10202, sleeves=(0, 1, 2, 3, 12), strip=1, fire=1,
                 materials=(8,), geometry=ROUND, install_types=(3,)),
        ClassDef(14, "YB", RFS, 1, 4, 10202, sleeves=(0, 1, 2, 3, 12), strip=1, fire=1,
                 materials=(3,), geometry=ROUND, install_types=(9,)),
        ClassDef(15, "YC", RFS, 1, 4, 10202, materials=(3,), geometry=ROUND,
                 install_types=(3, 9)),
        ClassDef(16, "WD", CF, 0, 1, 10205, stayplate=1, emc=True, materials=(3,),
                 install_types=(3,)),
        ClassDef(17, "VK", RF, 0, 0, 10201, stayplate=1, active=0, emc=True, materials=(1, 2, 3),
                 install_types=(1,)),
        ClassDef(18, "VL", RF, 0, 0, 10201, stayplate=1, emc=True, materials=(4,),
                 install_types=(2,)),
        ClassDef(19, "VM", RF, 0, 0, 10201, stayplate=1, active=0, materials=(4,),
                 install_types=(7,)),
        ClassDef(20, "VN", "", 0, 0, 10201, stayplate=1, active=0, materials=(4,),
                 install_types=(3,)),
        ClassDef(21, "VQ", RF, 0, 0, 10201, stayplate=1, emc=True, materials=(4,),
                 install_types=(1,)),
        # The round seals of one cable or pipe: the new-transit wizard takes one only, and so
        # do their frames.
        ClassDef(22, "YD", RFS, 1, 4, 10202, sleeves=(9, 11, 12), strip=1, fire=1,
                 materials=(2,), geometry=ROUND, install_types=(9,), single_entry=True),
        ClassDef(23, "YE", RFS, 1, 4, 10202, sleeves=(4, 12), materials=(3,), geometry=ROUND,
                 install_types=(5,), single_entry=True),
        ClassDef(24, "YF", RF, 1, 5, 10202, sleeves=(5, 12), active=0, materials=(1,),
                 geometry=ROUND, install_types=(9,), single_entry=True),
        ClassDef(25, "YG", RF, 1, 3, 10202, sleeves=(6, 12), materials=(3,), geometry=ROUND,
                 install_types=(3,)),
        ClassDef(26, "ZK", KIT, 2, 1, 10206, sleeves=(12,), emc=True, materials=(7,),
                 install_types=(3,)),
        ClassDef(27, "ZA", "", 0, 0, -1, materials=(2,), geometry=NONE, install_types=(3, 9)),
        # The round seals of one plastic pipe: the new-transit wizard takes them for plastic
        # pipes only, and so does the catalogue.
        ClassDef(28, "YH", RFS, 1, 4, 10202, sleeves=(9, 10), plastic=1, fire=1,
                 materials=(3,), geometry=ROUND, install_types=(), single_entry=True),
        ClassDef(29, "YJ", RFS, 1, 4, 10202, sleeves=(11,), plastic=1, materials=(3,),
                 geometry=ROUND, install_types=(), single_entry=True),
        ClassDef(30, "PA", RF, 0, 6, 10201, plastic=1, emc=True, materials=(5,),
                 install_types=(1,)),
        ClassDef(31, "WF", CF, 0, 1, 10204, emc=True, materials=(7,), install_types=(3,)),
        ClassDef(32, "PB", CF, 0, 8, 10204, plastic=1, materials=(5,), install_types=(3,)),
        ClassDef(33, "PC", RF, 0, 2, 10201, plastic=1, materials=(5,), install_types=(2,)),
        ClassDef(34, "ZB", "", 0, 0, -1, materials=(3,), geometry=NONE, install_types=(9,)),
        ClassDef(35, "YK", RFS, 1, 4, 10202, strip=1, fire=1, materials=(3,), geometry=ROUND,
                 install_types=(3, 9), single_entry=True),
        ClassDef(36, "KF", RF, 0, 0, 10201, stayplate=1, fire=1, emc=True, materials=(1, 3),
                 install_types=(3, 9)),
        ClassDef(37, "KF S W", RF, 0, 0, 10201, stayplate=1, fire=1, emc=True,
                 materials=(1, 2, 3), install_types=(3, 9)),
        ClassDef(38, "YL", RO, 1, 4, 10202, materials=(1, 2, 3), geometry=ROUND,
                 install_types=(8, 1)),
        ClassDef(39, "WG", CF, 0, 1, 10201, emc=True, materials=(7,), install_types=(2,)),
        ClassDef(40, "XA", RF, 0, 9, 10201, stayplate=1, materials=(4,), geometry=G66,
                 install_types=(3,)),
        ClassDef(41, "GA", GL, 1, 3, 10202, materials=(4,), geometry=ROUND, install_types=(5, 3)),
        ClassDef(42, "WH", CF, 1, 1, 10201, materials=(6,), geometry=ROUND, install_types=(3, 9)),
        ClassDef(43, "YM", RFS, 1, 4, 10202, sleeves=(10,), materials=(3, 6), geometry=ROUND,
                 install_types=()),
        ClassDef(44, "VR", RF, 0, 0, 10201, side_num=2, stayplate=1, fire=1, emc=True,
                 materials=(2,), install_types=(9, 3)),
    ]
    description = 10304
    for cls in c:
        if cls.title != -1:
            cls.description = description
            description += 1
    return c


CLASSES = _classes()


def none_if(value, none):
    return tsv.NONE if value == none else value


def class_rows():
    rows = []
    for cls in CLASSES:
        sleeves = [tsv.NONE if sleeve == 12 else sleeve for sleeve in cls.sleeves]
        rows.append([cls.name, cls.img, cls.img_emc, cls.class_type, cls.modules_type,
                     none_if(cls.description, -1), none_if(cls.title, -1), cls.side_num,
                     cls.stayplate, sleeves, cls.strip, cls.active, cls.plastic, cls.fire])
    return rows


CLASS_HEADER = ["Name", "ImgJpg", "ImgJpgEMC", "ClassType", "SealingModulesType",
                "DescriptionTextId", "TitleTextId", "SideNum", "IsStayplateSupport",
                "SleevePositions", "IsSealingStripIncluded", "IsActive", "UseWithOnlyPlastic",
                "IsFireResistance"]
