// SPDX-License-Identifier: GPL-3.0-or-later
#include "Statistics1.h"

#include "ChartLook.h"
#include "DesignedForm.h"
#include "FrameHistogram.h"
#include "HistogramAxis.h"
#include "Simulation.h"
#include "ThemeContrast.h"
#include "ui_Statistics1.h"

#include <QChart>
#include <QChartView>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLegend>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPen>
#include <QTableWidgetItem>
#include <QValueAxis>

#include <algorithm>
#include <new>
#include <vector>

namespace {

// Empty bins would sit at log(0); they are drawn on this floor instead,
// just under the one pixel that the lowest axis line stands for.
constexpr double EmptyBin = 0.8;

QString FieldText(const std::string& value)
{
    // A single pixel has no standard deviation.
    return value == "nan" ? QStringLiteral("—") : QString::fromStdString(value);
}

}  // namespace

// Everything the window shows of one frame and region, made before any of
// it is shown: running out of memory while it is made changes nothing on
// screen.
struct TStatistics::View {
    StretchPoints stretch;
    std::optional<FrameRegion> region;
    std::array<QString, 6> whole;     // the table's columns, row by row
    std::array<QString, 6> selected;  // "—" without a region
    QList<QPointF> outline;
    double top = 0;
    double countFrom = 0;
    double countTo = 0;
    QString title;
    QString caption;
};

TStatistics::TStatistics(QWidget* parent) : QWidget(parent, Qt::Window), ui(new Ui::TStatistics)
{
    ui->setupUi(this);
    FinishDesignedForm(this);
    // Closing hides it; only the main window's closing ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    ui->Table1->setHorizontalHeaderLabels({tr("画像全体"), tr("選択範囲")});
    ui->Table1->setVerticalHeaderLabels(
        {tr("画素数"), tr("平均"), tr("標準偏差 (N−1)"), tr("最小"), tr("最大"), tr("中央値")});
    ui->Table1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every row in sight, without a scroll bar.
    ui->Table1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ui->Table1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    ui->Table1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->Table1->setMinimumHeight(ui->Table1->horizontalHeader()->sizeHint().height()
                                 + ui->Table1->rowCount() * ui->Table1->verticalHeader()->defaultSectionSize()
                                 + 2 * ui->Table1->frameWidth());
    ui->Table1->setMaximumHeight(ui->Table1->minimumHeight());
    KeepHeaderLabelsReadable(ui->Table1->horizontalHeader());
    KeepHeaderLabelsReadable(ui->Table1->verticalHeader());
    BuildChart();
    ShowNothingYet();
    connect(ui->Region1, &RegionFields::RegionEdited, this, &TStatistics::RegionRequested);
    connect(ui->Button1, &QPushButton::clicked, this, &QWidget::close);
}

TStatistics::~TStatistics()
{
    delete ui;
}

void TStatistics::BuildChart()
{
    // The view's own chart: one given to it by setChart() would leave the
    // view's first chart to whoever made the view.
    chart = ui->Chart1->chart();
    chart->setFont(font());
    chart->setTitleFont(font());
    chart->legend()->setFont(font());
    chart->legend()->setAlignment(Qt::AlignBottom);
    counts = new QLineSeries;
    counts->setName(tr("画素数"));
    countAxis = new QValueAxis;
    countAxis->setTitleText(tr("カウント"));
    countAxis->setLabelFormat(QStringLiteral("%d"));
    pixelAxis = new QLogValueAxis;
    pixelAxis->setTitleText(tr("画素数"));
    pixelAxis->setLabelFormat(QStringLiteral("%g"));
    for (auto* axis : {static_cast<QAbstractAxis*>(countAxis), static_cast<QAbstractAxis*>(pixelAxis)}) {
        axis->setLabelsFont(font());
        axis->setTitleFont(font());
    }
    chart->addAxis(countAxis, Qt::AlignBottom);
    chart->addAxis(pixelAxis, Qt::AlignLeft);
    chart->addSeries(counts);
    counts->attachAxis(countAxis);
    counts->attachAxis(pixelAxis);
    // Ticks only at round counts, each label naming its line's count.
    countAxis->setTickType(QValueAxis::TicksDynamic);
    countAxis->setTickAnchor(0);
    // The black point in the text's colour: black on a light theme, light
    // on a dark one.
    blackMark = AddMark(chart, countAxis, pixelAxis, palette().color(QPalette::WindowText));
    whiteMark = AddMark(chart, countAxis, pixelAxis, QColor(230, 120, 0));
    FollowPalette(chart, palette());
}

template <class Measure>
void TStatistics::Show(const Measure& measure)
{
    // Made first, then shown; should memory run out while it is shown, the
    // view shown before is put back whole. Either way the window shows one
    // frame, never parts of two, and says when it is the earlier one.
    std::unique_ptr<View> next;
    try {
        next = std::make_unique<View>(measure());
        Display(*next);
    } catch (const std::bad_alloc&) {
        KeepEarlierView();
        return;
    }
    shown = std::move(next);
    frameBehind.reset();
}

void TStatistics::ShowFrame(const StretchPoints& stretch)
{
    // The whole frame's numbers and histogram change only with the frame,
    // not while a region is dragged out.
    frameBehind = stretch;
    Show([this, stretch] { return MeasureFrame(stretch); });
}

void TStatistics::ShowRegion(const std::optional<FrameRegion>& selected)
{
    region = selected;
    if (frameBehind)  // the frame in RawFrame is not shown yet: all of it, now
        Show([this] { return MeasureFrame(*frameBehind); });
    else if (shown)
        Show([this] { return MeasureRegion(*shown); });
    else
        ShowNothingYet();
    ui->Region1->Show(selected ? std::optional(QRect(selected->x, selected->y, selected->width, selected->height))
                               : std::nullopt);
}

TStatistics::View TStatistics::MeasureFrame(const StretchPoints& frame) const
{
    View view;
    view.stretch = frame;
    const CountStatistics whole = MeasureCounts(RawFrame, WholeFrame());
    for (std::size_t row = 0; row < view.whole.size(); ++row)
        view.whole[row] = FieldText(StatisticsFields(whole)[row].second);
    const Histogram histogram = MakeHistogram(whole.min, whole.max, frame.white);
    // A step outline: each bin a flat top from its lowest count to the next
    // bin's.
    std::int64_t tallest = 1;
    for (std::size_t i = 0; i < histogram.bins.size(); ++i) {
        const double left = static_cast<double>(histogram.first + static_cast<std::int64_t>(i) * histogram.binWidth);
        const double height = histogram.bins[i] > 0 ? static_cast<double>(histogram.bins[i]) : EmptyBin;
        view.outline << QPointF(left, height) << QPointF(left + static_cast<double>(histogram.binWidth), height);
        tallest = std::max(tallest, histogram.bins[i]);
    }
    view.top = static_cast<double>(tallest) * 2.0;
    const double end = view.outline.isEmpty() ? histogram.first + 1.0 : view.outline.constLast().x();
    view.countFrom = std::min<double>(frame.black, histogram.first);
    view.countTo = std::max<double>(end, frame.white + 1);
    view.title = histogram.beyond > 0 ? tr("生のカウントの分布 (右端より明るい画素: %1)").arg(histogram.beyond)
                                      : tr("生のカウントの分布");
    return MeasureRegion(view);
}

TStatistics::View TStatistics::MeasureRegion(const View& frame) const
{
    View view = frame;
    view.region = region;
    const std::optional<CountStatistics> statistics =
        region ? std::optional(MeasureCounts(RawFrame, *region)) : std::nullopt;
    for (std::size_t row = 0; row < view.selected.size(); ++row)
        view.selected[row] = statistics ? FieldText(StatisticsFields(*statistics)[row].second) : QStringLiteral("—");
    const QString selection = region ? tr("選択範囲: 左上 X = %1, Y = %2、幅 %3 × 高さ %4 画素。")
                                           .arg(region->x)
                                           .arg(region->y)
                                           .arg(region->width)
                                           .arg(region->height)
                                     : tr("範囲は選ばれていません。");
    view.caption = tr("黒 (階調 0) は %1 カウント、白 (階調 255) は %2 カウントから。")
                       .arg(view.stretch.black)
                       .arg(view.stretch.white)
                   + QLatin1Char(' ') + selection;
    return view;
}

void TStatistics::KeepEarlierView()
{
    try {
        if (!shown) {
            ShowNothingYet();
            return;
        }
        Display(*shown);
        ui->Label1->setText(
            shown->caption + QLatin1Char(' ')
            + tr("メモリが足りないため、新しい画像の統計を出せませんでした。ここに出ているのは前の画像の統計です。"));
    } catch (const std::bad_alloc&) {
        // Not even the earlier view: nothing rather than a mix.
        ui->Chart1->setVisible(false);
        ui->Table1->setVisible(false);
        ui->Label1->setText(tr("メモリが足りないため、統計を出せません。"));
    }
}

void TStatistics::Display(const View& view)
{
    ui->Chart1->setVisible(true);
    ui->Table1->setVisible(true);
    ShowColumn(0, view.whole);
    ShowColumn(1, view.selected);
    counts->replace(view.outline);
    // Named with their counts, which a tick near them might be taken for.
    PlaceMark(blackMark, view.stretch.black, EmptyBin, view.top, tr("黒 = %1").arg(view.stretch.black));
    PlaceMark(whiteMark, view.stretch.white, EmptyBin, view.top, tr("白 = %1").arg(view.stretch.white));
    const AxisTicks ticks = RoundTicks(view.countFrom, view.countTo);
    countAxis->setRange(ticks.low, ticks.high);
    countAxis->setTickInterval(ticks.interval);
    pixelAxis->setRange(EmptyBin, view.top);
    chart->setTitle(view.title);
    ui->Label1->setText(view.caption);
}

void TStatistics::ShowNothingYet()
{
    ui->Chart1->setVisible(false);
    ui->Table1->setVisible(false);
    ui->Label1->setText(tr("まだ画像がありません。スタートを押すと、その画像の統計がここに出ます。"));
}

void TStatistics::ShowColumn(int column, const std::array<QString, 6>& texts)
{
    for (int row = 0; row < ui->Table1->rowCount(); ++row) {
        auto* item = new QTableWidgetItem(texts[static_cast<std::size_t>(row)]);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui->Table1->setItem(row, column, item);
    }
}

void TStatistics::keyPressEvent(QKeyEvent* event)
{
    // Escape clears a region first, as on the picture; with none, it
    // closes the window.
    if (event->key() == Qt::Key_Escape && region) {
        emit ClearRegionRequested();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
