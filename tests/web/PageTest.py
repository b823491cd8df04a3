#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Starloom's page in a real browser (Debian's Chromium, headless, through
Selenium), against starloom-sim: the same presses must give the same
pictures and the same planes, bit for bit.

usage: PageTest.py SITE_DIR STARLOOM_SIM [unittest arguments, e.g. a class]
The class Faces also needs STARLOOM_WINDOW_COMMANDS, the path of the
WindowCommands program, and QT_QPA_PLATFORM=offscreen without a display.
"""

import json
import os
import re
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import browser_session as session

SITE = SIM = None
TRANSLATIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "ui", "translations",
                            "starloom_en.ts")
DEFAULT = "start=300,-10,4"


class PageCase(unittest.TestCase):
    """One browser for the class; every test starts on a freshly loaded
    page, so with a freshly set-up engine."""

    language = "ja"
    width, height = 900, 800
    maxDiff = None  # a digest mismatch shows which planes differ

    @classmethod
    def setUpClass(cls):
        cls.server = session.SiteServer(SITE)
        cls.driver = session.open_chromium(cls.language, cls.width, cls.height)
        cls.tool = session.Tool(SIM)

    @classmethod
    def tearDownClass(cls):
        session.close_chromium(cls.driver)
        cls.server.stop()

    def setUp(self):
        session.open_page(self.driver, self.url())

    def tearDown(self):
        self.assertEqual(session.console_errors(self.driver), [])

    def url(self):
        return self.server.url

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def shown(self, name):
        return self.driver.execute_script("return arguments[0].textContent;", self.element(name))

    def boxes(self):
        return [self.element(name).get_attribute("value") for name in ("Edit2", "Edit3", "Edit4")]

    def press(self, button):
        if button == "closed":
            self.menu("Camera1", "ClosedShutter1")
        else:
            self.element({"start": "Button1", "dark": "Button2"}[button]).click()

    def set_sliders(self, exposure, temperature, magnitude):
        """As a drag would: the value, then the input event the page hears."""
        self.driver.execute_script("""
            [['ScrollBar2', arguments[0]], ['ScrollBar3', arguments[1]], ['ScrollBar4', arguments[2]]]
              .forEach(function (pair) {
                var slider = document.getElementById(pair[0]);
                slider.value = String(pair[1]);
                slider.dispatchEvent(new Event('input', { bubbles: true }));
              });""", exposure, temperature, magnitude)

    def play(self, actions):
        """Each action as starloom-sim takes it: "start=E,T,M", "dark=E,T,M",
        or "closed=E,T", which leaves the sky slider where it is (the
        shutter is closed: it must play no part)."""
        for action in actions:
            button, positions = action.split("=")
            positions = list(map(int, positions.split(",")))
            if len(positions) == 2:
                positions.append(int(self.element("ScrollBar4").get_attribute("value")))
            self.set_sliders(*positions)
            self.press(button)

    def assertPictureIs(self, actions):
        self.assertTrue(session.canvas_grey(self.driver) == self.tool.picture(actions),
                        f"the picture differs from starloom-sim --png {' '.join(actions)}")

    def assertAboutPictureShows(self):
        """The About window's picture, loaded once the window shows."""
        WebDriverWait(self.driver, session.LIMIT).until(
            lambda d: d.execute_script("return document.getElementById('AboutImage1').complete"))
        self.assertEqual(self.driver.execute_script(
            "var i = document.getElementById('AboutImage1'); return [i.naturalWidth, i.naturalHeight];"), [120, 240])

    def menu(self, title, item):
        self.element(title).click()
        self.element(item).click()

    def enabled(self, names):
        return [self.element(name).is_enabled() for name in names]


class MainWindow(PageCase):
    def test_starts_as_designed(self):
        self.assertEqual(self.driver.title, "Starloom")
        self.assertEqual(session.canvas_grey(self.driver), bytes(session.WIDTH * session.HEIGHT))
        self.assertEqual(self.boxes(), ["300", "-10", "4"])
        self.assertEqual([self.element(n).get_attribute("value") for n in ("Edit1", "Edit5", "Edit6")], ["", "", ""])
        for name, caption, low, high, value, large in [("ScrollBar4", "空の明るさ", "0", "8", "4", "1"),
                                                       ("ScrollBar3", "CCD温度", "-50", "20", "-10", "5"),
                                                       ("ScrollBar2", "露出", "0", "1000", "300", "50")]:
            slider = self.element(name)
            self.assertEqual(slider.get_attribute("type"), "range")
            self.assertEqual(slider.accessible_name, caption)
            self.assertEqual([slider.get_attribute(a) for a in ("min", "max", "step", "value", "data-large-step")],
                             [low, high, "1", value, large])
        self.assertEqual((self.element("Button1").text, self.element("Button2").text), ("スタート", "ダーク処理"))
        self.assertEqual([self.element(n).text for n in ("File1", "Camera1", "View1", "Version1")],
                         ["ファイル(F)", "カメラ(C)", "表示(V)", "ヘルプ(H)"])
        self.assertEqual(self.driver.execute_script("return document.querySelector('link[rel=icon]').href"),
                         self.server.url + "favicon.png")
        # One frame pixel per CSS pixel, and square pixels when zoomed.
        self.assertEqual(self.driver.execute_script(
            "var i = document.getElementById('Image1'), r = i.getBoundingClientRect();"
            "return [r.width, r.height, getComputedStyle(i).imageRendering];"), [600, 400, "pixelated"])

    def test_presses_and_keyboard_give_the_tools_pictures(self):
        self.press("start")
        self.assertPictureIs([DEFAULT])
        steps = [("ScrollBar2", Keys.PAGE_UP), ("ScrollBar2", Keys.ARROW_RIGHT), ("ScrollBar2", Keys.ARROW_RIGHT),
                 ("ScrollBar3", Keys.HOME), ("ScrollBar3", Keys.PAGE_UP), ("ScrollBar4", Keys.END),
                 ("ScrollBar4", Keys.ARROW_LEFT)]
        for slider, key in steps:
            self.element(slider).send_keys(key)
        self.assertEqual(self.boxes(), ["352", "-45", "7"])
        # A slider change alone paints nothing.
        self.assertPictureIs([DEFAULT])
        actions = [DEFAULT, "start=352,-45,7"]
        self.press("start")
        self.assertPictureIs(actions)
        actions.append("dark=352,-45,7")
        self.press("dark")
        self.assertPictureIs(actions)
        # A second dark, at other positions, does nothing at all.
        self.element("ScrollBar2").send_keys(Keys.END)
        self.element("ScrollBar2").send_keys(Keys.PAGE_DOWN)
        self.assertEqual(self.boxes(), ["950", "-45", "7"])
        actions.append("dark=950,-45,7")
        self.press("dark")
        self.assertPictureIs(actions)
        self.assertEqual(session.page_digests(self.driver), self.tool.digests(actions))

    def test_sliders_stop_at_their_ends(self):
        for slider, low, high in [("ScrollBar2", "0", "1000"), ("ScrollBar3", "-50", "20"), ("ScrollBar4", "0", "8")]:
            box = {"ScrollBar2": "Edit2", "ScrollBar3": "Edit3", "ScrollBar4": "Edit4"}[slider]
            for key, end in [(Keys.HOME, low), (Keys.PAGE_DOWN, low), (Keys.ARROW_LEFT, low), (Keys.END, high),
                             (Keys.PAGE_UP, high), (Keys.ARROW_RIGHT, high)]:
                self.element(slider).send_keys(key)
                self.assertEqual(self.element(box).get_attribute("value"), end, f"{slider} after {key!r}")

    def point_at(self, x, y):
        """The pointer on frame pixel (x, y); Selenium's offsets run from the
        element's centre."""
        ActionChains(self.driver).move_to_element_with_offset(
            self.element("Image1"), x - session.WIDTH // 2, y - session.HEIGHT // 2).perform()

    def readout(self):
        return [self.element(n).get_attribute("value") for n in ("Edit1", "Edit5", "Edit6")]

    def test_pixel_readout_shows_raw_counts(self):
        self.point_at(10, 20)
        self.assertEqual(self.readout(), ["10", "20", "0"])  # nothing exposed yet
        self.press("start")
        raw = self.tool.raw_frame([DEFAULT])
        # The brightest pixel of the frame is a star's centre.
        star = max(((x, y) for x in range(session.WIDTH) for y in range(session.HEIGHT)), key=lambda p: raw(*p))
        self.point_at(*star)
        self.assertEqual(self.readout(), [str(star[0]), str(star[1]), str(raw(*star))])
        self.assertGreater(raw(*star), 20000)
        for corner in [(0, 0), (599, 399)]:
            self.point_at(*corner)
            self.assertEqual(self.readout(), [str(corner[0]), str(corner[1]), str(raw(*corner))])

    def test_menus_and_information_windows(self):
        about, manual = self.element("About"), self.element("manual")
        self.assertFalse(about.is_displayed() or manual.is_displayed())
        self.menu("Version1", "Version2")
        self.assertTrue(about.is_displayed())
        self.assertEqual([self.shown(n) for n in ("AboutTitle", "AboutLabel1", "AboutLabel2")],
                         ["Version", "Starloom", "Ver. 1.10"])
        self.assertAboutPictureShows()
        # Asked for again: still one window, in front.
        self.menu("Version1", "Version2")
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "dialog[open]")), 1)
        # From the keyboard: Alt+H, then H for the manual.
        ActionChains(self.driver).key_down(Keys.ALT).send_keys("h").key_up(Keys.ALT).send_keys("h").perform()
        self.assertTrue(manual.is_displayed() and about.is_displayed())
        self.assertEqual(self.shown("manualTitle"), "Starloom manual")
        self.assertIn("肉眼で見える一番くらい星の等級数", manual.text)
        self.assertGreater(int(manual.value_of_css_property("z-index")), int(about.value_of_css_property("z-index")))
        # The main window stays usable while both are open.
        self.element("ScrollBar4").send_keys(Keys.ARROW_LEFT)
        self.press("start")
        self.assertPictureIs(["start=300,-10,3"])
        # Alt+C, then D: the closed-shutter frame, whose dark can be saved.
        ActionChains(self.driver).key_down(Keys.ALT).send_keys("c").key_up(Keys.ALT).send_keys("d").perform()
        self.assertTrue(self.element("SaveDark1").is_enabled())
        self.assertPictureIs(["start=300,-10,3"])
        self.element("AboutButton1").click()
        self.assertFalse(about.is_displayed())
        self.element("manualButton1").send_keys(Keys.ESCAPE)
        self.assertFalse(manual.is_displayed())


    def test_quit_leaves_the_page(self):
        # This tab has a history, so the browser keeps it open: the page is
        # left instead.
        ActionChains(self.driver).key_down(Keys.ALT).send_keys("f").key_up(Keys.ALT).send_keys("x").perform()
        WebDriverWait(self.driver, session.LIMIT).until(lambda d: d.current_url == "about:blank")


# The lesson of the issue: Start, slider changes, a dark, and a second dark
# that does nothing (it goes into the files' history all the same).
LESSON = [DEFAULT, "start=600,-20,6", "dark=600,-20,6", "dark=450,-20,6"]


class Saving(PageCase):
    """File > Save image, Save dark frame and Save bias frame: downloads that
    are starloom-sim's files byte for byte, under the window's names."""

    def save_image(self, option):
        self.menu("File1", "Save1")
        self.driver.find_element(By.CSS_SELECTOR, f"#SaveFormats [data-option={option}]").click()

    def offered(self):
        return self.driver.execute_script("""
            return Array.from(document.querySelectorAll('#SaveFormats button'), function (b) {
              return [b.dataset.option, b.querySelector('.format').textContent,
                      b.querySelector('.file-name').textContent, !b.disabled];
            });""")

    def test_nothing_to_save_before_the_first_start(self):
        for item in ("Save1", "SaveDark1", "SaveBias1"):
            self.assertFalse(self.element(item).is_enabled(), item)
        # An ignored dark draws nothing, so there is still nothing to save.
        self.press("dark")
        for item in ("Save1", "SaveDark1", "SaveBias1"):
            self.assertFalse(self.element(item).is_enabled(), item)

    def test_downloads_are_the_tools_files(self):
        self.play(LESSON)
        self.assertEqual(self.boxes(), ["450", "-20", "6"])
        self.menu("File1", "Save1")
        self.assertEqual(self.offered(), [
            ["fits", "FITS 画像、生のカウント", "starloom-600s-minus20C-mag6.fits", True],
            ["png", "PNG 画像、表示どおり", "starloom-600s-minus20C-mag6.png", True],
            ["fits-dark", "ダークフレームを保存", "starloom-dark-600s-minus20C.fits", True],
            ["fits-bias", "バイアスフレームを保存", "starloom-bias-0s-minus20C.fits", True],
        ])
        self.element("SaveClose").click()
        self.assertFalse(self.element("SaveImage").is_displayed())
        for option, name in [("fits", "starloom-600s-minus20C-mag6.fits"),
                             ("fits-dark", "starloom-dark-600s-minus20C.fits"),
                             ("fits-bias", "starloom-bias-0s-minus20C.fits")]:
            with self.subTest(option=option):
                self.save_image(option)
                self.assertTrue(session.take_download(self.driver, name) == self.tool.file(option, LESSON),
                                f"{name} differs from starloom-sim --{option} {' '.join(LESSON)}")
        # The File menu's own items give the same dark and bias frames.
        self.menu("File1", "SaveDark1")
        self.assertTrue(session.take_download(self.driver, "starloom-dark-600s-minus20C.fits")
                        == self.tool.file("fits-dark", LESSON))
        self.menu("File1", "SaveBias1")
        self.assertTrue(session.take_download(self.driver, "starloom-bias-0s-minus20C.fits")
                        == self.tool.file("fits-bias", LESSON))
        self.assertEqual(session.downloaded_names(self.driver), [])

    def test_a_file_is_the_frame_of_the_moment_it_was_asked_for(self):
        # The file is made once the files' module is there, after the next
        # press has run: it must still be the frame, and carry the name, of
        # the moment it was chosen.
        self.play(LESSON)
        self.menu("File1", "Save1")
        self.driver.execute_script("""
            document.querySelector('#SaveFormats [data-option=fits]').click();
            document.getElementById('ScrollBar2').value = '20';
            document.getElementById('ScrollBar2').dispatchEvent(new Event('input', { bubbles: true }));
            document.getElementById('Button1').click();""")
        self.assertTrue(session.take_download(self.driver, "starloom-600s-minus20C-mag6.fits")
                        == self.tool.file("fits", LESSON))
        self.assertPictureIs(LESSON + ["start=20,-20,6"])

    def test_closed_shutter_frame_gives_the_tools_dark_and_bias(self):
        # A closed-shutter frame draws a dark (a bias at 0 s) for the File
        # menu's saves and leaves the picture and the exposure waiting for
        # its dark as they were. The sky slider, left at 4 or 6 by the page
        # and 0 in the tool, plays no part in any file.
        saves = ("Save1", "SaveDark1", "SaveBias1")
        for actions, dark, light in [
            (["closed=120,-30"], "120s-minus30C", None),
            (["start=600,-20,6", "dark=600,-20,6", "closed=0,5"], "0s-5C", "600s-minus20C-mag6"),
            # The exposure still waits for its dark after the closed frame;
            # the dark saved is then Dark processing's.
            ([DEFAULT, "closed=1000,20", "dark=300,-10,4"], "300s-minus10C", "300s-minus10C-mag4"),
        ]:
            with self.subTest(actions=" ".join(actions)):
                session.open_page(self.driver, self.url())
                self.assertEqual(self.enabled(("ClosedShutter1",) + saves), [True, False, False, False])
                self.play(actions)
                self.assertEqual(self.enabled(saves), [light is not None, True, True])
                if light:
                    self.assertPictureIs(actions)
                else:
                    self.assertEqual(session.canvas_grey(self.driver), bytes(session.WIDTH * session.HEIGHT))
                self.assertEqual(session.page_digests(self.driver), self.tool.digests(actions))
                bias = "0s-" + dark.split("-", 1)[1]
                for item, option, name in [("SaveDark1", "fits-dark", f"starloom-dark-{dark}.fits"),
                                           ("SaveBias1", "fits-bias", f"starloom-bias-{bias}.fits")]:
                    self.menu("File1", item)
                    self.assertTrue(session.take_download(self.driver, name) == self.tool.file(option, actions),
                                    f"{name} differs from starloom-sim --{option} {' '.join(actions)}")
                if light:
                    # The light's header tells every press, the closed one too.
                    self.save_image("fits")
                    self.assertTrue(session.take_download(self.driver, f"starloom-{light}.fits")
                                    == self.tool.file("fits", actions))
                self.assertEqual(session.downloaded_names(self.driver), [])

    def test_png_is_the_tools_file(self):
        self.play(LESSON)
        self.save_image("png")
        png = session.take_download(self.driver, "starloom-600s-minus20C-mag6.png")
        # Byte for byte: the page runs the window's and the tool's encoder.
        self.assertTrue(png == self.tool.file("png", LESSON), f"the PNG differs from starloom-sim --png {' '.join(LESSON)}")

    def test_light_without_a_dark_and_negative_counts(self):
        # No dark yet: only the light and the picture are offered. Then a
        # dark at 0 s: counts below zero, stored as floats.
        actions = ["dark=300,-10,4", "start=0,-10,4"]
        self.play(actions)
        self.menu("File1", "Save1")
        self.assertEqual([entry[0] for entry in self.offered()], ["fits", "png"])
        self.assertFalse(self.element("SaveDark1").is_enabled())
        self.driver.find_element(By.CSS_SELECTOR, "#SaveFormats [data-option=fits]").click()
        self.assertTrue(session.take_download(self.driver, "starloom-0s-minus10C-mag4.fits")
                        == self.tool.file("fits", actions))
        # Saved: the window has closed, as a Save dialog does.
        self.assertFalse(self.element("SaveImage").is_displayed())
        self.menu("File1", "Save1")
        actions.append("dark=0,-10,4")
        self.press("dark")
        # The open window shows the new files at once.
        self.assertEqual([entry[0] for entry in self.offered()], ["fits", "png", "fits-dark", "fits-bias"])
        self.driver.find_element(By.CSS_SELECTOR, "#SaveFormats [data-option=fits]").click()
        self.assertTrue(session.take_download(self.driver, "starloom-0s-minus10C-mag4.fits")
                        == self.tool.file("fits", actions))


class Statistics(PageCase):
    """View > Statistics against starloom-sim --stats [--region]."""

    width, height = 1500, 900  # the panel beside the picture, not over it

    def table(self, column):
        return self.driver.execute_script("""
            var column = arguments[0], fields = {};
            document.querySelectorAll('#Table1 tbody tr').forEach(function (row) {
              fields[row.dataset.field] = row.cells[column].textContent;
            });
            return fields;""", column)

    def drag(self, start, end):
        """A drag on the picture from frame pixel `start` to `end`; `end` may
        lie beyond the picture's edge."""
        box = self.driver.execute_script(
            "var r = document.getElementById('Image1').getBoundingClientRect(); return [r.left, r.top];")
        chain = ActionChains(self.driver)
        chain.w3c_actions.pointer_action.move_to_location(int(box[0] + start[0]) , int(box[1] + start[1]))
        chain.w3c_actions.pointer_action.pointer_down()
        chain.w3c_actions.pointer_action.move_to_location(int(box[0] + (start[0] + end[0]) / 2),
                                                          int(box[1] + (start[1] + end[1]) / 2))
        chain.w3c_actions.pointer_action.move_to_location(int(box[0] + end[0]), int(box[1] + end[1]))
        chain.w3c_actions.pointer_action.pointer_up()
        chain.perform()

    def region_shown(self):
        return [int(self.element(n).get_attribute("value")) for n in ("RegionX", "RegionY", "RegionWidth",
                                                                      "RegionHeight")]

    def test_numbers_are_the_tools(self):
        self.menu("View1", "Stats1")
        self.assertEqual(self.shown("StatsLabel1"),
                         "まだ画像がありません。スタートを押すと、その画像の統計がここに出ます。")
        self.play(LESSON)
        self.assertEqual(self.table(1), self.tool.statistics(LESSON))
        self.assertEqual(set(self.table(2).values()), {"—"})
        # A region dragged backwards, from its bottom-right corner.
        self.drag((250, 220), (101, 51))
        region = [101, 51, 150, 170]
        self.assertEqual(self.region_shown(), region)
        self.assertEqual(self.table(2), self.tool.statistics(LESSON, region))
        self.assertIn("選択範囲: 左上 X = 101, Y = 51、幅 150 × 高さ 170 画素。", self.shown("StatsLabel1"))
        # The black point is the stretch's (the tool's MinLevel), and the
        # histogram holds every pixel once, from the darkest one up.
        black, white = map(int, re.match(r"^黒 \(階調 0\) は (\d+) カウント、白 \(階調 255\) は (\d+) カウントから。",
                                         self.shown("StatsLabel1")).groups())
        self.assertIn(f"MinLevel={black}\n", self.tool.digests(LESSON))
        self.assertGreater(white, black)
        histogram = self.driver.execute_script("return StarloomStatistics.frame();")
        self.assertEqual((histogram["black"], histogram["white"]), (black, white))
        self.assertEqual(sum(histogram["bins"]) + histogram["beyond"], session.WIDTH * session.HEIGHT)
        self.assertEqual(str(histogram["first"]), self.tool.statistics(LESSON)["min"])
        # A new frame: both columns anew, the region kept.
        actions = LESSON + ["start=10,0,2"]
        self.play(actions[-1:])
        self.assertEqual(self.table(1), self.tool.statistics(actions))
        self.assertEqual(self.table(2), self.tool.statistics(actions, region))
        # A click clears the region.
        self.drag((300, 300), (300, 300))
        self.assertEqual(set(self.table(2).values()), {"—"})
        self.assertTrue(self.driver.execute_script("return document.getElementById('Selection1').hidden"))

    def test_a_region_dragged_past_the_edge_is_clipped(self):
        self.menu("View1", "Stats1")
        self.play([DEFAULT])
        for start, end, region in [((590, 380), (650, 460), [590, 380, 10, 20]),
                                   ((5, 5), (-40, -15), [0, 0, 6, 6]),
                                   ((20, 390), (700, -15), [20, 0, 580, 391])]:
            with self.subTest(start=start, end=end):
                self.drag(start, end)
                self.assertEqual(self.region_shown(), region)
                self.assertEqual(self.table(2), self.tool.statistics([DEFAULT], region))
        ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
        self.assertEqual(set(self.table(2).values()), {"—"})

    def test_escape_in_the_window_clears_the_region_then_closes_it(self):
        # As in the desktop's window: Escape there clears a region first,
        # and only with none does it close the window, whether the keys
        # came to it by focus on its button or by a click anywhere in it.
        self.play([DEFAULT])
        for place, take_keys in [
            ("its button, from the keyboard",
             lambda: self.driver.execute_script("document.getElementById('StatsButton1').focus();")),
            ("a click on its table", lambda: ActionChains(self.driver).click(self.element("Table1")).perform()),
        ]:
            with self.subTest(focus=place):
                self.menu("View1", "Stats1")
                self.drag((100, 100), (200, 150))
                self.assertEqual(self.region_shown(), [100, 100, 101, 51])
                take_keys()
                ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
                self.assertTrue(self.element("Statistics1").is_displayed())
                self.assertIsNone(self.driver.execute_script("return StarloomStatistics.region();"))
                self.assertEqual(set(self.table(2).values()), {"—"})
                self.assertFalse(self.element("Selection1").is_displayed())
                ActionChains(self.driver).send_keys(Keys.ESCAPE).perform()
                self.assertFalse(self.element("Statistics1").is_displayed())
        # On the main window, Escape with no region leaves the statistics
        # window open, as the desktop's main window does.
        self.menu("View1", "Stats1")
        self.element("Button1").send_keys(Keys.ESCAPE)
        self.assertTrue(self.element("Statistics1").is_displayed())


def raw_counts(sim, actions):
    """RawFrame as starloom-sim --raw writes it after `actions`, every pixel
    once."""
    import numpy
    import subprocess
    import tempfile
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sim, "--raw", folder, *actions], check=True, capture_output=True)
        return numpy.fromfile(os.path.join(folder, "RawFrame.raw"), dtype="<i4")


def numpy_histogram(counts, white):
    """The histogram of `counts` over the edges statistics/FrameHistogram.h
    describes, as numpy makes it for the tool's statistics test."""
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
    import StatisticsNumpyTest
    return StatisticsNumpyTest.numpy_histogram(counts, white)


class StatisticsHistogram(PageCase):
    """The histogram that View > Statistics draws against numpy's."""

    width, height = 1500, 900

    def test_holds_numpys_bins(self):
        self.menu("View1", "Stats1")
        actions = []
        # A 0 s frame (the bias alone, narrow), a 300 s one (stars and sky
        # far above the white point) and its dark-processed light (around
        # zero): each frame's histogram anew.
        for press in ["start=0,20,0", DEFAULT, "dark=300,-10,4"]:
            actions.append(press)
            self.play([press])
            with self.subTest(actions=" ".join(actions)):
                drawn = self.driver.execute_script("return StarloomStatistics.frame();")
                expected = numpy_histogram(raw_counts(SIM, actions), drawn["white"])
                self.assertEqual({name: drawn[name] for name in expected}, expected)


class Digests(PageCase):
    """The page's eight planes and its MinLevel and DarkPending against
    starloom-sim --digest, darks ignored before a Start and after a dark
    included."""

    SEQUENCES = [
        [DEFAULT],
        [DEFAULT, "dark=300,-10,4"],
        ["dark=300,-10,4", DEFAULT, "dark=0,-50,0"],
        ["start=0,-50,0", "dark=1000,20,8", "dark=1000,20,8"],
        ["start=1000,20,8", "start=600,-20,6", "dark=600,-20,6", "start=50,5,2"],
        [DEFAULT, "dark=300,-10,4", "dark=500,0,1", DEFAULT, "dark=0,-50,0"],
    ]

    def test_planes_equal_the_tools(self):
        for number, actions in enumerate(self.SEQUENCES):
            with self.subTest(actions=" ".join(actions)):
                if number:
                    session.open_page(self.driver, self.url())
                self.play(actions)
                self.assertEqual(session.page_digests(self.driver), self.tool.digests(actions))


class Faces(PageCase):
    """The page offers what the desktop window offers, and no more than the
    page alone needs: the menus with their items, their texts and when they
    can be chosen, and the formats of Save image, against the window's own
    menus as the program builds them (tests/web/WindowCommands.cpp, run on
    Qt's offscreen platform, named by STARLOOM_WINDOW_COMMANDS). Both faces
    name a command alike: the window's object name is the page's id."""

    # Menus and menu items, by id, that the page may have and the window has
    # not, each with its reason.
    PAGE_ONLY_COMMANDS = {}
    PAGE_ONLY_SAVES = {
        # The window saves the dark and bias from its File menu alone, each
        # through a Save dialog; the page's Save image window, where the
        # names of all its downloads are shown, lists them too.
        "fits-dark": "the dark frame, also in the File menu",
        "fits-bias": "the bias frame, also in the File menu",
    }
    # After these presses (a button's or a menu item's name) the two faces
    # must grey the same items: nothing yet, a Dark processing that finds
    # nothing, a closed-shutter frame alone, a Start, and a dark subtracted.
    SEQUENCES = [[], ["Button2"], ["ClosedShutter1"], ["Button1"], ["Button1", "Button2"]]

    def choose(self, name):
        """Presses the button, or chooses the menu item, of that name."""
        self.assertTrue(self.driver.find_elements(By.ID, name), f"the page has nothing named {name}")
        title = self.driver.execute_script("""
            var menu = document.getElementById(arguments[0]).closest('[role=menu]');
            return menu && document.querySelector('[aria-controls="' + menu.id + '"]').id;""", name)
        if title:
            self.menu(title, name)
        else:
            self.element(name).click()

    def window_commands(self, presses):
        program = os.environ.get("STARLOOM_WINDOW_COMMANDS")
        self.assertTrue(program, "STARLOOM_WINDOW_COMMANDS names no program to list the window's commands")
        answer = subprocess.run([program, *presses], check=True, capture_output=True, text=True)
        return json.loads(answer.stdout)

    def page_commands(self):
        """The page's menus as the window's program lists its own: designed
        texts (the page's language shows the same translation of them)."""
        return self.driver.execute_script("""
            function text(element) { return element.querySelector('[data-source]').dataset.source; }
            return {
              menus: Array.from(document.querySelectorAll('#MainMenu1 [aria-haspopup]'), function (title) {
                var menu = document.getElementById(title.getAttribute('aria-controls'));
                return { name: title.id, text: text(title), items: Array.from(
                  menu.querySelectorAll('[role=separator], [role=menuitem]'), function (item) {
                    return item.getAttribute('role') === 'separator' ? { separator: true }
                      : { name: item.id, text: text(item), enabled: !item.disabled };
                  }) };
              })
            };""")

    def page_save_formats(self):
        self.menu("File1", "Save1")
        formats = self.driver.execute_script("""
            return Array.from(document.querySelectorAll('#SaveFormats button'), function (b) {
              return [b.dataset.option, b.querySelector('.format').textContent];
            });""")
        self.element("SaveClose").click()
        return formats

    def without_page_only_commands(self, menus):
        return [dict(menu, items=[item for item in menu["items"] if item.get("name") not in self.PAGE_ONLY_COMMANDS])
                for menu in menus if menu["name"] not in self.PAGE_ONLY_COMMANDS]

    def test_the_page_offers_what_the_window_offers(self):
        for presses in self.SEQUENCES:
            with self.subTest(presses=presses):
                session.open_page(self.driver, self.url())
                for name in presses:
                    self.choose(name)
                window = self.window_commands(presses)
                page = self.page_commands()
                self.assertEqual(self.without_page_only_commands(page["menus"]), window["menus"])
                self.assertEqual("saveFormats" in window, self.element("Save1").is_enabled())
                if "saveFormats" not in window:
                    continue
                # The window's filters, "FITS 画像、生のカウント (*.fits ...)",
                # against the page's entries without the page's own.
                offered = [text for option, text in self.page_save_formats() if option not in self.PAGE_ONLY_SAVES]
                self.assertEqual(offered, [re.sub(r" \(\*\..*\)$", "", f) for f in window["saveFormats"]])


def english_texts():
    """{(window, designed text): English text} from the desktop's translation."""
    texts = {}
    for context in ElementTree.parse(TRANSLATIONS).getroot().iter("context"):
        for message in context.iter("message"):
            texts[(context.findtext("name"), message.findtext("source"))] = message.findtext("translation")
    return texts


class EnglishPage(PageCase):
    language = "en-US"

    def test_every_text_is_the_desktops_english(self):
        self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), "en")
        shown = self.driver.execute_script("""
            return Array.from(document.querySelectorAll('[data-tr]'), function (e) {
              return [e.closest('[data-tr-context]').dataset.trContext, e.dataset.source, e.textContent];
            });""")
        english = english_texts()
        for window, designed, text in shown:
            self.assertEqual(text, english[(window, designed)].replace("&", ""), f"{designed} in {window}")
        # And nothing of the Japanese design is left anywhere in the page,
        # its closed windows included: a text that is not marked for
        # translation, or that the page writes itself, would show through.
        # A name in its own language (marked with lang) is meant to stay.
        left = self.driver.execute_script("""
            var japanese = /[\u3040-\u30ff\u3400-\u9fff\uff01-\uff9f]/, left = [];
            var texts = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
            for (var node = texts.nextNode(); node; node = texts.nextNode()) {
              var element = node.parentElement;
              if (japanese.test(node.nodeValue) && !element.closest('script, style') &&
                  element.closest('[lang]') === document.documentElement)
                left.push(node.nodeValue.trim());
            }
            document.querySelectorAll('[title], [aria-label], [placeholder], [alt]').forEach(function (e) {
              ['title', 'aria-label', 'placeholder', 'alt'].forEach(function (name) {
                if (japanese.test(e.getAttribute(name) || '') && e.closest('[lang]') === document.documentElement)
                  left.push(name + '=' + e.getAttribute(name));
              });
            });
            if (japanese.test(document.title))
              left.push('title ' + document.title);
            return left;""")
        self.assertEqual(left, [])
        self.assertEqual((self.element("Button1").text, self.element("File1").text), ("Start", "File"))
        self.assertEqual(self.element("ScrollBar4").accessible_name, "Sky brightness")


class LanguageList(PageCase):
    """A browser that prefers German, which the page lacks, then English."""

    language = "de-DE,en-GB"

    def test_first_of_the_browsers_languages_that_the_page_has(self):
        languages, lang = self.driver.execute_script("return [navigator.languages, document.documentElement.lang];")
        self.assertEqual((languages, lang), (["de-DE", "en-GB"], "en"))
        self.assertEqual((self.element("Button1").text, self.element("File1").text), ("Start", "File"))


class FromFolder(PageCase):
    """Opened from the folder, as from a USB stick: no server, no worker."""

    def url(self):
        return "file://" + os.path.join(os.path.abspath(SITE), "index.html")

    def test_works_without_a_server(self):
        self.press("start")
        self.press("dark")
        self.assertPictureIs([DEFAULT, "dark=300,-10,4"])
        # Downloads too: the files come from the page itself, not a server.
        self.menu("File1", "Save1")
        self.driver.find_element(By.CSS_SELECTOR, "#SaveFormats [data-option=fits]").click()
        self.assertTrue(session.take_download(self.driver, "starloom-300s-minus10C-mag4.fits")
                        == self.tool.file("fits", [DEFAULT, "dark=300,-10,4"]))
        self.menu("Version1", "Version2")
        self.assertAboutPictureShows()
        self.assertEqual(self.driver.execute_script("return document.querySelector('link[rel=manifest]')"), None)


class Offline(PageCase):
    """Installed once over the network, then run without it."""

    def test_runs_offline_after_the_first_visit(self):
        manifest = self.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            navigator.serviceWorker.ready
              .then(function () { return fetch(document.querySelector('link[rel=manifest]').href); })
              .then(function (r) { return r.json(); }).then(done, function (e) { done(String(e)); });""")
        self.assertEqual((manifest["name"], manifest["display"]), ("Starloom", "standalone"))
        self.assertEqual(sorted(icon["sizes"] for icon in manifest["icons"]), ["192x192", "512x512"])
        self.server.stop()
        session.open_page(self.driver, self.url())
        self.assertTrue(self.driver.execute_script("return !!navigator.serviceWorker.controller"))
        self.press("start")
        self.assertPictureIs([DEFAULT])
        self.menu("Version1", "Version2")
        self.assertAboutPictureShows()
        # The files' module, loaded only when the page first saves, is kept
        # for offline use too.
        self.menu("File1", "Save1")
        self.driver.find_element(By.CSS_SELECTOR, "#SaveFormats [data-option=fits]").click()
        self.assertTrue(session.take_download(self.driver, "starloom-300s-minus10C-mag4.fits")
                        == self.tool.file("fits", [DEFAULT]))

    @classmethod
    def tearDownClass(cls):
        session.close_chromium(cls.driver)


class NarrowScreen(PageCase):
    """A tablet held upright, or a phone: the layout reflows."""

    width, height = 400, 800

    def test_reflows_around_the_picture(self):
        viewport, scroll_width, box = self.driver.execute_script("""
            var r = document.getElementById('Image1').getBoundingClientRect();
            return [window.innerWidth, document.documentElement.scrollWidth, [r.left, r.top, r.width, r.height]];""")
        self.assertLessEqual(scroll_width, viewport)
        self.assertLessEqual(box[2], viewport)
        self.assertAlmostEqual(box[2] / box[3], 1.5, places=2)
        for name in ("Button1", "Button2", "ScrollBar2", "ScrollBar3", "ScrollBar4", "Edit6"):
            self.assertTrue(self.element(name).is_displayed(), name)
        self.press("start")
        self.assertPictureIs([DEFAULT])
        # The readout still names frame pixels on the smaller picture.
        ActionChains(self.driver).move_to_element_with_offset(self.element("Image1"), int(box[2] / 4), 0).perform()
        x, y = (int(self.element(n).get_attribute("value")) for n in ("Edit1", "Edit5"))
        self.assertAlmostEqual(x, 450, delta=3)
        self.assertAlmostEqual(y, 200, delta=3)


class Students(PageCase):
    """A class's student named in the address (#student=7): the page shows
    the number and simulates that student's chip and sky, with the frames
    and files starloom-sim --student gives; a number that is not one is
    said so, and the page stays the designed simulation."""

    def open(self, fragment):
        # From a blank page: a change of the fragment alone reloads the page
        # only once the old one has answered, which open_page would not see.
        self.driver.get("about:blank")
        session.open_page(self.driver, self.server.url + fragment)

    def badge(self):
        return self.driver.execute_script(
            "var b = document.getElementById('Student'); return b && b.offsetWidth > 0 ? b.textContent : null;")

    def url(self):
        return self.server.url + "#student=7"

    def test_a_student_gets_the_tools_frames_and_files(self):
        student = ["--student", "7"]
        self.assertEqual(self.badge(), "生徒 7")
        self.play(LESSON)
        digests = session.page_digests(self.driver)
        self.assertEqual(digests, self.tool.digests(student + LESSON))
        self.assertNotEqual(digests, self.tool.digests(LESSON))
        self.menu("File1", "Save1")
        self.driver.find_element(By.CSS_SELECTOR, "#SaveFormats [data-option=fits]").click()
        light = session.take_download(self.driver, "starloom-600s-minus20C-mag6.fits")
        self.assertTrue(light == self.tool.file("fits", student + LESSON),
                        f"the light differs from starloom-sim --student 7 --fits {' '.join(LESSON)}")
        self.assertIn(b"STUDENT =                    7 /", light)
        self.menu("File1", "SaveBias1")
        self.assertTrue(session.take_download(self.driver, "starloom-bias-0s-minus20C.fits")
                        == self.tool.file("fits-bias", student + LESSON))

    def test_no_student_or_a_wrong_one_is_the_designed_simulation(self):
        for fragment, badge in [("", None), ("#student=0", "生徒 0"),
                                ("#student=1000", "生徒番号「1000」はありません（0〜999）：設計どおり"),
                                ("#student=%2B3", "生徒番号「+3」はありません（0〜999）：設計どおり")]:
            with self.subTest(fragment=fragment):
                self.open(fragment)
                self.assertEqual(self.badge(), badge)
                self.play([DEFAULT])
                self.assertEqual(session.page_digests(self.driver), self.tool.digests([DEFAULT]))

    def test_another_number_in_the_address_loads_that_students_page(self):
        self.driver.execute_script("location.hash = '#student=8';")
        WebDriverWait(self.driver, session.LIMIT).until(lambda d: self.badge() == "生徒 8")
        session.wait_ready(self.driver)
        self.play([DEFAULT])
        self.assertEqual(session.page_digests(self.driver), self.tool.digests(["--student", "8", DEFAULT]))


class StudentsInEnglish(PageCase):
    """The student's number on an English page, in English."""

    language = "en-US"
    open = Students.open
    badge = Students.badge
    url = Students.url

    def test_the_number_is_named_in_the_pages_language(self):
        self.assertEqual(self.badge(), "Student 7")
        self.open("#student=1000")
        self.assertEqual(self.badge(), "No student \u201c1000\u201d (0 to 999): as designed")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SITE, SIM = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
