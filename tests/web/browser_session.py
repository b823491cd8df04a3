# SPDX-License-Identifier: GPL-3.0-or-later
"""What the page's tests and its speed script share: the site served on a
free port of 127.0.0.1, Debian's Chromium started headless through
Selenium, the page's picture and planes read out of it, and starloom-sim's
answers for the same presses."""

import base64
import functools
import http.server
import os
import shutil
import struct
import subprocess
import tempfile
import threading
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait

WIDTH, HEIGHT = 600, 400
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
LIMIT = 60  # seconds for any one condition


class SiteServer:
    """The site folder over http://127.0.0.1:PORT/, in a thread of this
    process; stop() takes it off the network (the offline test does)."""

    class QuietHandler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    def __init__(self, site):
        handler = functools.partial(self.QuietHandler, directory=site)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def open_chromium(language="ja", width=900, height=800):
    """Headless Chromium whose preferred languages are `language` ("ja",
    or a list in order: "de-DE,en-GB"), with a new
    empty profile, at one device pixel per CSS pixel; without the network
    chatter that this machine's closed network would refuse. Downloads go
    without asking into the folder `driver.starloom_downloads`."""
    profile = tempfile.mkdtemp(prefix="starloom-chromium-")
    downloads = os.path.join(profile, "downloads")
    os.mkdir(downloads)
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-default-apps", "--force-device-scale-factor=1", f"--window-size={width},{height}",
                     f"--lang={language.split(',')[0]}", f"--user-data-dir={profile}"]:
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"intl.accept_languages": language,
                                              "download.default_directory": downloads,
                                              "download.prompt_for_download": False})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
    driver.starloom_profile = profile
    driver.starloom_downloads = downloads
    return driver


def close_chromium(driver):
    try:
        driver.quit()
    finally:
        shutil.rmtree(driver.starloom_profile, ignore_errors=True)


def open_page(driver, url):
    """Loads the page and waits until スタート can be pressed."""
    driver.get(url)
    wait_ready(driver)


def wait_ready(driver):
    WebDriverWait(driver, LIMIT).until(
        lambda d: d.execute_script("var b = document.getElementById('Button1'); return b && !b.disabled;"))


def take_download(driver, name):
    """The bytes of the file `name` once Chromium has finished downloading
    it, removed from the download folder so that the next one of that name
    keeps its name; fails after LIMIT seconds."""
    path = os.path.join(driver.starloom_downloads, name)
    WebDriverWait(driver, LIMIT).until(
        lambda d: os.path.exists(path) and not any(f.endswith(".crdownload") for f in os.listdir(d.starloom_downloads)))
    with open(path, "rb") as f:
        data = f.read()
    os.remove(path)
    return data


def downloaded_names(driver):
    return sorted(os.listdir(driver.starloom_downloads))


def console_errors(driver):
    """What the page logged as errors since the last call."""
    return [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]


def canvas_grey(driver):
    """The picture's grey levels, row by row from the top (y outer); fails
    on a pixel that is not an opaque grey."""
    encoded = driver.execute_script("""
        var image = document.getElementById('Image1');
        var rgba = image.getContext('2d').getImageData(0, 0, image.width, image.height).data;
        var text = '';
        for (var i = 0; i < rgba.length; i += 32768)
            text += String.fromCharCode.apply(null, rgba.subarray(i, i + 32768));
        return btoa(text);""")
    rgba = base64.b64decode(encoded)
    if len(rgba) != WIDTH * HEIGHT * 4:
        raise AssertionError(f"the canvas holds {len(rgba)} bytes")
    grey = rgba[0::4]
    if rgba[1::4] != grey or rgba[2::4] != grey or rgba[3::4] != b"\xff" * (WIDTH * HEIGHT):
        raise AssertionError("the canvas holds a pixel that is not an opaque grey")
    return grey


def page_digests(driver):
    """The page's planes hashed as starloom-sim --digest prints them."""
    return driver.execute_async_script("""
        var done = arguments[arguments.length - 1];
        StarloomPage.ready.then(function (engine) {
          var planes = engine.planes();
          return Promise.all(planes.map(function (plane) {
            return crypto.subtle.digest('SHA-256', plane.bytes);
          })).then(function (hashes) {
            var text = '';
            hashes.forEach(function (hash, i) {
              var hex = Array.from(new Uint8Array(hash), function (b) { return b.toString(16).padStart(2, '0'); });
              text += planes[i].name + ' sha256=' + hex.join('') + '\\n';
            });
            text += 'MinLevel=' + engine.minLevel() + '\\nDarkPending=' + (engine.darkPending() ? 1 : 0) + '\\n';
            done(text);
          });
        }).catch(function (error) { done('error: ' + error); });""")


def png_grey(data):
    """The grey levels of an 8-bit greyscale PNG (as starloom-sim --png
    writes), row by row from the top; fails on a chunk whose CRC is wrong."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, header, compressed = 8, None, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if crc != zlib.crc32(kind + body):
            raise ValueError(f"the CRC of the {kind!r} chunk is wrong")
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 0, 0):
        raise ValueError(f"not an 8-bit greyscale PNG: {header}")
    raw = zlib.decompress(compressed)
    rows, previous = [], bytearray(width)
    for y in range(height):
        kind, line = raw[y * (width + 1)], bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        for x in range(width):
            left = line[x - 1] if x else 0
            up, up_left = previous[x], previous[x - 1] if x else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 255
        rows.append(bytes(line))
        previous = line
    return b"".join(rows)


class Tool:
    """starloom-sim's answers for a sequence of presses, each "start=E,T,M",
    "dark=E,T,M" or "closed=E,T"."""

    def __init__(self, sim):
        self.sim = sim

    def run(self, *arguments):
        return subprocess.run([self.sim, *arguments], check=True, capture_output=True, text=True).stdout

    def digests(self, actions):
        return self.run("--digest", *actions)

    def file(self, option, actions):
        """The bytes of the file that `--option PATH` writes."""
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "file")
            self.run(f"--{option}", path, *actions)
            with open(path, "rb") as f:
                return f.read()

    def statistics(self, actions, region=None):
        """--stats [--region x,y,w,h] as {field: text}."""
        arguments = ["--stats"] + (["--region", ",".join(map(str, region))] if region else [])
        lines = self.run(*arguments, *actions).splitlines()
        return dict(line.split("=", 1) for line in lines if "=" in line)

    def picture(self, actions):
        """The --png picture's grey levels, row by row from the top."""
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "frame.png")
            self.run("--png", path, *actions)
            with open(path, "rb") as f:
                return png_grey(f.read())

    def raw_frame(self, actions):
        """RawFrame as a function of (x, y)."""
        with tempfile.TemporaryDirectory() as folder:
            self.run("--raw", folder, *actions)
            with open(os.path.join(folder, "RawFrame.raw"), "rb") as f:
                values = struct.unpack(f"<{WIDTH * HEIGHT}i", f.read())
        return lambda x, y: values[x * HEIGHT + y]
