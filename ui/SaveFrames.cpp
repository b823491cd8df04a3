// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save image, Save dark frame and Save bias frame: one way for every
// frame to be saved, from asking where to telling the user when it fails,
// so that each gets the same refusals, the same handling of memory running
// out and the same memory of the folder.
#include "ExportRequest.h"
#include "ReasonTexts.h"
#include "SavableFrames.h"
#include "SaveFileDialog.h"
#include "SaveTargetRules.h"
#include "StagedFiles.h"
#include "Starloompanel.h"
#include "ui_Starloompanel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include <algorithm>
#include <new>
#include <string>

namespace {

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A dark or a bias has no description of its own in the table: it is
// written as the light's counts are, and described as they are.
QString FormatDescription(const ExportFormatRow& format)
{
    for (const ExportFormatRow& row : ExportFormatRows())
        if (row.dialogText && (&row == &format || (!format.dialogText && row.write == format.write)))
            return QCoreApplication::translate("ExportFormat", row.dialogText);
    return {};
}

// "FITS 画像、生のカウント (*.fits *.fit *.fts)"
QString Filter(const ExportFormatRow& format)
{
    return FormatDescription(format) + QStringLiteral(" (") + QString::fromStdString(EndingsPattern(format))
           + QLatin1Char(')');
}

}  // namespace

void TMainPanel::EnableCalibrationSaves()
{
    ui->SaveDark1->setEnabled(true);
    ui->SaveBias1->setEnabled(true);
}

void TMainPanel::Save1Click()
{
    SaveThroughDialog(ExportFrame::Raw);
}

void TMainPanel::SaveDark1Click()
{
    SaveThroughDialog(ExportFrame::Dark);
}

void TMainPanel::SaveBias1Click()
{
    SaveThroughDialog(ExportFrame::Bias);
}

void TMainPanel::SaveThroughDialog(ExportFrame frame)
{
    saving = frame;
    QString path;  // the file the message names, once known
    // Memory running out anywhere in the save is the save's own failure:
    // its message, and the staged file taken back on the way out.
    try {
        const ExportFormatRow& usual = *SaveFormats().front();
        const std::string name = ProposedFileName(frame, presses, usual.endings.front());
        if (name.empty())
            return;  // greyed until there is such a frame; nothing to save
        path = QDir(SaveFolder()).filePath(QString::fromStdString(name));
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

std::vector<const ExportFormatRow*> TMainPanel::SaveFormats() const
{
    std::vector<const ExportFormatRow*> formats;
    for (const ExportFormatRow& row : ExportFormatRows())
        if (OfferedForSaving(row) && SavedTogether(saving, row.frame))
            formats.push_back(&row);
    return formats;
}

QString TMainPanel::SaveFrame(const QString& path) const
{
    // FIFOs and devices are refused, whatever their names end in: a write
    // into one could block the window.
    QString error = SaveTargetRefusal(path);
    if (!error.isEmpty())
        return error;
    // The format the name's ending names, among those of this save: raw
    // counts in FITS or the picture as shown in PNG for Save image.
    const std::vector<const ExportFormatRow*> formats = SaveFormats();
    const std::string ending = QFileInfo(path).suffix().toStdString();
    const auto format = std::find_if(formats.begin(), formats.end(),
                                     [&ending](const ExportFormatRow* row) { return HasEnding(*row, ending); });
    if (format == formats.end()) {
        QStringList known;
        for (const ExportFormatRow* row : formats)
            known << Filter(*row);
        return tr("名前の終わりは次のどれかにしてください:\n%1").arg(known.join(QLatin1Char('\n')));
    }
    // Through the tool's own export code, so that the file is the one
    // starloom-sim writes for the same presses, byte for byte; staged, so
    // that a failure leaves no partial file and an existing one untouched.
    StagedFiles files;
    files.RegularFilesOnly();
    error = StageExports({{*format, path}}, presses, files);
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
    // One filter per format this save offers, in the table's order.
    const std::vector<const ExportFormatRow*> formats = SaveFormats();
    QStringList filters;
    for (const ExportFormatRow* format : formats)
        filters << Filter(*format);
    KeepQtSettingsOffDisk();
    SaveFileDialog dialog(this, QCoreApplication::translate("TMainPanel", SavableFrameOf(saving).dialogTitle), proposed,
                          filters.join(QStringLiteral(";;")));
    // A name typed without an ending gets the usual one of the chosen kind.
    dialog.setDefaultSuffix(Latin1(formats.front()->endings.front()));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters, formats](const QString& filter) {
        const qsizetype chosen = std::max<qsizetype>(0, filters.indexOf(filter));
        dialog.setDefaultSuffix(Latin1(formats[std::size_t(chosen)]->endings.front()));
    });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.ChosenPath();
}

void TMainPanel::ShowSaveError(const QString& path, const QString& reason)
{
    // No path: the save failed before there was a file to name.
    const QString failed = path.isEmpty() ? tr("画像を保存できませんでした。")
                                          : tr("画像を保存できませんでした: %1").arg(QDir::toNativeSeparators(path));
    QMessageBox::critical(this, windowTitle(), failed + QStringLiteral("\n\n") + ReasonInInterfaceLanguage(reason));
}
