#!/usr/bin/env python3
"""The step that cuts the shipped fonts down: a language added to the catalogues brings
its characters in with no change to the step, the pictures' texts (drawn by the asset
generator, not the game) bring none, and two runs write the same bytes.

Usage: subset_step.py SUBSET_FONTS_PY PO_DIR MAIN_FONT LATIN_FONT
"""
import filecmp
import importlib.util
import os
import subprocess
import sys
import tempfile

from fontTools.ttLib import TTCollection, TTFont

STEP, PO, MAIN, LATIN = sys.argv[1:5]
_spec = importlib.util.spec_from_file_location("subset_fonts", STEP)
step = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(step)

# A third language: Korean for one tutorial message and one controls word, and a
# picture's title that the game never draws itself.
KOREAN = """msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\\n"

msgctxt "tutorial"
msgid "Ｗ・Ｓ・Ａ・Ｄで移動することができます。"
msgstr "W, A, S, D로 이동합니다."

msgctxt "controls"
msgid "Reload"
msgstr "재장전"

msgctxt "story/chapter1/title"
msgid "%s"
msgstr "뷁"
"""
NEW_IN_GAME = "로이동합니다재장전"
ONLY_IN_PICTURES = "뷁"


def run_step(catalogues, languages, out):
    subprocess.run([sys.executable, STEP, "--pot", os.path.join(PO, "qrnd.pot"),
                    "--catalogues", catalogues, "--languages", *languages, "--out", out,
                    "--font", MAIN + "@0=NotoSansCJK-Regular.ttc",
                    "--font", LATIN + "=DejaVuSans.ttf"], check=True)


def listed(out):
    with open(os.path.join(out, "characters.txt")) as f:
        return {int(line.strip()[2:], 16) for line in f if line.strip()}


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        lang = os.path.join(tmp, "lang")
        os.makedirs(lang)
        # The picture's msgid has to be the template's: take the real one.
        title_id = next(msgid for ctx, msgid, _ in step.read_po(os.path.join(PO, "qrnd.pot"))
                        if ctx == "story/chapter1/title")
        escaped = title_id.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
        korean = KOREAN.replace('msgid "%s"', 'msgid "%s"' % escaped)
        with open(os.path.join(tmp, "ko.po"), "w", encoding="utf-8") as f:
            f.write(korean)
        for code, po in (("ja", os.path.join(PO, "ja.po")), ("en", os.path.join(PO, "en.po")),
                         ("ko", os.path.join(tmp, "ko.po"))):
            subprocess.run(["msgfmt", "--check", "-o", os.path.join(lang, code + ".mo"), po],
                           check=True)

        first, second, without = (os.path.join(tmp, d) for d in ("first", "second", "without"))
        run_step(lang, ["ja", "en", "ko"], first)
        run_step(lang, ["ja", "en", "ko"], second)
        run_step(lang, ["ja", "en"], without)

        for name in ("NotoSansCJK-Regular.ttc", "DejaVuSans.ttf", "characters.txt"):
            if not filecmp.cmp(os.path.join(first, name), os.path.join(second, name), shallow=False):
                failures.append(name + " differs between two runs")

        chars = listed(first)
        main_map = TTCollection(os.path.join(first, "NotoSansCJK-Regular.ttc")).fonts[0].getBestCmap()
        for c in NEW_IN_GAME:
            if ord(c) not in chars or ord(c) not in main_map:
                failures.append("%s (U+%04X) of the new language is not shipped" % (c, ord(c)))
            if ord(c) in listed(without):
                failures.append("%s (U+%04X) is shipped without the new language" % (c, ord(c)))
        for c in ONLY_IN_PICTURES:
            if ord(c) in chars:
                failures.append("%s (U+%04X), only in a picture, is shipped" % (c, ord(c)))
        # The Latin face keeps what it has of the set and nothing else.
        latin_full = TTFont(LATIN).getBestCmap()
        latin_map = TTFont(os.path.join(first, "DejaVuSans.ttf")).getBestCmap()
        if set(latin_map) != chars & set(latin_full):
            failures.append("the Latin face does not hold exactly its part of the set")

    for f in failures:
        print("FAIL:", f)
    print("font subset step:", "FAIL" if failures else "ok")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
