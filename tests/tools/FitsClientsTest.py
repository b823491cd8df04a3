#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""starloom-sim's FITS exports opened in the programs a class goes on to use:
Siril (siril-cli), astropy and ccdproc, as Debian ships them.

Usage: FitsClientsTest.py STARLOOM_SIM {siril|astropy|ccdproc}

Each client is one CTest test. A client that is not installed skips its test
(exit status 77) with a message saying which package brings it.
"""

import glob
import os
import re
import subprocess
import sys
import tempfile
import unittest

SKIPPED = 77
WIDTH, HEIGHT = 600, 400
SETTINGS = "300,-10,4"

STARLOOM_SIM = None  # set from the command line
SIRIL = "/usr/bin/siril-cli"
MASTER_FRAMES_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs",
                                    "master-frames.ssf")


def skip(message):
    print(f"SKIPPED: {message}")
    sys.exit(SKIPPED)


try:
    import numpy as np
    from astropy.io import fits
except ImportError as error:
    skip(f"{error.name} is missing (Debian: python3-astropy); scripts/install-deps.sh installs it")


def run_tool(*arguments):
    result = subprocess.run([STARLOOM_SIM, *arguments], capture_output=True, text=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError(f"starloom-sim {' '.join(arguments)} failed: {result.stderr}")


def int_plane(folder, name):
    """A --raw plane as a picture: row 0 at the top, as Starloom shows it."""
    values = np.fromfile(os.path.join(folder, name + ".raw"), dtype="<i4")
    return values.reshape(WIDTH, HEIGHT).T.astype(np.int64)


def real_plane(folder, name):
    values = np.fromfile(os.path.join(folder, name + ".raw"), dtype="<f8")
    return values.reshape(WIDTH, HEIGHT).T


# A set's files by kind: (actions) -> {file: (IMAGETYP, EXPTIME, FRAMENUM)}.
# FRAMENUM counts presses' frames across the whole set; the names count
# within their folder.
LAYOUTS = {
    "processed": (["start=300,-10,4", "dark=300,-10,4"], {
        "lights/light_0001.fits": ("Light Frame", 300, 1),
        "darks/dark_0001.fits": ("Dark Frame", 300, 2),
        "biases/bias_0001.fits": ("Bias Frame", 0, 3),
        "darksub/darksub_0001.fits": ("Light Frame", 300, 4),
    }),
    # A 0 s light is a bias; a 0 s dark processing draws a bias alone and
    # its processed frame stays apart from the raw biases.
    "zero": (["start=0,-10,4", "dark=0,-10,4", "closed=0,-10", "start=60,-10,4*2"], {
        "biases/bias_0001.fits": ("Bias Frame", 0, 1),
        "biases/bias_0002.fits": ("Bias Frame", 0, 2),
        "darksub/darksub_0001.fits": ("Bias Frame", 0, 3),
        "biases/bias_0003.fits": ("Bias Frame", 0, 4),
        "lights/light_0001.fits": ("Light Frame", 60, 5),
        "lights/light_0002.fits": ("Light Frame", 60, 6),
    }),
    # A dark processing without effect makes nothing; only the kinds made
    # get a folder.
    "closed": (["closed=120,0*2", "dark=120,0,4"], {
        "darks/dark_0001.fits": ("Dark Frame", 120, 1),
        "biases/bias_0001.fits": ("Bias Frame", 0, 2),
        "darks/dark_0002.fits": ("Dark Frame", 120, 3),
        "biases/bias_0002.fits": ("Bias Frame", 0, 4),
    }),
}


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(top, name), folder)
                  for top, _, names in os.walk(folder) for name in names)


class Lesson:
    """The files of the calibration lesson, with the planes they must hold.

    light.fits              start=300,-10,4
    processed.fits etc.     start=300,-10,4 dark=300,-10,4 (Starloom's own
                            dark processing, its dark and bias frames)
    bright.fits             start=1000,20,0 (counts above 65535)
    negative.fits           start=0,-10,4 dark=0,-10,4 (counts below 0)
    zero.fits               start=0,-10,4 (a bias frame taken with Start)
    set/                    --set of eight lights, then eight closed-shutter
                            darks with their biases, in one run
    pairs/                  --set of a light, its dark processing and a
                            closed-shutter frame, beside the single exports
                            of the same run (pair-*.fits)
    layouts/                --sets whose files go into the folders of their
                            kinds (LAYOUTS)
    """

    def __init__(self, folder):
        self.folder = folder
        files = os.path.join(folder, "files")
        os.mkdir(files)
        self.files = files
        self.path = lambda name: os.path.join(files, name)
        raw = lambda name: os.path.join(folder, name)
        run_tool("--raw", raw("light"), "--fits", self.path("light.fits"), "start=" + SETTINGS)
        run_tool("--raw", raw("processed"), "--fits", self.path("processed.fits"),
                 "--fits-display", self.path("processed-shown.fits"),
                 "--fits-dark", self.path("dark.fits"), "--fits-bias", self.path("bias.fits"),
                 "start=" + SETTINGS, "dark=" + SETTINGS)
        run_tool("--raw", raw("bright"), "--fits", self.path("bright.fits"), "start=1000,20,0")
        run_tool("--raw", raw("negative"), "--fits", self.path("negative.fits"), "start=0,-10,4", "dark=0,-10,4")
        run_tool("--raw", raw("zero"), "--fits", self.path("zero.fits"), "start=0,-10,4")
        self.set = os.path.join(folder, "set")
        run_tool("--set", self.set, *["start=" + SETTINGS] * 8, *["closed=300,-10"] * 8)
        self.pairs = os.path.join(folder, "pairs")
        run_tool("--set", self.pairs, "start=" + SETTINGS, "dark=" + SETTINGS, "--fits", self.pair("light.fits"),
                 "--fits-dark", self.pair("dark.fits"), "--fits-bias", self.pair("bias.fits"))
        run_tool("--set", os.path.join(self.pairs, "closed"), "start=" + SETTINGS, "closed=60,0",
                 "--fits", self.pair("closed-light.fits"), "--fits-dark", self.pair("closed-dark.fits"),
                 "--fits-bias", self.pair("closed-bias.fits"))
        self.layouts = os.path.join(folder, "layouts")
        for name, (actions, _) in LAYOUTS.items():
            run_tool("--set", os.path.join(self.layouts, name), *actions)

        processed = raw("processed")
        bias = int_plane(processed, "BiasFrame")
        dark = np.trunc(bias + real_plane(processed, "CalibrationDark")).astype(np.int64)
        # file name -> (the picture it holds, top row first; its IMAGETYP; its storage)
        self.expected = {
            "light.fits": (int_plane(raw("light"), "RawFrame"), "Light Frame", "uint16"),
            "processed.fits": (int_plane(processed, "RawFrame"), "Light Frame", "uint16"),
            "processed-shown.fits": (int_plane(processed, "DisplayFrame"), "Light Frame", "uint8"),
            "dark.fits": (dark, "Dark Frame", "uint16"),
            "bias.fits": (bias, "Bias Frame", "uint16"),
            "bright.fits": (int_plane(raw("bright"), "RawFrame"), "Light Frame", "float32"),
            "negative.fits": (int_plane(raw("negative"), "RawFrame"), "Bias Frame", "float32"),
            "zero.fits": (int_plane(raw("zero"), "RawFrame"), "Bias Frame", "uint16"),
        }


    def pair(self, name):
        return os.path.join(self.folder, "pair-" + name)


class ClientTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temporary = tempfile.TemporaryDirectory(prefix="starloom-clients-")
        cls.lesson = Lesson(cls.temporary.name)

    @classmethod
    def tearDownClass(cls):
        cls.temporary.cleanup()

    def assertPicture(self, data, picture, name):
        """`data` as a FITS reader hands it over (first row first) shows
        `picture` the right way up: FITS row 1 is the bottom of the frame."""
        self.assertEqual(data.shape, (HEIGHT, WIDTH), name)
        shown = np.asarray(data, dtype=np.float64)[::-1]
        wrong = np.argwhere(shown != picture)
        self.assertEqual(len(wrong), 0, f"{name}: {len(wrong)} pixels differ, first at (y, x) = "
                                        f"{tuple(wrong[0]) if len(wrong) else None}")


class AstropyTest(ClientTest):
    def test_every_export_reads_with_exact_counts_bottom_row_first(self):
        for name, (picture, _, storage) in self.lesson.expected.items():
            with self.subTest(name), fits.open(self.lesson.path(name)) as hdus:
                header, data = hdus[0].header, hdus[0].data
                self.assertEqual(header["ROWORDER"], "BOTTOM-UP")
                self.assertEqual(data.dtype.name, storage)
                self.assertPicture(data, picture, name)
                # imshow(data, origin='lower') puts data[0] at the bottom:
                # the bottom row of Starloom's frame, y = 399.
                self.assertTrue(np.array_equal(data[0], picture[HEIGHT - 1]))

    def test_storage_holds_the_counts_that_need_floats(self):
        bright = fits.getdata(self.lesson.path("bright.fits"))
        negative = fits.getdata(self.lesson.path("negative.fits"))
        self.assertGreater(bright.max(), 65535)
        self.assertLess(negative.min(), 0)
        self.assertEqual(fits.getheader(self.lesson.path("bright.fits"))["BITPIX"], -32)


    def test_set_files_hold_the_frames_of_the_single_exports(self):
        pairs = {
            "darks/dark_0001.fits": "dark.fits",
            "biases/bias_0001.fits": "bias.fits",
            "darksub/darksub_0001.fits": "light.fits",
            "closed/lights/light_0001.fits": "closed-light.fits",
            "closed/darks/dark_0001.fits": "closed-dark.fits",
            "closed/biases/bias_0001.fits": "closed-bias.fits",
        }
        self.assertEqual(files_under(self.lesson.pairs), sorted([
            "lights/light_0001.fits", "darks/dark_0001.fits", "biases/bias_0001.fits", "darksub/darksub_0001.fits",
            "closed/lights/light_0001.fits", "closed/darks/dark_0001.fits", "closed/biases/bias_0001.fits"]))
        for name, single in pairs.items():
            with self.subTest(name):
                in_set = fits.open(os.path.join(self.lesson.pairs, name))[0]
                alone = fits.open(self.lesson.pair(single))[0]
                self.assertTrue(np.array_equal(in_set.data, alone.data))
                self.assertEqual(in_set.data.dtype, alone.data.dtype)
                for key in ("IMAGETYP", "EXPTIME", "CCD-TEMP"):
                    self.assertEqual(in_set.header[key], alone.header[key], key)
                self.assertEqual(in_set.header["EXPOSURE"], alone.header["EXPTIME"])
                self.assertEqual((in_set.header["XBINNING"], in_set.header["YBINNING"]), (1, 1))
                # Only the dark-processed light is marked calibrated.
                self.assertEqual(in_set.header.get("CALSTAT"), "D" if "darksub" in name else None)
                self.assertEqual(in_set.header.get("DARKSUB"), alone.header.get("DARKSUB"))

    def test_set_files_go_to_the_folders_of_their_kinds(self):
        for name, (_, expected) in LAYOUTS.items():
            folder = os.path.join(self.lesson.layouts, name)
            with self.subTest(name):
                self.assertEqual(files_under(folder), sorted(expected))
                for file, (imagetyp, exposure, number) in expected.items():
                    header = fits.getheader(os.path.join(folder, file))
                    self.assertEqual((header["IMAGETYP"], header["EXPTIME"], header["FRAMENUM"]),
                                     (imagetyp, exposure, number), file)


class CcdprocTest(ClientTest):
    def test_every_export_reads_as_ccddata(self):
        for name, (picture, _, _) in self.lesson.expected.items():
            with self.subTest(name):
                frame = CCDData.read(self.lesson.path(name))
                self.assertEqual(frame.unit, u.dimensionless_unscaled if "shown" in name else u.adu)
                self.assertPicture(frame.data, picture, name)

    def test_image_file_collection_sorts_the_kinds_by_imagetyp(self):
        collection = ccdproc.ImageFileCollection(self.lesson.files)
        for kind in ("Light Frame", "Dark Frame", "Bias Frame"):
            with self.subTest(kind):
                expected = sorted(name for name, (_, imagetyp, _) in self.lesson.expected.items() if imagetyp == kind)
                self.assertEqual(sorted(collection.files_filtered(imagetyp=kind)), expected)

    def test_image_file_collection_reads_each_folder_of_a_set_as_one_kind(self):
        # Eight lights, then each closed-shutter frame's dark and its bias.
        folders = {"lights": ("Light Frame", 300, list(range(1, 9))),
                   "darks": ("Dark Frame", 300, list(range(9, 25, 2))),
                   "biases": ("Bias Frame", 0, list(range(10, 26, 2)))}
        self.assertEqual(sorted(os.listdir(self.lesson.set)), sorted(folders))
        for folder, (kind, exposure, numbers) in folders.items():
            with self.subTest(folder):
                collection = ccdproc.ImageFileCollection(os.path.join(self.lesson.set, folder),
                                                         keywords=["imagetyp", "framenum", "exptime"])
                table = collection.summary
                self.assertEqual(list(table["imagetyp"]), [kind] * 8)
                self.assertEqual(list(table["exptime"]), [exposure] * 8)
                # The names sort in press order, as the frame numbers do.
                self.assertEqual(list(table["framenum"]), numbers)
                self.assertEqual(list(collection.files_filtered(imagetyp=kind)),
                                 sorted(os.listdir(collection.location)))

    def test_image_file_collection_groups_a_whole_set_by_imagetyp_and_exposure(self):
        """ccdproc lists one folder; a whole set is read by giving it the
        files' paths (relative to a location, it would drop their folders)."""
        folder = os.path.join(self.lesson.layouts, "zero")
        names = sorted(glob.glob(os.path.join(folder, "*", "*.fits")))
        collection = ccdproc.ImageFileCollection(filenames=names, keywords=["imagetyp", "exptime", "darksub"])
        groups = collection.summary.group_by(["imagetyp", "exptime"])
        found = {(str(key["imagetyp"]), int(key["exptime"])): sorted(os.path.relpath(f, folder) for f in group["file"])
                 for key, group in zip(groups.groups.keys, groups.groups)}
        self.assertEqual(found, {
            ("Bias Frame", 0): ["biases/bias_0001.fits", "biases/bias_0002.fits", "biases/bias_0003.fits",
                                "darksub/darksub_0001.fits"],
            ("Light Frame", 60): ["lights/light_0001.fits", "lights/light_0002.fits"],
        })
        # The processed 0 s frame tells itself apart by DARKSUB.
        self.assertEqual(list(collection.files_filtered(imagetyp="Bias Frame", darksub=True)),
                         [os.path.join(folder, "darksub", "darksub_0001.fits")])
        for name in collection.files_filtered(imagetyp="Light Frame", include_path=True):
            self.assertEqual(CCDData.read(name).header["EXPTIME"], 60)

    def test_master_frame_lesson_gives_its_figures(self):
        """docs/master-frames.md: a master dark from the set's eight darks,
        eight calibrated lights, and the noise of one and of their stack."""
        def read(folder, kind):
            frames = ccdproc.ImageFileCollection(os.path.join(self.lesson.set, folder))
            return [CCDData.read(f) for f in frames.files_filtered(imagetyp=kind, include_path=True)]

        darks, biases, lights = read("darks", "Dark Frame"), read("biases", "Bias Frame"), read("lights", "Light Frame")
        self.assertEqual((len(darks), len(biases), len(lights)), (8, 8, 8))
        master_dark = ccdproc.combine(darks, method="average")
        master_bias = ccdproc.combine(biases, method="average")
        calibrated = [ccdproc.subtract_dark(light, master_dark, exposure_time="EXPTIME", exposure_unit=u.second)
                      for light in lights]
        region = (slice(70, 110), slice(100, 140))  # x 100..139, y 290..329
        single = np.mean([np.asarray(c.data)[region].std(ddof=1) for c in calibrated])
        stack = np.mean([np.asarray(c.data) for c in calibrated], axis=0)[region].std(ddof=1)
        self.assertAlmostEqual(single, 46.48, delta=0.005)
        self.assertAlmostEqual(stack, 19.66, delta=0.005)
        self.assertAlmostEqual(single / np.sqrt(8), 16.43, delta=0.005)
        self.assertAlmostEqual(np.asarray(master_bias.data)[region].std(ddof=1), 3.54, delta=0.005)
        # The shared bias (10 counts) and master dark bias kept whole.
        predicted = np.sqrt(single ** 2 / 8 + (100 + 3.54 ** 2) * (1 - 1 / 8))
        self.assertAlmostEqual(predicted, 19.2, delta=0.05)

    def test_subtract_dark_gives_starloom_dark_processing_within_one_count(self):
        light = CCDData.read(self.lesson.path("light.fits"))
        dark = CCDData.read(self.lesson.path("dark.fits"))
        calibrated = ccdproc.subtract_dark(light, dark, exposure_time="EXPTIME", exposure_unit=u.second)
        starloom = self.lesson.expected["processed.fits"][0]
        difference = np.asarray(calibrated.data)[::-1] - starloom
        self.assertTrue(set(np.unique(difference)) <= {0, 1}, np.unique(difference))


class SirilTest(ClientTest):
    def siril(self, *commands):
        """Runs a script of `commands` on the lesson's files and returns what
        Siril logged."""
        home = tempfile.mkdtemp(dir=self.temporary.name)
        script = os.path.join(home, "lesson.ssf")
        with open(script, "w") as out:
            out.write("requires 1.0.0\n" + "\n".join(commands) + "\n")
        return self.run_script(self.lesson.files, script)

    def run_script(self, folder, script):
        """Runs `script` in a Siril of its own (its settings in a fresh home,
        no display) in `folder`."""
        home = tempfile.mkdtemp(dir=self.temporary.name)
        environment = {key: value for key, value in os.environ.items() if key not in ("DISPLAY", "WAYLAND_DISPLAY")}
        environment.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
        result = subprocess.run([SIRIL, "-d", folder, "-s", script], capture_output=True, text=True,
                                env=environment, timeout=300)
        log = result.stdout + result.stderr
        self.assertEqual(result.returncode, 0, log)
        self.assertIn("Script execution finished successfully", log)
        return log

    def test_master_frame_script_gives_the_lesson_figures(self):
        """docs/master-frames.ssf on the set as starloom-sim writes it: the
        masters and the stack, with the figures the lesson gives for
        Siril."""
        folder = self.lesson.set
        log = self.run_script(folder, MASTER_FRAMES_SCRIPT)
        self.assertIn("12258 corrected pixels", log)
        # Siril takes each folder as a sequence of the eight frames.
        for sequence in ("biases/bias_.seq", "darks/dark_.seq", "lights/light_.seq"):
            self.assertTrue(os.path.exists(os.path.join(folder, sequence)), sequence)
        self.assertEqual(len(re.findall(r"8 images have been stacked", log)), 3, log)

        def counts(name):
            with fits.open(os.path.join(folder, name)) as hdus:
                self.assertEqual(hdus[0].header["BITPIX"], -32)
                return np.asarray(hdus[0].data, dtype=np.float64) * 65535

        region = (slice(70, 110), slice(100, 140))  # x 100..139, y 290..329
        lights = [counts(os.path.join("lights", f"pp_light_{n:04d}.fits")) for n in range(1, 9)]
        self.assertAlmostEqual(counts("master-bias.fits")[region].std(ddof=1), 3.54, delta=0.005)
        self.assertAlmostEqual(np.mean([light[region].std(ddof=1) for light in lights]), 44.97, delta=0.005)
        stack = counts("stack.fits")
        self.assertAlmostEqual(stack[region].std(ddof=1), 18.98, delta=0.005)
        # The stack is the plain average of the calibrated lights.
        self.assertLess(np.abs(stack - np.mean(lights, axis=0)).max(), 0.01)

    def test_stat_reports_the_true_mean_min_and_max(self):
        names = ("light.fits", "processed.fits", "dark.fits", "bias.fits")
        log = self.siril(*[command for name in names for command in ("load " + name, "stat")])
        found = re.findall(r"Mean: ([-\d.]+),.*Min: ([-\d.]+), Max: ([-\d.]+)", log)
        self.assertEqual(len(found), len(names), log)
        for name, (mean, lowest, highest) in zip(names, found):
            with self.subTest(name):
                picture = self.lesson.expected[name][0]
                self.assertAlmostEqual(float(mean), picture.mean(), delta=0.05)
                self.assertEqual(float(lowest), picture.min())
                self.assertEqual(float(highest), picture.max())

    def test_light_minus_dark_equals_starloom_dark_processing_within_one_count(self):
        self.siril("set16bits", "load light.fits", "isub dark.fits", "save light-minus-dark")
        with fits.open(os.path.join(self.lesson.files, "light-minus-dark.fit")) as hdus:
            header, data = hdus[0].header, hdus[0].data
            self.assertEqual(header["BITPIX"], 16)
            self.assertEqual(header["ROWORDER"], "BOTTOM-UP")
            # Siril writes the rows in the order it read them: bottom first.
            difference = np.asarray(data, dtype=np.int64)[::-1] - self.lesson.expected["processed.fits"][0]
        self.assertTrue(set(np.unique(difference)) <= {0, 1}, np.unique(difference, return_counts=True))


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[2] not in ("siril", "astropy", "ccdproc"):
        sys.exit(__doc__)
    STARLOOM_SIM = sys.argv[1]
    if sys.argv[2] == "ccdproc":
        try:
            import ccdproc
            import astropy.units as u
            from astropy.nddata import CCDData
        except ImportError as error:
            skip(f"{error.name} is missing (Debian: python3-ccdproc); scripts/install-deps.sh installs it")
    if sys.argv[2] == "siril" and not os.access(SIRIL, os.X_OK):
        skip(f"{SIRIL} is missing (Debian: siril); scripts/install-deps.sh installs it")
    case = {"siril": SirilTest, "astropy": AstropyTest, "ccdproc": CcdprocTest}[sys.argv[2]]
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(case)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
