#pragma once

#include <QByteArray>
#include <QDebug>
#include <QFile>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The built executable, started as a person starts it.
inline QString velmyrExecutable()
{
    return QStringLiteral(VELMYR_BINARY_DIR "/velmyr-mac");
}

// The environment of an application started from `home`: the offscreen
// platform, its own data and settings, and a bench address nobody answers.
inline QProcessEnvironment isolatedEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("VELMYR_BASE_URL"), QStringLiteral("http://127.0.0.1:9"));
    return environment;
}

// Whether `pid` has its own handler for `signal` (its SigCgt mask): the
// application installs its handlers once its window is up.
inline bool catchesSignal(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

// Kills `process` if it still runs, and waits up to `waitMs` for it to end.
inline void stopProcess(QProcess &process, int waitMs)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(waitMs);
}

// Appends each whole line that `process` prints to `lines`.
inline void collectLines(QProcess &process, QStringList &lines)
{
    const auto partial = std::make_shared<QByteArray>();
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process, [&process, &lines, partial] {
        *partial += process.readAllStandardOutput();
        for (qsizetype end = partial->indexOf('\n'); end >= 0; end = partial->indexOf('\n')) {
            lines.append(QString::fromUtf8(partial->left(end)));
            partial->remove(0, end + 1);
        }
    });
}

// Starts the local bench tool `program` on a free loopback port, to ask for
// `codes` in order, and waits for its first two lines in `lines` (collected from
// `bench`): "url=<its address>" and "code=<the code to type>". The caller
// stops when the test failed.
inline void startLocalBench(QProcess &bench, const QString &program, const QStringList &lines,
                            const QStringList &codes, int timeoutMs)
{
    bench.setProgram(program);
    bench.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--codes"), codes.join(u',')});
    bench.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    bench.start();
    QVERIFY(bench.waitForStarted(timeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(lines.size() >= 2, timeoutMs);
    QVERIFY(lines.at(0).startsWith(QLatin1String("url=http://127.0.0.1:")));
    QVERIFY(lines.at(1).startsWith(QLatin1String("code=")));
}

// The environment of the application as the recorded Mac m1-laptop on a first
// start, with folders of its own under `home`, connecting to the bench at
// `url` and typing `code` at start.
inline QProcessEnvironment recordedMacEnvironment(const QTemporaryDir &home, const QString &url, const QString &code)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    environment.insert(QStringLiteral("VELMYR_BASE_URL"), url);
    environment.insert(QStringLiteral("VELMYR_RECORDED_MAC"), QStringLiteral("m1-laptop"));
    environment.insert(QStringLiteral("VELMYR_TYPE_CODE"), code);
    return environment;
}

// Where startApplication() writes what the application prints.
inline QString applicationOutputFile(const QTemporaryDir &home)
{
    return home.filePath(QStringLiteral("app-output"));
}

// Starts the application's executable `program` in `environment`, its output going to
// applicationOutputFile(home). The caller stops when the test failed.
inline void startApplication(QProcess &app, const QString &program, const QProcessEnvironment &environment,
                             const QTemporaryDir &home, int timeoutMs)
{
    app.setProcessEnvironment(environment);
    app.setProgram(program);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.setStandardOutputFile(applicationOutputFile(home));
    app.start();
    QVERIFY(app.waitForStarted(timeoutMs));
}

// After a failure: what the bench printed and what the application wrote.
inline void printBenchAndApplication(const QStringList &benchLines, const QTemporaryDir &home)
{
    qWarning().noquote() << "The bench printed:\n" << benchLines.join(u'\n');
    QFile output(applicationOutputFile(home));
    if (output.open(QIODevice::ReadOnly))
        qWarning().noquote() << "The application wrote:\n" << output.readAll();
}
