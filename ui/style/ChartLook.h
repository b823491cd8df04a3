// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

class QAbstractAxis;
class QChart;
class QLineSeries;
class QPalette;

// Colours `chart` from `palette`, its background, texts, axes and grid, so
// that it follows a dark theme as the rest of the window does instead of
// staying white.
void FollowPalette(QChart* chart, const QPalette& palette);

// A vertical mark across the histogram at one count: a dashed line, unlike
// the axis's solid grid lines, named in the legend with its count.
QLineSeries* AddMark(QChart* chart, QAbstractAxis* x, QAbstractAxis* y, const QColor& colour);

// Puts `mark` at count `x`, from `bottom` to `top`, under the name `name`.
void PlaceMark(QLineSeries* mark, double x, double bottom, double top, const QString& name);
