// SPDX-License-Identifier: GPL-3.0-or-later
// The About and Manual windows as page dialogs: modeless, so that the main
// window stays usable; shown again where they were left; brought to the
// front when asked for while already open; moved by their title bars;
// closed by their own button, the close box or Escape (after what Escape
// does first in a window that has something to clear).

var StarloomWindows = (function () {
  "use strict";

  var topmost = 10;

  function bringToFront(dialog) {
    dialog.style.zIndex = String(++topmost);
  }

  function clampInto(dialog, left, top) {
    var maxLeft = Math.max(0, window.innerWidth - dialog.offsetWidth);
    var maxTop = Math.max(0, window.innerHeight - dialog.offsetHeight);
    dialog.style.left = Math.min(Math.max(0, left), maxLeft) + "px";
    dialog.style.top = Math.min(Math.max(0, top), maxTop) + "px";
  }

  // The first time, at the designed place beside the main window (the
  // offset of the two windows' designed screen positions); later where the
  // user left it.
  function show(dialog, owner) {
    if (!dialog.open) {
      dialog.show();
      if (!dialog.hasAttribute("data-placed")) {
        var offset = dialog.getAttribute("data-offset").split(",").map(Number);
        var ownerBox = owner.getBoundingClientRect();
        clampInto(dialog, ownerBox.left + offset[0], ownerBox.top + offset[1]);
        dialog.setAttribute("data-placed", "");
      }
    }
    bringToFront(dialog);
    var button = dialog.querySelector("[data-default]");
    if (button)
      button.focus();
  }

  function makeMovable(dialog) {
    var bar = dialog.querySelector(".title-bar");
    var grab = null;
    bar.addEventListener("pointerdown", function (event) {
      if (event.button !== 0 || event.target.closest("button"))
        return;
      bringToFront(dialog);
      var box = dialog.getBoundingClientRect();
      grab = { x: event.clientX - box.left, y: event.clientY - box.top };
      bar.setPointerCapture(event.pointerId);
      event.preventDefault();
    });
    bar.addEventListener("pointermove", function (event) {
      if (grab)
        clampInto(dialog, event.clientX - grab.x, event.clientY - grab.y);
    });
    bar.addEventListener("pointerup", function () { grab = null; });
    bar.addEventListener("pointercancel", function () { grab = null; });
  }

  // `escapeFirst`, if given, is what Escape does before it closes the
  // window: it returns true when it did something, and the window stays.
  function init(dialog, escapeFirst) {
    var closers = dialog.querySelectorAll("[data-close]");
    for (var i = 0; i < closers.length; ++i)
      closers[i].addEventListener("click", function () { dialog.close(); });
    // The close box has no text of its own to read out: it says what the
    // window's own button says.
    var main = dialog.querySelector("[data-default]");
    dialog.querySelector(".close-box").setAttribute("aria-label", main.textContent);
    dialog.addEventListener("keydown", function (event) {
      if (event.key === "Escape") {
        event.preventDefault();
        if (!(escapeFirst && escapeFirst()))
          dialog.close();
      }
    });
    dialog.addEventListener("pointerdown", function () { bringToFront(dialog); });
    // A click anywhere in the window gives it the keys, as a click makes a
    // desktop window the active one: Escape then goes to this window.
    dialog.tabIndex = -1;
    makeMovable(dialog);
  }

  return { init: init, show: show };
})();
