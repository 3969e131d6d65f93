#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Cuts a font down to the characters the page can show and writes it as
woff2. The cut-down face is a modified version of the font, so it is renamed
(the font's licence reserves its name) and keeps its copyright and licence.
   subset_font.py FONT DESIGN NAME OUTPUT
DESIGN is the page generator's data, whose "characters" are all the page
can show."""
import json
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY_NAME_IDS = (1, 4, 16)  # family, full name, typographic family
UNIQUE_NAME_IDS = (3, 6)  # unique id, PostScript name


def main():
    font_path, design_path, name, output = sys.argv[1:]
    with open(design_path, encoding="utf-8") as design:
        text = json.load(design)["characters"]
    options = subset.Options()
    options.flavor = "woff2"
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    # FontForge's time stamps, which a subset has no use for.
    options.drop_tables += ["FFTM"]
    font = TTFont(font_path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    for record in font["name"].names:
        if record.nameID in FAMILY_NAME_IDS:
            record.string = name
        elif record.nameID in UNIQUE_NAME_IDS:
            record.string = name.replace(" ", "")
    font.flavor = "woff2"
    font.save(output)


if __name__ == "__main__":
    main()
