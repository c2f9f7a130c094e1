// The audio tests between two real processes and a real sound server: the
// application's own executable, offscreen, as the recorded Mac m1-laptop, the
// local bench tool on loopback, and the private PulseAudio server of the tests
// (its stereo sink stands for the speakers, its microphone hears that sink).
// The code is typed and "Avvia la misura" pressed by the recorded Mac's
// start-up requests; the bench asks for the speakers test twice, the second
// time with the sink's right channel turned off, then for the microphone test
// while a tone plays into the sink. Results are read back from the lines the
// bench prints.
#include "support/app_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

// Instrumented builds on a loaded machine start and answer slowly.
constexpr int kStartMs = 60000;
constexpr int kRunMs = 120000;

// The screen the bench cancels first (which also declines the advanced
// checks' question), and the one it holds while the test turns a channel off.
const QString held = QStringLiteral("lcd_colors");
const QString speakers = QStringLiteral("audio_channels");
const QString microphone = QStringLiteral("microphone");
const QString sink = QStringLiteral("velmyr_speakers");

bool serverRequired()
{
    return qEnvironmentVariable("CI") == QLatin1String("true")
           || qEnvironmentVariable("VELMYR_REQUIRE_AUDIO_SERVER") == QLatin1String("1");
}

bool pactl(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("pactl"), arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool setSinkVolume(int leftPercent, int rightPercent)
{
    return pactl({QStringLiteral("set-sink-volume"), sink, QStringLiteral("%1%").arg(leftPercent),
                  QStringLiteral("%1%").arg(rightPercent)});
}

// "<time> < test_result <code> <status> ["measured"] [esito=…]"
struct Result {
    QString status;
    QString measured;
    QString esito;
};

std::optional<Result> parseResult(const QString &line, const QString &code)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\S+ < test_result (\\S+) (\\S+)(?: \"([^\"]*)\")?(?: esito=(\\S+))?"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch() || match.captured(1) != code)
        return std::nullopt;
    return Result{match.captured(2), match.captured(3), match.captured(4)};
}

// The two gains of the speakers test's measured value, "Sinistro +80 dB · destro -2 dB".
std::optional<std::pair<int, int>> gains(const QString &measured)
{
    static const QRegularExpression pattern(QStringLiteral("^Sinistro ([+-]\\d+) dB · destro ([+-]\\d+) dB$"));
    const QRegularExpressionMatch match = pattern.match(measured);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair{match.captured(1).toInt(), match.captured(2).toInt()};
}

} // namespace

class TestAudioEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void speakersMeasureAPass();
    void speakersMeasureTheMutedRightSide();
    void microphoneHearsAToneInTheSink();

private:
    QList<Result> resultsFor(const QString &code) const;
    int linesStarting(const QString &what) const;
    void cancelHeld(int nth);

    QTemporaryDir m_dir;
    QProcess m_bench;
    QProcess m_app;
    QStringList m_benchLines;
    bool m_stopped = false;
};

void TestAudioEndToEnd::initTestCase()
{
    const auto failed = qScopeGuard([this] {
        if (QTest::currentTestFailed()) {
            m_stopped = true;
            printBenchAndApplication(m_benchLines, m_dir);
        }
    });
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER") || !pactl({QStringLiteral("info")})) {
        const QByteArray why = "no private PulseAudio server (PULSE_SERVER=" + qgetenv("PULSE_SERVER")
                               + "); CTest starts one with scripts/audio-test-server when pulseaudio is installed";
        if (serverRequired())
            QFAIL(why.constData());
        QSKIP(why.constData());
    }
    QVERIFY(setSinkVolume(100, 100));
    QVERIFY(m_dir.isValid());
    collectLines(m_bench, m_benchLines);

    startLocalBench(m_bench, QStringLiteral(VELMYR_LOCAL_BENCH), m_benchLines,
                    {held, speakers, held, speakers, microphone}, kStartMs);
    if (QTest::currentTestFailed())
        return;

    // The application, as on a first start, with folders of its own; its
    // sound goes to the server (PULSE_SERVER is passed on).
    QProcessEnvironment environment =
        recordedMacEnvironment(m_dir, m_benchLines.at(0).mid(4), m_benchLines.at(1).mid(5));
    environment.insert(QStringLiteral("VELMYR_PRESS_BUTTON"), QStringLiteral("Avvia la misura"));
    startApplication(m_app, QStringLiteral(VELMYR_APP_EXECUTABLE), environment, m_dir, kStartMs);
    if (QTest::currentTestFailed())
        return;

    // Connected; the first screen waits behind the advanced checks' question
    // until the bench cancels it, which also declines the question.
    cancelHeld(1);
}

void TestAudioEndToEnd::init()
{
    if (m_stopped)
        QSKIP("an earlier step failed");
}

void TestAudioEndToEnd::cleanup()
{
    QVERIFY(setSinkVolume(100, 100)); // whatever a step changed
    if (QTest::currentTestFailed() && !m_stopped) {
        m_stopped = true;
        stopProcess(m_app, kStartMs);
        stopProcess(m_bench, kStartMs);
        printBenchAndApplication(m_benchLines, m_dir);
    }
}

void TestAudioEndToEnd::cleanupTestCase()
{
    stopProcess(m_app, kStartMs);
    stopProcess(m_bench, kStartMs);
}

QList<Result> TestAudioEndToEnd::resultsFor(const QString &code) const
{
    QList<Result> results;
    for (const QString &line : m_benchLines) {
        if (const std::optional<Result> result = parseResult(line, code))
            results.append(*result);
    }
    return results;
}

int TestAudioEndToEnd::linesStarting(const QString &what) const
{
    return int(std::count_if(m_benchLines.cbegin(), m_benchLines.cend(),
                             [&what](const QString &line) { return line.section(u' ', 1).startsWith(what); }));
}

void TestAudioEndToEnd::cancelHeld(int nth)
{
    QTRY_COMPARE_WITH_TIMEOUT(linesStarting(QStringLiteral("< test_started ") + held), nth, kStartMs);
    m_bench.write("cancel\n");
    QTRY_COMPARE_WITH_TIMEOUT(resultsFor(held).size(), nth, kStartMs);
    QCOMPARE(resultsFor(held).constLast().esito, QStringLiteral("*.annullato"));
}

void TestAudioEndToEnd::speakersMeasureAPass()
{
    QTRY_COMPARE_WITH_TIMEOUT(resultsFor(speakers).size(), 1, kRunMs);
    const Result result = resultsFor(speakers).constFirst();
    qInfo().noquote() << "speakers, both sides:" << result.measured;
    QCOMPARE(result.status, QStringLiteral("pass"));
    QCOMPARE(result.esito, QStringLiteral("*.superato"));
    const std::optional<std::pair<int, int>> measured = gains(result.measured);
    QVERIFY2(measured, qPrintable(result.measured));
    QVERIFY(measured->first >= 15 && measured->second >= 15);
}

void TestAudioEndToEnd::speakersMeasureTheMutedRightSide()
{
    // While the bench holds a screen, the right speaker goes silent.
    QTRY_COMPARE_WITH_TIMEOUT(linesStarting(QStringLiteral("< test_started ") + held), 2, kRunMs);
    QVERIFY(setSinkVolume(100, 0));
    cancelHeld(2);

    QTRY_COMPARE_WITH_TIMEOUT(resultsFor(speakers).size(), 2, kRunMs);
    const Result result = resultsFor(speakers).constLast();
    qInfo().noquote() << "speakers, right side off:" << result.measured;
    QCOMPARE(result.status, QStringLiteral("fail"));
    QCOMPARE(result.esito, QStringLiteral("audio_channels.guasto"));
    // Measured, with the right side the silent one: heard on the left, under
    // the mute threshold (6 dB) on the right.
    const std::optional<std::pair<int, int>> measured = gains(result.measured);
    QVERIFY2(measured, qPrintable(result.measured));
    QVERIFY(measured->first >= 15 && measured->second < 6);
}

void TestAudioEndToEnd::microphoneHearsAToneInTheSink()
{
    QTRY_COMPARE_WITH_TIMEOUT(linesStarting(QStringLiteral("< test_started ") + microphone), 1, kRunMs);
    // The room first, then a tone: 2 s of 1 kHz at half of full scale.
    QTest::qWait(1500);
    QByteArray tone;
    for (int i = 0; i < 96000; ++i) {
        const auto sample = qint16(std::lround(16383 * std::sin(2 * M_PI * 1000 * i / 48000.0)));
        tone.append(reinterpret_cast<const char *>(&sample), 2).append(reinterpret_cast<const char *>(&sample), 2);
    }
    QProcess player;
    player.start(QStringLiteral("pacat"), {QStringLiteral("--playback"), QStringLiteral("--raw"),
                                           QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                                           QStringLiteral("--channels=2"), QStringLiteral("--device=") + sink});
    QVERIFY(player.waitForStarted(kStartMs));
    player.write(tone);
    player.closeWriteChannel();
    QTRY_COMPARE_WITH_TIMEOUT(resultsFor(microphone).size(), 1, kRunMs);
    player.waitForFinished(kStartMs);
    const Result result = resultsFor(microphone).constFirst();
    qInfo().noquote() << "microphone:" << result.measured;
    QCOMPARE(result.status, QStringLiteral("pass"));
    QCOMPARE(result.esito, QStringLiteral("*.superato"));
}

QTEST_GUILESS_MAIN(TestAudioEndToEnd)
#include "test_audio_end_to_end.moc"
