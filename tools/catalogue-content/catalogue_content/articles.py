"""The article lists of the drafts: per draft and material, the articles of the frame or sleeve
itself, its Ex design, its loose parts, and the articles that depend on one frame, a second
material or an installation type."""

from dataclasses import dataclass

from . import tsv
from .classes import CLASSES
from .layout import RUNS
from .links import install_types_of_class, install_types_of_sleeve
from .small import SLEEVES

PART_NAMES = {1: ("Long side", "Длинная сторона"), 2: ("Short side", "Короткая сторона"),
              3: ("Partition wall", "Перегородка")}
# Material words of the variant material, and the short words of a second material.
MATERIAL_WORDS = {1: ("primed steel", "окраш. сталь"), 2: ("galv. steel", "оцинк. сталь"),
                  3: ("stainless", "нерж. сталь"), 4: ("aluminium", "алюминий"),
                  5: ("plastic", "пластик"), 6: ("composite", "композит"),
                  7: ("powder coated", "порошк. окраска"), 8: ("stainless/brass",
                                                                "нерж. сталь/латунь")}
SECOND_WORDS = {1: ("primed", "окраш."), 2: ("galv.", "оцинк."), 3: ("stainless", "нерж."),
                4: ("alu", "алюм."), 5: ("plastic", "пласт."), 6: ("composite", "комп."),
                7: ("powder", "порош."), 8: ("st./brass", "нерж./лат.")}
EX_WORDS = "исполнение Ex"
LOCAL_STANDARD = "ТУ 3449-0170-12345678-2019"

BIG_VARIANTS = {728: 26, 729: 24, 730: 23, 731: 14, 1008: 14, 1009: 14, 1010: 12, 1011: 10}
KIT_FRAME_ITEMS = {position: 10 for position in range(1076, 1086)}
KIT_FRAME_ITEMS[1086] = 9
KIT_SIZES = {position: 13 for position in range(1076, 1086)}
KIT_SIZES[1086] = 14
KIT_SIZES.update({position: 6 for position in range(1072, 1076)})
NO_SECOND_MATERIAL_FIRST = {1010, 1011, 1072}
EX_WITH_QUALIFIERS = 728  # its first article also exists in an Ex design
# Single-article drafts with an Ex design besides the Ex classes: whole frames of their classes.
EX_DRAFTS = set(range(1012, 1016)) | set(range(1656, 1660)) | set(range(1793, 1801)) | {
    738, 743} | set(range(1155, 1161))
THREE_ITEM_C8 = 458
TWO_EX_ONLY_C7 = 368  # both installation-specific articles exist in the Ex design only
THREE_ITEM_C36 = (1536, 1537, 1538)
BLANK_CLASSES = (12, 36, 37)  # their material 3 has no article of its own
INSTALL_TYPE_POOL = [3, 8, 1, 17, 18, 19, 20, 21, 30, 31, 32, 33, 39, 36, 37, 12]


@dataclass
class Item:
    draft: int
    material: int
    kind: str = "article"   # article, part, blank
    part: int = -1
    frame: int = -1
    frame_type: object = tsv.NULL
    override: int = 0
    second: int = -1
    install: int = -1
    ex: str = "none"        # none, both, only
    number: int = 0         # position within its variant

    def key(self):
        return (self.part, self.second, self.install, self.frame_type)


class Articles:
    def __init__(self, layout, installs):
        self.layout = layout
        self.installs = installs
        self.variants = []  # (draft, material, [items])
        frames27 = [p for frame in (151, 152, 153, 154) for p in layout.frames[frame].drafts()]
        self.frame_items27 = set(frames27[:112])
        for draft in layout.drafts:
            for position, material in enumerate(draft.materials):
                items = self._variant(draft, material, position)
                for number, item in enumerate(items):
                    item.number = number
                self.variants.append((draft, material, items))
        self._top_up_install_types()

    # -- structure -----------------------------------------------------------------------
    def types_of(self, draft):
        if draft.sleeve_index is not None:
            return install_types_of_sleeve(self.installs, draft.sleeve_index)
        return install_types_of_class(self.installs, draft.class_index)

    def _variant(self, draft, material, order):
        p = draft.index
        cls = draft.class_index
        new = lambda **kw: Item(p, material, **kw)
        if cls in BLANK_CLASSES and material == 3:
            return [new(kind="blank")]
        if p in BIG_VARIANTS or p in KIT_SIZES:
            return self._qualified(draft, material, BIG_VARIANTS.get(p) or KIT_SIZES[p])
        if cls == 10 or (cls == 44 and p >= 1836 and p < 1851) or (cls == 44 and p < 1836):
            parts = [entry[0] for entry in draft.parts]
            if cls == 44 and 1836 <= p < 1840:
                parts = parts[:2]
            return [new()] + [new(kind="part", part=part) for part in parts]
        if cls == 44:
            return [new(kind="part", part=part) for part, _ in draft.parts]
        if cls in (11, 22, 23) and self._frame_specific(draft):
            return [self._frame_item(new(), frame) for frame in draft.frames]
        if cls == 16 and p == 735:
            emc = next(f for f in draft.frames if self.layout.frames[f].frame_type == "8 EMC")
            return [new(), new(install=self.types_of(draft)[0]), self._frame_item(new(), emc)]
        if self._three_installs(draft, material):
            a, b = self.types_of(draft)[:2]
            items = [new(), new(install=a), new(install=b)]
            if cls == 7:
                items[2].ex = "only"
            if p == TWO_EX_ONLY_C7:
                items[1].ex = "only"
            if cls == 27 and p in self.frame_items27:
                items = [self._frame_item(item, draft.frames[0]) for item in items]
            return items
        item = new()
        if cls in (0, 2, 5, 9) or (cls in (4, 6) and order == 0) or (p in EX_DRAFTS
                                                                    and order == 0):
            item.ex = "both"
        return [item]

    def _frame_specific(self, draft):
        if draft.class_index == 11:
            return True
        if draft.class_index == 22:
            return len(draft.frames) == 2
        return draft.index == 766

    def _three_installs(self, draft, material):
        cls = draft.class_index
        if cls is None:
            return False
        if cls in (7, 27) or draft.index == THREE_ITEM_C8:
            return True
        if cls == 36:
            return draft.index in THREE_ITEM_C36 and material == 1
        round_classes = (14, 15, 22, 23, 24, 28, 29, 35, 38, 41, 42, 43)
        return cls in round_classes and draft.index not in BIG_VARIANTS and not (
            cls in (22, 23) and self._frame_specific(draft))

    def _frame_item(self, item, frame):
        item.frame = frame
        item.frame_type = self.layout.frames[frame].frame_type
        return item

    def _qualified(self, draft, material, size):
        """Articles of a kit or a set: one per combination of frame, installation type and
        second material."""
        types = self.types_of(draft)
        seconds = [m for m in range(1, 9) if m != material]
        frame_items = KIT_FRAME_ITEMS.get(draft.index, 0)
        combos = []
        if frame_items:
            base = self.layout.drafts[draft.base]
            for frame in base.frames:
                for install in types + [-1]:
                    for second in seconds:
                        combos.append((frame, install, second))
            combos = combos[:frame_items]
        plain = [(-1, install, second) for install in types + [-1] for second in seconds]
        if draft.index in NO_SECOND_MATERIAL_FIRST:
            plain.insert(0, (-1, -1, -1))
        combos += plain[:size - len(combos)]
        assert len(combos) == size, (draft.index, len(combos), size)
        items = []
        for frame, install, second in combos:
            item = Item(draft.index, material, second=second, install=install)
            if frame >= 0:
                self._frame_item(item, frame)
                item.override = self.layout.frames[frame].cls
            items.append(item)
        if draft.index == EX_WITH_QUALIFIERS:
            items[0].ex = "both"
        return items

    def _top_up_install_types(self):
        """Articles of single-article materials that depend on the installation type, until
        1717 articles name one."""
        missing = 1717 - sum(1 for _, _, items in self.variants for item in items
                             if item.install != -1)
        for draft, material, items in self.variants:
            if missing == 0:
                break
            if draft.class_index not in INSTALL_TYPE_POOL or len(items) != 1:
                continue
            if items[0].kind != "article" or items[0].ex != "none":
                continue
            items[0].install = self.types_of(draft)[0]
            missing -= 1
        assert missing == 0, missing

    def ex_drafts(self):
        """The drafts with an article in the Ex design."""
        return {draft.index for draft, _, items in self.variants
                for item in items if item.ex != "none"}

    def stats(self):
        return 1717 - sum(1 for _, _, items in self.variants for item in items
                          if item.install != -1)

    # -- texts ---------------------------------------------------------------------------
    def rows(self):
        rows = []
        for draft, material, items in self.variants:
            for item in items:
                rows.append(self._row(draft, material, item))
        return rows

    def _row(self, draft, material, item):
        if item.kind == "blank":
            texts = [""] * 8
        else:
            texts = self._texts(draft, material, item)
        return [draft.index, material] + texts + [
            item.part if item.part > 0 else tsv.NONE,
            item.frame if item.frame >= 0 else tsv.NONE,
            item.second if item.second > 0 else tsv.NONE,
            item.install if item.install > 0 else tsv.NONE,
            item.frame_type, item.override or tsv.NONE]

    def _texts(self, draft, material, item):
        number = "KV1%04d%d%02d" % (draft.index, material, item.number)
        qualifier = ""
        if item.second > 0:
            qualifier += "M%d" % item.second
        if item.install > 0:
            qualifier += "T%d" % item.install
        if item.frame >= 0:
            frames = self.layout.drafts[draft.base].frames if draft.base else draft.frames
            qualifier += "F%d" % (frames.index(item.frame) + 1)
        if qualifier:
            number += "-" + qualifier
        kit = draft.sleeve_index is not None and SLEEVES[draft.sleeve_index].kit
        if draft.sleeve_index is not None:
            subject = "%s %s" % (SLEEVES[draft.sleeve_index].name, draft.name)
            kind = ("Kit", "Комплект") if kit else ("Sleeve", "Гильза")
        else:
            subject = "%s %s" % (CLASSES[draft.class_index].name, draft.name)
            kind = ("Frame", "Рама")
        if item.kind == "part":
            kind = PART_NAMES[item.part]
            name_enu, name_local = "%s, %s" % (kind[0], subject), "%s, %s" % (kind[1], subject)
        else:
            name_enu, name_local = "%s %s" % (kind[0], subject), "%s %s" % (kind[1], subject)
        if not kit:  # a kit comes in one material
            name_enu += ", " + MATERIAL_WORDS[material][0]
            name_local += ", " + MATERIAL_WORDS[material][1]
        if item.second > 0:
            name_enu += " + " + SECOND_WORDS[item.second][0]
            name_local += " + " + SECOND_WORDS[item.second][1]
        if item.install > 0:
            name_enu += ", inst. %d" % item.install
            name_local += ", монтаж %d" % item.install
        if item.frame >= 0:
            name_enu += ", frame " + item.frame_type
            name_local += ", рама " + item.frame_type
        article_local = ""
        if draft.class_index in (5, 9) and item.kind == "article":
            article_local = "%s %s-%s/%d" % (LOCAL_STANDARD, CLASSES[draft.class_index].name,
                                            draft.name, material)
        name = number
        ex = ("", "", "", "")
        if item.ex in ("both", "only"):
            ex = (number + "-EX", name_enu + " Ex", article_local and article_local + "-Ex",
                  name_local + ", " + EX_WORDS)
        if item.ex == "only":
            name = ""
        return [name, name_enu, article_local, name_local] + list(ex)


ITEM_HEADER = ["Draft", "MaterialId", "Name", "NameEnu", "ArticleLocal", "NameLocal", "ExName",
               "ExNameEnu", "ExArticleLocal", "ExNameLocal", "PartId", "FrameNumber",
               "SecondMaterialId", "InstallationTypeid", "FrameType", "ClassIndexOverride"]
