// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translation.h"

#include "Languages.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The locale that names the messages' language, as the C library takes it.
QString MessagesLocale()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

bool IsPlainCLocale(const QString& locale)
{
    const QString name = locale.section(u'.', 0, 0);
    return name.isEmpty() || name == u"C" || name == u"POSIX";
}

}  // namespace

const Language& WindowsLanguage()
{
    if (IsPlainCLocale(MessagesLocale()))
        return DesignedLanguage();
    std::vector<std::string> tags;
    for (const QString& tag : QLocale::system().uiLanguages())
        tags.push_back(tag.toStdString());
    const std::vector<std::string_view> preferred(tags.begin(), tags.end());
    return ChooseLanguage(preferred);
}

bool InstallTranslation(QCoreApplication* application)
{
    const Language& language = WindowsLanguage();
    if (IsDesigned(language))
        return false;
    auto* translator = new QTranslator(application);
    // Built by qt_add_translations into the program's resources; missing
    // only if the build is broken, and then the designed texts still show.
    const QString file = QStringLiteral(":/i18n/starloom_%1.qm").arg(QString::fromLatin1(language.code));
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}
