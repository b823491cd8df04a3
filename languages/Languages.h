// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string_view>

// Where Qt's own texts come from in a language: Qt's translation of them,
// or the English Qt is written in.
enum class QtTexts { Translated, BuiltIn };

// How the designed forms must change for a language's letters.
enum class Script { Japanese, Latin };

// A language the windows and the page can show, as languages.txt lists it.
struct Language {
    std::string_view code;  // ISO 639: "ja", "en"
    QtTexts qtTexts;
    Script script;
};

// The language the forms were designed in; it needs no translation.
const Language& DesignedLanguage();
bool IsDesigned(const Language& language);

// The listed language of the first of `preferred` (the user's languages,
// most wanted first, as locale names or language tags: "en_GB.UTF-8",
// "en-US", "de") that the list has, whatever the region; the designed
// language when it has none of them. "C" and "POSIX" name no language.
const Language& ChooseLanguage(std::span<const std::string_view> preferred);
