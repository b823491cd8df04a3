// SPDX-License-Identifier: GPL-3.0-or-later
// The language the windows choose from the user's locale settings. Qt reads
// them once per process, so each case runs this program again under its
// own environment, in which it only prints the code of the language chosen.

#include "Languages.h"
#include "Translation.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

const char* const PrintLanguage = "--print-windows-language";

struct LocaleCase {
    const char* settings;  // NAME=VALUE pairs, separated by spaces
    const char* chosen;
};

const LocaleCase Locales[] = {
    {"LANG=en_US.UTF-8", "en"},
    {"LANG=en_GB.UTF-8", "en"},
    {"LANG=ja_JP.UTF-8", "ja"},
    {"LANG=de_DE.UTF-8", "ja"},
    {"LANG=C", "ja"},
    {"LANG=C.UTF-8", "ja"},
    {"LANG=POSIX", "ja"},
    {"", "ja"},
    // LANGUAGE lists the user's languages in order; the first the program
    // has wins.
    {"LANG=de_DE.UTF-8 LANGUAGE=de:en", "en"},
    {"LANG=de_DE.UTF-8 LANGUAGE=fr:ja:en", "ja"},
    {"LANG=en_US.UTF-8 LANGUAGE=ja", "ja"},
    {"LANG=ja_JP.UTF-8 LANGUAGE=en_GB:ja", "en"},
    // As with gettext, LANGUAGE counts for nothing in the C locale.
    {"LANG=C LANGUAGE=en", "ja"},
    {"LANGUAGE=en", "ja"},
    {"LC_ALL=POSIX LANG=en_US.UTF-8 LANGUAGE=en", "ja"},
    // The messages' locale: LC_ALL over LC_MESSAGES over LANG.
    {"LANG=ja_JP.UTF-8 LC_MESSAGES=en_GB.UTF-8", "en"},
    {"LC_ALL=C LANG=en_US.UTF-8", "ja"},
    {"LC_ALL=en_US.UTF-8 LC_MESSAGES=ja_JP.UTF-8", "en"},
};

QString ChosenUnder(const QString& settings)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANG", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& setting : settings.split(u' ', Qt::SkipEmptyParts))
        environment.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(PrintLanguage)});
    if (!child.waitForFinished() || child.exitCode() != 0)
        return QStringLiteral("(failed: %1)").arg(QString::fromLocal8Bit(child.readAllStandardError()));
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed();
}

TEST(WindowsLanguage, FromTheLocaleSettingsInTheirOrder)
{
    for (const LocaleCase& locale : Locales)
        EXPECT_EQ(ChosenUnder(QString::fromLatin1(locale.settings)).toStdString(), locale.chosen)
            << "settings: " << locale.settings;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string_view(argv[1]) == PrintLanguage) {
        const std::string_view code = WindowsLanguage().code;
        std::printf("%.*s\n", static_cast<int>(code.size()), code.data());
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
