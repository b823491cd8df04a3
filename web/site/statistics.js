// SPDX-License-Identifier: GPL-3.0-or-later
// View > Statistics: the histogram of the raw counts with the stretch's
// black and white points, and the statistics of the whole frame and of a
// region dragged out on the picture, as the desktop's statistics window
// shows them. The numbers are the engine's (the statistics code of
// starloom-sim --stats), shown as the tool prints them.

var StarloomStatistics = (function () {
  "use strict";

  var byId = document.getElementById.bind(document);
  var engine = null;
  var image = null;
  var region = null;  // {x, y, width, height} in frame pixels, or null
  // The frame shown, measured once per frame (engine.frameStatistics), not
  // at every step of a drag; null before the first press.
  var frame = null;
  var fields = ["pixels", "mean", "stddev", "min", "max", "median"];
  // A hand that shakes a little while clicking has not dragged: Qt's
  // distance, in CSS pixels.
  var dragDistance = 10;
  // Empty bins would sit at log(0); they are drawn on this floor instead.
  var emptyBin = 0.8;

  function tr(source) {
    return StarloomLanguage.text("TStatistics", source);
  }

  function arg(text) {
    for (var i = 1; i < arguments.length; ++i)
      text = text.replace("%" + i, String(arguments[i]));
    return text;
  }

  // A single pixel has no standard deviation.
  function fieldText(value) {
    return value === undefined || value === "nan" ? "—" : value;
  }

  function fillColumn(column, statistics) {
    fields.forEach(function (field) {
      var cell = byId("Table1").querySelector("tr[data-field=" + field + "]").cells[column];
      cell.textContent = statistics ? fieldText(statistics[field]) : "—";
    });
  }

  // --- the histogram ------------------------------------------------------

  function drawHistogram(frame) {
    var chart = byId("Chart1");
    var g = chart.getContext("2d");
    var left = 56, right = chart.width - 12, top = 24, bottom = chart.height - 36;
    g.fillStyle = "#fff";
    g.fillRect(0, 0, chart.width, chart.height);
    g.fillStyle = "#000";
    g.font = "12px sans-serif";
    if (!frame)
      return;
    var end = frame.first + frame.bins.length * frame.binWidth;
    var from = Math.min(frame.black, frame.first);
    var to = Math.max(end, frame.white + 1);
    var tallest = Math.max.apply(null, [1].concat(frame.bins));
    var ceiling = Math.log(tallest * 2), floor = Math.log(emptyBin);
    function xAt(count) { return left + (count - from) / (to - from) * (right - left); }
    function yAt(pixels) { return bottom - (Math.log(pixels) - floor) / (ceiling - floor) * (bottom - top); }

    g.textAlign = "center";
    g.fillText(frame.beyond > 0 ? arg(tr("生のカウントの分布 (右端より明るい画素: %1)"), frame.beyond)
                                : tr("生のカウントの分布"), (left + right) / 2, 15);
    // Axes, with the counts at their ends and the pixel numbers at powers
    // of ten.
    g.strokeStyle = "#888";
    g.strokeRect(left, top, right - left, bottom - top);
    g.textAlign = "left";
    g.fillText(String(from), left, bottom + 14);
    g.textAlign = "right";
    g.fillText(String(to), right, bottom + 14);
    g.textAlign = "center";
    g.fillText(tr("カウント"), (left + right) / 2, bottom + 30);
    g.textAlign = "right";
    for (var power = 1; power <= tallest * 2; power *= 10) {
      g.fillText(String(power), left - 4, yAt(power) + 4);
      g.beginPath();
      g.moveTo(left - 2, yAt(power));
      g.lineTo(left, yAt(power));
      g.stroke();
    }
    g.save();
    g.translate(12, (top + bottom) / 2);
    g.rotate(-Math.PI / 2);
    g.textAlign = "center";
    g.fillText(tr("画素数"), 0, 0);
    g.restore();

    // Each bin a flat top from its lowest count to the next bin's.
    g.strokeStyle = "#1f5fbf";
    g.lineWidth = 1.5;
    g.beginPath();
    frame.bins.forEach(function (pixels, i) {
      var y = yAt(pixels > 0 ? pixels : emptyBin);
      var x0 = xAt(frame.first + i * frame.binWidth);
      if (i === 0)
        g.moveTo(x0, y);
      else
        g.lineTo(x0, y);
      g.lineTo(xAt(frame.first + (i + 1) * frame.binWidth), y);
    });
    g.stroke();

    // The two labels on lines of their own: the points may lie close.
    mark(g, xAt(frame.black), top, bottom, "#000", arg(tr("黒 = %1"), frame.black), 12);
    mark(g, xAt(frame.white), top, bottom, "rgb(230, 120, 0)", arg(tr("白 = %1"), frame.white), 26);
  }

  // A vertical line at `x` with its label `below` pixels under the top, on
  // the side of the line where the label has room.
  function mark(g, x, top, bottom, colour, label, below) {
    g.save();
    g.strokeStyle = colour;
    g.fillStyle = colour;
    g.lineWidth = 1.5;
    g.beginPath();
    g.moveTo(x, top);
    g.lineTo(x, bottom);
    g.stroke();
    var onLeft = x + 3 + g.measureText(label).width > g.canvas.width - 12;
    g.textAlign = onLeft ? "right" : "left";
    g.fillText(label, x + (onLeft ? -3 : 3), top + below);
    g.restore();
  }

  // --- what the window shows ------------------------------------------------

  function regionText() {
    return region ? arg(tr("選択範囲: 左上 X = %1, Y = %2、幅 %3 × 高さ %4 画素。"), region.x, region.y, region.width,
                        region.height)
                  : tr("範囲は選ばれていません。");
  }

  function showRegion() {
    fillColumn(2, frame && region ? engine.regionStatistics(region) : null);
    [["RegionX", "x"], ["RegionY", "y"], ["RegionWidth", "width"], ["RegionHeight", "height"]].forEach(function (pair) {
      byId(pair[0]).value = region ? String(region[pair[1]]) : "";
    });
    byId("StatsLabel1").textContent = frame
      ? arg(tr("黒 (階調 0) は %1 カウント、白 (階調 255) は %2 カウントから。"), frame.black, frame.white) + " " +
        regionText()
      : tr("まだ画像がありません。スタートを押すと、その画像の統計がここに出ます。");
  }

  // The frame shown: its statistics and histogram anew, then the region's.
  function refresh() {
    if (!engine || !byId("Statistics1").open)
      return;
    frame = engine.frameStatistics();
    fillColumn(1, frame ? engine.regionStatistics({ x: 0, y: 0, width: image.width, height: image.height }) : null);
    drawHistogram(frame);
    showRegion();
  }

  function refreshRegion() {
    var selection = byId("Selection1");
    selection.hidden = !region;
    if (region) {
      selection.style.left = region.x / image.width * 100 + "%";
      selection.style.top = region.y / image.height * 100 + "%";
      selection.style.width = region.width / image.width * 100 + "%";
      selection.style.height = region.height / image.height * 100 + "%";
    }
    if (engine && byId("Statistics1").open)
      showRegion();
  }

  function setRegion(next) {
    region = next;
    refreshRegion();
  }

  // --- choosing a region on the picture -------------------------------------

  // The frame pixel under the pointer; beyond the picture's edge, the edge's.
  function clampedPixel(event) {
    var box = image.getBoundingClientRect();
    var x = Math.floor((event.clientX - box.left) * image.width / box.width);
    var y = Math.floor((event.clientY - box.top) * image.height / box.height);
    return { x: Math.min(Math.max(x, 0), image.width - 1), y: Math.min(Math.max(y, 0), image.height - 1) };
  }

  function followDrags() {
    var anchor = null, pressedAt = null, dragged = false;
    image.addEventListener("pointerdown", function (event) {
      if (event.button !== 0)
        return;
      anchor = clampedPixel(event);
      pressedAt = { x: event.clientX, y: event.clientY };
      dragged = false;
    });
    image.addEventListener("pointermove", function (event) {
      if (!anchor)
        return;
      if (!dragged && Math.abs(event.clientX - pressedAt.x) + Math.abs(event.clientY - pressedAt.y) < dragDistance)
        return;
      dragged = true;
      // Both corner pixels belong to the region, whichever way the drag
      // went; past the picture's edge it stops at the edge.
      var at = clampedPixel(event);
      var x = Math.min(anchor.x, at.x), y = Math.min(anchor.y, at.y);
      setRegion({ x: x, y: y, width: Math.max(anchor.x, at.x) - x + 1, height: Math.max(anchor.y, at.y) - y + 1 });
    });
    function release() {
      if (anchor && !dragged)
        setRegion(null);  // a click clears the region
      anchor = null;
    }
    image.addEventListener("pointerup", release);
    image.addEventListener("pointercancel", function () { anchor = null; });
    document.addEventListener("keydown", function (event) {
      // Escape closes an open menu or a focused window first.
      if (event.key === "Escape" && region && !event.defaultPrevented)
        setRegion(null);
    });
  }

  // Escape in the statistics window, as in the desktop's: it clears the
  // region first, the reader's eyes being on its numbers; with none, the
  // window closes (StarloomWindows). Returns whether there was a region.
  function clearRegionFirst() {
    if (!region)
      return false;
    setRegion(null);
    return true;
  }

  function show() {
    StarloomWindows.show(byId("Statistics1"), byId("MainPanel"));
    refresh();
  }

  function init(picture) {
    image = picture;
    followDrags();
    byId("Stats1").addEventListener("click", show);
  }

  // Once the engine is ready.
  function connect(loaded) {
    engine = loaded;
    refresh();
  }

  // For the page's tests: what the window shows of the frame and the region.
  return { init: init, connect: connect, refresh: refresh, clearRegionFirst: clearRegionFirst,
           frame: function () { return frame; }, region: function () { return region; } };
})();
