// SPDX-License-Identifier: GPL-3.0-or-later
// The one door to the WebAssembly engine (starloom-engine.js, made from
// web/bridge): loads it, sets it up once, and offers its operations with
// plain JavaScript values. Conditions are {exposureTime, ccdTemperature,
// skyMagnitude}, the three slider positions.

var StarloomBridge = (function () {
  "use strict";

  function Engine(module) {
    this.module = module;
    this.width = module._starloom_width();
    this.height = module._starloom_height();
  }

  // A slider moved: its position becomes the engine's parameter.
  Engine.prototype.setConditions = function (at) {
    this.module._starloom_set_conditions(at.exposureTime, at.ccdTemperature, at.skyMagnitude);
  };

  // スタート: a new exposure, stretched for display.
  Engine.prototype.start = function (at) {
    this.module._starloom_start(at.exposureTime, at.ccdTemperature, at.skyMagnitude);
  };

  // ダーク処理: false, with nothing changed, when no exposure waits for it.
  Engine.prototype.dark = function (at) {
    return this.module._starloom_dark(at.exposureTime, at.ccdTemperature, at.skyMagnitude) === 1;
  };

  // シャッターを閉じて撮影: a dark (a bias at 0 s) at the exposure time and
  // CCD temperature, for the dark and bias saves; the picture, and the
  // exposure waiting for ダーク処理, stay as they are.
  Engine.prototype.closedShutter = function (at) {
    this.module._starloom_closed_shutter(at.exposureTime, at.ccdTemperature, at.skyMagnitude);
  };

  // The picture of the last press as ImageData (grey, opaque), ready for a
  // canvas of the frame's size.
  Engine.prototype.picture = function () {
    var bytes = new Uint8ClampedArray(this.module.HEAPU8.buffer, this.module._starloom_picture(),
                                      this.width * this.height * 4);
    return new ImageData(bytes, this.width, this.height);
  };

  // The raw count of pixel (x, y), which must lie inside the frame.
  Engine.prototype.rawCount = function (x, y) {
    return this.module._starloom_raw_count(x, y);
  };

  Engine.prototype.minLevel = function () { return this.module._starloom_min_level(); };
  Engine.prototype.darkPending = function () { return this.module._starloom_dark_pending() === 1; };

  // The engine's eight planes, each {name, bytes}, the bytes as
  // starloom-sim --raw writes them.
  Engine.prototype.planes = function () {
    var m = this.module;
    var planes = [];
    for (var i = 0; i < m._starloom_plane_count(); ++i) {
      var start = m._starloom_plane_bytes(i);
      planes.push({
        name: m.UTF8ToString(m._starloom_plane_name(i)),
        bytes: m.HEAPU8.slice(start, start + m._starloom_plane_size(i))
      });
    }
    return planes;
  };

  // The table of export formats, row by row: {index, option, text} for the
  // rows the page offers, `text` the Save dialog's description or null.
  Engine.prototype.formats = function () {
    var m = this.module;
    var formats = [];
    for (var i = 0; i < m._starloom_format_count(); ++i) {
      if (!m._starloom_format_offered(i))
        continue;
      var text = m._starloom_format_text(i);
      formats.push({ index: i, option: m.UTF8ToString(m._starloom_format_option(i)),
                     text: text ? m.UTF8ToString(text) : null });
    }
    return formats;
  };

  // The name the window proposes for the format's file now; "" while there
  // is nothing of that kind to save.
  Engine.prototype.fileName = function (format) {
    return this.module.UTF8ToString(this.module._starloom_format_file_name(format.index));
  };

  // The files' module (starloom-files.js, made from web/bridge/FilesBridge.cpp):
  // cfitsio and the PNG writer, loaded the first time a file is asked for
  // rather than before the first press. A promise of the module.
  Engine.prototype.files = function () {
    var engine = this;
    if (!engine.filesModule) {
      engine.filesModule = new Promise(function (resolve, reject) {
        // A classic script, which a page opened from a folder can load.
        var script = document.createElement("script");
        script.src = "starloom-files.js";
        script.onload = function () { resolve(); };
        script.onerror = function () { reject(new Error("starloom-files.js could not be loaded")); };
        document.head.appendChild(script);
      }).then(function () {
        return StarloomFiles();
      }).then(function (files) {
        files._starloom_files_set_up(engine.width, engine.height);
        return files;
      });
      // A failed load is tried again at the next file.
      engine.filesModule.catch(function () { engine.filesModule = null; });
    }
    return engine.filesModule;
  };

  // Bytes into the files' module's memory, for its next take_* call.
  function handOver(files, bytes) {
    var at = files._starloom_files_receive(bytes.length);
    files.HEAPU8.set(bytes, at);  // after the call: the memory may have grown
  }

  // What a file is made from, copied now: the frames the files' module
  // needs, the black point, the presses, and the file's name for `format`.
  Engine.prototype.snapshot = function (format) {
    var m = this.module;
    var indexOf = {};
    for (var i = 0; i < m._starloom_plane_count(); ++i)
      indexOf[m.UTF8ToString(m._starloom_plane_name(i))] = i;
    // The planes FilesBridge.cpp makes files from (it may not be loaded
    // yet to ask); handOverSnapshot stops at any it lacks.
    var planes = ["RawFrame", "DisplayFrame", "BiasFrame", "CalibrationDark"].map(function (name) {
      var start = m._starloom_plane_bytes(indexOf[name]);
      return { name: name, bytes: m.HEAPU8.slice(start, start + m._starloom_plane_size(indexOf[name])) };
    });
    return { planes: planes, minLevel: m._starloom_min_level(), name: this.fileName(format),
             presses: new TextEncoder().encode(m.UTF8ToString(m._starloom_press_lines())) };
  };

  // The files' module gets what `snapshot` copied.
  function handOverSnapshot(files, snapshot) {
    var byName = {};
    snapshot.planes.forEach(function (plane) { byName[plane.name] = plane.bytes; });
    for (var p = 0; p < files._starloom_files_plane_count(); ++p) {
      var name = files.UTF8ToString(files._starloom_files_plane_name(p));
      if (!byName[name])
        throw new Error("no copy of " + name + " for the files' module");
      handOver(files, byName[name]);
      if (!files._starloom_files_take_plane(p))
        throw new Error("the files' module refused " + name);
    }
    files._starloom_files_set_min_level(snapshot.minLevel);
    handOver(files, snapshot.presses);
    if (!files._starloom_files_take_presses())
      throw new Error("the files' module refused the presses");
  }

  // A promise of the file of the format for the frame the engine holds now,
  // the moment it is asked for, even when the files' module loads only
  // after a later press: {name, bytes} (a Uint8Array), or {name, error}
  // with the reason.
  Engine.prototype.exportFile = function (format) {
    var snapshot = this.snapshot(format);
    return this.files().then(function (files) {
      handOverSnapshot(files, snapshot);
      if (!files._starloom_files_export(format.index))
        return { name: snapshot.name, error: files.UTF8ToString(files._starloom_files_error()) };
      var start = files._starloom_files_bytes();
      return { name: snapshot.name, bytes: files.HEAPU8.slice(start, start + files._starloom_files_size()) };
    });
  };

  // The statistics of a rectangle {x, y, width, height} of RawFrame, as
  // starloom-sim --stats --region prints them: {pixels, mean, stddev, min,
  // max, median}, each the tool's text; null for a rectangle not wholly
  // inside the frame.
  Engine.prototype.regionStatistics = function (region) {
    var text = this.module.UTF8ToString(
      this.module._starloom_statistics(region.x, region.y, region.width, region.height));
    if (!text)
      return null;
    var fields = {};
    text.split("\n").forEach(function (line) {
      var at = line.indexOf("=");
      if (at > 0)
        fields[line.slice(0, at)] = line.slice(at + 1);
    });
    return fields;
  };

  // The frame shown: {black, white, first, binWidth, beyond, bins}, its
  // stretch and the histogram of its raw counts; null before any press.
  Engine.prototype.frameStatistics = function () {
    var text = this.module.UTF8ToString(this.module._starloom_frame_statistics());
    return text ? JSON.parse(text) : null;
  };

  // A promise of the engine, set up and ready for the first press.
  function load() {
    return StarloomEngine().then(function (module) {
      module._starloom_set_up();
      return new Engine(module);
    });
  }

  return { load: load };
})();
