#pragma once
// starloom-sim run beside a widget test, to compare what the window does
// with what the tool does for the same presses.

#include <QProcess>
#include <QString>
#include <QStringList>

#include <ostream>

struct SimulatorRun {
    int status = -1;
    QString out;
    QString err;
};

inline SimulatorRun RunSimulator(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(STARLOOM_SIM), arguments);
    SimulatorRun run;
    if (!process.waitForFinished(120000)) {
        run.err = process.errorString();
        return run;
    }
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    return run;
}

// A press as the window makes it and as the tool's action says it.
struct Press {
    bool start;  // false: Dark processing
    int exposure, temperature, magnitude;

    QString Action() const
    {
        return QStringLiteral("%1=%2,%3,%4")
            .arg(start ? QStringLiteral("start") : QStringLiteral("dark"))
            .arg(exposure)
            .arg(temperature)
            .arg(magnitude);
    }
};

// Shown in test names and failures as the tool's action.
inline void PrintTo(const Press& press, std::ostream* out)
{
    *out << press.Action().toStdString();
}
