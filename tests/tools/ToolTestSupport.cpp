// SPDX-License-Identifier: GPL-3.0-or-later
#include "ToolTestSupport.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

// Starts the program through QProcess and waits up to 120 s. On a timeout or a crash status stays
// -1. Standard output and standard error are decoded as local 8-bit text.
ToolRun RunTool(const QStringList& arguments, const std::function<void()>& inChild)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM is removed along with the display variables, so an inherited setting cannot
    // pick a platform for the program.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    // QProcess runs the modifier in the child after the fork and before the program is executed.
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(QStringLiteral(STARLOOM_SIM), arguments);
    ToolRun run;
    // On a timeout, out stays empty and status stays -1; QProcess's destructor then ends the
    // program if it is still running.
    if (!process.waitForFinished(120000)) {
        run.err = QStringLiteral("starloom-sim did not finish: ") + process.errorString();
        return run;
    }
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    // A crash leaves status at -1, because exitCode() means nothing unless the exit was normal.
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    return run;
}

namespace {

// The bytes of a --raw plane, checked for the plane's size.
QByteArray ReadPlaneBytes(const QString& file, qsizetype bytesPerValue)
{
    QFile in(file);
    // Throws rather than asserting, because a gtest fatal assertion cannot be used in a function
    // that returns a value; gtest reports the exception as a failure of the test.
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.toStdString());
    const QByteArray bytes = in.readAll();
    // 600 * 400 * 4 = 960000 bytes for an int plane and 1920000 for a plane of reals; any other
    // size is refused.
    if (bytes.size() != qsizetype(Width) * Height * bytesPerValue)
        throw std::runtime_error(file.toStdString() + " has the wrong size");
    return bytes;
}

}  // namespace

std::vector<std::int32_t> ReadIntPlane(const QString& file)
{
    const QByteArray bytes = ReadPlaneBytes(file, 4);
    std::vector<std::int32_t> values(std::size_t(Width) * Height);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = qFromLittleEndian<std::int32_t>(bytes.constData() + 4 * i);
    return values;
}

std::vector<double> ReadRealPlane(const QString& file)
{
    const QByteArray bytes = ReadPlaneBytes(file, 8);
    std::vector<double> values(std::size_t(Width) * Height);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The byte order is fixed on a 64-bit integer, and the bits are then copied into the
        // double with memcpy rather than through a pointer cast.
        const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + 8 * i);
        std::memcpy(&values[i], &bits, sizeof bits);
    }
    return values;
}

QMap<QString, QByteArray> FolderContents(const QString& dir)
{
    QMap<QString, QByteArray> contents;
    // Recursive, hidden entries included. A folder is stored as "<folder>", so an empty new folder
    // still shows up; a file that cannot be opened also reads as "<folder>". Keys are full paths.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        contents[path] =
            it.fileInfo().isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<folder>");
    }
    return contents;
}

namespace {

// The child wrote through a duplicate of this descriptor, so the shared offset sits at the end;
// the rewind lets the read start from the first byte. It reads in 64 KiB blocks until end of file
// or an error.
QByteArray ReadAllFrom(int fd)
{
    QByteArray bytes;
    char buffer[65536];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, got);
    return bytes;
}

}  // namespace

// fork and execve are called directly so the arguments go through as raw bytes, and so the working
// folder, a closed or handed-over fd 1, and extra environment entries can be set.
ToolRun RunToolBytes(const std::vector<QByteArray>& arguments, const RawLaunch& launch)
{
    // Built before fork(): the child only calls what is safe after it.
    std::vector<QByteArray> environment;
    // The inherited environment minus the display variables; launch.environment is appended after
    // it.
    for (char** entry = environ; *entry; ++entry) {
        const QByteArray variable(*entry);
        if (!variable.startsWith("DISPLAY=") && !variable.startsWith("WAYLAND_DISPLAY=")
            && !variable.startsWith("QT_QPA_PLATFORM="))
            environment.push_back(variable);
    }
    environment.insert(environment.end(), launch.environment.begin(), launch.environment.end());
    // argv[0] is the program's own path.
    std::vector<char*> envp, argv{const_cast<char*>(STARLOOM_SIM)};
    for (QByteArray& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    // Copied because data() on the copies gives the mutable char* that execve expects, and the
    // copies live until the call.
    std::vector<QByteArray> argumentCopies = arguments;
    for (QByteArray& argument : argumentCopies)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const QByteArray directory = QFile::encodeName(launch.directory);

    // Temporary files rather than pipes: the parent reads only after waitpid, so a child writing
    // more than a pipe holds would block forever.
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    ToolRun run;
    if (!out || !err) {
        run.err = QStringLiteral("cannot make the files for the program's output");
        return run;
    }
    // If fork fails, child is negative: the wait is skipped and status stays -1.
    const pid_t child = ::fork();
    if (child == 0) {
        // A failed chdir exits with 127, the same status as a failed execve.
        if (!directory.isEmpty() && ::chdir(directory.constData()) != 0)
            ::_exit(127);
        // -1 runs the program with fd 1 closed, -2 captures it into the temporary file, and any
        // other value is duplicated onto fd 1.
        if (launch.standardOutput == -1)
            ::close(STDOUT_FILENO);
        else
            ::dup2(launch.standardOutput == -2 ? ::fileno(out) : launch.standardOutput, STDOUT_FILENO);
        ::dup2(::fileno(err), STDERR_FILENO);
        // Runs after the redirection and before the program replaces the child.
        if (launch.inChild)
            launch.inChild();
        ::execve(STARLOOM_SIM, argv.data(), envp.data());
        ::_exit(127);
    }
    int status = 0;
    // waitpid is retried when a signal interrupts it.
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    // Decoded as UTF-8, unlike RunTool's local 8-bit.
    run.out = QString::fromUtf8(ReadAllFrom(::fileno(out)));
    run.err = QString::fromUtf8(ReadAllFrom(::fileno(err)));
    std::fclose(out);
    std::fclose(err);
    if (child < 0)
        run.err = QStringLiteral("cannot start starloom-sim");
    else if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
        // A marker is appended to err, so a message that prints err shows which signal ended the
        // run.
        run.err += QStringLiteral("\n[ended by signal %1]").arg(run.signal);
    }
    return run;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    // A missing file and an empty file both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    // The count written is compared with the size, so a short write also fails the test.
    ASSERT_EQ(file.write(bytes), bytes.size()) << path.toStdString();
}
