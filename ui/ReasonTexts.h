// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The reason a save failed, as the export code reports it (in English, the
// language of starloom-sim's messages, with the system's text for the error
// number at its end), in the language the windows show. In the designed
// Japanese interface each known phrase and system reason becomes its
// Japanese text; anything not known stays as it came rather than being
// lost. A translated interface shows the reason in English.
QString ReasonInInterfaceLanguage(const QString& reason);

// The Japanese, whatever the user's language.
QString JapaneseReason(const QString& reason);
