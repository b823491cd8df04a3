// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "FrameStatistics.h"

#include <QRect>
#include <QWidget>

#include <cstdint>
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

    // RawFrame holds a new frame, which the stretch showed from `blackCount`
    // (grey level 0) to `whiteCount` (the first count shown as 255).
    void ShowFrame(std::int32_t blackCount, std::int32_t whiteCount);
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
    struct Stretch {
        std::int32_t black;
        std::int32_t white;
    };

    void BuildChart();
    // The region's column and the caption, for the frame shown now.
    void ShowSelection();
    void ShowHistogram(const CountStatistics& whole);
    void ShowColumn(int column, const std::optional<CountStatistics>& statistics);

    Ui::TStatistics* ui;
    QChart* chart;
    QLineSeries* counts;
    QLineSeries* blackMark;
    QLineSeries* whiteMark;
    QValueAxis* countAxis;
    QLogValueAxis* pixelAxis;
    std::optional<Stretch> stretch;  // none before the first frame
    std::optional<FrameRegion> region;
};
