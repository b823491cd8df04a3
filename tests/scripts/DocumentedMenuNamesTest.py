#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every menu path the README and docs/ give in Japanese with its English
words beside it, such as "ファイル > 終了 (File > Exit)", names the English
menu as the English windows show it: a reader who follows the English words
finds the items they name.

usage: DocumentedMenuNamesTest.py SOURCE_DIR
"""
import re
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

# "終了(&X)" and "E&xit" as the menus show them: no access letter, and an
# ellipsis kept apart (the documents write it or leave it out).
def shown(text):
    text = re.sub(r"\(&.\)", "", text).replace("&", "")
    return text.removesuffix("...")


def english_of(ts_file):
    english = {}
    for message in ElementTree.parse(ts_file).iter("message"):
        source, translation = message.findtext("source"), message.findtext("translation")
        if source and translation:
            english.setdefault(shown(source), shown(translation))
    return english


# A Japanese path of two or more items, then its English in parentheses.
MENU_PATH = re.compile(r"((?:[^\s()>`]+ > )+[^\s()>`]+) \(([^)]*)\)")


def main():
    source_dir = Path(sys.argv[1])
    english = english_of(source_dir / "ui/translations/starloom_en.ts")
    documents = [source_dir / "README.md", *sorted((source_dir / "docs").glob("*.md"))]
    checked, failures = 0, []
    for document in documents:
        text = " ".join(document.read_text(encoding="utf-8").split())
        for japanese, given in MENU_PATH.findall(text):
            items = [shown(item) for item in japanese.split(" > ")]
            if not all(re.search(r"[^\x00-\x7f]", item) for item in items):
                continue  # an English path, or not a menu path at all
            missing = [item for item in items if item not in english]
            if missing:
                failures.append(f"{document.name}: {japanese}: no English text for {missing}")
                continue
            expected = " > ".join(english[item] for item in items)
            checked += 1
            if not shown(given).startswith(expected):
                failures.append(f"{document.name}: {japanese} ({given}): the English menus say {expected!r}")
    if checked == 0:
        failures.append("no Japanese menu path with its English found: has the way the documents show them changed?")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
