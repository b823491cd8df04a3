#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""web/scripts/make-texts.py, which makes the page's English texts from the
desktop's translation file: a page text without a finished translation in
its window stops the build, naming the text, and writes nothing.

usage: MakeTextsTest.py SOURCE_DIR
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = None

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


class MakeTexts(unittest.TestCase):
    def make(self, html, translations=TRANSLATIONS):
        with tempfile.TemporaryDirectory() as folder:
            paths = [os.path.join(folder, name) for name in ("en.ts", "page.html", "texts.js")]
            for path, text in zip(paths, (translations, html)):
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            run = subprocess.run([sys.executable, os.path.join(SOURCE, "web", "scripts", "make-texts.py"), *paths],
                                 capture_output=True, text=True)
            written = None
            if os.path.exists(paths[2]):
                with open(paths[2], encoding="utf-8") as f:
                    written = f.read()
            return run, written

    def test_refusals(self):
        for case, html, named in [
            ("no translation", page("<button data-tr>ダーク処理</button>"), "ダーク処理"),
            ("unfinished translation", page("<span data-tr>露出</span>"), "露出"),
            ("another window's translation", page("<button data-tr>OK</button>"), "OK"),
            ("nothing marked", page("<button>スタート</button>"), None),
        ]:
            with self.subTest(case):
                run, written = self.make(html)
                self.assertEqual(run.returncode, 1)
                self.assertIsNone(written)
                if named:
                    self.assertIn(f"no English for '{named}' in TMainPanel", run.stderr)

    def test_table_holds_the_finished_translations(self):
        run, written = self.make(page('<button data-tr>スタート</button><nav><span data-tr>ファイル(&amp;F)</span></nav>'
                                      '<dialog data-tr-context="TAbout"><button data-tr>OK</button></dialog>'))
        self.assertEqual(run.returncode, 0, run.stderr)
        table = json.loads(written[written.index("=") + 1:].rstrip().rstrip(";"))
        self.assertEqual(table, {"en": {"TMainPanel": {"スタート": "Start", "ファイル(&F)": "&File"},
                                        "TAbout": {"OK": "OK"}}})

    def test_the_page_and_the_desktops_translation_agree(self):
        with open(os.path.join(SOURCE, "web", "site", "index.html"), encoding="utf-8") as f:
            html = f.read()
        with open(os.path.join(SOURCE, "ui", "translations", "starloom_en.ts"), encoding="utf-8") as f:
            translations = f.read()
        run, _ = self.make(html, translations)
        self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    SOURCE = sys.argv[1]
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
