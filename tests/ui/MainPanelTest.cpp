// SPDX-License-Identifier: GPL-3.0-or-later
// The main window at work: its state after start-up, the two buttons, the
// sliders and the pixel readout, and the Help menu. Every case starts from a
// freshly set-up engine (CTest runs each in a process of its own).

#include "MainPanelFixture.h"

#include "Simulation.h"

#include <QApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QStyleOptionSlider>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Equal red, green and blue at `level`, which is how a grey level from DisplayFrame is drawn.
QRgb Grey(int level)
{
    return qRgb(level, level, level);
}

// Every pixel of `picture` must be the grey level that DisplayFrame holds.
void ExpectShowsDisplayFrame(const QImage& picture)
{
    // ASSERT stops here, so the loops never index beyond a picture of the wrong size.
    ASSERT_EQ(picture.size(), QSize(FrameWidth, FrameHeight));
    // Every mismatch is counted, but only the first five are reported, which keeps a wholly wrong
    // picture from flooding the log.
    int wrong = 0;
    // Frames are indexed [x][y]: the first index picks a column.
    for (int x = 0; x < FrameWidth; ++x)
        for (int y = 0; y < FrameHeight; ++y)
            if (picture.pixel(x, y) != Grey(DisplayFrame[x][y]) && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << picture.pixel(x, y)
                              << ", DisplayFrame holds " << std::dec << DisplayFrame[x][y];
    EXPECT_EQ(wrong, 0);
}

// Column x of the plane is compared with copy[x * FrameHeight] onward, FrameHeight values at a
// time. The layout is the one CopyOf builds.
bool PlanesEqual(IntPlane plane, const std::vector<std::int32_t>& copy)
{
    for (int x = 0; x < FrameWidth; ++x)
        if (std::memcmp(plane[x], &copy[std::size_t(x) * FrameHeight], sizeof(std::int32_t) * FrameHeight) != 0)
            return false;
    return true;
}

// Columns one after another: with a height of 400, column 2 starts at index 800.
std::vector<std::int32_t> CopyOf(IntPlane plane)
{
    std::vector<std::int32_t> copy;
    for (int x = 0; x < FrameWidth; ++x)
        copy.insert(copy.end(), plane[x], plane[x] + FrameHeight);
    return copy;
}

// Counts the paint events a widget receives, and what they repaint.
class PaintCounter : public QObject {
public:
    // The counter starts counting as soon as it is constructed. Paint events delivered earlier are
    // not seen.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    QRegion painted;

protected:
    // Returning false lets the widget paint as usual, so counting changes nothing on screen.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            // The union of all repainted regions, so the repaints can be checked for covering the
            // whole image.
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// Where a part of a scroll bar (thumb, trough) lies, as its style draws it.
QRect SliderPart(QScrollBar* slider, QStyle::SubControl part)
{
    // Fills the option from the bar's current state, so the style lays out its parts as it would
    // when painting it.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    option.singleStep = slider->singleStep();
    option.pageStep = slider->pageStep();
    option.subControls = QStyle::SC_All;
    // The rectangle is in the bar's own coordinates, so its centre can be passed straight to QTest
    // as a click position.
    return slider->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, slider);
}

class MainPanelTest : public MainPanelFixture {
public:
    void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }

    // What the screen would show now: the image widget painted afresh.
    QImage Shown() { return Image()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Sends the move straight to the image widget. With a button held, a point outside the frame
    // arrives as it would during a drag that has grabbed the mouse. The causing button is
    // NoButton, as for any move.
    void MoveOverImage(QPointF at, Qt::MouseButtons held = Qt::NoButton)
    {
        QMouseEvent move(QEvent::MouseMove, at, Image()->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
        QApplication::sendEvent(Image(), &move);
    }
};

TEST_F(MainPanelTest, StateRightAfterStartUp)
{
    QImage black(FrameWidth, FrameHeight, QImage::Format_RGB32);
    black.fill(Qt::black);
    // Both the stored picture and a fresh grab of the widget must be black: storing alone or
    // painting alone would not show a mismatch.
    EXPECT_EQ(Picture(), black);
    EXPECT_EQ(Shown(), black);
    EXPECT_EQ(Text("Edit2"), "300");
    EXPECT_EQ(Text("Edit3"), "-10");
    EXPECT_EQ(Text("Edit4"), "4");
    for (const char* box : {"Edit1", "Edit5", "Edit6"})
        EXPECT_EQ(Text(box), "") << box;
    EXPECT_EQ(Child<QScrollBar>("ScrollBar2")->value(), 300);
    EXPECT_EQ(Child<QScrollBar>("ScrollBar3")->value(), -10);
    EXPECT_EQ(Child<QScrollBar>("ScrollBar4")->value(), 4);
    // The engine's parameters already hold the sliders' starting values.
    EXPECT_EQ(ExposureTime, 300);
    EXPECT_EQ(CcdTemperature, -10);
    EXPECT_EQ(SkyMagnitude, 4);
    EXPECT_EQ(DarkPending, 0);
    EXPECT_FALSE(About->isVisible());
    EXPECT_FALSE(manual->isVisible());
}

TEST_F(MainPanelTest, StartShowsExactlyDisplayFrame)
{
    // The engine's parameters come from the sliders at the press, not from
    // whatever they held before.
    ExposureTime = 7;
    Click("Button1");
    EXPECT_EQ(ExposureTime, 300);
    // Start leaves one exposure waiting for dark processing.
    EXPECT_EQ(DarkPending, 1);
    ExpectShowsDisplayFrame(Picture());
    ExpectShowsDisplayFrame(Shown());

    // Each press is a new exposure, and the picture follows it.
    const QImage first = Picture();
    Click("Button1");
    // Two presses give different pictures, because the noise differs from one exposure to the
    // next.
    EXPECT_NE(Picture(), first);
    ExpectShowsDisplayFrame(Shown());
}

TEST_F(MainPanelTest, DarkProcessingShowsTheSubtractedFrame)
{
    Click("Button1");
    const QImage exposure = Picture();
    Click("Button2");
    EXPECT_EQ(DarkPending, 0);
    // Subtraction changes the picture. The frame still matches DisplayFrame exactly.
    EXPECT_NE(Picture(), exposure);
    ExpectShowsDisplayFrame(Picture());
    ExpectShowsDisplayFrame(Shown());
}

// Dark processing with no exposure waiting for it: nothing is copied,
// drawn, computed or painted.
struct NothingPending {
    const char* name;
    // Brings the engine to a state in which no exposure is waiting.
    std::function<void(MainPanelTest&)> before;
};

class DarkWithNothingPending : public MainPanelTest, public ::testing::WithParamInterface<NothingPending> {};

TEST_P(DarkWithNothingPending, ChangesNothing)
{
    GetParam().before(*this);
    // Flushes the paints left over from showing the window, so the counter sees only what Button2
    // causes.
    QApplication::processEvents();
    ExposureTime = 7;  // differs from the slider: a copy would show
    const QImage picture = Picture();
    const auto raw = CopyOf(RawFrame);
    const auto display = CopyOf(DisplayFrame);
    // If the random state is unchanged, no noise was drawn, so no dark frame was computed.
    const std::uint32_t random = RandomState;
    PaintCounter paints(Image());

    Click("Button2");
    QApplication::processEvents();

    EXPECT_EQ(ExposureTime, 7);
    EXPECT_EQ(Picture(), picture);
    EXPECT_TRUE(PlanesEqual(RawFrame, raw));
    EXPECT_TRUE(PlanesEqual(DisplayFrame, display));
    EXPECT_EQ(RandomState, random);
    EXPECT_EQ(paints.count, 0);
    EXPECT_EQ(Text("Edit2"), "300");
}

// Two paths to nothing pending: no Start at all, or a second Button2 after the first has used up
// the exposure.
INSTANTIATE_TEST_SUITE_P(MainPanel, DarkWithNothingPending,
                         ::testing::Values(NothingPending{"BeforeAnyStart", [](MainPanelTest&) {}},
                                           NothingPending{"SecondPressAfterOneStart",
                                                          [](MainPanelTest& test) {
                                                              test.Click("Button1");
                                                              test.Click("Button2");
                                                          }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainPanelTest, StartRepaintsTheImage)
{
    // The other side of the test above: a press that paints is seen, and
    // it repaints the whole picture, every pixel of the new frame. Paints
    // still pending from the window's showing go first: counted, they
    // would pass for the press's.
    QApplication::processEvents();
    PaintCounter paints(Image());
    // The second flush shows the widget is idle before the press, so any paint counted afterwards
    // is the press's.
    QApplication::processEvents();
    ASSERT_EQ(paints.count, 0);
    Click("Button1");
    QApplication::processEvents();
    EXPECT_GT(paints.count, 0);
    // Subtracting everything repainted from the image's rectangle must leave nothing behind.
    EXPECT_TRUE(QRegion(Image()->rect()).subtracted(paints.painted).isEmpty()) << "repainted only in part";
}

struct SliderMove {
    const char* slider;
    const char* box;
    // Points at the engine variable that this slider writes.
    std::int32_t* parameter;
    Qt::Key key;
    int expected;
};

class SliderKeys : public MainPanelTest, public ::testing::WithParamInterface<SliderMove> {};

TEST_P(SliderKeys, UpdateBoxAndParameterButNotTheImage)
{
    const SliderMove& move = GetParam();
    const QImage picture = Picture();
    const std::uint32_t random = RandomState;
    QTest::keyClick(Child<QScrollBar>(move.slider), move.key);
    EXPECT_EQ(Child<QScrollBar>(move.slider)->value(), move.expected);
    EXPECT_EQ(Text(move.box), QString::number(move.expected));
    EXPECT_EQ(*move.parameter, move.expected);
    // Moving a slider changes only a parameter. The picture and the random state stay as they were
    // until the next Start.
    EXPECT_EQ(Picture(), picture);
    EXPECT_EQ(RandomState, random);
}

// Each row is a single press from the starting position. On ScrollBar2 (300) Right gives 301 and
// PageUp gives 350. On ScrollBar3 (-10) PageUp gives -5. Home and End go to the ends of the range.
INSTANTIATE_TEST_SUITE_P(MainPanel, SliderKeys,
                         ::testing::Values(SliderMove{"ScrollBar2", "Edit2", &ExposureTime, Qt::Key_Right, 301},
                                           SliderMove{"ScrollBar2", "Edit2", &ExposureTime, Qt::Key_Left, 299},
                                           SliderMove{"ScrollBar2", "Edit2", &ExposureTime, Qt::Key_PageUp, 350},
                                           SliderMove{"ScrollBar2", "Edit2", &ExposureTime, Qt::Key_PageDown, 250},
                                           SliderMove{"ScrollBar2", "Edit2", &ExposureTime, Qt::Key_Home, 0},
                                           SliderMove{"ScrollBar2", "Edit2", &ExposureTime, Qt::Key_End, 1000},
                                           SliderMove{"ScrollBar3", "Edit3", &CcdTemperature, Qt::Key_Left, -11},
                                           SliderMove{"ScrollBar3", "Edit3", &CcdTemperature, Qt::Key_PageUp, -5},
                                           SliderMove{"ScrollBar3", "Edit3", &CcdTemperature, Qt::Key_Home, -50},
                                           SliderMove{"ScrollBar3", "Edit3", &CcdTemperature, Qt::Key_End, 20},
                                           SliderMove{"ScrollBar4", "Edit4", &SkyMagnitude, Qt::Key_Right, 5},
                                           SliderMove{"ScrollBar4", "Edit4", &SkyMagnitude, Qt::Key_PageDown, 3},
                                           SliderMove{"ScrollBar4", "Edit4", &SkyMagnitude, Qt::Key_Home, 0},
                                           SliderMove{"ScrollBar4", "Edit4", &SkyMagnitude, Qt::Key_End, 8}),
                         [](const auto& info) {
                             // Builds a readable case name. A negative value is written as "minus"
                             // instead of a sign, so ScrollBar3 with Home gives
                             // "ScrollBar3_Home_to_minus50".
                             return std::string(info.param.slider) + "_"
                                    + QKeySequence(info.param.key).toString().toStdString() + "_to_"
                                    + (info.param.expected < 0 ? "minus" : "")
                                    + std::to_string(std::abs(info.param.expected));
                         });

TEST_F(MainPanelTest, SliderStopsAtItsEnds)
{
    auto* slider = Child<QScrollBar>("ScrollBar4");
    // Twelve page steps of 1 from 4 would reach 16 without a limit. The bar stops at 8. Twelve
    // Left presses from there would reach -4, and it stops at 0.
    for (int press = 0; press < 12; ++press)
        QTest::keyClick(slider, Qt::Key_PageUp);
    EXPECT_EQ(Text("Edit4"), "8");
    for (int press = 0; press < 12; ++press)
        QTest::keyClick(slider, Qt::Key_Left);
    EXPECT_EQ(Text("Edit4"), "0");
    EXPECT_EQ(SkyMagnitude, 0);
}

TEST_F(MainPanelTest, TroughClickTakesALargeStep)
{
    auto* slider = Child<QScrollBar>("ScrollBar2");
    // SC_ScrollBarAddPage is the trough on the increasing side of the thumb. One click there adds
    // one page: 300 + 50 = 350.
    const QRect trough = SliderPart(slider, QStyle::SC_ScrollBarAddPage);
    ASSERT_FALSE(trough.isEmpty());
    QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, trough.center());
    EXPECT_EQ(Text("Edit2"), "350");
    EXPECT_EQ(ExposureTime, 350);
}

TEST_F(MainPanelTest, DraggedThumbUpdatesTheBoxWhileItMoves)
{
    auto* slider = Child<QScrollBar>("ScrollBar2");
    const QPoint thumb = SliderPart(slider, QStyle::SC_ScrollBarSlider).center();
    const QImage picture = Picture();

    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, thumb);
    const QPoint to = thumb + QPoint(10, 0);
    // Carries LeftButton in the buttons state, so the bar treats the move as dragging the thumb it
    // pressed.
    QMouseEvent move(QEvent::MouseMove, to, slider->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
    // Still held: the box already follows.
    EXPECT_GT(slider->value(), 300);
    EXPECT_EQ(Text("Edit2"), QString::number(slider->value()));
    EXPECT_EQ(ExposureTime, slider->value());
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, to);
    // Dragging and releasing the thumb exposes nothing.
    EXPECT_EQ(Picture(), picture);
}

struct Readout {
    const char* name;
    std::function<void(MainPanelTest&)> before;
    QPointF at;
    // A held button stands for a drag that grabbed the mouse, which is how points outside the
    // frame reach the image.
    Qt::MouseButtons held;
    const char* x;
    const char* y;
    bool inside;  // Edit6 shows RawFrame there; otherwise it is emptied
};

class PixelReadout : public MainPanelTest, public ::testing::WithParamInterface<Readout> {};

TEST_P(PixelReadout, ShowsPositionAndRawCount)
{
    const Readout& readout = GetParam();
    readout.before(*this);
    // With the box seeded with "stale", an empty result proves the move emptied it rather than the
    // box being blank since start-up.
    Child<QLineEdit>("Edit6")->setText("stale");
    MoveOverImage(readout.at, readout.held);
    EXPECT_EQ(Text("Edit1"), readout.x);
    EXPECT_EQ(Text("Edit5"), readout.y);
    if (readout.inside) {
        // Only inside cases parse the expected text back into an index, so RawFrame is never
        // indexed off the frame.
        const int x = QString::fromLatin1(readout.x).toInt();
        const int y = QString::fromLatin1(readout.y).toInt();
        EXPECT_EQ(Text("Edit6"), QString::number(RawFrame[x][y]));
    } else {
        EXPECT_EQ(Text("Edit6"), "");
    }
}

void NoPress(MainPanelTest&) {}
void Start(MainPanelTest& test)
{
    test.Click("Button1");
}

// The fractional cases show that positions are floored: 599.75 becomes 599, and -0.25 becomes -1,
// which lies outside. Truncating toward zero would give 0, which lies inside.
INSTANTIATE_TEST_SUITE_P(
    MainPanel, PixelReadout,
    ::testing::Values(Readout{"TopLeftBeforeAnyStart", NoPress, {0, 0}, Qt::NoButton, "0", "0", true},
                      Readout{"TopLeft", Start, {0, 0}, Qt::NoButton, "0", "0", true},
                      Readout{"BottomRight", Start, {599, 399}, Qt::NoButton, "599", "399", true},
                      // On a scaled screen positions come with fractions; they
                      // belong to the pixel they fall in.
                      Readout{"FractionRoundsDown", Start, {599.75, 399.5}, Qt::NoButton, "599", "399", true},
                      Readout{"CapturedLeftOfFrame", Start, {-0.25, 10}, Qt::LeftButton, "-1", "10", false},
                      Readout{"CapturedAboveFrame", Start, {-5, -7}, Qt::LeftButton, "-5", "-7", false},
                      Readout{"CapturedRightOfFrame", Start, {600, 120}, Qt::LeftButton, "600", "120", false},
                      Readout{"CapturedBelowFrame", Start, {30, 400}, Qt::LeftButton, "30", "400", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainPanelTest, NegativeCountShowsItsSign)
{
    // A dark subtraction after a zero-second exposure leaves about half of
    // the pixels below zero.
    Child<QScrollBar>("ScrollBar2")->setValue(0);
    Click("Button1");
    Click("Button2");
    QPoint negative(-1, -1);
    // The outer condition stops the search once the inner break has recorded a negative pixel.
    for (int x = 0; x < FrameWidth && negative.x() < 0; ++x)
        for (int y = 0; y < FrameHeight; ++y)
            if (RawFrame[x][y] < 0) {
                negative = {x, y};
                break;
            }
    ASSERT_GE(negative.x(), 0) << "no negative count in the frame";
    // MoveOverImage takes a QPointF, so the whole-pixel point converts implicitly.
    MoveOverImage(negative);
    EXPECT_EQ(Text("Edit6"), QString::number(RawFrame[negative.x()][negative.y()]));
    EXPECT_TRUE(Text("Edit6").startsWith('-'));
}

TEST_F(MainPanelTest, ReadoutKeepsItsValuesUntilThePointerMoves)
{
    MoveOverImage({10, 20});
    // Before any Start the raw frame holds 0 here.
    EXPECT_EQ(Text("Edit6"), "0");
    Click("Button1");
    // Start does not refresh the readout: it keeps the old 0 even though the frame has changed.
    EXPECT_EQ(Text("Edit6"), "0");
    MoveOverImage({10, 20});
    EXPECT_EQ(Text("Edit6"), QString::number(RawFrame[10][20]));

    // Leaving the image clears nothing: all three boxes keep the values of the last move.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Image(), &leave);
    EXPECT_EQ(Text("Edit1"), "10");
    EXPECT_EQ(Text("Edit5"), "20");
    EXPECT_EQ(Text("Edit6"), QString::number(RawFrame[10][20]));
}

// Help > Help and Help > Version: one window each, shown without blocking
// and brought to the front again when chosen a second time.
struct InfoWindow {
    const char* action;
    // These are functions rather than pointers because the values are built when the suite is
    // instantiated, before SetUp sets About and manual. Calling them reads the current test's
    // windows.
    std::function<QWidget*()> window;
    std::function<QWidget*()> other;
};

class HelpMenu : public MainPanelTest, public ::testing::WithParamInterface<InfoWindow> {};

TEST_P(HelpMenu, ShowsOneWindowAndBringsItToTheFront)
{
    const InfoWindow& info = GetParam();
    QWidget* window = info.window();
    // A second showing must not add a top-level widget; this count is the baseline for that.
    const int windowsBefore = QApplication::topLevelWidgets().size();

    Child<QAction>(info.action)->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_FALSE(window->isModal());
    // Showing one information window does not show the other.
    EXPECT_FALSE(info.other()->isVisible());

    // The panel is made active first, so the second trigger has to bring the window back to the
    // front.
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    Child<QAction>(info.action)->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
    // No modal widget is active at any point, so the main window keeps taking input.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(MainPanel, HelpMenu,
                         ::testing::Values(InfoWindow{"Help1", [] { return static_cast<QWidget*>(manual); },
                                                      [] { return static_cast<QWidget*>(About); }},
                                           InfoWindow{"Version2", [] { return static_cast<QWidget*>(About); },
                                                      [] { return static_cast<QWidget*>(manual); }}),
                         [](const auto& info) { return std::string(info.param.action); });

}  // namespace
