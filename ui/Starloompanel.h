// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ExportFormatTable.h"
#include "ExportFrame.h"
#include "FrameStatistics.h"
#include "PressLog.h"
#include "Presses.h"
#include "Stretch.h"

#include <QMainWindow>

#include <functional>
#include <optional>
#include <vector>

namespace Ui {
class TMainPanel;
}  // namespace Ui
class TStatistics;

// The working window: the frame, the three condition sliders with their
// value boxes, Start and Dark processing, the pixel readout and the menu.
// It holds no simulation data: its handlers copy the slider positions into
// the engine, run it and paint what it leaves in DisplayFrame. Constructing
// it sets the simulation up, so there is one per process.
//
// Beyond that design: File > Save image, Save dark frame and Save bias
// frame write the frames as starloom-sim would for the same presses, and
// View > Statistics opens a window that
// measures the frame and the region dragged out on the picture.
class TMainPanel : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainPanel(QWidget* parent = nullptr);
    ~TMainPanel() override;

    // Asks where to save, proposing `proposed` (a full path); returns the
    // chosen path or an empty string when the user cancels. A file dialog
    // unless replaced (tests answer in its place).
    std::function<QString(const QString& proposed)> AskSavePath;

    // The presses since launch, in order, ignored Dark processing included.
    const PressLog& Presses() const { return presses; }
    // The statistics window, once View > Statistics has made it.
    TStatistics* StatisticsWindow() const { return statistics; }

signals:
    // The window has accepted a close request (File > Quit, close box,
    // system menu). The program ends with it.
    void Closed();

public slots:
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void ScrollBar2Change();
    void ScrollBar3Change();
    void ScrollBar4Change();
    void Image1MouseMove(int X, int Y);
    void Quit1Click();
    void Help1Click();
    void Version2Click();
    void Save1Click();
    void Stats1Click();
    void ClosedShutter1Click();
    void SaveDark1Click();
    void SaveBias1Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Exposure, CCD temperature and sky magnitude as the sliders stand.
    SliderPositions SliderPositionsNow() const;
    void PaintDisplayFrame();
    // Keeps every text whole in the face and style that stand in for the
    // designed ones, without moving or resizing anything.
    void FitTextsToControls();
    void ConnectHandlers();
    // A press changed the frame: what follows it (saving, statistics).
    void FrameChanged();
    void SelectionChanged();
    std::optional<FrameRegion> SelectedRegion() const;
    // The one way every frame is saved: asks where, writes the file, tells
    // the user when it fails and remembers the folder when it succeeds.
    // `frame` is ExportFrame::Raw for File > Save image, whose formats
    // include the picture as shown.
    void SaveThroughDialog(ExportFrame frame);
    // The formats the save of `saving` offers, the usual one first.
    std::vector<const ExportFormatRow*> SaveFormats() const;
    // Where the save dialog opens: the folder last saved to since launch,
    // or else the user's Pictures folder, or else the home folder.
    QString SaveFolder() const;
    QString AskSavePathInDialog(const QString& proposed);
    // Writes the frame to `path` in the format its ending names. Returns an
    // empty string or the reason it could not.
    QString SaveFrame(const QString& path) const;
    void EnableCalibrationSaves();
    void ShowSaveError(const QString& path, const QString& reason);

    Ui::TMainPanel* ui;
    PressLog presses;
    TStatistics* statistics = nullptr;
    QString lastSaveFolder;  // empty: none chosen since launch
    // The frame being saved, while a save runs: its dialog's title and formats.
    ExportFrame saving = ExportFrame::Raw;
    // Black and white counts of the last stretch; none before the first Start.
    std::optional<StretchPoints> stretch;
};

extern TMainPanel* MainPanel;
