// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtTranslations.h"

#include "Languages.h"
#include "Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication* application)
{
    const Language& language = WindowsLanguage();
    if (language.qtTexts == QtTexts::BuiltIn)
        return false;
    // qtbase holds the texts of the widgets the program uses; when the
    // package is missing the program still works, with Qt's English.
    auto* translator = new QTranslator(application);
    if (!translator->load(QStringLiteral("qtbase_%1").arg(QString::fromLatin1(language.code)),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
