// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChartLook.h"

#include <QAbstractAxis>
#include <QBrush>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPalette>
#include <QPen>

void FollowPalette(QChart* chart, const QPalette& palette)
{
    const QColor text = palette.color(QPalette::WindowText);
    chart->setBackgroundBrush(palette.brush(QPalette::Window));
    chart->setPlotAreaBackgroundBrush(palette.brush(QPalette::Base));
    chart->setPlotAreaBackgroundVisible(true);
    chart->setTitleBrush(text);
    chart->legend()->setLabelColor(text);
    // Grid lines halfway between the text and the plot's ground: seen on
    // light and dark grounds alike, yet quieter than the data.
    const QColor base = palette.color(QPalette::Base);
    const QColor grid((text.red() + base.red()) / 2, (text.green() + base.green()) / 2,
                      (text.blue() + base.blue()) / 2);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsBrush(text);
        axis->setTitleBrush(text);
        axis->setLinePenColor(text);
        axis->setGridLineColor(grid);
        axis->setMinorGridLineColor(grid);
    }
}

QLineSeries* AddMark(QChart* chart, QAbstractAxis* x, QAbstractAxis* y, const QColor& colour)
{
    auto* mark = new QLineSeries;
    chart->addSeries(mark);
    mark->attachAxis(x);
    mark->attachAxis(y);
    // After adding: the chart's theme colours every series it is given.
    mark->setPen(QPen(colour, 2, Qt::DashLine));
    return mark;
}

void PlaceMark(QLineSeries* mark, double x, double bottom, double top, const QString& name)
{
    mark->replace({QPointF(x, bottom), QPointF(x, top)});
    mark->setName(name);
}
