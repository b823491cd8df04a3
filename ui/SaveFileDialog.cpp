// SPDX-License-Identifier: GPL-3.0-or-later
#include "SaveFileDialog.h"

#include "SaveTargetRules.h"

#include <QDir>
#include <QLineEdit>
#include <QMimeDatabase>

QIcon KindIconProvider::icon(const QFileInfo& info) const
{
    if (info.isRoot())
        return icon(Drive);
    return icon(info.isDir() ? Folder : File);
}

QString KindIconProvider::type(const QFileInfo& info) const
{
    // Qt's own answer reads a file's first bytes when its name says nothing.
    if (info.isFile() && !info.isRoot())
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    return QFileIconProvider::type(info);
}

SaveFileDialog::SaveFileDialog(QWidget* parent, const QString& title, const QString& proposed, const QString& filters)
    : QFileDialog(parent, title, proposed, filters)
{
    // Qt's own dialog, the same everywhere: a desktop's dialog keeps its
    // own history of files on disk, and reads what it likes.
    setOption(QFileDialog::DontUseNativeDialog);
    setIconProvider(&icons);
    setAcceptMode(QFileDialog::AcceptSave);
}

QString SaveFileDialog::ChosenPath() const
{
    if (!typedTarget.isEmpty())
        return typedTarget;
    const QStringList files = selectedFiles();
    return files.isEmpty() ? QString() : files.constFirst();
}

void SaveFileDialog::accept()
{
    // Qt would add the default ending to "/dev/null" and create
    // /dev/null.fits beside the device; the name as typed is what the user
    // meant, and the save refuses it, saying why.
    const QString typed = TypedPath();
    if (!typed.isEmpty() && !SaveTargetRefusal(typed).isEmpty()) {
        typedTarget = typed;
        QDialog::accept();
        return;
    }
    typedTarget.clear();
    QFileDialog::accept();
}

QString SaveFileDialog::TypedPath() const
{
    const auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name || name->text().isEmpty())
        return {};
    // An absolute name stands as it is; a relative one lies in the folder shown.
    return QDir(directory().absolutePath()).filePath(name->text());
}
