// SPDX-License-Identifier: GPL-3.0-or-later
// What a file that starloom-sim replaces passes on to the new one: its
// permission bits, never setuid, setgid or sticky, and its owner and group
// where the writer may set them.

#include "ToolTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>

namespace {

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;

struct Replaced {
    const char* name;
    mode_t mode;  // of the file replaced
    uid_t owner;  // of the file replaced; the folder is the writer's
    gid_t group;
    bool asNobody;  // written by "nobody" rather than root
    mode_t expectedMode;
    uid_t expectedOwner;
    gid_t expectedGroup;
};

void PrintTo(const Replaced& c, std::ostream* os)
{
    *os << c.name;
}

class ReplacedFile : public testing::TestWithParam<Replaced> {};

TEST_P(ReplacedFile, PassesOnItsPermissionsButNoSpecialBits)
{
    const Replaced& c = GetParam();
    const bool root = ::geteuid() == 0;
    if (!root && (c.asNobody || c.owner != 0 || c.group != 0))
        GTEST_SKIP() << "needs root, to give files to other users and run the program as one";
    const uid_t me = ::geteuid();
    const gid_t myGroup = ::getegid();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray file = folder + "/frame.fits";
    {
        QFile old(dir.filePath("frame.fits"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier file");
    }
    // Root's cases stand for "the writer's own": the test's own user.
    const uid_t owner = root ? c.owner : me;
    const gid_t group = root ? c.group : myGroup;
    if (root) {
        ASSERT_EQ(::chown(file.constData(), owner, group), 0);
    }
    ASSERT_EQ(::chmod(file.constData(), c.mode), 0);
    RawLaunch launch;
    if (c.asNobody) {
        ASSERT_EQ(::chown(folder.constData(), Nobody, NoGroup), 0);
        launch.inChild = [] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(NoGroup) != 0 || ::setuid(Nobody) != 0)
                ::_exit(126);
        };
    }
    const ToolRun run = RunToolBytes({"--fits", file, "start=300,-10,4"}, launch);
    if (c.asNobody && (run.status == 126 || run.status == 127))
        GTEST_SKIP() << "the program cannot be run as nobody from here";
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    struct stat after {};
    ASSERT_EQ(::stat(file.constData(), &after), 0);
    EXPECT_GT(after.st_size, 2880) << "not replaced";
    EXPECT_EQ(after.st_mode & 07777, c.expectedMode) << std::oct << (after.st_mode & 07777);
    EXPECT_EQ(after.st_uid, root ? c.expectedOwner : me);
    EXPECT_EQ(after.st_gid, root ? c.expectedGroup : myGroup);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ReplacedFile,
    testing::Values(
        Replaced{"Plain", 0644, 0, 0, false, 0644, 0, 0}, Replaced{"Private", 0600, 0, 0, false, 0600, 0, 0},
        Replaced{"ReadOnlyForOthers", 0640, 0, 0, false, 0640, 0, 0},
        Replaced{"Setuid", 04755, 0, 0, false, 0755, 0, 0}, Replaced{"Setgid", 02755, 0, 0, false, 0755, 0, 0},
        Replaced{"Sticky", 01644, 0, 0, false, 0644, 0, 0}, Replaced{"AllThree", 07775, 0, 0, false, 0775, 0, 0},
        // Root may give the new file to the old one's owner and group.
        Replaced{"OtherUsersFileByRoot", 0664, Nobody, NoGroup, false, 0664, Nobody, NoGroup},
        Replaced{"OtherUsersSetuidFileByRoot", 04755, Nobody, NoGroup, false, 0755, Nobody, NoGroup},
        // Anyone else keeps the file: it cannot be given away.
        Replaced{"OwnSetuidFile", 04755, Nobody, NoGroup, true, 0755, Nobody, NoGroup},
        Replaced{"RootsWritableFileByAnotherUser", 0666, 0, 0, true, 0666, Nobody, NoGroup}),
    [](const testing::TestParamInfo<Replaced>& info) { return info.param.name; });

}  // namespace
