// SPDX-License-Identifier: GPL-3.0-or-later
#include "Starloompanel.h"

#include "About1.h"
#include "DesignedForm.h"
#include "FocusMarkStyle.h"
#include "LatinLayout.h"
#include "Manual1.h"
#include "Presses.h"
#include "ScreenPlacement.h"
#include "Simulation.h"
#include "SliderRanges.h"
#include "Statistics1.h"
#include "ThemeContrast.h"
#include "ValueBoxes.h"
#include "ui_Starloompanel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>

#include <utility>

TMainPanel* MainPanel = nullptr;

namespace {

void ShowModeless(QWidget* window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// First shown beside `owner`, so that it covers none of the picture where
// the region is dragged out, nor the menus.
void PlaceBeside(QWidget* window, const QWidget* owner, const QRect& kept)
{
    window->adjustSize();
    // Not shown yet, it has no frame of its own: it will get one like its
    // owner's.
    const QMargins frame = QMargins(owner->geometry().left() - owner->frameGeometry().left(),
                                    owner->geometry().top() - owner->frameGeometry().top(),
                                    owner->frameGeometry().right() - owner->geometry().right(),
                                    owner->frameGeometry().bottom() - owner->geometry().bottom());
    const QSize size = window->size().grownBy(frame);
    window->move(PositionBeside(size, owner->frameGeometry(), kept, owner->screen()->availableGeometry()));
}

}  // namespace

TMainPanel::TMainPanel(QWidget* parent) : QMainWindow(parent), ui(new Ui::TMainPanel)
{
    ui->setupUi(this);
    FinishDesignedForm(this);
    // The ranges the replay tool accepts too, and the steps the page takes;
    // the form is drawn with the same.
    for (const auto& [slider, range] :
         {std::pair{ui->ScrollBar2, ExposureTimeRange}, std::pair{ui->ScrollBar3, CcdTemperatureRange},
          std::pair{ui->ScrollBar4, SkyMagnitudeRange}}) {
        slider->setRange(range.min, range.max);
        slider->setSingleStep(range.singleStep);
        slider->setPageStep(range.pageStep);
    }
    // The client area keeps its designed size; the menu bar comes on top.
    adjustSize();
    FitTextsToControls();

    SetUpSimulation();
    ui->Edit2->setText(QString::number(ExposureTime));
    ui->Edit3->setText(QString::number(CcdTemperature));
    ui->Edit4->setText(QString::number(SkyMagnitude));

    // Connected only now, so that loading the form's slider positions ran
    // none of the change handlers.
    ConnectHandlers();
    AskSavePath = [this](const QString& proposed) { return AskSavePathInDialog(proposed); };
    FormCreate();
}

TMainPanel::~TMainPanel()
{
    delete ui;
}

void TMainPanel::FitTextsToControls()
{
    for (QLineEdit* box : findChildren<QLineEdit*>())
        KeepValueWhole(box);
    // A drop-down menu is a window of its own and takes the application's
    // face, not its menu bar's. That face has no Japanese, and the fallback
    // found for it is fixed-pitch, which spaces the kana apart.
    for (QMenu* menu : ui->MainMenu1->findChildren<QMenu*>())
        menu->setFont(ui->MainMenu1->font());
    auto* focusMarks = new FocusMarkStyle;
    focusMarks->setParent(this);
    for (QScrollBar* slider : findChildren<QScrollBar*>())
        slider->setStyle(focusMarks);
    ShowGroupFrames(this);
    UseLatinCaptionFaces(this);
}

void TMainPanel::ConnectHandlers()
{
    connect(ui->Button1, &QPushButton::clicked, this, &TMainPanel::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TMainPanel::Button2Click);
    // valueChanged, not sliderReleased: the box follows a dragged thumb.
    connect(ui->ScrollBar2, &QScrollBar::valueChanged, this, &TMainPanel::ScrollBar2Change);
    connect(ui->ScrollBar3, &QScrollBar::valueChanged, this, &TMainPanel::ScrollBar3Change);
    connect(ui->ScrollBar4, &QScrollBar::valueChanged, this, &TMainPanel::ScrollBar4Change);
    connect(ui->Image1, &FrameImage::MouseMoved, this, &TMainPanel::Image1MouseMove);
    connect(ui->Quit1, &QAction::triggered, this, &TMainPanel::Quit1Click);
    connect(ui->Help1, &QAction::triggered, this, &TMainPanel::Help1Click);
    connect(ui->Version2, &QAction::triggered, this, &TMainPanel::Version2Click);
    connect(ui->Save1, &QAction::triggered, this, &TMainPanel::Save1Click);
    connect(ui->Stats1, &QAction::triggered, this, &TMainPanel::Stats1Click);
    connect(ui->ClosedShutter1, &QAction::triggered, this, &TMainPanel::ClosedShutter1Click);
    connect(ui->SaveDark1, &QAction::triggered, this, &TMainPanel::SaveDark1Click);
    connect(ui->SaveBias1, &QAction::triggered, this, &TMainPanel::SaveBias1Click);
    connect(ui->Image1, &FrameImage::SelectionChanged, this, &TMainPanel::SelectionChanged);
}

void TMainPanel::FormCreate()
{
    QImage& picture = ui->Image1->Picture();
    QPainter(&picture).fillRect(picture.rect(), Qt::black);
    ui->Image1->update();
}

void TMainPanel::Button1Click()
{
    const SliderPositions at = SliderPositionsNow();
    PressStart(at);
    presses.Record(PressButton::Start, at, true);
    PaintDisplayFrame();
    FrameChanged();
}

void TMainPanel::Button2Click()
{
    // With no exposure waiting for its dark, the press does nothing at all,
    // but a saved file's history tells it all the same, as the tool's does.
    const SliderPositions at = SliderPositionsNow();
    const bool subtracted = PressDark(at);
    presses.Record(PressButton::Dark, at, subtracted);
    if (!subtracted)
        return;
    EnableCalibrationSaves();
    PaintDisplayFrame();
    FrameChanged();
}

void TMainPanel::ClosedShutter1Click()
{
    // A dark (a bias at 0 s) at the sliders' exposure and temperature, for
    // saving. The picture, and the exposure waiting for Dark processing,
    // stay as they are.
    const SliderPositions at = SliderPositionsNow();
    PressClosedShutter(at);
    presses.Record(PressButton::ClosedShutter, at, true);
    EnableCalibrationSaves();
}

void TMainPanel::FrameChanged()
{
    // Read now: ExposureTime is the stretch's only until a slider moves.
    stretch = StretchPoints{MinLevel, WhiteCount(MinLevel, ExposureTime)};
    ui->Save1->setEnabled(true);
    if (statistics)
        statistics->ShowFrame(*stretch);
}

SliderPositions TMainPanel::SliderPositionsNow() const
{
    return {ui->ScrollBar2->value(), ui->ScrollBar3->value(), ui->ScrollBar4->value()};
}

void TMainPanel::ScrollBar2Change()
{
    ExposureTime = ui->ScrollBar2->value();
    ui->Edit2->setText(QString::number(ExposureTime));
}

void TMainPanel::ScrollBar3Change()
{
    CcdTemperature = ui->ScrollBar3->value();
    ui->Edit3->setText(QString::number(CcdTemperature));
}

void TMainPanel::ScrollBar4Change()
{
    SkyMagnitude = ui->ScrollBar4->value();
    ui->Edit4->setText(QString::number(SkyMagnitude));
}

void TMainPanel::Image1MouseMove(int X, int Y)
{
    ui->Edit1->setText(QString::number(X));
    ui->Edit5->setText(QString::number(Y));
    // A held button keeps reporting positions after the pointer has left
    // the frame. There is no pixel there to read, and a count left over from
    // another pixel beside the new coordinates would mislead.
    if (X >= 0 && X < FrameWidth && Y >= 0 && Y < FrameHeight)
        ui->Edit6->setText(QString::number(RawFrame[X][Y]));
    else
        ui->Edit6->clear();
}

void TMainPanel::Quit1Click()
{
    close();
}

void TMainPanel::Help1Click()
{
    ShowModeless(manual);
}

void TMainPanel::Version2Click()
{
    ShowModeless(About);
}

void TMainPanel::Stats1Click()
{
    if (!statistics) {
        // Owned by this window and gone with it; made on first use, so that
        // start-up stays as it was.
        statistics = new TStatistics(this);
        connect(statistics, &TStatistics::ClearRegionRequested, ui->Image1, &FrameImage::ClearSelection);
        connect(statistics, &TStatistics::RegionRequested, ui->Image1, &FrameImage::SetSelection);
        if (stretch)
            statistics->ShowFrame(*stretch);
        statistics->ShowRegion(SelectedRegion());
        PlaceBeside(statistics, this,
                    QRect(ui->MainMenu1->mapToGlobal(QPoint()), ui->MainMenu1->size())
                        | QRect(ui->Image1->mapToGlobal(QPoint()), ui->Image1->size()));
    }
    ShowModeless(statistics);
}

std::optional<FrameRegion> TMainPanel::SelectedRegion() const
{
    const std::optional<QRect> pixels = ui->Image1->Selection();
    if (!pixels)
        return std::nullopt;
    return FrameRegion{pixels->x(), pixels->y(), pixels->width(), pixels->height()};
}

void TMainPanel::SelectionChanged()
{
    if (statistics)
        statistics->ShowRegion(SelectedRegion());
}

void TMainPanel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && ui->Image1->Selection()) {
        ui->Image1->ClearSelection();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TMainPanel::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}

void TMainPanel::PaintDisplayFrame()
{
    // Written straight into the picture's rows: DisplayFrame holds grey
    // levels 0..255, and a grey pixel has red = green = blue = level.
    QImage& picture = ui->Image1->Picture();
    for (int y = 0; y < FrameHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < FrameWidth; ++x) {
            const int level = DisplayFrame[x][y];
            row[x] = qRgb(level, level, level);
        }
    }
    ui->Image1->update();
}
