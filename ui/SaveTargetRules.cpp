// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveTargetRules.h"

#include "OutputTarget.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

QString SaveTargetRefusal(const QString& path)
{
    const OutputTarget target = ResolveTarget(path);
    if (target.kind != TargetKind::Stream && target.kind != TargetKind::StandardOutput)
        return {};
    return QCoreApplication::translate(
        "TMainPanel",
        "FIFO や装置には保存できません (読む側を待って画面が止まるため)。普通のファイルを選んでください。");
}

QString RememberedSaveFolder(const QString& path, const QString& previous)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Through links: /var/run/x is /run/x, and a link may lead into /proc.
    const QString real = QFileInfo(folder).canonicalFilePath();
    for (const QLatin1String system : {QLatin1String("/proc"), QLatin1String("/sys"), QLatin1String("/dev")})
        for (const QString& candidate : {folder, real})
            if (candidate == system || candidate.startsWith(system + QLatin1Char('/')))
                return previous;
    return folder;
}

void KeepQtSettingsOffDisk()
{
    // A path under a device node: no folder can be made there, by root
    // either, so the settings are neither read from disk nor written.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, QStringLiteral("/dev/null/no-settings"));
}

QString NotEnoughMemory()
{
    return QCoreApplication::translate("TMainPanel", "メモリが足りません。");
}
