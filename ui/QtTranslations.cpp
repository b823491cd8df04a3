// SPDX-License-Identifier: GPL-3.0-or-later
#include "QtTranslations.h"

#include "Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QString>
#include <QTranslator>

bool InstallQtTranslations(QCoreApplication* application)
{
    if (WantsEnglish(QLocale::system()))
        return false;
    // qtbase holds the texts of the widgets the program uses; when the
    // package is missing the program still works, with Qt's English.
    auto* japanese = new QTranslator(application);
    if (!japanese->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete japanese;
        return false;
    }
    return QCoreApplication::installTranslator(japanese);
}
