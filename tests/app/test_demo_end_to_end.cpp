// A whole diagnosis between two real processes, as scripts/demo runs it: the
// application's own executable, offscreen, as the recorded Mac m1-laptop, and
// the local bench tool on loopback. The code is typed into the window at start
// (the recorded Mac's start-up typing); everything else is the bench's
// protocol, read back from the lines the bench prints.
#include "build_config.h"
#include "core/check_catalogue.h"
#include "support/app_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// Instrumented builds on a loaded machine start and answer slowly.
// (A failed QTRY waits three times as long before it reports.)
constexpr int kStartMs = 60000;
constexpr int kRunMs = 120000;
// How long a guided screen must hold with nobody at the Mac.
constexpr int kHoldMs = 3000;

// The guided test that the bench cancels while the preflight's advanced-checks
// question is up, and the one whose screen it cancels at the end.
const QString firstRequest = QStringLiteral("mac_keyboard");
const QString guided = QStringLiteral("lcd_colors");

struct Result {
    QString status;
    std::optional<QString> measured;
    QString esito;
    QString reason;
};

// "<time> < test_result <code> <status> ["measured"] [esito=…] [reason=…]"
std::optional<std::pair<QString, Result>> parseResult(const QString &line)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\S+ < test_result (\\S+) (\\S+)(?: \"((?:[^\"\\\\]|\\\\.)*)\")?((?: \\w+=\\S*)*)$"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    Result result;
    result.status = match.captured(2);
    if (match.capturedStart(3) >= 0) {
        QString measured;
        const QString quoted = match.captured(3);
        for (qsizetype i = 0; i < quoted.size(); ++i) {
            if (quoted.at(i) == u'\\' && i + 1 < quoted.size()) {
                ++i;
                measured += quoted.at(i) == u'n' ? QChar(u'\n') : quoted.at(i);
            } else {
                measured += quoted.at(i);
            }
        }
        result.measured = measured;
    }
    for (const QString &pair : match.captured(4).split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        if (pair.left(equals) == QLatin1String("esito"))
            result.esito = pair.mid(equals + 1);
        else if (pair.left(equals) == QLatin1String("reason"))
            result.reason = pair.mid(equals + 1);
    }
    return std::pair{match.captured(1), result};
}

} // namespace

class TestDemoEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    // The two processes, the code typed, and the diagnosis up to its first
    // request; every test below goes on with the same diagnosis.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstRequestWaitsForThePreflightUntilCancelled();
    void automaticChecksAnswerWithTheRecordedVerdicts_data();
    void automaticChecksAnswerWithTheRecordedVerdicts();
    void guidedScreenHoldsUntilTheBenchCancelsIt();
    void benchClosesTheDiagnosis();

private:
    QStringList lines(const QString &what) const;
    // The results the bench printed for `code`, in order.
    QList<Result> resultsFor(const QString &code) const;
    QString sessionFile() const
    {
        return m_dir.filePath(QStringLiteral("data/%1/diagnosi.json").arg(QLatin1String(BuildConfig::bundleIdentifier)));
    }
    void tellBench(const QByteArray &command) { m_bench.write(command + '\n'); }
    // After a failure: what the two processes said, then both are stopped, and
    // the steps that build on the failed one are skipped.
    void stopOnFailure();
    // The bench cancels the test in flight, which ends as cancelled.
    void cancelAndVerify(const QString &code);

    QTemporaryDir m_dir;
    QProcess m_bench;
    QProcess m_app;
    QStringList m_benchLines;
    QString m_url;
    QString m_code;
    bool m_stopped = false;
    bool m_failed = false;
};

void TestDemoEndToEnd::initTestCase()
{
    const auto failed = qScopeGuard([this] { stopOnFailure(); });
    QVERIFY(m_dir.isValid());
    collectLines(m_bench, m_benchLines);

    // The bench: its first request, the 13 automatic checks, a guided test.
    const QStringList codes = QStringList{firstRequest} + CheckCatalogue::automaticCodes() + QStringList{guided};
    startLocalBench(m_bench, QStringLiteral(VELMYR_LOCAL_BENCH), m_benchLines, codes, kStartMs);
    if (QTest::currentTestFailed())
        return;
    m_url = m_benchLines.at(0).mid(4);
    m_code = m_benchLines.at(1).mid(5);
    QCOMPARE(m_code.size(), 6);

    // The application, as on a first start, with folders of its own.
    startApplication(m_app, QStringLiteral(VELMYR_APP_EXECUTABLE), recordedMacEnvironment(m_dir, m_url, m_code),
                     m_dir, kStartMs);
    if (QTest::currentTestFailed())
        return;

    // The typed code is claimed with the recorded Mac's serial, and the link
    // says hello with its capabilities.
    QTRY_COMPARE_WITH_TIMEOUT(lines(QStringLiteral("< claim")).size(), 1, kStartMs);
    QCOMPARE(lines(QStringLiteral("< claim")).constFirst().section(u' ', 3),
             m_code + QStringLiteral(" accepted, serial K7QF2VX9LM"));
    QTRY_COMPARE_WITH_TIMEOUT(lines(QStringLiteral("< hello")).size(), 1, kStartMs);
    QVERIFY(QFile::exists(sessionFile()));
    QTRY_COMPARE_WITH_TIMEOUT(lines(QStringLiteral("> run_test ") + firstRequest).size(), 1, kStartMs);
}

void TestDemoEndToEnd::init()
{
    if (m_stopped)
        QSKIP("an earlier step of the diagnosis failed");
}

void TestDemoEndToEnd::cleanup()
{
    // A check that answered with another verdict leaves the diagnosis going.
    const bool answered = QTest::currentDataTag() && !resultsFor(QString::fromLatin1(QTest::currentDataTag())).isEmpty();
    if (QTest::currentTestFailed())
        m_failed = true;
    if (!answered)
        stopOnFailure();
}

void TestDemoEndToEnd::stopOnFailure()
{
    if (!QTest::currentTestFailed() || m_stopped)
        return;
    m_stopped = true;
    stopProcess(m_app, kStartMs);
    stopProcess(m_bench, kStartMs);
    printBenchAndApplication(m_benchLines, m_dir);
}

void TestDemoEndToEnd::cleanupTestCase()
{
    stopProcess(m_app, kStartMs);
    stopProcess(m_bench, kStartMs);
    if (m_failed && !m_stopped)
        printBenchAndApplication(m_benchLines, m_dir);
}

QStringList TestDemoEndToEnd::lines(const QString &what) const
{
    QStringList found;
    for (const QString &line : m_benchLines) {
        // After the time stamp.
        if (line.section(u' ', 1).startsWith(what))
            found.append(line);
    }
    return found;
}

QList<Result> TestDemoEndToEnd::resultsFor(const QString &code) const
{
    QList<Result> results;
    for (const QString &line : m_benchLines) {
        if (const auto parsed = parseResult(line); parsed && parsed->first == code)
            results.append(parsed->second);
    }
    return results;
}

void TestDemoEndToEnd::firstRequestWaitsForThePreflightUntilCancelled()
{
    // Started at once, then held behind the question whether the advanced
    // checks may run, which nobody answers here.
    QTRY_COMPARE_WITH_TIMEOUT(lines(QStringLiteral("< test_started ") + firstRequest).size(), 1, kStartMs);
    QTest::qWait(kHoldMs);
    QVERIFY(resultsFor(firstRequest).isEmpty());

    // The bench's cancel skips the question (the checks are declined) and ends
    // the request as cancelled.
    cancelAndVerify(firstRequest);
}

void TestDemoEndToEnd::cancelAndVerify(const QString &code)
{
    tellBench("cancel");
    QTRY_COMPARE_WITH_TIMEOUT(resultsFor(code).size(), 1, kStartMs);
    const Result result = resultsFor(code).constFirst();
    QCOMPARE(result.status, QStringLiteral("skip"));
    QCOMPARE(result.esito, QStringLiteral("*.annullato"));
    QCOMPARE(result.reason, QStringLiteral("cancelled"));
    QCOMPARE(result.measured, std::nullopt);
}

void TestDemoEndToEnd::automaticChecksAnswerWithTheRecordedVerdicts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("esito");
    QTest::addColumn<QString>("measured");
    const auto row = [](const char *code, const char *status, const char *esito, const QString &measured) {
        QTest::newRow(code) << QString::fromLatin1(code) << QString::fromLatin1(status) << QString::fromLatin1(esito)
                            << measured;
    };
    row("device_info", "pass", "*.superato", QStringLiteral("MacBook Pro · Apple M1 Pro · 16 GB · 512 GB"));
    row("device_serial", "pass", "*.superato", QStringLiteral("K7QF2VX9LM"));
    row("mac_os_version", "pass", "*.superato", QStringLiteral("macOS 14.5 (23F79)"));
    row("battery_health", "pass", "*.superato", QStringLiteral("86% · 112 cicli"));
    row("storage_memory", "pass", "*.superato", QStringLiteral("SSD 512 GB · RAM 16 GB"));
    // The recording holds no diagnostic reports, and this machine has no folder of them.
    row("panic_log", "skip", "panic_log.log_non_letti", QStringLiteral("Registri di sistema non leggibili"));
    row("charging", "pass", "*.superato", QStringLiteral("96 W · in carica"));
    row("wifi", "pass", "*.superato", QStringLiteral("-58 dBm · 7 reti visibili"));
    row("bluetooth", "pass", "*.superato", QStringLiteral("Acceso · BCM_4387"));
    // Declined when the bench's cancel skipped the question.
    row("mac_thermal", "skip", "*.password_non_inserita", QStringLiteral("Password di amministratore non inserita"));
    row("mac_security", "pass", "*.superato", QStringLiteral("Nessun blocco"));
    // The recording holds none of the parts' own serial numbers to compare.
    row("mac_parts", "skip", "mac_parts.non_verificabile", QStringLiteral("Non verificabile su questo modello"));
    row("mac_display_refresh", "pass", "*.superato", QStringLiteral("120 Hz"));
}

void TestDemoEndToEnd::automaticChecksAnswerWithTheRecordedVerdicts()
{
    QFETCH(QString, code);
    QFETCH(QString, status);
    QFETCH(QString, esito);
    QFETCH(QString, measured);
    // Asked one at a time, in order: each waits for the one before it.
    QTRY_COMPARE_WITH_TIMEOUT(resultsFor(code).size(), 1, kRunMs);
    QCOMPARE(lines(QStringLiteral("< test_started ") + code).size(), 1);
    const Result result = resultsFor(code).constFirst();
    QCOMPARE(result.status, status);
    QCOMPARE(result.esito, esito);
    QCOMPARE(result.measured.value_or(QString()), measured);
}

void TestDemoEndToEnd::guidedScreenHoldsUntilTheBenchCancelsIt()
{
    QTRY_COMPARE_WITH_TIMEOUT(lines(QStringLiteral("< test_started ") + guided).size(), 1, kRunMs);
    // The screen waits for a person who is not there.
    QTest::qWait(kHoldMs);
    QVERIFY(resultsFor(guided).isEmpty());
    QVERIFY(m_app.state() == QProcess::Running);

    cancelAndVerify(guided);
    if (QTest::currentTestFailed())
        return;
    // One answer per request, over the whole diagnosis.
    QCOMPARE(lines(QStringLiteral("< test_result")).size(), 2 + CheckCatalogue::automaticCodes().size());
    QCOMPARE(lines(QStringLiteral("< test_started")).size(), 2 + CheckCatalogue::automaticCodes().size());
}

void TestDemoEndToEnd::benchClosesTheDiagnosis()
{
    // After the last answer the bench closes the diagnosis; the application
    // ends it (its session file goes) and stays open for the next one.
    QTRY_COMPARE_WITH_TIMEOUT(lines(QStringLiteral("> diagnosis_closed")).size(), 1, kStartMs);
    QTRY_COMPARE_WITH_TIMEOUT(m_bench.state(), QProcess::NotRunning, kStartMs);
    QCOMPARE(m_bench.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_bench.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(sessionFile()), kStartMs);
    QCOMPARE(m_app.state(), QProcess::Running);

    // Closed from outside, it quits cleanly.
    m_app.terminate();
    QVERIFY(m_app.waitForFinished(kStartMs));
    QCOMPARE(m_app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_app.exitCode(), 0);
}

QTEST_GUILESS_MAIN(TestDemoEndToEnd)
#include "test_demo_end_to_end.moc"
