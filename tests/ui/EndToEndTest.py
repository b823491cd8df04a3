#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real program in a real X server.

Starts Xvfb on a free display, launches Starloom, clicks スタート where it
lies on the screen, and checks that the picture on the screen is, pixel for
pixel, the DisplayFrame that starloom-sim computes for the same press. Then
saves the frame with Alt+F, S, typing a path into the file dialog, as FITS
and as PNG, and checks that the files are byte for byte those of
starloom-sim. Then drags out a region on the picture, checks that its
outline shows, clears it with a click and with Escape, and checks the
picture again, pixel for pixel. Then opens Help > Version, quits with
Alt+F, X while that window is open, and checks that the program ended with
status 0.

Then, on screens scaled by 1, 1.5 and 2: every device pixel of the picture
shows the frame pixel under its top-left corner, the pointer on any device
pixel of a frame pixel's block reads that pixel's coordinates and raw count
(copied out of the value boxes through the clipboard), and a dragged
region's outline lies on the frame pixels around it, on all four sides
also where the region reaches the frame's edge.

usage: EndToEndTest.py STARLOOM STARLOOM_SIM

Every wait is for a condition, with a generous limit: under the sanitizers
the program is many times slower.
"""

import contextlib
import math
import os
import struct
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 600, 400
SCREEN_W, SCREEN_H = 1280, 1024
LIMIT = 180  # seconds for any one condition
START_BUTTON_CENTRE = (520 + 73 // 2, 416 + 89 // 2)  # in the client area
EDIT3 = (120 + 32, 408 + 32, 25, 21)  # left, top, width, height in the client area
EDIT1 = (344 + 32, 408 + 24, 25, 20)
BORDER = 2  # the columns on either side that belong to a value box's frame
STYLES = ["", "Adwaita-Dark"]  # "": Qt's default


class Failure(Exception):
    pass


def wait_for(what, condition, limit=LIMIT):
    deadline = time.monotonic() + limit
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure(f"gave up waiting for {what} after {limit} s")
        time.sleep(0.2)


def expected_frame(sim, folder, plane="DisplayFrame"):
    """A plane after Start at 300 s, -10 C, magnitude 4 (by default the grey
    levels of DisplayFrame), indexed [y][x]. The file holds little-endian
    int32, x outer, y inner."""
    if not os.path.exists(os.path.join(folder, plane + ".raw")):
        subprocess.run([sim, "--raw", folder, "start=300,-10,4"], check=True, stdout=subprocess.DEVNULL)
    with open(os.path.join(folder, plane + ".raw"), "rb") as f:
        data = f.read()
    if len(data) != WIDTH * HEIGHT * 4:
        raise Failure(f"{plane}.raw holds {len(data)} bytes")
    values = struct.unpack(f"<{WIDTH * HEIGHT}i", data)
    return [[values[x * HEIGHT + y] for x in range(WIDTH)] for y in range(HEIGHT)]


def tool_exports(sim, folder):
    """The FITS and PNG that starloom-sim writes for the same Start."""
    os.makedirs(folder)
    fits, png = os.path.join(folder, "tool.fits"), os.path.join(folder, "tool.png")
    subprocess.run([sim, "--fits", fits, "--png", png, "start=300,-10,4"], check=True, stdout=subprocess.DEVNULL)
    with open(fits, "rb") as f, open(png, "rb") as g:
        return f.read(), g.read()


def read_when_there(path):
    """The file once it is in place (it is renamed there whole)."""
    wait_for(f"{path} to be written", lambda: os.path.exists(path))
    with open(path, "rb") as f:
        return f.read()


def start_xvfb(log, size=(SCREEN_W, SCREEN_H)):
    """Xvfb on the first free display; gives back the process and ':N'."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size[0]}x{size[1]}x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=log, stderr=log)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        raise Failure("Xvfb did not report a display")
    return xvfb, ":" + number


class Screen:
    def __init__(self, env, size=(SCREEN_W, SCREEN_H)):
        self.env = env
        self.size = size

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise Failure(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
        return result.stdout.strip() if result.returncode == 0 else ""

    def visible_windows(self, name=None):
        args = ["search", "--onlyvisible"] + (["--name", name] if name else ["--name", ""])
        return self.xdotool(*args, check=False).split()

    def geometry(self, window):
        values = dict(line.split("=") for line in self.xdotool("getwindowgeometry", "--shell", window).split())
        return int(values["X"]), int(values["Y"])

    def shot(self):
        """The whole screen as RGB bytes."""
        return subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "rgb:-"],
                              env=self.env, capture_output=True, check=True).stdout

    def at(self, shot, x, y):
        i = (y * self.size[0] + x) * 3
        return shot[i], shot[i + 1], shot[i + 2]

    def copied_text(self, x, y):
        """The text of the value box at screen pixel (x, y): selected there
        and copied, then read back from the clipboard."""
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", "1")

        # The boxes read here are never empty; an empty clipboard means the
        # program (slow under a sanitizer, on a busy machine) has not taken
        # the keys yet, so they are given again.
        def copied():
            self.xdotool("key", "ctrl+a", "ctrl+c")
            time.sleep(0.1)
            result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                                    capture_output=True, text=True, timeout=30)
            return result.stdout.strip()
        try:
            return wait_for(f"the text of the box at ({x}, {y}) on the clipboard", copied, limit=10)
        except Failure:
            return ""


def pixel(screen, x, y):
    i = (y * SCREEN_W + x) * 3
    return screen[i], screen[i + 1], screen[i + 2]


def area_differences(screen, left, top, frame):
    """Pixels of the 600 x 400 area at (left, top) that differ from `frame`
    (grey levels, or None for black)."""
    wrong = []
    for y in range(HEIGHT):
        row = (top + y) * SCREEN_W
        line = screen[(row + left) * 3:(row + left + WIDTH) * 3]
        for x in range(WIDTH):
            level = 0 if frame is None else frame[y][x]
            if line[3 * x] != level or line[3 * x + 1] != level or line[3 * x + 2] != level:
                wrong.append((x, y, tuple(line[3 * x:3 * x + 3]), level))
    return wrong


def find_black_image(screen, left, window_top):
    """The top of the black 600 x 400 picture, somewhere below the menu bar.

    A window that is mapped but not painted yet is black all over, so the
    picture only counts once the menu bar above it has been drawn."""
    for top in range(window_top + 1, window_top + 80):
        if top + HEIGHT > SCREEN_H:
            break
        row_above = screen[((top - 1) * SCREEN_W + left) * 3:((top - 1) * SCREEN_W + left + WIDTH) * 3]
        if any(row_above) and not area_differences(screen, left, top, None):
            return top
    return None


def box_ink(screen, left, top, box):
    """The value box `box` (client coordinates) as it is on the screen: the
    columns of its text's ink, and whether any ink lies on its frame.

    The background is the colour most of the box's inside has. Ink is what
    differs from it in the rows between the frame's top and bottom. On the
    frame columns ink shows as a break in the column's one colour."""
    bx, by, w, h = box
    def at(x, y):
        return pixel(screen, left + bx + x, top + by + y)
    inside = [at(x, y) for x in range(BORDER, w - BORDER) for y in range(3, h - 3)]
    background = max(set(inside), key=inside.count)
    def differs(a, b):
        return sum(abs(p - q) for p, q in zip(a, b)) > 60
    columns = [x for x in range(BORDER, w - BORDER) if any(differs(at(x, y), background) for y in range(3, h - 3))]
    on_border = [x for x in list(range(BORDER)) + list(range(w - BORDER, w))
                 if any(differs(at(x, y), at(x, 3)) for y in range(4, h - 3))]
    return columns, on_border


def check_whole(screen, left, top, box, name, text, advance):
    """`text`, a negative number, in `box` must show whole: its minus a bar
    of several columns (a cut-off one leaves a dot), the ink about as wide as
    the characters (a box may condense them a little), none of it on the
    frame."""
    columns, on_border = box_ink(screen, left, top, box)
    width = columns[-1] - columns[0] + 1 if columns else 0
    minus = 0
    while minus < len(columns) and columns[minus] == columns[0] + minus:
        minus += 1
    if on_border or minus < 3 or width < 0.7 * len(text) * advance:
        raise Failure(f'"{text}" in {name}: ink over {width} columns, its first mark {minus} wide, '
                      f'on the frame in columns {on_border}')
    step(f'"{text}" whole in {name}: ink in columns {columns[0]}..{columns[-1]} of {box[2]}')


def step(text):
    print(f"[{time.strftime('%H:%M:%S')}] {text}", flush=True)


@contextlib.contextmanager
def starloom_on_a_screen(starloom, work, name, size=(SCREEN_W, SCREEN_H), scale="1", style=None):
    """Starloom alone on an X server of its own, as (screen, program,
    window) once its main window shows. On a Failure, leaves what the
    screen showed (EndToEndTest-failure-NAME.png) and what the program said
    beside the test, for whoever reads the failure; always stops both."""
    log = open(os.path.join(work, "xvfb.log"), "w")
    program_log = open(os.path.join(work, "starloom.log"), "w+")
    xvfb, display = start_xvfb(log, size)
    step(f"Xvfb on {display}")
    program = None
    screen = None
    try:
        runtime = os.path.join(work, "runtime-" + name)
        os.mkdir(runtime, 0o700)
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_") and k != "LANGUAGE"}
        env.update(DISPLAY=display, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=scale,
                   LC_ALL="C.UTF-8")
        if style:
            env["QT_STYLE_OVERRIDE"] = style
        screen = Screen(env, size)
        program = subprocess.Popen([starloom], env=env, stdout=program_log, stderr=subprocess.STDOUT)
        window = wait_for("the main window", lambda: screen.visible_windows("^Starloom$"))[0]
        yield screen, program, window
    except Failure:
        if screen is not None:
            picture = f"EndToEndTest-failure-{name}.png"
            subprocess.run(["import", "-silent", "-window", "root", os.path.abspath(picture)], env=screen.env)
            step(f"screen at the failure: {picture}")
        program_log.seek(0)
        print(program_log.read()[-4000:])
        raise
    finally:
        if program is not None:
            program.kill()
            program.wait()
        xvfb.terminate()
        xvfb.wait()
        log.close()
        program_log.close()


def run(starloom, frame, tool_files, work, style):
    tool_fits, tool_png = tool_files
    saved = os.path.join(work, "saved-" + (style or "default"))
    os.mkdir(saved)
    with starloom_on_a_screen(starloom, work, style or "default", style=style) as (screen, program, window):
        left, window_top = screen.geometry(window)
        top = wait_for("the black picture", lambda: find_black_image(screen.shot(), left, window_top))
        step(f"main window at ({left}, {window_top}), picture at ({left}, {top})")

        # Start, clicked where the button is on the screen.
        step("clicking スタート")
        bx, by = START_BUTTON_CENTRE
        screen.xdotool("mousemove", "--sync", str(left + bx), str(top + by))
        screen.xdotool("click", "1")
        try:
            wait_for("the exposure on the screen", lambda: not area_differences(screen.shot(), left, top, frame))
        except Failure:
            wrong = area_differences(screen.shot(), left, top, frame)
            for x, y, shown, level in wrong[:10]:
                print(f"pixel ({x}, {y}) shows {shown}, DisplayFrame holds {level}")
            raise Failure(f"{len(wrong)} of {WIDTH * HEIGHT} pixels differ from DisplayFrame")
        step("the picture equals DisplayFrame, pixel for pixel")

        if screen.xdotool("getwindowname", window) != "Starloom":
            raise Failure("the main window's title is not Starloom")

        check_whole(screen.shot(), left, top, EDIT3, "Edit3", "-10", 6.5)
        # A button held over the picture keeps the pointer's positions coming
        # when it leaves, also to the left of the picture.
        ix, iy = left + 5, top + 200
        screen.xdotool("mousemove", "--sync", str(ix), str(iy))
        screen.xdotool("mousedown", "1")
        screen.xdotool("mousemove", "--sync", str(left - 200), str(iy))
        screen.xdotool("mouseup", "1")
        wait_for("X = -200", lambda: box_ink(screen.shot(), left, top, EDIT1)[0], limit=30)
        check_whole(screen.shot(), left, top, EDIT1, "Edit1", "-200", 6)

        def choose(menu_key, item_key):
            # With no window manager, the program may not yet take the window
            # as active when the first key comes; the key is then lost. Try
            # again, but only while no menu has opened.
            before = len(screen.visible_windows())
            for attempt in range(1, 6):
                screen.xdotool("windowfocus", "--sync", window)
                screen.xdotool("key", menu_key)
                try:
                    wait_for(f"the menu of {menu_key}", lambda: len(screen.visible_windows()) > before, limit=30)
                    break
                except Failure:
                    step(f"no menu after {menu_key} (attempt {attempt})")
            else:
                raise Failure(f"{menu_key} opened no menu")
            screen.xdotool("key", item_key)

        def save_as(path):
            # File > Save image, then the path typed over the proposed name.
            choose("alt+f", "s")
            dialog = wait_for("the save dialog", lambda: screen.visible_windows("画像を保存"))[0]
            screen.xdotool("windowfocus", "--sync", dialog)
            screen.xdotool("key", "ctrl+a")
            screen.xdotool("type", "--delay", "20", path)
            screen.xdotool("key", "Return")
            data = read_when_there(path)
            wait_for("the save dialog to close", lambda: not screen.visible_windows("画像を保存"))
            return data

        step("Alt+F, S: saving as FITS")
        if save_as(os.path.join(saved, "frame.fits")) != tool_fits:
            raise Failure("the saved FITS differs from starloom-sim --fits")
        step("Alt+F, S: saving as PNG")
        if save_as(os.path.join(saved, "frame.png")) != tool_png:
            raise Failure("the saved PNG differs from starloom-sim --png")
        step("both saved files equal starloom-sim's, byte for byte")

        def select_region():
            screen.xdotool("mousemove", "--sync", str(left + 100), str(top + 100))
            screen.xdotool("mousedown", "1")
            screen.xdotool("mousemove", "--sync", str(left + 150), str(top + 140))
            screen.xdotool("mousemove", "--sync", str(left + 200), str(top + 180))
            screen.xdotool("mouseup", "1")
            # The outline runs just outside the selected pixels.
            wait_for("the region's outline",
                     lambda: pixel(screen.shot(), left + 99, top + 150) == (255, 220, 0))

        def picture_unchanged(how):
            try:
                wait_for(f"the picture after {how}", lambda: not area_differences(screen.shot(), left, top, frame))
            except Failure:
                wrong = area_differences(screen.shot(), left, top, frame)
                raise Failure(f"after {how}, {len(wrong)} pixels differ from DisplayFrame, e.g. {wrong[:5]}")

        step("region dragged out, then cleared with a click")
        select_region()
        screen.xdotool("click", "1")
        picture_unchanged("a click")
        step("region dragged out, then cleared with Escape")
        select_region()
        screen.xdotool("windowfocus", "--sync", window)
        screen.xdotool("key", "Escape")
        picture_unchanged("Escape")
        step("the picture equals DisplayFrame again, pixel for pixel")

        # Help > Version, then File > Quit while the About window is open.
        step("Help > Version")
        choose("alt+h", "v")
        wait_for("the About window", lambda: screen.visible_windows("^Version$"))
        step("File > Quit")
        choose("alt+f", "x")
        status = wait_for("the program to end", lambda: program.poll() is not None and [program.returncode])[0]
        if status != 0:
            raise Failure(f"the program ended with status {status}")
        step("quit with Alt+F, X: status 0")


SCALES = ["1", "1.5", "2"]
SCALED_SCREEN = (2560, 1600)  # room for the window at twice its size
EDIT1_CENTRE = (344 + 32 + 12, 408 + 24 + 10)  # client coordinates
EDIT5_CENTRE = (344 + 32 + 12, 408 + 48 + 10)
EDIT6_CENTRE = (344 + 32 + 24, 408 + 72 + 10)
YELLOW = (255, 220, 0)


def frame_pixel(device, corner, scale):
    """The frame pixel that the device pixel `device` shows, when the
    frame's corner lies at device position `corner`: the one under the
    device pixel's top-left corner."""
    return math.floor((device - corner) / scale)


def device_block(pixel, corner, scale):
    """The device pixels that show frame pixel `pixel`."""
    first = math.floor(corner + pixel * scale) - 1
    return [d for d in range(first, first + math.ceil(scale) + 2) if frame_pixel(d, corner, scale) == pixel]


def run_scaled(starloom, frame, raw, work, scale):
    """The picture, the pixel readout and a region's outline on a screen
    scaled by `scale`, device pixel by device pixel."""
    s = float(scale)
    with starloom_on_a_screen(starloom, work, "scale-" + scale, SCALED_SCREEN, scale) as (screen, program, window):
        left, top = screen.geometry(window)
        height = int(dict(line.split("=") for line in
                          screen.xdotool("getwindowgeometry", "--shell", window).split())["HEIGHT"])
        # The menu bar's height in logical pixels, from the window's: the
        # client area below it is 513 high.
        menu = round(height / s) - 513

        def client(x, y):
            return round(left + x * s), round(top + (menu + y) * s)

        # The picture is black until Start, which is pressed where it is.
        wait_for("the window drawn", lambda: screen.at(screen.shot(), *client(300, -menu // 2)) != (0, 0, 0))
        screen.xdotool("mousemove", "--sync", *map(str, client(*START_BUTTON_CENTRE)))
        screen.xdotool("click", "1")

        def mismatches(shot, corner_y):
            wrong = []
            first_x, first_y = math.ceil(left), math.ceil(corner_y)
            for dy in range(first_y, math.ceil(corner_y + HEIGHT * s)):
                y = frame_pixel(dy, corner_y, s)
                for dx in range(first_x, math.ceil(left + WIDTH * s)):
                    level = frame[y][frame_pixel(dx, left, s)]
                    if screen.at(shot, dx, dy) != (level, level, level):
                        wrong.append((dx, dy))
                        if len(wrong) > 20:
                            return wrong
            return wrong

        # The menu bar's height may round either way; the picture tells.
        def corner_found():
            shot = screen.shot()
            for candidate in range(menu - 2, menu + 3):
                if not mismatches(shot, top + candidate * s):
                    return [candidate]
            return None
        try:
            menu = wait_for("the exposure on the screen", corner_found)[0]
        except Failure:
            raise Failure(f"at scale {scale} the picture differs from DisplayFrame, "
                          f"e.g. at {mismatches(screen.shot(), top + menu * s)[:5]}")
        corner = (left, top + menu * s)
        step(f"scale {scale}: every device pixel shows the frame pixel under its corner")

        def block(x, y):
            return [(dx, dy) for dx in device_block(x, corner[0], s) for dy in device_block(y, corner[1], s)]

        # Each device pixel of a few frame pixels' blocks: the brightest star
        # pixel and its neighbours, whose counts differ from it, and the
        # frame's corners.
        brightest = max(((x, y) for y in range(HEIGHT) for x in range(WIDTH)), key=lambda p: raw[p[1]][p[0]])
        bx, by = brightest
        for x, y in [brightest, (bx + 1, by), (bx, by + 1), (bx + 1, by + 1), (0, 0), (WIDTH - 1, HEIGHT - 1)]:
            for device in block(x, y):
                # Qt handles only the last of the pointer moves waiting for
                # it: a program slower than this test (under the sanitizers)
                # may take the move onto the pixel and the move onto the
                # first box as one, and still show the pixel before. So a
                # wrong reading is taken again, with the pointer left on the
                # pixel until the program has had time for it; a pixel that
                # truly reads wrong reads wrong every time.
                expected = [str(x), str(y), str(raw[y][x])]
                for pause in (0, 0.5, 1, 2):
                    screen.xdotool("mousemove", "--sync", *map(str, device))
                    time.sleep(pause)
                    read = [screen.copied_text(*client(*box)) for box in (EDIT1_CENTRE, EDIT5_CENTRE, EDIT6_CENTRE)]
                    if read == expected:
                        break
                if read != expected:
                    raise Failure(f"at scale {scale} the pointer on device pixel {device}, drawn as frame pixel "
                                  f"({x}, {y}) = {raw[y][x]}, reads {read}")
        step(f"scale {scale}: every device pixel of a frame pixel reads that pixel and its raw count")

        def drag(start, end):
            screen.xdotool("mousemove", "--sync", *map(str, start))
            screen.xdotool("mousedown", "1")
            middle = ((start[0] + end[0]) // 2, (start[1] + end[1]) // 2)
            screen.xdotool("mousemove", "--sync", *map(str, middle))
            screen.xdotool("mousemove", "--sync", *map(str, end))
            screen.xdotool("mouseup", "1")

        def outline_shows(yellow, grey):
            shot = screen.shot()
            for x, y in yellow:
                if any(screen.at(shot, *d) != YELLOW for d in block(x, y)):
                    return False
            level = lambda x, y: (frame[y][x],) * 3
            return all(screen.at(shot, *d) == level(x, y) for x, y in grey for d in block(x, y))

        # From the last device pixel of (100, 100) to the last of (200, 180):
        # the region is exactly those pixels, the outline on the pixels
        # around them.
        drag(block(100, 100)[-1], block(200, 180)[-1])
        yellow = [(99, 150), (201, 150), (150, 99), (150, 181)]
        grey = [(100, 150), (200, 150), (150, 100), (150, 180)]
        wait_for(f"the outline around (100, 100)..(200, 180) at scale {scale}",
                 lambda: outline_shows(yellow, grey), limit=30)
        screen.xdotool("click", "1")
        # Out over the frame's bottom-right corner: all four sides show,
        # the two at the frame's edge on the region's own edge pixels.
        corner_beyond = block(WIDTH - 1, HEIGHT - 1)[-1]
        drag(block(550, 350)[0], (corner_beyond[0] + 10, corner_beyond[1] + 10))
        yellow = [(549, 370), (599, 370), (570, 349), (570, 399)]
        grey = [(550, 370), (598, 370), (570, 350), (570, 398)]
        wait_for(f"four sides of a region at the frame's edge at scale {scale}",
                 lambda: outline_shows(yellow, grey), limit=30)
        step(f"scale {scale}: a dragged region is outlined on the frame pixels around it")


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    with tempfile.TemporaryDirectory(prefix="starloom-e2e-") as work:
        try:
            sim = os.path.abspath(sys.argv[2])
            frame = expected_frame(sim, os.path.join(work, "frames"))
            tool_files = tool_exports(sim, os.path.join(work, "tool"))
            for style in STYLES:
                step(f"style {style or 'default'}")
                run(os.path.abspath(sys.argv[1]), frame, tool_files, work, style)
            raw = expected_frame(sim, os.path.join(work, "frames"), "RawFrame")
            for scale in SCALES:
                step(f"scale {scale}")
                run_scaled(os.path.abspath(sys.argv[1]), frame, raw, work, scale)
        except Failure as failure:
            print(f"FAILED: {failure}")
            return 1
    print("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
