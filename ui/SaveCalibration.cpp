// SPDX-License-Identifier: GPL-3.0-or-later
// File > Save dark frame and Save bias frame: the dark and bias that the last
// effective Dark processing or closed-shutter frame drew, the files
// starloom-sim writes with --fits-dark and --fits-bias.

#include "Starloompanel.h"

#include "ConditionsName.h"
#include "ExportFormats.h"
#include "ExportRequest.h"
#include "StagedFiles.h"
#include "ui_Starloompanel.h"

#include <QDir>
#include <QFileInfo>

void TMainPanel::EnableCalibrationSaves()
{
    ui->SaveDark1->setEnabled(true);
    ui->SaveBias1->setEnabled(true);
}

void TMainPanel::SaveDark1Click()
{
    if (!presses.lastDark)
        return;  // greyed until a dark is drawn
    SaveCalibrationFrame(
        "fits-dark",
        QStringLiteral("starloom-dark-%1.fits").arg(QString::fromStdString(ClosedConditionsName(*presses.lastDark))));
}

void TMainPanel::SaveBias1Click()
{
    if (!presses.lastDark)
        return;
    SliderPositions bias = *presses.lastDark;
    bias.exposureTime = 0;
    SaveCalibrationFrame(
        "fits-bias", QStringLiteral("starloom-bias-%1.fits").arg(QString::fromStdString(ClosedConditionsName(bias))));
}

void TMainPanel::SaveCalibrationFrame(const char* option, const QString& proposedName)
{
    askingForFits = true;
    const QString path = AskSavePath(QDir(SaveFolder()).filePath(proposedName));
    askingForFits = false;
    if (path.isEmpty())
        return;
    lastSaveFolder = QFileInfo(path).absolutePath();
    const ExportFormat& format = ExportFormatOf(option);
    if (!format.endings.contains(QFileInfo(path).suffix().toLower())) {
        ShowSaveError(path, tr("名前の終わりは .fits にしてください。"));
        return;
    }
    // As the light is saved: the tool's export code, staged.
    StagedFiles files;
    QString error = StageExports({{&format, path}}, presses, files);
    if (error.isEmpty())
        error = files.CommitAll();
    if (!error.isEmpty())
        ShowSaveError(path, error);
}
