#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The lessons in docs/ run as printed and give the figures they print.

Usage: LessonDocumentsTest.py SOURCE_DIR STARLOOM_SIM

A teacher copies the blocks of a lesson one after another into a shell, a
Python session or Siril, so each document's blocks run here in the order
printed, unchanged, in a fresh folder of their own, with starloom-sim on the
PATH: ```sh blocks in bash, ```python blocks each in a Python of its own
(Debian's, where python3-ccdproc lives), ```ssf blocks saved as the Siril
script the prose names (SCRIPT_NAMES). Siril keeps some settings from one
run to the next in its configuration, as on a lab machine where the class
does one lesson after the other: the documents share one HOME, fresh at the
start, in the order of DOCUMENTS, so that a script that leaves a setting to
the previous one fails here.

Every figure in FIGURES must then be printed in its document and come out of
its blocks, rounded to the digits printed. The Python blocks must be quiet:
an INFO line or a warning means the code printed is not the code to give.

A missing siril-cli or python3-ccdproc skips the test (exit status 77).
"""

import dataclasses
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

SKIPPED = 77
PYTHON = "/usr/bin/python3"
SIRIL = "/usr/bin/siril-cli"
SOURCE_DIR = None  # set from the command line
STARLOOM_SIM = None


@dataclasses.dataclass
class Figure:
    """`printed` as the document prints it, and where it comes from: the
    `nth` match of `pattern` (one group, the number) in the output of the
    block that holds `command`, or of any block when `command` is None.
    `digits` rounds as round() does when the printed figure is rounded
    further than its decimals say ("about 8,670"). `where` is the text
    around the figure in the document, where one figure is printed in
    several places (a table's row)."""
    printed: str
    pattern: str
    command: str = None
    nth: int = 0
    digits: int = None
    where: str = None


STEPS = "starloom-sim --stats --region 100,290,40,40 "
PATCH = "starloom-sim --stats --region 470,190,50,50 "
SESSION = "start=0,-10,4 dark=0,-10,4 start=300,-50,8 dark=300,-50,8 "
LESSON_SIRIL = "siril-cli -s lesson.ssf"
MASTER_SIRIL = "siril-cli -d class -s ../master-frames.ssf"

DOCUMENTS = ("docs/lessons.md", "docs/master-frames.md")

# The Siril scripts given in a document's ```ssf blocks, in order, under the
# names its prose saves them as.
SCRIPT_NAMES = {"docs/lessons.md": ["lesson.ssf"], "docs/master-frames.md": []}

# Files the prose has the reader put in the folder before starting.
FILES_BESIDE = {"docs/lessons.md": [], "docs/master-frames.md": ["docs/master-frames.ssf"]}

FIGURES = {
    "docs/lessons.md": [
        # The noise exercise, step by step, as one session.
        Figure("9.54", r"stddev=(\S+)", STEPS + "start=0,-10,4"),
        Figure("13.81", r"stddev=(\S+)", STEPS + "start=0,-10,4 dark=0,-10,4"),
        Figure("12.25", r"stddev=(\S+)", STEPS + "start=0,-10,4 dark=0,-10,4 start=300,-50,8"),
        Figure("15.48", r"stddev=(\S+)", STEPS + SESSION.rstrip()),
        Figure("233", r"stddev=(\S+)", STEPS + SESSION + "start=300,-10,4"),
        Figure("47", r"stddev=(\S+)", STEPS + SESSION + "start=300,-10,4 dark=300,-10,4"),
        # Siril's stat of the light, then of light minus dark.
        Figure("8695.2", r"Mean: (\S+),", LESSON_SIRIL, nth=0),
        Figure("8347", r"Min: (\S+),", LESSON_SIRIL, nth=0),
        Figure("28500", r"Max: (\S+)\s", LESSON_SIRIL, nth=0),
        Figure("7561.8", r"Mean: (\S+),", LESSON_SIRIL, nth=2),
        Figure("7308", r"Min: (\S+),", LESSON_SIRIL, nth=2),
        Figure("27455", r"Max: (\S+)\s", LESSON_SIRIL, nth=2),
        # Starloom's own dark-processed light.
        Figure("7560.8", r"mean=(\S+)", "starloom-sim --stats start=300,-10,4 dark=300,-10,4"),
        Figure("7307", r"min=(\S+)", "starloom-sim --stats start=300,-10,4 dark=300,-10,4"),
        Figure("27454", r"max=(\S+)", "starloom-sim --stats start=300,-10,4 dark=300,-10,4"),
        # Siril's limits.
        Figure("−687", r"min=(\S+)", "starloom-sim --stats start=300,20,8 dark=300,20,8"),
        # ccdproc against Starloom, and the star-free patch.
        Figure("0.0", r"calibrated minus Starloom's: (\S+) to"),
        Figure("1.0", r"calibrated minus Starloom's: \S+ to (\S+)"),
        Figure("8,670", r"light: mean (\S+),", digits=-1),
        Figure("9,595", r"light: .*highest (\S+),"),
        Figure("238", r"light: .*standard deviation (\S+)$"),
        Figure("7,536", r"calibrated: mean (\S+),"),
        Figure("7,732", r"calibrated: .*highest (\S+),"),
        Figure("49.2", r"calibrated: .*standard deviation (\S+)$"),
        # The noise after calibration, warm and cold, dark and bright sky.
        Figure("91", r"stddev=(\S+)", PATCH + "start=300,20,8 dark=300,20,8"),
        Figure("12.7", r"stddev=(\S+)", PATCH + "start=300,-50,8"),
        Figure("16.3", r"stddev=(\S+)", PATCH + "start=300,-50,8 dark=300,-50,8"),
        Figure("45.5", r"stddev=(\S+)", PATCH + "start=300,-50,4"),
        Figure("46.5", r"stddev=(\S+)", PATCH + "start=300,-50,4 dark=300,-50,4"),
    ],
    "docs/master-frames.md": [
        Figure("3.54", r"master bias: (\S+)", nth=0, where="| master bias | 3.54 |"),
        Figure("46.48", r"a calibrated light, on average: (\S+)", nth=0,
               where="| a calibrated light, on average over the eight | 46.48 |"),
        Figure("19.66", r"the average of the eight: (\S+)", nth=0, where="| the average of the eight | 19.66 |"),
        Figure("16.43", r"√N prediction: (\S+)", where="46.48 / √8 | 16.43 |"),
        Figure("19.2", r"shared parts kept whole: (\S+)"),
        Figure("9.54", r"master bias of eight 0 s lights: (\S+)"),
        Figure("3.67", r"master bias of eight closed=0,-10: (\S+)"),
        # A light at -10 °C calibrated with darks at -16, -10 and -4 °C.
        Figure("7565", r"dark at -16 °C: background (\S+),", where="| −16 °C | 7565 |"),
        Figure("7374", r"dark at -16 °C: .*lowest (\S+),", where="| −16 °C | 7565 | 7374 |"),
        Figure("8134", r"dark at -16 °C: .*highest (\S+)$", where="| −16 °C | 7565 | 7374 | 8134 |"),
        Figure("7535", r"dark at -10 °C: background (\S+),", where="| −10 °C | 7535 |"),
        Figure("7365", r"dark at -10 °C: .*lowest (\S+),", where="| −10 °C | 7535 | 7365 |"),
        Figure("7701", r"dark at -10 °C: .*highest (\S+)$", where="| −10 °C | 7535 | 7365 | 7701 |"),
        Figure("7490", r"dark at -4 °C: background (\S+),", where="| −4 °C | 7490 |"),
        Figure("6509", r"dark at -4 °C: .*lowest (\S+),", where="| −4 °C | 7490 | 6509 |"),
        Figure("7701", r"dark at -4 °C: .*highest (\S+)$", where="| −4 °C | 7490 | 6509 | 7701 |"),
        Figure("3.54", r"master bias: (\S+)", nth=1, where="| master bias | 3.54 | 3.54 |"),
        Figure("44.97", r"a calibrated light, on average: (\S+)", nth=1,
               where="| a calibrated light, on average | 44.97 | 46.48 |"),
        Figure("18.98", r"the average of the eight: (\S+)", nth=1, where="| the average of the eight | 18.98 | 19.66 |"),
        # ... and ccdproc's beside them.
        Figure("3.54", r"master bias: (\S+)", nth=0, where="| master bias | 3.54 | 3.54 |"),
        Figure("46.48", r"a calibrated light, on average: (\S+)", nth=0, where="| 44.97 | 46.48 |"),
        Figure("19.66", r"the average of the eight: (\S+)", nth=0, where="| 18.98 | 19.66 |"),
        Figure("12258", r"(\d+) corrected pixels", MASTER_SIRIL),
    ],
}


def blocks(text):
    """(language, code) of every fenced block, in document order."""
    return re.findall(r"^```(\w*)\n(.*?)^```$", text, flags=re.MULTILINE | re.DOTALL)


MARK = "\n@@@ command: "


def commands(code):
    """The commands of a shell block: continued lines joined, without the
    comments and blank lines."""
    joined = re.sub(r"\\\n\s*", "", code)
    found = [re.sub(r"(^|\s+)#.*$", "", line).strip() for line in joined.splitlines()]
    return [command for command in found if command]


def marked_shell_script(code):
    """`code` as it stands, with a line printed before each command that
    names it, so that its output can be told from the others'."""
    lines = code.splitlines()
    script, start = [], 0
    for command in commands(code):
        # The printed lines of the command, up to the one without a backslash.
        end = start
        while lines[end].strip() == "" or lines[end].lstrip().startswith("#"):
            end += 1
        first = end
        while lines[end].rstrip().endswith("\\"):
            end += 1
        script += lines[start:first]
        script.append("printf '%s' " + shlex.quote(MARK + command + "\n"))
        script += lines[first:end + 1]
        start = end + 1
    return "\n".join(script + lines[start:]) + "\n"


def number(text):
    return float(text.replace(",", "").replace("−", "-"))


class LessonDocumentsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temporary = tempfile.TemporaryDirectory(prefix="starloom-lessons-")
        work = cls.temporary.name
        os.mkdir(os.path.join(work, "bin"))
        os.symlink(os.path.abspath(STARLOOM_SIM), os.path.join(work, "bin", "starloom-sim"))
        home = os.path.join(work, "home")
        os.mkdir(home)
        environment = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
        # No window here: plt.show() returns at once instead of warning.
        environment.update(PATH=os.path.join(work, "bin") + os.pathsep + environment.get("PATH", ""), HOME=home,
                           XDG_CONFIG_HOME=os.path.join(home, ".config"), MPLBACKEND="template")
        cls.environment = environment
        cls.outputs = {}
        for document in DOCUMENTS:
            cls.outputs[document] = cls.run_document(document, os.path.join(work, os.path.basename(document)))

    @classmethod
    def tearDownClass(cls):
        cls.temporary.cleanup()

    @classmethod
    def run_document(cls, document, folder):
        """Runs the document's blocks in `folder`; returns [(language, code,
        [(command, output)], error)] in order, and fails at the first block
        that fails. An sh block's output is split by command, a Python
        block's is one, under the command None."""
        os.mkdir(folder)
        for name in FILES_BESIDE[document]:
            shutil.copy(os.path.join(SOURCE_DIR, name), folder)
        scripts = iter(SCRIPT_NAMES[document])
        ran = []
        for number_in_document, (language, code) in enumerate(blocks(read(document)), start=1):
            if language == "ssf":
                name = next(scripts, None)
                if name is None:
                    raise AssertionError(f"{document}: block {number_in_document} is a Siril script that "
                                         "SCRIPT_NAMES gives no name")
                with open(os.path.join(folder, name), "w") as out:
                    out.write(code)
                ran.append((language, code, [], ""))
                continue
            if language == "sh":
                command = ["bash", "-e", "-o", "pipefail", "-c", marked_shell_script(code)]
            elif language == "python":
                command = [PYTHON, "-c", code]
            else:
                raise AssertionError(f"{document}: block {number_in_document} is marked '{language}', "
                                     "not sh, python or ssf: nothing runs it")
            # A shell block's commands write in turn: with both streams in
            # one pipe, each command's lines follow its mark.
            result = subprocess.run(command, cwd=folder, env=cls.environment, stdout=subprocess.PIPE,
                                    stderr=subprocess.STDOUT if language == "sh" else subprocess.PIPE, text=True,
                                    timeout=300)
            error = result.stderr or ""
            if language == "sh":
                sections = [tuple(part.split("\n", 1)) for part in result.stdout.split(MARK)[1:]]
            else:
                sections = [(None, result.stdout + error)]
            ran.append((language, code, sections, error))
            if result.returncode != 0:
                raise AssertionError(f"{document}: block {number_in_document} failed ({result.returncode}):\n"
                                     f"{code}\n{result.stdout[-3000:]}\n{error[-3000:]}")
        return ran

    def test_documents_hold_the_blocks_and_scripts_expected(self):
        for document in DOCUMENTS:
            with self.subTest(document):
                languages = [language for language, _, _, _ in self.outputs[document]]
                self.assertEqual(languages.count("ssf"), len(SCRIPT_NAMES[document]))
                self.assertIn("sh", languages)
                self.assertIn("python", languages)

    def test_python_blocks_are_quiet(self):
        for document in DOCUMENTS:
            for language, code, sections, _ in self.outputs[document]:
                if language != "python":
                    continue
                with self.subTest(document=document, block=code.splitlines()[0]):
                    # astropy logs INFO on standard output, warnings on
                    # standard error. Matplotlib's note that it builds its
                    # font cache comes once in a new home, as here.
                    noisy = [line for _, output in sections for line in output.splitlines()
                             if (re.match(r"(INFO|WARNING):", line) or "Warning" in line)
                             and "building the font cache" not in line]
                    self.assertEqual(noisy, [])

    def test_siril_scripts_set_what_they_rely_on(self):
        """Siril keeps the bit depth and the extension of the last script
        that set them: each script sets its own."""
        scripts = [(name, read(name)) for name in ("docs/master-frames.ssf",)]
        for document in DOCUMENTS:
            scripts += [(document, code) for language, code, _, _ in self.outputs[document] if language == "ssf"]
        for name, code in scripts:
            with self.subTest(name):
                commands = [line.split()[0] for line in code.splitlines() if line.strip() and line[0] != "#"]
                self.assertTrue({"set16bits", "set32bits"} & set(commands), "no bit depth")
                self.assertIn("setext", commands)

    def test_printed_figures_come_out_of_the_blocks(self):
        for document in DOCUMENTS:
            text = read(document)
            for figure in FIGURES[document]:
                with self.subTest(document=document, figure=figure.printed, pattern=figure.pattern):
                    where = figure.where or figure.printed
                    self.assertIn(figure.printed, where)
                    self.assertIn(where, text)
                    found = [match for _, _, sections, _ in self.outputs[document]
                             for command, output in sections if figure.command in (None, command)
                             for match in re.findall(figure.pattern, output, flags=re.MULTILINE)]
                    self.assertGreater(len(found), figure.nth, f"{figure.command}: nothing matches")
                    printed = number(figure.printed)
                    digits = figure.digits
                    if digits is None:
                        digits = len(figure.printed.partition(".")[2])
                    self.assertEqual(round(number(found[figure.nth]), digits), printed)


def read(name):
    with open(os.path.join(SOURCE_DIR, name), encoding="utf-8") as text:
        return text.read()


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    SOURCE_DIR, STARLOOM_SIM = sys.argv[1], sys.argv[2]
    if not os.access(SIRIL, os.X_OK):
        print(f"SKIPPED: {SIRIL} is missing (Debian: siril); scripts/install-deps.sh installs it")
        sys.exit(SKIPPED)
    if subprocess.run([PYTHON, "-c", "import ccdproc, matplotlib"], capture_output=True).returncode != 0:
        print("SKIPPED: python3-ccdproc or python3-matplotlib is missing; scripts/install-deps.sh installs them")
        sys.exit(SKIPPED)
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(LessonDocumentsTest)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
