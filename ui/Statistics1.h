// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FrameStatistics.h"
#include "Stretch.h"

#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Ui {
class TStatistics;
}  // namespace Ui
class QChart;
class QKeyEvent;
class QLineSeries;
class QLogValueAxis;
class QValueAxis;

// The statistics window: a histogram of the raw counts with the display's
// black and white points marked, and the statistics of the whole frame and
// of the region selected on the picture. Modeless; the main window owns
// its one instance and tells it of every new frame and region.
class TStatistics : public QWidget {
    Q_OBJECT
public:
    explicit TStatistics(QWidget* parent = nullptr);
    ~TStatistics() override;

    // RawFrame holds a new frame, which `stretch` showed.
    void ShowFrame(const StretchPoints& stretch);
    // The selected region changed; none: nothing is selected.
    void ShowRegion(const std::optional<FrameRegion>& region);

signals:
    // Escape was pressed here while a region is selected: the reader's eyes
    // are on this window, so it clears the region as Escape on the picture
    // does.
    void ClearRegionRequested();
    // The region was chosen here, from the keyboard.
    void RegionRequested(const std::optional<QRect>& pixels);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct View;

    void BuildChart();
    // What the window shows of RawFrame under `frame` and of the region.
    View MeasureFrame(const StretchPoints& frame) const;
    // `frame` with the region as it stands now.
    View MeasureRegion(const View& frame) const;
    // Shows what `measure` makes, or else keeps the view shown before.
    template <class Measure>
    void Show(const Measure& measure);
    void KeepEarlierView();
    void Display(const View& view);
    void ShowNothingYet();
    void ShowColumn(int column, const std::array<QString, 6>& texts);

    Ui::TStatistics* ui;
    QChart* chart;
    QLineSeries* counts;
    QLineSeries* blackMark;
    QLineSeries* whiteMark;
    QValueAxis* countAxis;
    QLogValueAxis* pixelAxis;
    std::optional<FrameRegion> region;
    std::unique_ptr<View> shown;               // none before the first frame
    std::optional<StretchPoints> frameBehind;  // the frame in RawFrame, while not shown
};
