// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the picture, the sliders with their value boxes, スタート
// and ダーク処理, the closed-shutter frame, the pixel readout and the menu
// commands. Its handlers do what the desktop window's do, in the same order,
// on the same engine.

var StarloomPage = (function () {
  "use strict";

  var byId = document.getElementById.bind(document);
  var image = byId("Image1");
  var picture = image.getContext("2d", { alpha: false });
  var sliders = { exposureTime: byId("ScrollBar2"), ccdTemperature: byId("ScrollBar3"), skyMagnitude: byId("ScrollBar4") };
  var boxes = [["ScrollBar2", "Edit2"], ["ScrollBar3", "Edit3"], ["ScrollBar4", "Edit4"]];
  // What needs the engine, so is usable only once it has loaded.
  var engineControls = [byId("Button1"), byId("Button2"), byId("ClosedShutter1")];
  var engine = null;

  function sliderPositions() {
    return {
      exposureTime: Number(sliders.exposureTime.value),
      ccdTemperature: Number(sliders.ccdTemperature.value),
      skyMagnitude: Number(sliders.skyMagnitude.value)
    };
  }

  // Black until the first press.
  function formCreate() {
    picture.fillStyle = "#000";
    picture.fillRect(0, 0, image.width, image.height);
  }

  function paintDisplayFrame() {
    picture.putImageData(engine.picture(), 0, 0);
  }

  // A new frame: the picture, what the File menu can save, the statistics.
  function frameChanged() {
    paintDisplayFrame();
    StarloomSaving.update();
    StarloomStatistics.refresh();
  }

  function button1Click() {
    engine.start(sliderPositions());
    frameChanged();
  }

  function button2Click() {
    // With no exposure waiting for its dark, nothing at all happens (but
    // the files' history notes the press, as the tool's does).
    if (engine.dark(sliderPositions()))
      frameChanged();
  }

  // カメラ > シャッターを閉じて撮影: only the File menu's dark and bias saves
  // change; the picture and the statistics stay on the frame shown.
  function closedShutter1Click() {
    engine.closedShutter(sliderPositions());
    StarloomSaving.update();
  }

  // A slider's change shows its position in its box; the engine takes it
  // now, but nothing is computed until a press.
  function sliderChange(slider, box) {
    byId(box).value = String(Number(slider.value));
    if (engine)
      engine.setConditions(sliderPositions());
  }

  // Page Up and Page Down take the designed large step (the browser's own
  // is a tenth of the range).
  function takeLargeSteps(slider) {
    slider.addEventListener("keydown", function (event) {
      var direction = { PageUp: 1, PageDown: -1 }[event.key];
      if (!direction)
        return;
      event.preventDefault();
      var step = Number(slider.getAttribute("data-large-step"));
      var next = Math.min(Number(slider.max), Math.max(Number(slider.min), Number(slider.value) + direction * step));
      if (next !== Number(slider.value)) {
        slider.value = String(next);
        slider.dispatchEvent(new Event("input", { bubbles: true }));
      }
    });
  }

  // Frame coordinates of a pointer event, whatever size the picture is
  // drawn at (a narrow screen shrinks it, zoom enlarges it).
  function framePoint(event) {
    var box = image.getBoundingClientRect();
    return {
      x: Math.floor((event.clientX - box.left) * image.width / box.width),
      y: Math.floor((event.clientY - box.top) * image.height / box.height)
    };
  }

  // X, Y and the raw count of the pixel. A held button keeps reporting
  // positions outside the picture: those show as they come, with no count,
  // since there is no pixel there to read.
  function image1MouseMove(event) {
    var at = framePoint(event);
    byId("Edit1").value = String(at.x);
    byId("Edit5").value = String(at.y);
    var inside = at.x >= 0 && at.x < image.width && at.y >= 0 && at.y < image.height;
    byId("Edit6").value = engine && inside ? String(engine.rawCount(at.x, at.y)) : "";
  }

  function quit1Click() {
    // A browser lets a page close only a window that it opened itself or
    // that has no history; elsewhere the page is left instead, which ends
    // the program just the same.
    window.close();
    setTimeout(function () {
      if (!window.closed)
        location.href = "about:blank";
    }, 100);
  }

  function connectHandlers() {
    boxes.forEach(function (pair) {
      var slider = byId(pair[0]);
      slider.addEventListener("input", function () { sliderChange(slider, pair[1]); });
      takeLargeSteps(slider);
    });
    byId("Button1").addEventListener("click", button1Click);
    byId("Button2").addEventListener("click", button2Click);
    byId("ClosedShutter1").addEventListener("click", closedShutter1Click);
    image.addEventListener("pointermove", image1MouseMove);
    // A press (and a tap on a touch screen) reads the pixel too, and keeps
    // the readout following the pointer while the button is held.
    image.addEventListener("pointerdown", function (event) {
      image.setPointerCapture(event.pointerId);
      image1MouseMove(event);
    });
    byId("Quit1").addEventListener("click", quit1Click);
    byId("Help1").addEventListener("click", function () { StarloomWindows.show(byId("manual"), byId("MainPanel")); });
    byId("Version2").addEventListener("click", function () { StarloomWindows.show(byId("About"), byId("MainPanel")); });
  }

  // Installable, and working offline once visited, where the browser allows
  // it: over http and https. A page opened from a folder may read neither
  // the manifest nor a worker script (each would be an error there), and
  // needs neither.
  function offerInstallation() {
    if (location.protocol !== "http:" && location.protocol !== "https:")
      return;
    var manifest = document.createElement("link");
    manifest.rel = "manifest";
    manifest.href = "manifest.webmanifest";
    document.head.appendChild(manifest);
    if ("serviceWorker" in navigator)
      navigator.serviceWorker.register("sw.js").catch(function (error) {
        console.warn("Starloom works without offline use here:", error);
      });
  }

  StarloomLanguage.apply(document);
  StarloomMenus.init(byId("MainMenu1"));
  StarloomWindows.init(byId("About"));
  StarloomWindows.init(byId("manual"));
  StarloomWindows.init(byId("SaveImage"));
  StarloomWindows.init(byId("Statistics1"), StarloomStatistics.clearRegionFirst);
  StarloomStatistics.init(image);
  formCreate();
  connectHandlers();
  var ready = StarloomBridge.load().then(function (loaded) {
    engine = loaded;
    engine.setConditions(sliderPositions());
    StarloomSaving.init(engine);
    StarloomStatistics.connect(engine);
    engineControls.forEach(function (control) { control.disabled = false; });
    // The moment the first press is possible, for bench/web-speed.py.
    performance.mark("starloom-ready");
    // Only now: the worker's fetching of the whole site would otherwise
    // compete with the page's own first loading.
    offerInstallation();
    return engine;
  });

  // For the page's tests and for later parts of the page: the engine, once
  // it is ready.
  return { ready: ready };
})();
