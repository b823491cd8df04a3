// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;
struct Language;

// The windows were designed in Japanese. They show the first of the user's
// languages, in the user's order, that the program has, whatever its
// region: the designed Japanese or a translation built into the program
// (languages/languages.txt lists them). When it has none of them, Japanese:
// a translation the user may read no better would be no help.
//
// The user's languages are Qt's reading of the locale: LANGUAGE
// ("de:en"), else LC_ALL, LC_MESSAGES or LANG. As gettext does, LANGUAGE
// counts only when the locale is not C or POSIX: those, and no locale at
// all, bring the designed Japanese.
const Language& WindowsLanguage();

// Installs the translation of the windows' language into `application`.
// Call it before any window is created: a form takes its texts when it is
// built. Returns whether a translation is in use.
bool InstallTranslation(QCoreApplication* application);
