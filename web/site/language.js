// SPDX-License-Identifier: GPL-3.0-or-later
// The page's language, chosen as the desktop program chooses the windows':
// the first of the browser's preferred languages, in their order, that the
// page has, whatever its region: the designed Japanese or a translation
// (texts.js, made from the desktop's); Japanese when it has none of them.

var StarloomLanguage = (function () {
  "use strict";

  // The language part of a tag: "en" of "en-GB", "zh" of "zh-Hans-CN".
  function languagePart(tag) {
    return String(tag).toLowerCase().split(/[-_]/)[0];
  }

  // The code of the language to show for `preferred`, the browser's
  // languages, most wanted first.
  function choose(preferred) {
    var languages = StarloomTexts.languages;
    for (var i = 0; i < preferred.length; ++i) {
      var code = languagePart(preferred[i]);
      if (languages.indexOf(code) >= 0)
        return code;
    }
    return languages[0];
  }

  function preferredLanguages() {
    var languages = navigator.languages;
    return languages && languages.length ? languages : [navigator.language || ""];
  }

  var language = choose(preferredLanguages());
  var table = StarloomTexts.translations[language] || null;

  // The text of `source` in the page's language, for the window `context`
  // ("TMainPanel", "TAbout", "Tmanual", as in the translation file).
  function text(context, source) {
    var texts = table && table[context];
    return texts && Object.prototype.hasOwnProperty.call(texts, source) ? texts[source] : source;
  }

  // Writes `caption` into `element`. A "&" before a letter marks it as the
  // one to underline and to choose with Alt; "&&" is a plain "&". Returns
  // the marked letter, in lower case, or "".
  function showCaption(element, caption) {
    element.textContent = "";
    var mnemonic = "";
    var plain = "";
    for (var i = 0; i < caption.length; ++i) {
      var c = caption.charAt(i);
      if (c === "&" && i + 1 < caption.length) {
        var next = caption.charAt(++i);
        if (next !== "&" && !mnemonic) {
          element.appendChild(document.createTextNode(plain));
          plain = "";
          var mark = document.createElement("u");
          mark.textContent = next;
          element.appendChild(mark);
          mnemonic = next.toLowerCase();
          continue;
        }
        c = next;
      }
      plain += c;
    }
    element.appendChild(document.createTextNode(plain));
    return mnemonic;
  }

  // Every element marked data-tr within `root` gets its text in the page's
  // language; the designed text stays in data-source.
  function apply(root) {
    var elements = root.querySelectorAll("[data-tr]");
    for (var i = 0; i < elements.length; ++i) {
      var element = elements[i];
      if (!element.hasAttribute("data-source"))
        element.setAttribute("data-source", element.textContent);
      var context = element.closest("[data-tr-context]").getAttribute("data-tr-context");
      var mnemonic = showCaption(element, text(context, element.getAttribute("data-source")));
      var owner = element.closest("button");
      if (mnemonic && owner)
        owner.setAttribute("data-mnemonic", mnemonic);
    }
    document.documentElement.lang = language;
  }

  return { apply: apply, text: text, choose: choose, language: language };
})();
