// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplayOptions.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

const char* const Usage = R"(Usage: starloom-sim [options] ACTION...

Plays presses of the Starloom buttons on a freshly started simulation, exactly
as the program's window would, and reports what the simulation holds after
the last one. Every run starts from the same random state, so the same
actions always give the same frames.

Actions, played in order:
  start=E,T,M   press Start with the sliders at exposure E seconds (0..1000),
                CCD temperature T degrees C (-50..20) and sky magnitude M
                (0..8): a new exposure, stretched for display.
  dark=E,T,M    press Dark processing with the sliders at E,T,M: subtracts a
                freshly simulated dark frame from the last exposure. Does
                nothing at all when no exposure is waiting for it.

Options:
  --raw DIR     write the eight planes to DIR/<PlaneName>.raw (DIR is created
                if needed): values in walking order, x from 0 to 599 outer,
                y from 0 to 399 inner; little-endian 32-bit signed integers
                for RawFrame, DisplayFrame, SkyFrame, StarFrame and BiasFrame,
                little-endian IEEE 64-bit reals for DarkMap, DarkFrame and
                CalibrationDark.
  --fits FILE   write RawFrame as a FITS image, 600 x 400, first row at the
                bottom (ROWORDER = 'BOTTOM-UP'): FITS pixel (i, j) is frame
                pixel (i - 1, 400 - j). Counts that all lie in 0..65535 are
                unsigned 16-bit (BITPIX 16, BZERO 32768), as cameras write
                them; any other frame is 32-bit float (BITPIX -32), which
                holds every count exactly. The header gives BUNIT, IMAGETYP
                ('Light Frame', or 'Bias Frame' at 0 s), INSTRUME, the
                exposure time, CCD temperature, sky magnitude, whether a
                dark was subtracted and one HISTORY card per action.
  --fits-display FILE
                write DisplayFrame the same way as 8-bit grey levels.
  --png FILE    write DisplayFrame as an 8-bit grey PNG, as the window shows it.
  --fits-dark FILE
                write the dark frame that the last dark action that took
                effect subtracted, as a camera with its shutter closed
                records it: trunc(BiasFrame + CalibrationDark) at each pixel,
                IMAGETYP 'Dark Frame' with that dark's exposure time and CCD
                temperature ('Bias Frame' for a dark of 0 s), stored like
                --fits.
  --fits-bias FILE
                write that dark's bias frame (BiasFrame), IMAGETYP
                'Bias Frame', exposure time 0.
                The exports need at least one start action; --fits-dark and
                --fits-bias need a dark action that takes effect.
  --digest      print "<PlaneName> sha256=<hex>" for each plane over exactly
                those bytes, then "MinLevel=<n>" and "DarkPending=<n>".
  --stats       print statistics of RawFrame's counts in the last frame, one
                "name=value" line each: pixels, mean, stddev (the sample
                standard deviation, divided by N - 1), min, max, median; mean,
                stddev and median with two decimals. Needs a start action.
  --region X,Y,W,H
                measure only the W x H pixels whose top-left pixel is (X, Y);
                the region must lie inside the 600 x 400 frame.
  -h, --help    show this text.
  -V, --version show the version and the licence.

Without --digest or --stats a short summary of the last frame is printed.

Every file is written under a temporary name beside its target and renamed
into place only once all the files of the run are complete, so a run that
fails leaves none of them behind and no existing file damaged.

FILE may be '-' for standard output (which then carries that file alone),
or an existing FIFO or character device, which is written into as it is.
Names are used exactly as given and must be UTF-8. Two outputs that are the
same file, through a link or otherwise, are refused. A name that looks like
an option is given as --fits=NAME.

Exit status: 0 on success, 2 for bad arguments, 1 when writing fails
(standard output included) or memory runs out; a run that fails leaves
the disk as it found it.
)";

// Whether any Dark processing press will subtract a dark, known before
// anything is simulated: a press does when an exposure waits for it, so the
// first one after any Start does.
bool AnyDarkTakesEffect(const std::vector<ReplayAction>& actions)
{
    bool waiting = false;
    for (const ReplayAction& action : actions) {
        if (action.button == ReplayAction::Button::Start)
            waiting = true;
        else if (waiting)
            return true;
    }
    return false;
}

// With this parser "-fits" is "--fits", and "--fits=x" gives its value.
QString OptionName(const QString& argument)
{
    if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
        return {};
    QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    return name.left(name.indexOf(QLatin1Char('=')));
}

// "--raw --digest start=..." would make a folder named "--digest" and drop
// the digests: a value that spells one of the options is almost always a
// forgotten value. A file really named so is given as --raw=--digest.
QString OptionTakenAsValue(const QStringList& arguments, const QList<QCommandLineOption>& options)
{
    QStringList names, takingValues;
    for (const QCommandLineOption& option : options) {
        names << option.names();
        if (!option.valueName().isEmpty())
            takingValues << option.names();
    }
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--"))
            break;
        if (argument.contains(QLatin1Char('=')) || !takingValues.contains(OptionName(argument)))
            continue;
        const QString& value = arguments[++i];
        if (value == QLatin1String("--") || names.contains(OptionName(value)))
            return QStringLiteral(
                       "%1 is followed by '%2', which is an option, not a name; a name that looks "
                       "like an option is given as --%3=%2")
                .arg(argument, value, OptionName(argument));
    }
    return {};
}

const char* const VersionText = "starloom-sim (Starloom) " STARLOOM_VERSION R"(
Copyright (C) 2026 the Starloom maintainers
License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY, to the extent permitted by law.
)";

// "X,Y,W,H": four plain decimal integers. Whether the region lies inside
// the frame is checked once the frame exists.
std::optional<FrameRegion> ParseRegion(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() != 4)
        return std::nullopt;
    std::int32_t values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = fields[i].toInt(&ok);
        if (!ok || fields[i].trimmed() != fields[i] || fields[i].startsWith(QLatin1Char('+')))
            return std::nullopt;
    }
    return FrameRegion{values[0], values[1], values[2], values[3]};
}

bool ParseStatistics(const QCommandLineParser& parser, const QCommandLineOption& stats,
                     const QCommandLineOption& region, bool exposes, ReplayOptions& options, QString& error)
{
    options.stats = parser.isSet(stats);
    if (parser.isSet(region)) {
        const QStringList values = parser.values(region);
        if (values.size() > 1) {
            error = QStringLiteral("--region is given more than once");
            return false;
        }
        if (!options.stats) {
            error = QStringLiteral("--region says what --stats measures, and --stats is not given");
            return false;
        }
        options.region = ParseRegion(values.constFirst());
        if (!options.region) {
            error = QStringLiteral("--region '%1': expected four whole numbers X,Y,W,H").arg(values.constFirst());
            return false;
        }
    }
    // Before a Start the frame holds the zeros of its allocation: nothing
    // that a camera recorded.
    if (options.stats && !exposes) {
        error = QStringLiteral("there is no frame to measure without a start=E,T,M action");
        return false;
    }
    return true;
}

}  // namespace

QString ReplayUsage()
{
    return QString::fromUtf8(Usage);
}

QString ReplayVersion()
{
    return QString::fromUtf8(VersionText);
}

std::optional<ReplayOptions> ParseReplayOptions(const QStringList& arguments, QString& error)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("V"), QStringLiteral("version")});
    const QCommandLineOption digest(QStringLiteral("digest"));
    const QCommandLineOption raw(QStringLiteral("raw"), QString(), QStringLiteral("DIR"));
    const QCommandLineOption fits(QStringLiteral("fits"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption fitsDisplay(QStringLiteral("fits-display"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption png(QStringLiteral("png"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption fitsDark(QStringLiteral("fits-dark"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption fitsBias(QStringLiteral("fits-bias"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption stats(QStringLiteral("stats"));
    const QCommandLineOption region(QStringLiteral("region"), QString(), QStringLiteral("X,Y,W,H"));
    const QList<QCommandLineOption> known{help, version,  digest,   raw,   fits,  fitsDisplay,
                                          png,  fitsDark, fitsBias, stats, region};
    parser.addOptions(known);

    if (const QString taken = OptionTakenAsValue(arguments, known); !taken.isEmpty()) {
        error = taken;
        return std::nullopt;
    }

    // QCommandLineParser expects the program name first.
    if (!parser.parse(QStringList{QStringLiteral("starloom-sim")} + arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    ReplayOptions options;
    options.help = parser.isSet(help);
    options.version = parser.isSet(version);
    if (options.help || options.version)
        return options;
    options.digest = parser.isSet(digest);
    if (parser.values(raw).size() > 1) {
        error = QStringLiteral("--raw is given more than once");
        return std::nullopt;
    }
    options.rawDir = parser.value(raw);
    if (parser.isSet(raw) && options.rawDir.isEmpty()) {
        error = QStringLiteral("--raw needs a folder name");
        return std::nullopt;
    }
    if (options.rawDir == QLatin1String("-")) {
        error = QStringLiteral(
            "--raw needs a folder: standard output ('-') cannot hold the eight planes; "
            "a folder named - is given as ./-");
        return std::nullopt;
    }
    const std::pair<const QCommandLineOption&, ExportRequest::Kind> exports[] = {
        {fits, ExportRequest::Kind::RawFits},      {fitsDisplay, ExportRequest::Kind::DisplayFits},
        {png, ExportRequest::Kind::DisplayPng},    {fitsDark, ExportRequest::Kind::DarkFits},
        {fitsBias, ExportRequest::Kind::BiasFits},
    };
    for (const auto& [option, kind] : exports) {
        if (!parser.isSet(option))
            continue;
        const QString name = QStringLiteral("--") + option.names().constFirst();
        const QStringList values = parser.values(option);
        if (values.size() > 1) {
            error = name + QStringLiteral(" is given more than once");
            return std::nullopt;
        }
        if (values.constFirst().isEmpty()) {
            error = name + QStringLiteral(" needs a file name");
            return std::nullopt;
        }
        options.exports.push_back({kind, values.constFirst()});
    }
    const QStringList actions = parser.positionalArguments();
    if (actions.isEmpty()) {
        error = QStringLiteral("no action given; try start=300,-10,4");
        return std::nullopt;
    }
    for (const QString& text : actions) {
        std::string why;
        const auto action = ParseAction(text.toStdString(), why);
        if (!action) {
            error = QString::fromStdString(why);
            return std::nullopt;
        }
        options.actions.push_back(*action);
    }
    // Without a Start there is no frame to export: every Dark press does
    // nothing, and the headers would describe an exposure never taken.
    const bool exposes = std::any_of(options.actions.begin(), options.actions.end(),
                                     [](const ReplayAction& a) { return a.button == ReplayAction::Button::Start; });
    if (!options.exports.empty() && !exposes) {
        error = QStringLiteral("there is nothing to export without a start=E,T,M action");
        return std::nullopt;
    }
    if (!ParseStatistics(parser, stats, region, exposes, options, error))
        return std::nullopt;
    const bool wantsCalibration = std::any_of(options.exports.begin(), options.exports.end(), [](const auto& e) {
        return e.kind == ExportRequest::Kind::DarkFits || e.kind == ExportRequest::Kind::BiasFits;
    });
    if (wantsCalibration && !AnyDarkTakesEffect(options.actions)) {
        error = QStringLiteral(
            "--fits-dark and --fits-bias need a dark=E,T,M action that takes effect, after a "
            "start=E,T,M");
        return std::nullopt;
    }
    // An export written to standard output ("-") is the whole of it.
    const bool toStandardOutput = std::any_of(options.exports.begin(), options.exports.end(),
                                              [](const ExportRequest& e) { return e.path == QLatin1String("-"); });
    if (toStandardOutput && (options.digest || options.stats)) {
        error = QStringLiteral("--digest or --stats and an export to '-' would both go to standard output");
        return std::nullopt;
    }
    return options;
}
