// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;
class QLocale;

// The windows were designed in Japanese, and Japanese is what they show
// unless the user's language is English; then they show the English
// translation built into the program (translations/starloom_en.ts). Every
// other language, and the C and POSIX locales, get the designed Japanese:
// an English text in a Japanese window would be no help to a user who reads
// neither.
bool WantsEnglish(const QLocale& locale);

// Installs the English translation into `application` when the system
// locale asks for English. Call it before any window is created: a form
// takes its texts when it is built. Returns whether English is in use.
bool InstallTranslation(QCoreApplication* application);
