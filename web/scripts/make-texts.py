#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the page's string table, texts.js, from the desktop's translation
files, so that the page and the windows share one list of languages and one
set of texts for each.

The languages come in the order of languages/languages.txt: the designed
one bare (the page's own texts are in it), every other as CODE=FILE.ts.
Every text that the page marks with data-tr must have a finished
translation in each file, under the window that the nearest data-tr-context
names; a missing one stops the build with its text, window and language
named, rather than leaving a Japanese text in a translated page.

usage: make-texts.py PAGE.html OUTPUT.js DESIGNED CODE=TRANSLATIONS.ts...
"""

import html.parser
import json
import sys
import xml.etree.ElementTree as ElementTree


def read_translations(path):
    """{context: {source: translation}} of the finished translations."""
    texts = {}
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None or translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            texts.setdefault(name, {})[message.findtext("source")] = translation.text or ""
    return texts


class MarkedTexts(html.parser.HTMLParser):
    """The (context, text) of every element marked data-tr."""

    VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.open = []  # (tag, context, collecting) of the open elements
        self.found = []
        self.collected = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag in self.VOID:
            return
        context = attrs.get("data-tr-context", self.open[-1][1] if self.open else None)
        collecting = "data-tr" in attrs
        if collecting:
            self.collected = ""
        self.open.append((tag, context, collecting))

    def handle_endtag(self, tag):
        if tag in self.VOID:
            return
        while self.open:
            open_tag, context, collecting = self.open.pop()
            if collecting:
                self.found.append((context, self.collected))
                self.collected = None
            if open_tag == tag:
                break

    def handle_data(self, data):
        if self.collected is not None:
            self.collected += data


def main(page_path, output_path, designed, *translated):
    parser = MarkedTexts()
    with open(page_path, encoding="utf-8") as page:
        parser.feed(page.read())
    languages = [designed]
    tables = {}
    missing = False
    for code, ts_path in (language.split("=", 1) for language in translated):
        texts = read_translations(ts_path)
        for context, text in parser.found:
            if text not in texts.get(context, {}):
                print(f"{page_path}: no translation into {code} for '{text}' in {context} of {ts_path}",
                      file=sys.stderr)
                missing = True
        languages.append(code)
        tables[code] = texts
    if missing or not parser.found:
        return 1
    with open(output_path, "w", encoding="utf-8") as out:
        out.write("// Made at build time from languages/languages.txt and the desktop's translations,\n")
        out.write("// ui/translations/starloom_*.ts, by web/scripts/make-texts.py: change them, not this.\n")
        out.write("var StarloomTexts = ")
        json.dump({"languages": languages, "translations": tables}, out, ensure_ascii=False, indent=1,
                  sort_keys=True)
        out.write(";\n")
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 4 or not all("=" in language for language in sys.argv[4:]):
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
