#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""web/scripts/make-texts.py, which makes the page's texts from the
desktop's translation files: a page text without a finished translation in
its window, in any of the languages, stops the build, naming the text and
the language, and writes nothing.

usage: MakeTextsTest.py SOURCE_DIR LANGUAGE... (the codes of
languages/languages.txt, in its order)
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = None
LANGUAGES = []

TRANSLATIONS = """<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="en" sourcelanguage="ja">
<context><name>TMainPanel</name>
  <message><source>スタート</source><translation>Start</translation></message>
  <message><source>ファイル(&amp;F)</source><translation>&amp;File</translation></message>
  <message><source>露出</source><translation type="unfinished">Exposure</translation></message>
</context>
<context><name>TAbout</name>
  <message><source>OK</source><translation>OK</translation></message>
</context>
</TS>
"""


def page(body):
    return f'<!DOCTYPE html><html><body><div data-tr-context="TMainPanel">{body}</div></body></html>'


GERMAN = """<?xml version="1.0" encoding="utf-8"?>
<TS version="2.1" language="de" sourcelanguage="ja">
<context><name>TMainPanel</name>
  <message><source>ファイル(&amp;F)</source><translation>&amp;Datei</translation></message>
</context>
</TS>
"""


class MakeTexts(unittest.TestCase):
    def make(self, html, translations=None):
        """Runs make-texts.py on `html` with Japanese designed and the
        translations {code: .ts text}, English alone unless told; its run
        and what it wrote, or None."""
        translations = translations or {"en": TRANSLATIONS}
        with tempfile.TemporaryDirectory() as folder:
            page, output = os.path.join(folder, "page.html"), os.path.join(folder, "texts.js")
            files = {page: html}
            languages = ["ja"]
            for code, text in translations.items():
                files[os.path.join(folder, f"{code}.ts")] = text
                languages.append(f"{code}={os.path.join(folder, code + '.ts')}")
            for path, text in files.items():
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            run = subprocess.run([sys.executable, os.path.join(SOURCE, "web", "scripts", "make-texts.py"), page,
                                  output, *languages], capture_output=True, text=True)
            written = None
            if os.path.exists(output):
                with open(output, encoding="utf-8") as f:
                    written = f.read()
            return run, written

    def test_refusals(self):
        both = {"en": TRANSLATIONS, "de": GERMAN}
        for case, html, translations, named in [
            ("no translation", page("<button data-tr>ダーク処理</button>"), None, "en for 'ダーク処理'"),
            ("unfinished translation", page("<span data-tr>露出</span>"), None, "en for '露出'"),
            ("another window's translation", page("<button data-tr>OK</button>"), None, "en for 'OK'"),
            ("nothing marked", page("<button>スタート</button>"), None, None),
            ("one language of two lacks it", page("<button data-tr>スタート</button>"), both, "de for 'スタート'"),
        ]:
            with self.subTest(case):
                run, written = self.make(html, translations)
                self.assertEqual(run.returncode, 1)
                self.assertIsNone(written)
                if named:
                    self.assertIn(f"no translation into {named} in TMainPanel", run.stderr)

    def test_table_holds_the_languages_and_their_finished_translations(self):
        run, written = self.make(page('<button data-tr>スタート</button><nav><span data-tr>ファイル(&amp;F)</span></nav>'
                                      '<dialog data-tr-context="TAbout"><button data-tr>OK</button></dialog>'))
        self.assertEqual(run.returncode, 0, run.stderr)
        table = json.loads(written[written.index("=") + 1:].rstrip().rstrip(";"))
        self.assertEqual(table, {"languages": ["ja", "en"],
                                 "translations": {"en": {"TMainPanel": {"スタート": "Start", "ファイル(&F)": "&File"},
                                                         "TAbout": {"OK": "OK"}}}})

    def test_the_page_and_the_desktops_translations_agree(self):
        with open(os.path.join(SOURCE, "web", "site", "index.html"), encoding="utf-8") as f:
            html = f.read()
        translations = {}
        for code in LANGUAGES[1:]:
            with open(os.path.join(SOURCE, "ui", "translations", f"starloom_{code}.ts"), encoding="utf-8") as f:
                translations[code] = f.read()
        self.assertTrue(translations, "run with the list's languages")
        run, _ = self.make(html, translations)
        self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SOURCE, LANGUAGES = sys.argv[1], sys.argv[2:]
    unittest.main(argv=[sys.argv[0]], verbosity=2)
