// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Qt's own texts (the file dialog's labels and buttons, the standard
// buttons of message boxes, the context menus of edit boxes) in the
// language the windows show, from Qt's translation where the language list
// asks for one (Debian ships them in qt6-translations-l10n), else Qt's
// built-in English. Call it before any window is created. Returns whether
// a translation was installed.
bool InstallQtTranslations(QCoreApplication* application);
