// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReplayOptions.h"

#include "SliderRanges.h"
#include "StudentNumber.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

namespace {

const char* const UsageBeforeExports = R"(Usage: starloom-sim [options] ACTION...

Plays presses of the Starloom buttons on a freshly started simulation, exactly
as the program's window would, and reports what the simulation holds after
the last one. Every run starts from the same random state, so the same
actions always give the same frames.

Actions, played in order:
  start=E,T,M   press Start with the sliders at exposure E seconds (%1),
                CCD temperature T degrees C (%2) and sky magnitude M
                (%3): a new exposure, stretched for display.
  dark=E,T,M    press Dark processing with the sliders at E,T,M: subtracts a
                freshly simulated dark frame from the last exposure. Does
                nothing at all when no exposure is waiting for it.
  closed=E,T    take a frame with the shutter closed at exposure E seconds
                and CCD temperature T: draws a new dark and bias frame
                exactly as dark=E,T,M would, and subtracts nothing. The
                exposure, and whether it waits for a dark, stay as they are.
                At 0 s it is a bias frame. --fits-dark and --fits-bias write
                the last one.
  ACTION*N      play the action N times in a row (N from 1 to 1000), as
                many presses: start=120,-5,3*10 takes ten lights. Fresh bias
                frames come from closed=0,T*N; repeated start=0,T,M presses
                all carry the same bias.

Options:
  --raw DIR     write the eight planes to DIR/<PlaneName>.raw (DIR is created
                if needed): values in walking order, x from 0 to 599 outer,
                y from 0 to 399 inner; little-endian 32-bit signed integers
                for RawFrame, DisplayFrame, SkyFrame, StarFrame and BiasFrame,
                little-endian IEEE 64-bit reals for DarkMap, DarkFrame and
                CalibrationDark.
  --set DIR     write every frame the actions make into DIR (created if
                needed), one FITS file each, stored like --fits, in a folder
                per kind: each start's light in lights/ (a 0 s one, a bias
                frame, in biases/); each dark and its bias that a dark action
                that takes effect or a closed action draws in darks/ and
                biases/ (the bias alone at 0 s); each dark-processed light
                in darksub/. Names such as lights/light_0001.fits,
                darks/dark_0001.fits, biases/bias_0001.fits,
                darksub/darksub_0001.fits count in press order within the
                kind, so that each folder is a sequence for Siril
                (setext fits) and a collection for ccdproc. Each file also
                carries FRAMENUM (its place in press order in the whole
                set), EXPOSURE, XBINNING and YBINNING 1, and a dark-processed
                light CALSTAT = 'D' beside DARKSUB = T. A file of that name
                already there is replaced; give each set a new folder.
)";

const char* const UsageAfterExports = R"(                The exports need at least one start action; --fits-dark and
                --fits-bias need a dark action that takes effect or a closed
                action instead.
  --digest      print "<PlaneName> sha256=<hex>" for each plane over exactly
                those bytes, then "MinLevel=<n>" and "DarkPending=<n>".
  --stats       print statistics of RawFrame's counts in the last frame, one
                "name=value" line each: pixels, mean, stddev (the sample
                standard deviation, divided by N - 1), min, max, median; mean,
                stddev and median with two decimals. Needs a start action.
  --region X,Y,W,H
                measure only the W x H pixels whose top-left pixel is (X, Y);
                the region must lie inside the 600 x 400 frame.
  --student N   simulate the camera and sky of student N (1..999) of a
                class: hot pixels, bias, star field and noise of their own,
                the same on every run for the same N. Each FITS file then
                carries STUDENT = N. 0, like no --student, is the simulation
                as designed.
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

// Whether any action will draw a dark and bias frame, known before anything
// is simulated: a closed-shutter frame always does; a Dark processing press
// does when an exposure waits for it, so the first one after any Start does.
bool AnyDarkTakesEffect(const std::vector<ReplayAction>& actions)
{
    bool waiting = false;
    for (const ReplayAction& action : actions) {
        switch (action.button) {
        case ReplayAction::Button::Start:
            waiting = true;
            break;
        case ReplayAction::Button::Dark:
            if (waiting)
                return true;
            break;
        case ReplayAction::Button::ClosedShutter:
            return true;
        }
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

// The help's paragraph of each export option, as the format table words it:
// the option beside its first line where it fits, above it where not.
QString ExportOptionsUsage()
{
    constexpr qsizetype TextColumn = 16;
    const QString indent(TextColumn, QLatin1Char(' '));
    QString text;
    for (const ExportFormatRow& format : ExportFormatRows()) {
        const QString label = QStringLiteral("  --%1 FILE").arg(QLatin1String(format.option));
        text += label.size() + 2 <= TextColumn ? label.leftJustified(TextColumn) : label + QLatin1Char('\n') + indent;
        text +=
            QString::fromUtf8(format.help).replace(QLatin1Char('\n'), QLatin1Char('\n') + indent) + QLatin1Char('\n');
    }
    return text;
}

// Qt's list constructors (from braces or a range) write into their block
// without checking that it was allocated, where append() checks and throws
// std::bad_alloc, which the tool reports as running out of memory. The
// lists made while the command line is read are therefore appended to.
QStringList Names(const char* shortName, const char* longName)
{
    QStringList names;
    names.append(QLatin1String(shortName));
    names.append(QLatin1String(longName));
    return names;
}

// Every option the tool knows, an export's under the name its format gives.
struct KnownOptions {
    QCommandLineOption help{Names("h", "help")};
    QCommandLineOption version{Names("V", "version")};
    QCommandLineOption digest{QStringLiteral("digest")};
    QCommandLineOption raw{QStringLiteral("raw"), QString(), QStringLiteral("DIR")};
    QCommandLineOption set{QStringLiteral("set"), QString(), QStringLiteral("DIR")};
    QCommandLineOption stats{QStringLiteral("stats")};
    QCommandLineOption region{QStringLiteral("region"), QString(), QStringLiteral("X,Y,W,H")};
    QCommandLineOption student{QStringLiteral("student"), QString(), QStringLiteral("N")};
    std::vector<QCommandLineOption> exports;  // one per row of ExportFormatRows()

    KnownOptions()
    {
        for (const ExportFormatRow& format : ExportFormatRows())
            exports.emplace_back(QString::fromLatin1(format.option), QString(), QStringLiteral("FILE"));
    }

    QList<QCommandLineOption> All() const
    {
        QList<QCommandLineOption> all;
        all << help << version << digest << raw << set;
        for (const QCommandLineOption& option : exports)
            all << option;
        all << stats << region << student;
        return all;
    }
};

// The option's one value, when it is given at all. Returns false, with
// `error` set, when it is given more than once.
bool SingleValue(const QCommandLineParser& parser, const QCommandLineOption& option, QString& value, QString& error)
{
    const QStringList values = parser.values(option);
    if (values.size() > 1) {
        error = QStringLiteral("--%1 is given more than once").arg(option.names().constLast());
        return false;
    }
    value = values.isEmpty() ? QString() : values.constFirst();
    return true;
}

// --raw DIR or --set DIR: one folder name, never standard output.
bool ReadFolder(const QCommandLineParser& parser, const QCommandLineOption& option, const char* holds, QString& dir,
                QString& error)
{
    const QString name = option.names().constFirst();
    if (!SingleValue(parser, option, dir, error))
        return false;
    if (parser.isSet(option) && dir.isEmpty()) {
        error = QStringLiteral("--%1 needs a folder name").arg(name);
        return false;
    }
    if (dir == QLatin1String("-")) {
        error = QStringLiteral(
                    "--%1 needs a folder: standard output ('-') cannot hold %2; "
                    "a folder named - is given as ./-")
                    .arg(name, QLatin1String(holds));
        return false;
    }
    return true;
}

bool ReadFolders(const QCommandLineParser& parser, const KnownOptions& known, ReplayOptions& options, QString& error)
{
    return ReadFolder(parser, known.raw, "the eight planes", options.rawDir, error)
           && ReadFolder(parser, known.set, "a set of files", options.setDir, error);
}

bool ReadExports(const QCommandLineParser& parser, const KnownOptions& known, ReplayOptions& options, QString& error)
{
    const std::span<const ExportFormatRow> formats = ExportFormatRows();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const QCommandLineOption& option = known.exports[i];
        QString path;
        if (!parser.isSet(option))
            continue;
        if (!SingleValue(parser, option, path, error))
            return false;
        if (path.isEmpty()) {
            error = QStringLiteral("--%1 needs a file name").arg(option.names().constFirst());
            return false;
        }
        options.exports.push_back({&formats[i], path});
    }
    return true;
}

bool ReadActions(const QCommandLineParser& parser, ReplayOptions& options, QString& error)
{
    const QStringList actions = parser.positionalArguments();
    if (actions.isEmpty()) {
        error = QStringLiteral("no action given; try start=300,-10,4");
        return false;
    }
    for (const QString& text : actions) {
        std::string why;
        const auto repeated = ParseAction(text.toStdString(), why);
        if (!repeated) {
            error = QString::fromStdString(why);
            return false;
        }
        options.actions.insert(options.actions.end(), std::size_t(repeated->times), repeated->action);
    }
    return true;
}

bool ReadRegion(const QCommandLineParser& parser, const KnownOptions& known, ReplayOptions& options, QString& error)
{
    QString text;
    if (!SingleValue(parser, known.region, text, error))
        return false;
    if (!parser.isSet(known.region))
        return true;
    // Said before the region's own syntax: without --stats nothing reads it.
    if (!options.stats) {
        error = QStringLiteral("--region says what --stats measures, and --stats is not given");
        return false;
    }
    options.region = ParseRegion(text);
    if (!options.region) {
        error = QStringLiteral("--region '%1': expected four whole numbers X,Y,W,H").arg(text);
        return false;
    }
    return true;
}

bool ReadStudent(const QCommandLineParser& parser, const KnownOptions& known, ReplayOptions& options, QString& error)
{
    QString text;
    if (!SingleValue(parser, known.student, text, error))
        return false;
    if (!parser.isSet(known.student))
        return true;
    std::string why;
    const auto student = ParseStudentNumber(text.toStdString(), why);
    if (!student) {
        error = QStringLiteral("--student ") + QString::fromStdString(why);
        return false;
    }
    options.student = *student;
    return true;
}

// The rules between options and actions, once each has been read on its own.
// Returns an empty string or the first rule broken.
QString BrokenRule(const ReplayOptions& options)
{
    // Without a Start there is no frame to export or measure: every Dark
    // press does nothing, the headers would describe an exposure never
    // taken, and the frame holds the zeros of its allocation.
    const bool exposes = std::any_of(options.actions.begin(), options.actions.end(),
                                     [](const ReplayAction& a) { return a.button == ReplayAction::Button::Start; });
    // A dark or bias frame needs no light: a closed action alone makes one.
    const bool wantsLight = std::any_of(options.exports.begin(), options.exports.end(),
                                        [](const ExportRequest& e) { return !IsCalibration(e.format->frame); });
    if (wantsLight && !exposes)
        return QStringLiteral("there is nothing to export without a start=E,T,M action");
    if (options.stats && !exposes)
        return QStringLiteral("there is no frame to measure without a start=E,T,M action");
    const bool wantsCalibration = std::any_of(options.exports.begin(), options.exports.end(),
                                              [](const ExportRequest& e) { return IsCalibration(e.format->frame); });
    if (wantsCalibration && !AnyDarkTakesEffect(options.actions))
        return QStringLiteral(
            "--fits-dark and --fits-bias need a dark=E,T,M action that takes effect, after a "
            "start=E,T,M, or a closed=E,T action");
    // A set holds lights, darks and biases: a run that makes none would
    // leave an empty folder and look as if it had worked.
    const bool makesFrames = exposes || AnyDarkTakesEffect(options.actions);
    if (!options.setDir.isEmpty() && !makesFrames)
        return QStringLiteral("--set has nothing to write without a start=E,T,M or closed=E,T action");
    // An export written to standard output ("-") is the whole of it.
    const bool toStandardOutput = std::any_of(options.exports.begin(), options.exports.end(),
                                              [](const ExportRequest& e) { return e.path == QLatin1String("-"); });
    if (toStandardOutput && (options.digest || options.stats))
        return QStringLiteral("--digest or --stats and an export to '-' would both go to standard output");
    return {};
}

// "-50..20"
QString RangeText(const SliderRange& range)
{
    return QStringLiteral("%1..%2").arg(range.min).arg(range.max);
}

}  // namespace

QString ReplayUsage()
{
    const QString before =
        QString::fromUtf8(UsageBeforeExports)
            .arg(RangeText(ExposureTimeRange), RangeText(CcdTemperatureRange), RangeText(SkyMagnitudeRange));
    return before + ExportOptionsUsage() + QString::fromUtf8(UsageAfterExports);
}

QString ReplayVersion()
{
    return QString::fromUtf8(VersionText);
}

std::optional<ReplayOptions> ParseReplayOptions(const QStringList& arguments, QString& error)
{
    const KnownOptions known;
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(known.All());
    error = OptionTakenAsValue(arguments, known.All());
    // QCommandLineParser expects the program name first.
    QStringList withName;
    withName << QStringLiteral("starloom-sim") << arguments;
    if (error.isEmpty() && !parser.parse(withName))
        error = parser.errorText();
    if (!error.isEmpty())
        return std::nullopt;

    ReplayOptions options;
    options.help = parser.isSet(known.help);
    options.version = parser.isSet(known.version);
    if (options.help || options.version)
        return options;
    options.digest = parser.isSet(known.digest);
    options.stats = parser.isSet(known.stats);
    if (!ReadFolders(parser, known, options, error) || !ReadExports(parser, known, options, error)
        || !ReadActions(parser, options, error) || !ReadRegion(parser, known, options, error)
        || !ReadStudent(parser, known, options, error))
        return std::nullopt;
    error = BrokenRule(options);
    if (!error.isEmpty())
        return std::nullopt;
    return options;
}
