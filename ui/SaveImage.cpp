// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save image: where to save, in which format, and telling the user
// when it fails.
#include "ConditionsName.h"
#include "ExportFormats.h"
#include "ExportRequest.h"
#include "ReasonTexts.h"
#include "SaveTargetRules.h"
#include "StagedFiles.h"
#include "Starloompanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include <algorithm>
#include <new>
#include <vector>

namespace {

// "starloom-300s-minus10C-mag4.fits": the conditions of the exposure in the name.
QString ProposedFileName(const SliderPositions& exposure)
{
    return QStringLiteral("starloom-%1.fits").arg(QString::fromStdString(ConditionsName(exposure)));
}

}  // namespace

void TMainPanel::Save1Click()
{
    if (!presses.exposure)
        return;    // greyed until the first Start; nothing to save before it
    QString path;  // the file the message names, once known
    // Memory running out anywhere in the save is the save's own failure:
    // its message, and the staged file taken back on the way out.
    try {
        path = QDir(SaveFolder()).filePath(ProposedFileName(*presses.exposure));
        path = AskSavePath(path);
        if (path.isEmpty())
            return;
        const QString error = SaveFrame(path);
        if (!error.isEmpty()) {
            ShowSaveError(path, error);
            return;
        }
    } catch (const std::bad_alloc&) {
        ShowSaveError(path, NotEnoughMemory());
        return;
    }
    // Saved. Where the next dialog opens is a convenience, not a failure.
    try {
        lastSaveFolder = RememberedSaveFolder(path, lastSaveFolder);
    } catch (const std::bad_alloc&) {}
}

QString TMainPanel::SaveFrame(const QString& path) const
{
    // Raw counts in FITS, or the picture as shown in PNG, by the name's ending.
    const ExportFormat* format = SaveFormatForName(path);
    if (!format)
        return tr("名前の終わりは .fits (生のカウント) か .png (表示どおりの画像) にしてください。");
    // Through the tool's own export code, so that the file is the one
    // starloom-sim writes for the same presses, byte for byte; staged, so
    // that a failure leaves no partial file and an existing one untouched.
    // FIFOs and devices are refused: a write into one could block the window.
    QString error = SaveTargetRefusal(path);
    if (!error.isEmpty())
        return error;
    StagedFiles files;
    files.RegularFilesOnly();
    error = StageExports({{format, path}}, presses, files);
    if (error.isEmpty())
        error = files.CommitAll();
    return error;
}

QString TMainPanel::SaveFolder() const
{
    if (!lastSaveFolder.isEmpty())
        return lastSaveFolder;
    // Not every account has a Pictures folder; a dialog opened on a missing
    // one would start wherever the program happens to run.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

QString TMainPanel::AskSavePathInDialog(const QString& proposed)
{
    // One filter per format the window saves in, in the table's order.
    QStringList filters;
    std::vector<const ExportFormat*> offered;
    for (const ExportFormat& format : ExportFormats()) {
        if (!format.dialogText || (askingForFits && format.endings != ExportFormatOf("fits").endings))
            continue;
        filters << QCoreApplication::translate("ExportFormat", format.dialogText) + QStringLiteral(" (")
                       + EndingsPattern(format) + QLatin1Char(')');
        offered.push_back(&format);
    }
    KeepQtSettingsOffDisk();
    QFileDialog dialog(this, tr("画像を保存"), proposed, filters.join(QStringLiteral(";;")));
    // Qt's own dialog, the same everywhere: a desktop's dialog keeps its
    // own history of files on disk.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets the usual one of the chosen kind.
    dialog.setDefaultSuffix(offered.front()->endings.constFirst());
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters, offered](const QString& filter) {
        const qsizetype chosen = std::max<qsizetype>(0, filters.indexOf(filter));
        dialog.setDefaultSuffix(offered[std::size_t(chosen)]->endings.constFirst());
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TMainPanel::ShowSaveError(const QString& path, const QString& reason)
{
    // No path: the save failed before there was a file to name.
    const QString failed = path.isEmpty() ? tr("画像を保存できませんでした。")
                                          : tr("画像を保存できませんでした: %1").arg(QDir::toNativeSeparators(path));
    QMessageBox::critical(this, windowTitle(), failed + QStringLiteral("\n\n") + ReasonInInterfaceLanguage(reason));
}
