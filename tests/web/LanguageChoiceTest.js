// SPDX-License-Identifier: GPL-3.0-or-later
// The page's choice of language (web/site/language.js) from the browser's
// preferred languages, with the page's own texts.js: each case loads the
// script afresh into a context whose navigator prefers those languages.
//
// usage: node LanguageChoiceTest.js TEXTS.js LANGUAGE.js

"use strict";

const assert = require("assert");
const fs = require("fs");
const vm = require("vm");

const [texts, language] = process.argv.slice(2).map((path) => fs.readFileSync(path, "utf8"));

// navigator.languages in the browser's order (navigator.language where a
// browser gives no list), and the language the page must show.
const cases = [
  [["en-US"], "en"],
  [["en-GB", "ja"], "en"],
  [["EN"], "en"],
  [["ja-JP"], "ja"],
  [["ja", "en"], "ja"],
  [["de-DE"], "ja"],
  [["de-DE", "en"], "en"],
  [["de-DE", "en-GB"], "en"],
  [["fr", "ja", "en"], "ja"],
  [["eng", "de"], "ja"],
  [[], "ja"],
  [{ languages: [], language: "en-AU" }, "en"],
  [{ language: "de-AT" }, "ja"],
  [{}, "ja"],
];

let failures = 0;
for (const [preferred, expected] of cases) {
  const navigator = Array.isArray(preferred) ? { languages: preferred, language: preferred[0] } : preferred;
  const context = vm.createContext({ navigator: navigator });
  vm.runInContext(texts + language, context);
  const chosen = context.StarloomLanguage;
  try {
    assert.strictEqual(chosen.language, expected);
    // The texts follow: the designed one in Japanese, else the translation.
    const start = chosen.text("TMainPanel", "スタート");
    assert.strictEqual(start === "スタート", expected === "ja", start);
  } catch (error) {
    ++failures;
    console.error(`navigator ${JSON.stringify(navigator)}: ${error.message}`);
  }
}
process.exit(failures ? 1 : 0);
