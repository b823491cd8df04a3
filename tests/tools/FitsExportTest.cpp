// SPDX-License-Identifier: GPL-3.0-or-later
// --fits, --fits-display, --fits-dark and --fits-bias read back through
// cfitsio and compared, value by value and card by card, with the planes that
// --raw writes for the same run.

#include "ToolTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fitsio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace {

// One FITS file as cfitsio reads it: the image and every header card.
struct FitsContent {
    int bitpix = 0;
    int naxis = 0;
    long axes[2] = {};
    // FITS order, NAXIS1 fastest, as the reals that BZERO and BSCALE give:
    // exact for every type we write, so a rounded count cannot hide.
    std::vector<double> pixels;
    std::map<std::string, std::pair<std::string, std::string>> cards;  // keyword -> value, comment
    std::vector<std::string> history;
    std::string comments;                   // every COMMENT card, joined
    std::vector<std::string> commentCards;  // each COMMENT card's text, trailing blanks removed
};

FitsContent ReadFits(const QString& path)
{
    FitsContent content;
    fitsfile* file = nullptr;
    int status = 0;
    // The disk variant takes the name literally, with no extended syntax.
    fits_open_diskfile(&file, QFile::encodeName(path).constData(), READONLY, &status);
    fits_get_img_param(file, 2, &content.bitpix, &content.naxis, content.axes, &status);
    int cards = 0;
    fits_get_hdrspace(file, &cards, nullptr, &status);
    for (int n = 1; n <= cards && status == 0; ++n) {
        char record[FLEN_CARD] = {};
        fits_read_record(file, n, record, &status);
        const std::string line(record);
        const std::string key = line.substr(0, line.find_first_of(" ="));
        const std::string text = line.size() > 8 ? line.substr(8) : std::string();
        if (key == "HISTORY") {
            content.history.push_back(text);
            continue;
        }
        if (key == "COMMENT") {
            content.comments += text;
            content.commentCards.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
            continue;
        }
        char value[FLEN_VALUE] = {}, comment[FLEN_COMMENT] = {};
        fits_read_keyword(file, key.c_str(), value, comment, &status);
        content.cards[key] = {value, comment};
    }
    if (status == 0 && content.naxis == 2) {
        content.pixels.resize(std::size_t(content.axes[0]) * content.axes[1]);
        int anyNull = 0;
        fits_read_img(file, TDOUBLE, 1, LONGLONG(content.pixels.size()), nullptr, content.pixels.data(), &anyNull,
                      &status);
    }
    if (file)
        fits_close_file(file, &status);
    if (status != 0) {
        char text[FLEN_STATUS] = {};
        fits_get_errstatus(status, text);
        ADD_FAILURE() << "cfitsio cannot read " << path.toStdString() << ": " << text;
    }
    return content;
}

std::string Value(const FitsContent& fits, const std::string& key)
{
    const auto it = fits.cards.find(key);
    return it == fits.cards.end() ? "<missing>" : it->second.first;
}

std::string Comment(const FitsContent& fits, const std::string& key)
{
    const auto it = fits.cards.find(key);
    return it == fits.cards.end() ? "<missing>" : it->second.second;
}

std::string Trimmed(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

// How the counts are stored, with the cards that go with it.
enum class Storage {
    UInt16,   // BITPIX 16, BZERO 32768, BSCALE 1: every count in 0..65535
    Float32,  // BITPIX -32: some count outside 0..65535
    Byte,     // BITPIX 8: grey levels
};

void ExpectStorage(const FitsContent& fits, Storage storage, const std::vector<std::int32_t>& plane)
{
    const auto [lowest, highest] = std::minmax_element(plane.begin(), plane.end());
    const bool fitsInUInt16 = *lowest >= 0 && *highest <= 65535;
    switch (storage) {
    case Storage::UInt16:
        EXPECT_EQ(fits.bitpix, SHORT_IMG);
        EXPECT_EQ(Value(fits, "BZERO"), "32768");
        EXPECT_EQ(Value(fits, "BSCALE"), "1");
        EXPECT_TRUE(fitsInUInt16) << "the case is meant to lie in 0..65535";
        return;
    case Storage::Float32:
        EXPECT_EQ(fits.bitpix, FLOAT_IMG);
        EXPECT_FALSE(fitsInUInt16) << "counts " << *lowest << ".." << *highest << " belong in unsigned 16 bits";
        break;
    case Storage::Byte:
        EXPECT_EQ(fits.bitpix, BYTE_IMG);
        break;
    }
    EXPECT_EQ(fits.cards.count("BZERO") + fits.cards.count("BSCALE"), 0u);
}

// Rows bottom-up: FITS pixel (i, j) must hold plane[i - 1][400 - j], for
// every pixel, exactly.
void ExpectPlane(const FitsContent& fits, Storage storage, const std::vector<std::int32_t>& plane)
{
    ExpectStorage(fits, storage, plane);
    ASSERT_EQ(fits.naxis, 2);
    ASSERT_EQ(fits.axes[0], Width);
    ASSERT_EQ(fits.axes[1], Height);
    EXPECT_EQ(Value(fits, "ROWORDER"), "'BOTTOM-UP'");
    int mismatches = 0;
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y) {
            const int i = x + 1, j = Height - y;
            const double stored = fits.pixels[std::size_t(j - 1) * Width + (i - 1)];
            if (stored != plane[std::size_t(x) * Height + y] && ++mismatches <= 5)
                ADD_FAILURE() << "pixel x=" << x << " y=" << y << " holds " << stored << ", not "
                              << plane[std::size_t(x) * Height + y];
        }
    EXPECT_EQ(mismatches, 0);
}

// The cards every export carries, whatever the frame, and none that
// would make two runs of the same actions differ.
void ExpectCommonCards(const FitsContent& fits, const std::vector<std::string>& expectedHistory)
{
    EXPECT_EQ(Value(fits, "INSTRUME"), "'Starloom simulated CCD'");
    EXPECT_EQ(Value(fits, "SWCREATE"), "'Starloom " STARLOOM_VERSION "'");
    EXPECT_EQ(Comment(fits, "EXPTIME").rfind("[s] ", 0), 0u) << Comment(fits, "EXPTIME");
    EXPECT_EQ(Comment(fits, "CCD-TEMP").rfind("[deg C] ", 0), 0u) << Comment(fits, "CCD-TEMP");
    std::vector<std::string> history;
    std::transform(fits.history.begin(), fits.history.end(), std::back_inserter(history), Trimmed);
    EXPECT_EQ(history, expectedHistory);
    for (const auto& [key, card] : fits.cards) {
        EXPECT_NE(key.rfind("DATE", 0), 0u) << key;
        EXPECT_NE(key, "CHECKSUM");
        EXPECT_NE(key, "DATASUM");
        // The simulation defines no gain, and claims none.
        EXPECT_NE(key, "GAIN");
    }
}

struct Conditions {
    int exposure, temperature, magnitude;
};

struct Sequence {
    const char* name;
    QStringList actions;
    Conditions exposure;             // of the frame that RawFrame holds
    std::optional<Conditions> dark;  // of the dark subtracted from it
    std::vector<std::string> history;
    Storage raw;  // how RawFrame is stored
    const char* imageType;
};

const Sequence Sequences[] = {
    {"OneExposure",
     {"start=300,-10,4"},
     {300, -10, 4},
     std::nullopt,
     {"start=300,-10,4"},
     Storage::UInt16,
     "Light Frame"},
    {"MatchedDark",
     {"start=600,-20,6", "dark=600,-20,6"},
     {600, -20, 6},
     Conditions{600, -20, 6},
     {"start=600,-20,6", "dark=600,-20,6"},
     Storage::UInt16,
     "Light Frame"},
    // A long warm dark taken off a short cold exposure: counts go negative.
    {"OverSubtracted",
     {"start=0,-50,8", "dark=1000,20,0"},
     {0, -50, 8},
     Conditions{1000, 20, 0},
     {"start=0,-50,8", "dark=1000,20,0"},
     Storage::Float32,
     "Bias Frame"},
    {"IdlePresses",
     {"dark=5,5,5", "start=120,0,2", "dark=120,0,2", "dark=7,7,7"},
     {120, 0, 2},
     Conditions{120, 0, 2},
     {"dark=5,5,5 (no exposure waiting: no effect)", "start=120,0,2", "dark=120,0,2",
      "dark=7,7,7 (no exposure waiting: no effect)"},
     Storage::UInt16,
     "Light Frame"},
    // A bright sky just overflows 16 bits.
    {"NewExposureAfterDark",
     {"start=300,-10,4", "dark=300,-10,4", "start=60,15,0"},
     {60, 15, 0},
     std::nullopt,
     {"start=300,-10,4", "dark=300,-10,4", "start=60,15,0"},
     Storage::Float32,
     "Light Frame"},
    {"BrightSkyLongExposure",
     {"start=1000,20,0"},
     {1000, 20, 0},
     std::nullopt,
     {"start=1000,20,0"},
     Storage::Float32,
     "Light Frame"},
    // Bias minus bias: counts of either sign around 0.
    {"BiasMinusBias",
     {"start=0,-10,4", "dark=0,-10,4"},
     {0, -10, 4},
     Conditions{0, -10, 4},
     {"start=0,-10,4", "dark=0,-10,4"},
     Storage::Float32,
     "Bias Frame"},
};

void PrintTo(const Sequence& s, std::ostream* os)
{
    *os << s.actions.join(' ').toStdString();
}

class FitsExport : public testing::TestWithParam<Sequence> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        run = RunTool(QStringList{"--raw", dir.filePath("raw"), "--fits", dir.filePath("raw.fits"), "--fits-display",
                                  dir.filePath("display.fits")}
                      + GetParam().actions);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }

    void ExpectConditionCards(const FitsContent& fits)
    {
        const Sequence& s = GetParam();
        EXPECT_EQ(Value(fits, "IMAGETYP"), Quoted(s.imageType));
        EXPECT_EQ(Value(fits, "EXPTIME"), std::to_string(s.exposure.exposure));
        EXPECT_EQ(Value(fits, "CCD-TEMP"), std::to_string(s.exposure.temperature));
        EXPECT_EQ(Value(fits, "SKYMAG"), std::to_string(s.exposure.magnitude));
        EXPECT_EQ(Comment(fits, "SKYMAG").rfind("[mag] ", 0), 0u) << Comment(fits, "SKYMAG");
        EXPECT_EQ(Value(fits, "DARKSUB"), s.dark ? "T" : "F");
        if (s.dark) {
            EXPECT_EQ(Value(fits, "DARKEXP"), std::to_string(s.dark->exposure));
            EXPECT_EQ(Value(fits, "DARKTEMP"), std::to_string(s.dark->temperature));
        } else {
            EXPECT_EQ(fits.cards.count("DARKEXP") + fits.cards.count("DARKTEMP"), 0u);
        }
        ExpectCommonCards(fits, s.history);
    }

    QTemporaryDir dir;
    ToolRun run;
};

TEST_P(FitsExport, RawFrameHoldsEveryCountWithItsConditions)
{
    const FitsContent fits = ReadFits(dir.filePath("raw.fits"));
    ExpectPlane(fits, GetParam().raw, ReadIntPlane(dir.filePath("raw/RawFrame.raw")));
    EXPECT_EQ(Value(fits, "BUNIT"), "'adu     '");
    ExpectConditionCards(fits);
}

TEST_P(FitsExport, DisplayFrameHoldsEveryGreyLevelWithItsConditions)
{
    const FitsContent fits = ReadFits(dir.filePath("display.fits"));
    ExpectPlane(fits, Storage::Byte, ReadIntPlane(dir.filePath("raw/DisplayFrame.raw")));
    // Grey levels have no unit; the card is there so that readers that
    // insist on one (astropy's CCDData) take the frame. cfitsio pads the
    // empty string to eight blanks, which FITS readers trim.
    EXPECT_EQ(Value(fits, "BUNIT"), "'        '");
    const auto blackPoint = QRegularExpression(QStringLiteral("black point (-?\\d+)")).match(run.out);
    ASSERT_TRUE(blackPoint.hasMatch()) << run.out.toStdString();
    EXPECT_EQ(Value(fits, "BLACKPT"), blackPoint.captured(1).toStdString());
    ExpectConditionCards(fits);
}

INSTANTIATE_TEST_SUITE_P(Sequences, FitsExport, testing::ValuesIn(Sequences),
                         [](const testing::TestParamInfo<Sequence>& info) { return info.param.name; });

// The dark and bias frames that the last dark processing that took effect
// subtracted, whatever presses came after it.
struct CalibrationCase {
    const char* name;
    QStringList actions;
    Conditions dark;  // of that dark processing
    Storage darkStorage;
    const char* darkType;
    const char* idlePress = nullptr;  // the one press that found no exposure waiting
    bool closedShutter = false;       // drawn by closed=E,T rather than dark=E,T,M
};

const CalibrationCase CalibrationCases[] = {
    {"MatchedDark", {"start=300,-10,4", "dark=300,-10,4"}, {300, -10, 4}, Storage::UInt16, "Dark Frame"},
    // A Start after the dark leaves its frames in place.
    {"KeptAfterNewExposure",
     {"start=300,-10,4", "dark=60,0,4", "start=60,15,0"},
     {60, 0, 4},
     Storage::UInt16,
     "Dark Frame"},
    {"LastOfTwoDarks",
     {"start=10,-30,8", "dark=10,-30,8", "start=20,-40,8", "dark=500,5,8", "dark=9,9,8"},
     {500, 5, 8},
     Storage::UInt16,
     "Dark Frame",
     "dark=9,9,8"},
    // Hot pixels of a warm chip pass 65535 counts.
    {"WarmLongDark", {"start=1000,20,0", "dark=1000,20,0"}, {1000, 20, 0}, Storage::Float32, "Dark Frame"},
    // A dark of no time is a bias frame.
    {"ZeroSecondDark", {"start=300,-10,4", "dark=0,-10,4"}, {0, -10, 4}, Storage::UInt16, "Bias Frame"},
    // A closed shutter needs no light, and the last dark drawn is written,
    // whichever action drew it.
    {"ClosedShutterAlone", {"closed=600,-20"}, {600, -20, 0}, Storage::UInt16, "Dark Frame", nullptr, true},
    {"ClosedShutterAfterDarkProcessing",
     {"start=300,-10,4", "dark=300,-10,4", "closed=0,5"},
     {0, 5, 0},
     Storage::UInt16,
     "Bias Frame",
     nullptr,
     true},
    {"DarkProcessingAfterClosedShutter",
     {"start=300,-10,4", "closed=60,0", "dark=300,-10,4"},
     {300, -10, 4},
     Storage::UInt16,
     "Dark Frame"},
};

void PrintTo(const CalibrationCase& c, std::ostream* os)
{
    *os << c.actions.join(' ').toStdString();
}

class CalibrationExport : public testing::TestWithParam<CalibrationCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const ToolRun run = RunTool(QStringList{"--raw", dir.filePath("raw"), "--fits-dark", dir.filePath("dark.fits"),
                                                "--fits-bias", dir.filePath("bias.fits")}
                                    + GetParam().actions);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        bias = ReadIntPlane(dir.filePath("raw/BiasFrame.raw"));
    }

    // `darkFile`: the --fits-dark file, else the --fits-bias one.
    void ExpectCalibrationCards(const FitsContent& fits, bool darkFile, const char* imageType, int exposure)
    {
        const CalibrationCase& c = GetParam();
        EXPECT_EQ(Value(fits, "IMAGETYP"), Quoted(imageType));
        EXPECT_EQ(Value(fits, "BUNIT"), "'adu     '");
        EXPECT_EQ(Value(fits, "EXPTIME"), std::to_string(exposure));
        EXPECT_EQ(Value(fits, "CCD-TEMP"), std::to_string(c.dark.temperature));
        // Taken with the shutter closed: no sky, and no dark subtracted.
        for (const char* key : {"SKYMAG", "DARKSUB", "DARKEXP", "DARKTEMP", "BLACKPT"})
            EXPECT_EQ(fits.cards.count(key), 0u) << key;
        const std::string conditions = std::to_string(c.dark.exposure) + "," + std::to_string(c.dark.temperature);
        const std::string press =
            c.closedShutter ? "closed=" + conditions : "dark=" + conditions + "," + std::to_string(c.dark.magnitude);
        EXPECT_NE(fits.comments.find(press), std::string::npos) << fits.comments;
        // The sentence is split between words: read card after card with a
        // blank between, it is whole again, and no card holds a lone "." .
        const std::string what = darkFile ? "Dark frame (bias included)" : "Bias frame";
        // (cfitsio's own two cards on the FITS standard come first.)
        const auto first = std::find_if(fits.commentCards.begin(), fits.commentCards.end(),
                                        [&what](const std::string& card) { return card.rfind(what, 0) == 0; });
        std::string sentence;
        for (auto card = first; card != fits.commentCards.end(); ++card) {
            EXPECT_NE(*card, ".");
            EXPECT_LE(card->size(), 72u) << *card;
            sentence += (sentence.empty() ? "" : " ") + *card;
        }
        const std::string how = c.closedShutter ? ", shutter closed, taken by " : ", shutter closed, subtracted by ";
        EXPECT_EQ(sentence, what + how + press + ".");
        std::vector<std::string> history;
        for (const QString& action : c.actions) {
            history.push_back(action.toStdString());
            if (c.idlePress && history.back() == c.idlePress)
                history.back() += " (no exposure waiting: no effect)";
        }
        ExpectCommonCards(fits, history);
    }

    QTemporaryDir dir;
    std::vector<std::int32_t> bias;
};

TEST_P(CalibrationExport, DarkFrameIsBiasPlusCalibrationDarkTruncated)
{
    const std::vector<double> calibrationDark = ReadRealPlane(dir.filePath("raw/CalibrationDark.raw"));
    std::vector<std::int32_t> dark(bias.size());
    for (std::size_t n = 0; n < dark.size(); ++n)
        dark[n] = static_cast<std::int32_t>(std::trunc(bias[n] + calibrationDark[n]));
    const FitsContent fits = ReadFits(dir.filePath("dark.fits"));
    ExpectPlane(fits, GetParam().darkStorage, dark);
    ExpectCalibrationCards(fits, true, GetParam().darkType, GetParam().dark.exposure);
}

TEST_P(CalibrationExport, BiasFrameIsTheBiasOfThatDark)
{
    const FitsContent fits = ReadFits(dir.filePath("bias.fits"));
    ExpectPlane(fits, Storage::UInt16, bias);
    ExpectCalibrationCards(fits, false, "Bias Frame", 0);
}

INSTANTIATE_TEST_SUITE_P(Darks, CalibrationExport, testing::ValuesIn(CalibrationCases),
                         [](const testing::TestParamInfo<CalibrationCase>& info) { return info.param.name; });

// The calibration a student does by hand with the exported files, against
// Starloom's own dark processing at the same settings E,T,M. With L the
// light of "start=E,T,M", and B, c the bias frame and calibration dark that
// "start=E,T,M dark=E,T,M" draws, both sides start from x = (L - B) - c:
//   the exported dark is D = trunc(B + c), so L - D = ceil(x);
//   the dark-processed frame is S = trunc(x).
// L - D equals S where x < 0, and is S + 1 where x > 0 has a fraction: they
// agree within 1 count at every pixel. Where the 64-bit x comes out whole
// (a dark with almost no fraction, under a bright sky) either can happen.
class HandCalibration : public testing::TestWithParam<const char*> {};

TEST_P(HandCalibration, LightMinusDarkIsTheCeilingWhereStarloomTruncates)
{
    const QString settings = QString::fromLatin1(GetParam());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ToolRun lightRun = RunTool({"--fits", dir.filePath("light.fits"), "start=" + settings});
    ASSERT_EQ(lightRun.status, 0) << lightRun.err.toStdString();
    const ToolRun darkRun =
        RunTool({"--raw", dir.filePath("raw"), "--fits", dir.filePath("processed.fits"), "--fits-dark",
                 dir.filePath("dark.fits"), "start=" + settings, "dark=" + settings});
    ASSERT_EQ(darkRun.status, 0) << darkRun.err.toStdString();
    const FitsContent light = ReadFits(dir.filePath("light.fits"));
    const FitsContent dark = ReadFits(dir.filePath("dark.fits"));
    const FitsContent processed = ReadFits(dir.filePath("processed.fits"));
    const std::vector<std::int32_t> bias = ReadIntPlane(dir.filePath("raw/BiasFrame.raw"));
    const std::vector<double> calibrationDark = ReadRealPlane(dir.filePath("raw/CalibrationDark.raw"));
    ASSERT_EQ(light.pixels.size(), std::size_t(Width) * Height);
    ASSERT_EQ(dark.pixels.size(), light.pixels.size());
    ASSERT_EQ(processed.pixels.size(), light.pixels.size());

    int mismatches = 0, equal = 0, oneMore = 0, negative = 0;
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y) {
            const std::size_t plane = std::size_t(x) * Height + y;
            const std::size_t file = std::size_t(Height - 1 - y) * Width + x;
            // As Starloom forms it: the whole difference first.
            const double exact = (light.pixels[file] - bias[plane]) - calibrationDark[plane];
            const double byHand = light.pixels[file] - dark.pixels[file];
            const double starloom = processed.pixels[file];
            const bool whole = exact == std::floor(exact);
            const bool ceiling = whole ? byHand == exact || byHand == exact + 1 : byHand == std::ceil(exact);
            if ((!ceiling || starloom != std::trunc(exact)) && ++mismatches <= 5)
                ADD_FAILURE() << "pixel x=" << x << " y=" << y << ": light - dark " << byHand << ", Starloom "
                              << starloom << ", exact " << exact;
            equal += byHand == starloom;
            oneMore += byHand == starloom + 1;
            negative += starloom < 0;
        }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(equal + oneMore, Width * Height) << "light - dark strays more than 1 count from Starloom's frame";
    if (settings == "0,-10,4") {
        EXPECT_GT(negative, 0) << "the case meant to go negative";
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, HandCalibration, testing::Values("300,-10,4", "0,-10,4", "100,20,8", "1000,20,0"));

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ExportRepeat, SameActionsGiveTheSameBytes)
{
    const QStringList actions{"start=450,-5,3", "dark=450,-5,3", "dark=1,1,1"};
    const char* const names[] = {"a.fits", "b.fits", "c.png", "d.fits", "e.fits"};
    QTemporaryDir first, second;
    for (QTemporaryDir* dir : {&first, &second}) {
        const ToolRun run =
            RunTool(QStringList{"--fits", dir->filePath(names[0]), "--fits-display", dir->filePath(names[1]), "--png",
                                dir->filePath(names[2]), "--fits-dark", dir->filePath(names[3]), "--fits-bias",
                                dir->filePath(names[4])}
                    + actions);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    for (const char* name : names) {
        const QByteArray bytes = Contents(first.filePath(name));
        EXPECT_FALSE(bytes.isEmpty()) << name;
        EXPECT_TRUE(bytes == Contents(second.filePath(name))) << name << " differs between two runs";
    }
}

// Every kind of file, each data type included: unsigned 16 bits for the
// matched dark, floats for the over-subtracted frame and the warm dark.
TEST(ExportRepeat, FitsverifyFindsNoWarningAndNoError)
{
    const QString fitsverify = QStringLiteral(FITSVERIFY);
    ASSERT_FALSE(fitsverify.isEmpty()) << "fitsverify is not installed (scripts/install-deps.sh installs it)";
    const QStringList runs[] = {
        {"start=300,-10,4", "dark=300,-10,4"},
        {"start=0,-50,8", "dark=1000,20,0", "dark=3,3,3"},
    };
    for (const QStringList& actions : runs) {
        QTemporaryDir dir;
        const ToolRun run =
            RunTool(QStringList{"--fits", dir.filePath("raw.fits"), "--fits-display", dir.filePath("display.fits"),
                                "--fits-dark", dir.filePath("dark.fits"), "--fits-bias", dir.filePath("bias.fits")}
                    + actions);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        for (const char* name : {"raw.fits", "display.fits", "dark.fits", "bias.fits"}) {
            QProcess process;
            process.start(fitsverify, {dir.filePath(name)});
            ASSERT_TRUE(process.waitForFinished(60000));
            const QString report =
                QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
            EXPECT_EQ(process.exitCode(), 0) << report.toStdString();
            EXPECT_TRUE(report.contains(QStringLiteral("Verification found 0 warning(s) and 0 error(s)")))
                << actions.join(' ').toStdString() << ": " << name << ":\n"
                << report.toStdString();
        }
    }
}

}  // namespace
