// SPDX-License-Identifier: GPL-3.0-or-later
// The About window against its design: every control, the window itself
// and the picture.
#include "About1.h"
#include "FontSubstitutes.h"
#include "FormChecks.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QtTest>

namespace {

// The font name most controls are designed with.
const QString sans = QStringLiteral("MS Sans Serif");
const QString picturePath = QStringLiteral(":/pictures/about-horsehead.png");

// control() checks each row on its own; controlsAreCreatedInDesignedOrder checks the order of the
// list as a whole.
const QList<DesignedControl> aboutControls = {
    {"Image1", "QLabel", "TAbout", {0, 0, 121, 241}, "", sans, 11, false, false},
    {"Label1", "QLabel", "TAbout", {184, 16, 91, 25}, "Starloom", "AvantGarde Md BT", 21, true, true},
    {"Label2", "QLabel", "TAbout", {208, 48, 43, 13}, "Ver. 1.10", sans, 11, false, true},
    {"Label3", "QLabel", "TAbout", {144, 88, 185, 13}, "A CCD camera for the classroom", sans, 11, false, true},
    {"Label4", "QLabel", "TAbout", {144, 112, 127, 13}, "Photo: Dylan O'Donnell", sans, 11, false, true},
    {"Label5", "QLabel", "TAbout", {144, 136, 153, 13}, "IC 434, public domain", sans, 11, false, true},
    {"Button1", "QPushButton", "TAbout", {200, 184, 65, 25}, "OK", sans, 11, false, false},
};

// The client size 329 x 241 is also the size the grabbed image must have.
const DesignedWindow aboutWindow = {"Version", {329, 241}, {603, 211}, sans, 11};

const QRgb grey = qRgb(128, 128, 128);

}  // namespace

class AboutFormTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Installed before the form is built, so its controls are created with the substitute
        // fonts in place.
        InstallFontSubstitutes();
        // One form is shared by all slots and deleted in cleanupTestCase.
        form = new TAbout;
    }

    void cleanupTestCase() { delete form; }

    // One data row per control; control() then runs once for each row.
    void control_data() { addControlRows(aboutControls); }

    void control()
    {
        QFETCH(DesignedControl, control);
        verifyControl(form, control);
    }

    void controlsAreCreatedInDesignedOrder() { verifyCreationOrder(form, aboutControls); }

    void windowIsCreatedHiddenAsDesigned()
    {
        verifyCreatedWindow(form, aboutWindow);
        // It shows the application's icon and has none of its own.
        QVERIFY(!form->testAttribute(Qt::WA_SetWindowIcon));
    }

    void framePlacedAsDesigned()
    {
        // A new window of its own, so showing and hiding the shared form cannot affect where the
        // frame goes.
        TAbout window;
        verifyFramePlacement(&window, aboutWindow);
    }

    void pictureIsATrueColourResource()
    {
        QVERIFY(QFile::exists(picturePath));
        const QImage picture(picturePath);
        QVERIFY(!picture.isNull());
        // 120 x 240 is one pixel less each way than Image1's 121 x 241.
        QCOMPARE(picture.size(), QSize(120, 240));
        QCOMPARE(picture.bitPlaneCount(), 24);
        QVERIFY(!picture.hasAlphaChannel());
        QVERIFY(!picture.isGrayscale());
    }

    // Drawn unscaled at the top-left corner of a control one pixel larger,
    // on the window's grey.
    void pictureDrawnUnscaledOnGrey()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // Both images are converted to RGB32, so the comparison ignores differences of pixel
        // format.
        const QImage shown = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage picture = QImage(picturePath).convertToFormat(QImage::Format_RGB32);
        // Hidden again, so the shared form goes back to its hidden state.
        form->hide();

        QCOMPARE(shown.size(), QSize(329, 241));
        QCOMPARE(shown.copy(0, 0, 120, 240), picture);
        // Column 120 and row 240, both ends included, are the extra pixel of the 121 x 241
        // control; only the background may show there.
        for (int y = 0; y <= 240; ++y)
            QCOMPARE(shown.pixel(120, y), grey);
        for (int x = 0; x <= 120; ++x)
            QCOMPARE(shown.pixel(x, 240), grey);
        // Clear of every control: only the background shows.
        QCOMPARE(shown.pixel(300, 230), grey);
        // (130, 5) lies between the picture and the labels; (300, 230) lies below the OK button,
        // which ends at y 209.
        QCOMPARE(shown.pixel(130, 5), grey);
    }

private:
    TAbout* form = nullptr;
};

QTEST_MAIN(AboutFormTest)
#include "AboutFormTest.moc"
