// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTranslator>

bool WantsEnglish(const QLocale& locale)
{
    return locale.language() == QLocale::English;
}

bool InstallTranslation(QCoreApplication* application)
{
    if (!WantsEnglish(QLocale::system()))
        return false;
    auto* english = new QTranslator(application);
    // Built by qt_add_translations into the program's resources; missing
    // only if the build is broken, and then the designed texts still show.
    if (!english->load(QStringLiteral(":/i18n/starloom_en.qm"))) {
        delete english;
        return false;
    }
    return QCoreApplication::installTranslator(english);
}
