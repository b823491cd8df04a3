// SPDX-License-Identifier: GPL-3.0-or-later
// A class's student, named in the page's address (index.html#student=7):
// the engine then simulates that student's own chip and sky, as
// `starloom-sim --student 7` does, their files say so, and the menu bar
// shows whose camera it is. Without a number the page is the simulation as
// designed and shows nothing more.

var StarloomStudent = (function () {
  "use strict";

  var LastStudent = 999;  // the engine's LastStudent (Random.h)

  // What follows "student=" in the address's fragment; null when nothing does.
  function textIn(hash) {
    var match = /^#(?:[^&]*&)*student=([^&]*)/.exec(hash);
    if (!match)
      return null;
    try {
      return decodeURIComponent(match[1]);
    } catch (error) {
      return match[1];
    }
  }

  var text = textIn(location.hash);
  // Digits alone, as starloom-sim --student takes them.
  var valid = text !== null && /^[0-9]+$/.test(text) && Number(text) <= LastStudent;

  // Words of the page's own, with no entry in the desktop's translation:
  // the designed Japanese, and English on every translated page, as the
  // window's own save messages are.
  function label() {
    var designed = !StarloomTexts.translations[StarloomLanguage.language];
    if (valid)
      return designed ? "生徒 " + Number(text) : "Student " + Number(text);
    return designed ? "生徒番号「" + text + "」はありません（0〜" + LastStudent + "）：設計どおり"
                    : "No student \u201c" + text + "\u201d (0 to " + LastStudent + "): as designed";
  }

  // At the right end of the menu bar, when the address names a student: a
  // number that is not one is said to be so, and the designed simulation
  // runs rather than some other student's.
  function show(menuBar) {
    if (text === null)
      return;
    var badge = document.createElement("span");
    badge.id = "Student";
    badge.textContent = label();
    badge.style.cssText = "float: right; padding: 4px 8px; font: bold 12px var(--gothic);";
    menuBar.insertBefore(badge, menuBar.firstChild);
    document.title += " \u2014 " + badge.textContent;
  }

  // The engine is set up once per page: another student in the address
  // needs a page of its own.
  window.addEventListener("hashchange", function () {
    if (textIn(location.hash) !== text)
      location.reload();
  });

  // `number`: the student to set the engine up for, 0 for the designed one.
  return { number: valid ? Number(text) : 0, show: show };
})();
