#!/usr/bin/env python3
"""Writes the tests' pseudo-language catalogue from a catalogue's source texts.

Every text becomes "[" + the text with accented letters + padding + "]", about 40 % longer than
the English, so that a window test sees at once a text that was left untranslated (no brackets)
or that no longer fits its box. What the program reads stays as it is: %1 and %n, the menu
letters after "&", the shortcut after a tab, HTML tags and entities.

    make-pseudo-catalogue.py SOURCE.ts OUT.ts
"""

import re
import sys
import xml.etree.ElementTree as ET

ACCENTED = str.maketrans(
    "aceinouyACEINOUYsz", "àçéîñöüýÀÇÉÎÑÖÜÝšž")
# Kept whole: place markers, tags, entities.
KEPT = re.compile(r"(%[0-9n]+|<[^>]*>|&[a-zA-Z]+;|&&)")


def accented(text):
    parts = KEPT.split(text)
    return "".join(p if KEPT.fullmatch(p) else p.translate(ACCENTED) for p in parts)


def pseudo(text):
    shortcut = ""
    if "\t" in text:
        text, shortcut = text.split("\t", 1)
        shortcut = "\t" + shortcut
    padding = "·" * max(1, round(len(text) * 0.4) - 2)
    return "[" + accented(text) + padding + "]" + shortcut


def main(source, out):
    tree = ET.parse(source)
    root = tree.getroot()
    root.set("language", "en")
    for message in root.iter("message"):
        text = message.find("source").text or ""
        translation = message.find("translation")
        translation.attrib.pop("type", None)
        for child in list(translation):
            translation.remove(child)
        if message.get("numerus") == "yes":
            translation.text = None
            for _ in range(2):
                ET.SubElement(translation, "numerusform").text = pseudo(text)
        else:
            translation.text = pseudo(text)
    tree.write(out, encoding="utf-8", xml_declaration=True)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
