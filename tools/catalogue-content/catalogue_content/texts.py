"""The group titles and descriptions of the classes, as program texts (resources/strings.tsv)."""

import os

from .classes import CLASSES, G100, G120, G66, ROUND

TITLES = {
    10201: "Прямоугольные рамы",
    10202: "Круглые рамы и уплотнения",
    10204: "Компактные рамы особых серий",
    10205: "Компактные рамы",
    10206: "Комплектные решения",
}
MATERIALS = {1: "окрашенная сталь", 2: "оцинкованная сталь", 3: "нержавеющая сталь",
             4: "алюминий", 5: "пластик", 6: "композитный материал",
             7: "сталь с порошковой окраской", 8: "нержавеющая сталь и латунь"}
SHAPES = {
    G120: "прямоугольные проёмы шириной 120 мм",
    G100: "прямоугольные проёмы шириной 100 мм",
    G66: "прямоугольные проёмы на сетке 66 мм",
    ROUND: "круглый проём с квадратным блоком модулей",
}
KINDS = {0: "Рама", 1: "Круглая рама", 2: "Комплект"}


def description(cls):
    text = "%s %s: %s" % (KINDS[cls.class_type], cls.name, SHAPES[cls.geometry])
    text += "; материалы: " + ", ".join(MATERIALS[m] for m in cls.materials) + "."
    if any(sleeve != 12 for sleeve in cls.sleeves):
        text += " Монтируется в гильзу."
    if cls.fire:
        text += " Огнестойкое исполнение."
    return text


def texts():
    result = dict(TITLES)
    for cls in CLASSES:
        if cls.description != -1:
            result[cls.description] = description(cls)
    return result


def merge_into(path):
    """Puts the texts into the string table, replacing lines of the same ids, in id order."""
    with open(path, encoding="utf-8") as table:
        lines = table.read().splitlines()
    comments = [line for line in lines if line.startswith("#")]
    entries = {}
    for line in lines:
        if line and not line.startswith("#"):
            number, text = line.split("\t", 1)
            entries[int(number)] = text
    entries.update(texts())
    body = ["%d\t%s" % (number, entries[number]) for number in sorted(entries)]
    with open(path, "w", encoding="utf-8", newline="\n") as table:
        table.write("\n".join(comments + body) + "\n")
