// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

// Qt's own texts (the file dialog's labels and buttons, the standard
// buttons of message boxes, the context menus of edit boxes) in the
// language the windows show: Japanese unless the user's language is
// English, when Qt's built-in English is already right. Debian ships the
// translations in qt6-translations-l10n. Call it before any window is
// created. Returns whether a translation was installed.
bool InstallQtTranslations(QCoreApplication* application);
