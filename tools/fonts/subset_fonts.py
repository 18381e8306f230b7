#!/usr/bin/env python3
"""The fonts shipped beside the game, cut down to the characters the game draws live.

The game draws few texts itself (everything else is in the generated pictures): the
catalogue entries its own code looks up, in every language the build compiles, and
its own Japanese originals of them; key and button names; numbers. Every font keeps
its hinting, metrics and .notdef box, so each glyph it keeps renders exactly as in
the full font; the output is the same bytes on every run.

Usage:
  subset_fonts.py --pot po/qrnd.pot --catalogues DIR --languages ja en ...
                  --font SOURCE[@INDEX]=NAME ... --out DIR
Writes DIR/NAME for each font and DIR/characters.txt (the set, one U+XXXX a line).
"""
import argparse
import os
import struct
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

# Catalogue entries whose source reference is under src/ are drawn by the game at run
# time; those of tools/ are drawn into the pictures by the asset generator.
RUNTIME_SOURCES = "src/"

# Printable ASCII: the key names of ASCII layouts, the labels of keys and buttons, and
# every character a printf number format writes (digits, sign, point).
ASCII = range(0x20, 0x7F)

# The full-width space that pads the game's own Japanese tutorial lines to 40 bytes.
IDEOGRAPHIC_SPACE = 0x3000

# On the controls page a key is named after the character the player's layout types
# with it: beyond ASCII, the letters and signs of the European layouts (Latin-1,
# Latin Extended-A, Romanian's comma-below letters, the dead keys' accents, Greek
# and Cyrillic).
KEY_NAME_RANGES = [
    (0x00A1, 0x017F),
    (0x0218, 0x021B),
    (0x02C6, 0x02DD),
    (0x0370, 0x03FF),
    (0x0400, 0x04FF),
]


def unescape(text):
    """The value of a PO string literal's contents."""
    out, i = [], 0
    simple = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "a": "\a", "b": "\b",
              "f": "\f", "v": "\v"}
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text):
            out.append(simple.get(text[i + 1], text[i + 1]))
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def read_po(path):
    """The entries of a PO file: (msgctxt or None, msgid, source references)."""
    entries = []
    refs, fields, current = [], {}, None

    def finish():
        nonlocal refs, fields, current
        if "msgid" in fields:
            entries.append((fields.get("msgctxt"), fields["msgid"], refs))
        refs, fields, current = [], {}, None

    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line:
                finish()
            elif line.startswith("#:"):
                if "msgid" in fields:
                    finish()
                refs.extend(line[2:].split())
            elif line.startswith("#"):
                if "msgid" in fields:
                    finish()
            elif line.startswith('"'):
                if current:
                    fields[current] += unescape(line[1:-1])
            else:
                keyword, _, rest = line.partition(" ")
                if keyword == "msgctxt" and "msgid" in fields:
                    finish()
                current = keyword
                fields[keyword] = unescape(rest.strip()[1:-1])
    finish()
    return entries


def read_mo(path):
    """A compiled catalogue: {(msgctxt or None, msgid): msgstr}."""
    with open(path, "rb") as f:
        data = f.read()
    magic = struct.unpack_from("<I", data, 0)[0]
    order = "<" if magic == 0x950412DE else ">"
    count, originals, translations = struct.unpack_from(order + "3I", data, 8)
    table = {}
    for i in range(count):
        olen, ooff = struct.unpack_from(order + "2I", data, originals + 8 * i)
        tlen, toff = struct.unpack_from(order + "2I", data, translations + 8 * i)
        key = data[ooff:ooff + olen].decode("utf-8")
        value = data[toff:toff + tlen].decode("utf-8")
        context, sep, msgid = key.partition("\x04")
        table[(context, msgid) if sep else (None, key)] = value
    return table


def drawn_characters(pot, catalogues, languages):
    """Every code point the game can draw, as a sorted list."""
    runtime = [(ctx, msgid) for ctx, msgid, refs in read_po(pot)
               if msgid and any(r.startswith(RUNTIME_SOURCES) for r in refs)]
    texts = [msgid for _, msgid in runtime]
    for code in languages:
        path = os.path.join(catalogues, code + ".mo")
        if not os.path.exists(path):
            sys.exit("subset_fonts: no catalogue %s for language %s" % (path, code))
        table = read_mo(path)
        texts.extend(table[key] for key in runtime if key in table)
    chars = set(ASCII)
    chars.add(IDEOGRAPHIC_SPACE)
    for first, last in KEY_NAME_RANGES:
        chars.update(range(first, last + 1))
    for text in texts:
        chars.update(ord(c) for c in text if ord(c) >= 0x20 and ord(c) != 0x7F)
    return sorted(chars)


def subset_options():
    options = subset.Options()
    options.layout_features = []  # glyphs are drawn one by one, never shaped
    options.hinting = True
    options.notdef_outline = True  # a character outside the set still shows its box
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.recalc_timestamp = False
    options.drop_tables += ["FFTM"]  # the font editor's own time stamps
    return options


def write_subset(source, index, chars, out):
    options = subset_options()
    options.font_number = index
    font = subset.load_font(source, options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=chars)
    subsetter.subset(font)
    tmp = out + ".tmp"
    if out.endswith(".ttc"):
        # A collection keeps its name and the face's index 0.
        collection = TTCollection()
        collection.fonts = [font]
        collection.save(tmp)
    else:
        font.save(tmp)
    os.replace(tmp, out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--pot", required=True)
    parser.add_argument("--catalogues", required=True)
    parser.add_argument("--languages", nargs="+", required=True)
    parser.add_argument("--font", action="append", required=True, metavar="SOURCE[@INDEX]=NAME")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    chars = drawn_characters(args.pot, args.catalogues, args.languages)
    os.makedirs(args.out, exist_ok=True)
    for entry in args.font:
        source, _, name = entry.rpartition("=")
        path, _, index = source.rpartition("@")
        if not index.isdigit():  # no face index: the file's first face
            path, index = source, "0"
        write_subset(path, int(index), chars, os.path.join(args.out, name))
    with open(os.path.join(args.out, "characters.txt"), "w", encoding="ascii") as f:
        f.writelines("U+%04X\n" % c for c in chars)
    return 0


if __name__ == "__main__":
    sys.exit(main())
