// SPDX-License-Identifier: GPL-3.0-or-later
// --student: each student of a class gets a chip and a sky of their own,
// drawn from the same model and the same for every run of the same number;
// student 0 is the simulation as designed, file for file; every FITS file
// says whose it is; and a bad number is refused before anything is written.

#include "ToolTestSupport.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace {

const QStringList Presses = {"start=300,-10,4", "dark=300,-10,4"};

// Every file a run can write: the planes, each export and a set.
QStringList EveryOutput(const QString& dir)
{
    return {"--raw",          dir + "/raw",          "--fits",      dir + "/light.fits",
            "--fits-display", dir + "/display.fits", "--fits-dark", dir + "/dark.fits",
            "--fits-bias",    dir + "/bias.fits",    "--png",       dir + "/light.png",
            "--set",          dir + "/set"};
}

// "--student N", or nothing for the designed simulation.
QStringList StudentArguments(int student)
{
    return student < 0 ? QStringList() : QStringList{"--student", QString::number(student)};
}

// The header cards of a FITS file, keyword to value, read from its 80-byte
// records up to END.
std::map<std::string, std::string> HeaderCards(const QByteArray& file)
{
    std::map<std::string, std::string> cards;
    for (qsizetype at = 0; at + 80 <= file.size(); at += 80) {
        const std::string card = file.mid(at, 80).toStdString();
        std::string key = card.substr(0, 8);
        key.erase(key.find_last_not_of(' ') + 1);
        if (key == "END")
            break;
        if (card.compare(8, 2, "= ") != 0)
            continue;
        std::string value = card.substr(10, card.find('/', 10) - 10);
        value.erase(0, value.find_first_not_of(' '));
        value.erase(value.find_last_not_of(' ') + 1);
        cards[key] = value;
    }
    return cards;
}

// Every file under `dir` by its path inside it, so that two folders compare.
QMap<QString, QByteArray> FilesIn(const QString& dir)
{
    QMap<QString, QByteArray> files;
    const QMap<QString, QByteArray> contents = FolderContents(dir);
    for (auto it = contents.begin(); it != contents.end(); ++it)
        files[QDir(dir).relativeFilePath(it.key())] = it.value();
    return files;
}

QStringList FitsFiles(const QMap<QString, QByteArray>& files)
{
    QStringList names;
    for (const QString& name : files.keys())
        if (name.endsWith(".fits"))
            names << name;
    return names;
}

// The positions (x * 400 + y) of the `count` highest values of a plane.
template <typename T>
std::set<std::size_t> HighestPositions(const std::vector<T>& plane, std::size_t count)
{
    std::vector<std::size_t> order(plane.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(count), order.end(),
                      [&plane](std::size_t a, std::size_t b) { return plane[a] > plane[b]; });
    return {order.begin(), order.begin() + std::ptrdiff_t(count)};
}

template <typename T>
double Mean(const std::vector<T>& plane)
{
    return std::accumulate(plane.begin(), plane.end(), 0.0) / double(plane.size());
}

template <typename T>
double StandardDeviation(const std::vector<T>& plane)
{
    const double mean = Mean(plane);
    double sum = 0.0;
    for (const T value : plane)
        sum += (value - mean) * (value - mean);
    return std::sqrt(sum / double(plane.size() - 1));
}

bool Disjoint(const std::set<std::size_t>& a, const std::set<std::size_t>& b)
{
    return std::none_of(a.begin(), a.end(), [&b](std::size_t position) { return b.count(position) != 0; });
}

class Student : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }
    QString Path(const QString& name) const { return temp.filePath(name); }

    // Runs the presses as `student` (-1: without --student) with every
    // output under `name`, and returns the folder.
    QString RunEverything(const QString& name, int student)
    {
        const QString dir = Path(name);
        EXPECT_TRUE(QDir().mkpath(dir));
        const ToolRun run = RunTool(StudentArguments(student) + EveryOutput(dir) + Presses);
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        return dir;
    }

    QTemporaryDir temp;
};

// The designed simulation (no --student), students 1 and 2: other hot
// pixels, stars elsewhere, and not one plane alike; yet the same model: the
// bias with the designed level and spread (1000 and 10 counts, truncated),
// the dark rates 10 u^6 of a uniform u, whose mean is 10 / 7.
TEST_F(Student, HasAChipAndASkyOfTheirOwn)
{
    const int students[] = {-1, 1, 2};
    std::map<int, QString> raw;
    for (const int student : students) {
        raw[student] = Path(QString("raw%1").arg(student));
        const ToolRun run = RunTool(StudentArguments(student) + QStringList{"--raw", raw[student]} + Presses);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    const std::vector<std::int32_t> designedBias = ReadIntPlane(raw[-1] + "/BiasFrame.raw");
    const std::vector<double> designedDarkMap = ReadRealPlane(raw[-1] + "/DarkMap.raw");
    for (const int student : {1, 2}) {
        SCOPED_TRACE("student " + std::to_string(student));
        const std::vector<std::int32_t> bias = ReadIntPlane(raw[student] + "/BiasFrame.raw");
        EXPECT_NEAR(Mean(bias), Mean(designedBias), 0.1);
        EXPECT_NEAR(StandardDeviation(bias), StandardDeviation(designedBias), 0.1);
        const std::vector<double> darkMap = ReadRealPlane(raw[student] + "/DarkMap.raw");
        EXPECT_NEAR(Mean(darkMap), 10.0 / 7.0, 0.03);
        EXPECT_NEAR(Mean(darkMap), Mean(designedDarkMap), 0.03);
        EXPECT_GE(*std::min_element(darkMap.begin(), darkMap.end()), 0.0);
        EXPECT_LE(*std::max_element(darkMap.begin(), darkMap.end()), 10.0);
    }
    for (const auto& [one, other] : {std::pair{-1, 1}, std::pair{-1, 2}, std::pair{1, 2}}) {
        SCOPED_TRACE("students " + std::to_string(one) + " and " + std::to_string(other) + " (-1: none given)");
        for (const QString& plane : QDir(raw[one]).entryList(QDir::Files))
            EXPECT_NE(ReadFile(raw[one] + "/" + plane), ReadFile(raw[other] + "/" + plane)) << plane.toStdString();
        EXPECT_TRUE(Disjoint(HighestPositions(ReadRealPlane(raw[one] + "/DarkMap.raw"), 20),
                             HighestPositions(ReadRealPlane(raw[other] + "/DarkMap.raw"), 20)))
            << "hot pixels in the same places";
        EXPECT_TRUE(Disjoint(HighestPositions(ReadIntPlane(raw[one] + "/StarFrame.raw"), 20),
                             HighestPositions(ReadIntPlane(raw[other] + "/StarFrame.raw"), 20)))
            << "the brightest stars in the same places";
    }
}

// Student 0 is the designed simulation: the same report for every kind of
// run and the same bytes in every file, with no STUDENT card.
TEST_F(Student, ZeroIsTheDesignedSimulation)
{
    const QStringList runs[] = {
        Presses,
        {"start=300,-10,4"},
        {"start=0,-10,4", "dark=0,-10,4"},
        {"closed=300,-10", "start=100,0,6", "dark=100,0,6", "dark=100,0,6"},
    };
    for (const QStringList& presses : runs) {
        SCOPED_TRACE(presses.join(' ').toStdString());
        const ToolRun designed = RunTool(QStringList{"--digest"} + presses);
        const ToolRun zero = RunTool(QStringList{"--digest", "--student", "0"} + presses);
        ASSERT_EQ(designed.status, 0) << designed.err.toStdString();
        EXPECT_EQ(zero.status, 0) << zero.err.toStdString();
        EXPECT_EQ(zero.out, designed.out);
    }

    const QMap<QString, QByteArray> designed = FilesIn(RunEverything("designed", -1));
    const QMap<QString, QByteArray> zero = FilesIn(RunEverything("zero", 0));
    EXPECT_EQ(zero.keys(), designed.keys());
    for (const QString& name : designed.keys())
        EXPECT_EQ(zero.value(name), designed.value(name)) << name.toStdString();
    for (const QString& name : FitsFiles(zero))
        EXPECT_EQ(HeaderCards(zero.value(name)).count("STUDENT"), 0u) << name.toStdString();
}

// A student who runs the same presses again, or whose teacher makes the
// files for them, gets the same bytes; every FITS file, a set's included,
// names the student.
TEST_F(Student, GetsTheSameFilesEveryRunEachNamingThem)
{
    const QMap<QString, QByteArray> first = FilesIn(RunEverything("first", 7));
    const QMap<QString, QByteArray> again = FilesIn(RunEverything("again", 7));
    EXPECT_EQ(again, first);

    const QStringList fitsFiles = FitsFiles(first);
    EXPECT_TRUE(fitsFiles.contains("light.fits") && fitsFiles.contains("bias.fits"))
        << fitsFiles.join(' ').toStdString();
    EXPECT_TRUE(std::any_of(fitsFiles.begin(), fitsFiles.end(), [](const QString& n) { return n.startsWith("set/"); }))
        << fitsFiles.join(' ').toStdString();
    for (const QString& name : fitsFiles)
        EXPECT_EQ(HeaderCards(first.value(name))["STUDENT"], "7") << name.toStdString();
}

// Refused with status 2 and a message that names --student, before a file
// or folder is made.
TEST_F(Student, BadNumbersAreRefusedBeforeAnythingIsWritten)
{
    const QStringList bad[] = {
        {"--student", "-1"},
        {"--student", "1000"},
        {"--student", "x"},
        {"--student", ""},
        {"--student=+3"},
        {"--student", " 3"},
        {"--student", "3.0"},
        {"--student", "99999999999"},
        {"--student", "1", "--student", "1"},
        {"--student"},
    };
    for (const QStringList& arguments : bad) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ToolRun run = RunTool(arguments + EveryOutput(temp.path()) + Presses);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.startsWith("starloom-sim: --student")) << run.err.toStdString();
        EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
}

}  // namespace
