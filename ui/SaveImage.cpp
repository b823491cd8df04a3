// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save image: where to save, in which format, and telling the user
// when it fails.
#include "ConditionsName.h"
#include "ExportFormats.h"
#include "ExportRequest.h"
#include "StagedFiles.h"
#include "Starloompanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include <algorithm>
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
        return;  // greyed until the first Start; nothing to save before it
    const QString path = AskSavePath(QDir(SaveFolder()).filePath(ProposedFileName(*presses.exposure)));
    if (path.isEmpty())
        return;
    lastSaveFolder = QFileInfo(path).absolutePath();
    const QString error = SaveFrame(path);
    if (!error.isEmpty())
        ShowSaveError(path, error);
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
    StagedFiles files;
    QString error = StageExports({{format, path}}, presses, files);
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
    QFileDialog dialog(this, tr("画像を保存"), proposed, filters.join(QStringLiteral(";;")));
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
    QMessageBox::critical(
        this, windowTitle(),
        tr("画像を保存できませんでした: %1").arg(QDir::toNativeSeparators(path)) + QStringLiteral("\n\n") + reason);
}
