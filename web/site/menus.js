// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar: a click opens a menu, Alt and the underlined letter open it
// from the keyboard, the arrow keys move within and between menus, a letter
// chooses an item, Escape or a click elsewhere closes it. Choosing an item
// closes the menu and then clicks the item's button, where the page's own
// handler does the work.

var StarloomMenus = (function () {
  "use strict";

  var bar = null;
  var openTitle = null;  // the menu bar button whose menu is open

  function titles() {
    return Array.prototype.slice.call(bar.querySelectorAll("[aria-haspopup]"));
  }

  function itemsOf(title) {
    return Array.prototype.slice.call(document.getElementById(title.getAttribute("aria-controls"))
      .querySelectorAll("[role=menuitem]:not([disabled])"));
  }

  function close(returnFocus) {
    if (!openTitle)
      return;
    document.getElementById(openTitle.getAttribute("aria-controls")).hidden = true;
    openTitle.setAttribute("aria-expanded", "false");
    if (returnFocus)
      openTitle.focus();
    openTitle = null;
  }

  function open(title, focusFirst) {
    if (openTitle !== title)
      close(false);
    document.getElementById(title.getAttribute("aria-controls")).hidden = false;
    title.setAttribute("aria-expanded", "true");
    openTitle = title;
    var items = itemsOf(title);
    if (focusFirst && items.length)
      items[0].focus();
    else
      title.focus();
  }

  function moveAmong(list, current, step) {
    var i = list.indexOf(current);
    return list[(i + step + list.length) % list.length];
  }

  function byMnemonic(list, letter) {
    for (var i = 0; i < list.length; ++i)
      if (list[i].getAttribute("data-mnemonic") === letter)
        return list[i];
    return null;
  }

  function onKey(event) {
    var letter = event.key.length === 1 ? event.key.toLowerCase() : "";
    if (event.altKey && !event.ctrlKey && !event.metaKey && letter) {
      var title = byMnemonic(titles(), letter);
      if (title && !openTitle) {
        event.preventDefault();
        open(title, true);
        return;
      }
    }
    if (!openTitle)
      return;
    var items = itemsOf(openTitle);
    var handled = true;
    switch (event.key) {
    case "Escape": close(true); break;
    case "ArrowDown": (items.indexOf(document.activeElement) < 0 ? items[0] : moveAmong(items, document.activeElement, 1)).focus(); break;
    case "ArrowUp": moveAmong(items, document.activeElement, -1).focus(); break;
    case "ArrowRight": open(moveAmong(titles(), openTitle, 1), true); break;
    case "ArrowLeft": open(moveAmong(titles(), openTitle, -1), true); break;
    case "Tab": close(false); handled = false; break;
    default:
      var item = letter && byMnemonic(items, letter);
      if (item)
        item.click();
      else
        handled = false;
    }
    if (handled)
      event.preventDefault();
  }

  function init(menuBar) {
    bar = menuBar;
    titles().forEach(function (title) {
      title.addEventListener("click", function () {
        if (openTitle === title)
          close(false);
        else
          open(title, false);
      });
      // With one menu open, pointing at another title opens that one.
      title.addEventListener("pointerenter", function () {
        if (openTitle && openTitle !== title)
          open(title, false);
      });
      // Every item, also those greyed now that are enabled later.
      var menu = document.getElementById(title.getAttribute("aria-controls"));
      menu.querySelectorAll("[role=menuitem]").forEach(function (item) {
        item.addEventListener("click", function () { close(false); }, true);
      });
    });
    document.addEventListener("keydown", onKey);
    document.addEventListener("pointerdown", function (event) {
      if (openTitle && !bar.contains(event.target))
        close(false);
    });
  }

  return { init: init, close: close };
})();
