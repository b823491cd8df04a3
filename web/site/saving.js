// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save image, Save dark frame and Save bias frame: the files the
// desktop window saves, made by the engine's own export code from its one
// table of formats, handed to the browser as downloads under the names the
// window proposes.

var StarloomSaving = (function () {
  "use strict";

  var byId = document.getElementById.bind(document);
  var engine = null;
  var formats = [];
  // The dark and bias frames are saved from their own items of the File
  // menu in the window; the page's Save image offers them too, by those
  // items' texts.
  var calibrationItems = { "fits-dark": "ダークフレームを保存(&D)...", "fits-bias": "バイアスフレームを保存(&B)..." };
  var menuItems = { "fits-dark": "SaveDark1", "fits-bias": "SaveBias1" };

  function formatOf(option) {
    for (var i = 0; i < formats.length; ++i)
      if (formats[i].option === option)
        return formats[i];
    return null;
  }

  // What the Save image window calls the format, in the page's language,
  // without a menu's underlined letter or its "...".
  function caption(format) {
    if (format.text)
      return StarloomLanguage.text("ExportFormat", format.text);
    var item = StarloomLanguage.text("TMainPanel", calibrationItems[format.option]);
    // "ダークフレームを保存(&D)..." and "Save &dark frame..." alike.
    return item.replace(/\(&.\)/, "").replace(/&(.)/g, "$1").replace(/(\.\.\.|…)$/, "");
  }

  // Hands `bytes` to the browser as a download named `name`: a Blob behind
  // an object URL, which a page opened from a folder (file://) can offer as
  // well as one from a server.
  function download(bytes, name) {
    var type = /\.png$/.test(name) ? "image/png" : "image/fits";
    var url = URL.createObjectURL(new Blob([bytes], { type: type }));
    var link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.appendChild(link);
    link.click();
    link.remove();
    // The browser reads the file after the click has been handled.
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  }

  function failed(name, reason) {
    window.alert(StarloomLanguage.text("TMainPanel", "画像を保存できませんでした: %1").replace("%1", name) +
                 "\n\n" + reason);
  }

  function save(format) {
    var name = engine.fileName(format);
    if (!name)
      return;  // nothing of that kind yet: its entry is greyed
    // The file is the frame of this moment, under this moment's name, even
    // when the files' module loads only after another press.
    engine.exportFile(format).then(function (file) {
      if (file.error) {
        failed(file.name, file.error);
        return;
      }
      download(file.bytes, file.name);
      // Saved, as a Save dialog closes once it has saved.
      byId("SaveImage").close();
    }, function (error) {
      failed(name, String(error.message || error));
    });
  }

  // The Save image window's entries, one per format, each with the name
  // its file gets; the dark and bias frames only once there are some.
  function fillList() {
    var list = byId("SaveFormats");
    list.textContent = "";
    formats.forEach(function (format) {
      var name = engine.fileName(format);
      if (!name && format.text === null)
        return;
      var button = document.createElement("button");
      button.type = "button";
      button.setAttribute("data-option", format.option);
      button.disabled = !name;
      var what = document.createElement("span");
      what.className = "format";
      what.textContent = caption(format);
      var file = document.createElement("span");
      file.className = "file-name";
      file.textContent = name;
      button.appendChild(what);
      button.appendChild(file);
      button.addEventListener("click", function () { save(format); });
      var entry = document.createElement("li");
      entry.appendChild(button);
      list.appendChild(entry);
    });
  }

  // After every press: the menu's items greyed as the window greys them,
  // and an open Save image window showing the names of the new files.
  function update() {
    if (!engine)
      return;
    byId("Save1").disabled = !engine.fileName(formatOf("fits"));
    Object.keys(menuItems).forEach(function (option) {
      var format = formatOf(option);
      byId(menuItems[option]).disabled = !format || !engine.fileName(format);
    });
    if (byId("SaveImage").open)
      fillList();
  }

  function showSaveImage() {
    fillList();
    StarloomWindows.show(byId("SaveImage"), byId("MainPanel"));
    var first = byId("SaveFormats").querySelector("button:not([disabled])");
    if (first)
      first.focus();
  }

  function init(loaded) {
    engine = loaded;
    formats = engine.formats();
    // The files' module loads while the user picks from the File menu.
    byId("File1").addEventListener("click", function () {
      engine.files().catch(function () {});
    });
    byId("Save1").addEventListener("click", showSaveImage);
    Object.keys(menuItems).forEach(function (option) {
      byId(menuItems[option]).addEventListener("click", function () {
        var format = formatOf(option);
        if (format)
          save(format);
      });
    });
    update();
  }

  return { init: init, update: update };
})();
