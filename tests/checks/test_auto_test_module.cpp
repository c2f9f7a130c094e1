/*
 * Runs automatic checks against recorded Macs and compares verdict, raw JSON and measured text
 * with fixed expectations. A test names a Mac, installs its fake platform backend, puts that Mac's
 * recorded tool output behind AutoCheckSources, and then calls a check either directly or through
 * the module's coroutine. Further slots pin which tools run and in what order, how an
 * advanced-checks answer is obtained, and what a stop request does. The cancellation test is the
 * exception: it starts real shell children, because process signals and waiting cannot be shown
 * with recorded output. The backend and the objects captured by reference must stay alive until
 * the run has finished.
 */
#include "checks/auto_test_module.h"

#include "checks/check_facts.h"
#include "runtime/dispatcher.h"
#include "system/expected_parts.h"

#include "support/fake_platform.h"
#include "support/fake_tool_runner.h"
#include "support/fixture_file.h"
#include "support/task_runner.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>

// Needed for std::optional<QString> to serve as a test data column and to be read back with
// QFETCH; the macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

using namespace std::chrono_literals;

// Fixed so that the 30-day panic window does not move with the real date. It reaches back to 3
// April 2024: the reports of 1 May and 18 April count, giving "2 riavvii anomali", while the one
// of 20 November 2023 does not.
const QDateTime now(QDate(2024, 5, 3), QTime(12, 0, 0), Qt::UTC);

// Copies a panic fixture to folder/name and then sets its file times to the given moment. False on
// a failed open, a short write or a failed time change, so the caller's QVERIFY stops the test
// before a check sees half-prepared files.
bool writeReport(const QString &folder, const char *fixture, const QString &name, const QDateTime &modified)
{
    QFile file(folder + '/' + name);
    const QByteArray bytes = fixtureBytes(QString("panic/") + fixture);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    // Closing flushes the buffered bytes. Done after utimensat, that write would set the
    // modification time back to the present.
    file.close();
    const qint64 s = modified.toSecsSinceEpoch();
    // Access time first, modification time second, both in whole seconds.
    const timespec times[2] = {{s, 0}, {s, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(file.fileName()).constData(), times, 0) == 0;
}

// The files of a recorded Mac: its user folders and its diagnostic reports.
bool prepareFiles(const QString &mac, const QString &root)
{
    // There is no separator between the two parts, so the constant has to bring its own leading
    // slash for the folder to land below the temporary root.
    const QString reports = root + diagnosticReportsFolder;
    if (mac == "m1-laptop") {
        // The && chain stops at the first step that fails, and the folders come first because
        // writeReport does not create them. The clock times in these two file names run two hours
        // ahead of the UTC times set here, for example 10:10:10 against 08:10:10.
        return QDir(root).mkpath("Users/anna") && QDir(root).mkpath("Users/Shared") && QDir().mkpath(reports)
               && writeReport(reports, "panic-full-2024-05-01-101010.0002.panic", "panic-full-2024-05-01-101010.0002.panic",
                              QDateTime(QDate(2024, 5, 1), QTime(8, 10, 10), Qt::UTC))
               && writeReport(reports, "panic-full-2024-04-18-224500.0001.panic", "panic-full-2024-04-18-224500.0001.panic",
                              QDateTime(QDate(2024, 4, 18), QTime(20, 45), Qt::UTC));
    }
    if (mac == "intel-laptop") {
        return QDir(root).mkpath("Users/anna") && QDir(root).mkpath("Users/marco") && QDir().mkpath(reports)
               && writeReport(reports, "Kernel-2023-11-20-083000.panic", "Kernel-2023-11-20-083000.panic",
                              QDateTime(QDate(2023, 11, 20), QTime(8, 30), Qt::UTC));
    }
    // Leaves the root empty, which is why the desktop's panic_log row expects
    // panic_log.log_non_letti and not the pass that a Mac with only old reports gets. A name not
    // handled above ends here too.
    return true; // the desktop's folders cannot be listed
}

// One report serves two checks: mac_thermal reads the nominal pressures as "pressione termica
// normale", and mac_security turns the firmware password into its fault. Enrollment is set to not
// configured, so the password is the one lock reported.
AdminResult firmwarePasswordReport()
{
    AdminReport report;
    report.firmwarePassword = true;
    report.enrollment.configured = false;
    report.arch = "arm64";
    report.thermalRest.pressure = ThermalPressure::Nominal;
    report.thermalLoad.pressure = ThermalPressure::Nominal;
    return report;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. Renaming one of a pair without the other separates the test from
// its rows.
class AutoTestModuleTest : public QObject
{
    Q_OBJECT

private slots:
    void checksOfTheRecordedMacs_data()
    {
        // The column names must match the QFETCH names in the test, and their order must match the
        // order in which the row helper streams its values.
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("esito");
        QTest::addColumn<std::optional<QString>>("measured");
        // Names each row "mac code", so a failure shows both and a single check can be picked on
        // the command line. The asterisk in values such as "*.superato" is part of the expected
        // text and is compared by equality, not as a pattern.
        const auto row = [](const char *mac, const char *code, const char *status, const char *esito,
                            std::optional<QString> measured) {
            QTest::addRow("%s %s", mac, code) << QString(mac) << QString(code) << QString(status) << QString(esito)
                                              << measured;
        };
        // Expects no measured text at all, which differs from an empty string. The desktop's
        // charging row is the one that uses it.
        const std::optional<QString> none;
        const char *m1 = "m1-laptop";
        row(m1, "device_info", "pass", "*.superato", "MacBook Pro · Apple M1 Pro · 16 GB · 512 GB");
        row(m1, "device_serial", "pass", "*.superato", "K7QF2VX9LM");
        row(m1, "mac_os_version", "pass", "*.superato", "macOS 14.5 (23F79)");
        row(m1, "mac_security", "pass", "*.superato", "Nessun blocco");
        row(m1, "battery_health", "pass", "*.superato", "86% · 112 cicli");
        row(m1, "storage_memory", "pass", "*.superato", "SSD 512 GB · RAM 16 GB");
        // Both prepared reports are younger than 30 days, hence the count of 2 and the failure.
        row(m1, "panic_log", "fail", "panic_log.guasto",
            "2 riavvii anomali negli ultimi 30 giorni (pezzo sospetto: gpu, ssd)");
        row(m1, "charging", "pass", "*.superato", "96 W · in carica");
        row(m1, "wifi", "pass", "*.superato", "-58 dBm · 7 reti visibili");
        row(m1, "bluetooth", "pass", "*.superato", "Acceso · BCM_4387");
        // Skipped on all three Macs because the test answers the advanced-checks question with a
        // refusal, not because of anything recorded for the machine.
        row(m1, "mac_thermal", "skip", "*.password_non_inserita", "Password di amministratore non inserita");
        row(m1, "mac_display_refresh", "pass", "*.superato", "120 Hz");

        const char *intel = "intel-laptop";
        row(intel, "device_info", "pass", "*.superato", "MacBook Pro · 8-Core Intel Core i9 · 32 GB · 1 TB");
        row(intel, "device_serial", "pass", "*.superato", "C02ZT1KXMD6T");
        row(intel, "mac_os_version", "pass", "*.superato", "macOS 13.6.7 (22H313)");
        row(intel, "mac_security", "fail", "mac_security.blocco_attivazione", "Blocco attivazione attivo");
        row(intel, "battery_health", "fail", "battery_health.guasto", "84% · 612 cicli");
        row(intel, "storage_memory", "pass", "*.superato", "SSD 1 TB · RAM 32 GB");
        // The only report prepared for this Mac is more than five months older than the fixed
        // clock, so the folder is readable but nothing counts.
        row(intel, "panic_log", "pass", "*.superato", "Nessun riavvio anomalo negli ultimi 30 giorni");
        row(intel, "charging", "skip", "*.non_completato", "Caricatore non collegato");
        // No network count here, unlike the other laptop: the signal strength alone is enough for
        // a pass.
        row(intel, "wifi", "pass", "*.superato", "-67 dBm");
        row(intel, "bluetooth", "pass", "*.superato", "Acceso · 4364B0");
        row(intel, "mac_thermal", "skip", "*.password_non_inserita", "Password di amministratore non inserita");
        row(intel, "mac_display_refresh", "pass", "*.superato", "60 Hz");

        const char *desktop = "desktop";
        row(desktop, "device_info", "pass", "*.superato", "iMac · Quad-Core Intel Core i5 · 24 GB · 256 GB");
        row(desktop, "device_serial", "pass", "*.superato", "C02VK3ZAJ1GJ");
        row(desktop, "mac_os_version", "pass", "*.superato", "macOS 13.6.7 (22H313)");
        // A state that cannot be determined is a skip, neither a pass nor a fail.
        row(desktop, "mac_security", "skip", "*.non_verificabile_modello",
            "Blocco attivazione non verificabile su questo modello");
        row(desktop, "battery_health", "skip", "battery_health.non_letta", "Batteria non letta");
        row(desktop, "storage_memory", "pass", "*.superato", "SSD 256 GB · RAM 24 GB");
        row(desktop, "panic_log", "skip", "panic_log.log_non_letti", "Registri di sistema non leggibili");
        row(desktop, "charging", "skip", "charging.lettura_non_riuscita", none);
        row(desktop, "wifi", "skip", "wifi.spento", "Wi-Fi spento");
        row(desktop, "bluetooth", "skip", "bluetooth.spento", "Bluetooth spento");
        row(desktop, "mac_thermal", "skip", "*.password_non_inserita", "Password di amministratore non inserita");
        row(desktop, "mac_display_refresh", "pass", "*.superato", "60 Hz");
    }

    // Takes one row through the whole path: fake backend, recorded tools, prepared files and fixed
    // clock go into the sources, the module runs the code, and the outcome is compared field by
    // field.
    void checksOfTheRecordedMacs()
    {
        QFETCH(QString, mac);
        QFETCH(QString, code);
        QFETCH(QString, status);
        QFETCH(QString, esito);
        QFETCH(std::optional<QString>, measured);

        // The guard needs a name although nothing reads it: an unnamed temporary would be
        // destroyed at the end of this statement, before the check runs.
        const ScopedPlatformBackend installed(FakePlatformBackend::forMac(mac));
        const FakeToolRunner tools = FakeToolRunner::forMac(mac);
        QTemporaryDir root;
        QVERIFY(prepareFiles(mac, root.path()));
        AutoCheckSources sources;
        sources.runner = tools.runner();
        // Rooted in the temporary folder, so the reports come from prepareFiles and not from the
        // Mac that runs the tests.
        sources.files = localFileSystem(root.path());
        sources.now = [] { return now; };
        sources.storageHealthLog = nullptr; // no probe run of this test program
        // The user declined the advanced checks.
        sources.askAdvancedChecks = [](QString, std::stop_token) -> QCoro::Task<std::optional<AdminResult>> {
            // A refusal is an answer and yields "*.password_non_inserita". An empty optional would
            // mean that no answer came, which advancedChecksAnswer expects to be reported as
            // cancelled.
            co_return AdminResult(AdminDeclined{"password_non_inserita"});
        };
        AutoTestModule module(sources);

        bool progressed = false;
        const auto outcome = runTask(module.run(code, [&](double) { progressed = true; }, {}));
        // QVERIFY leaves the function on failure, so the dereferences below are reached only with
        // a value present.
        QVERIFY(outcome->finished && outcome->value);
        QCOMPARE(testStatusText(outcome->value->status), status);
        QCOMPARE(outcome->value->raw.at("esito"), JSONValue(esito));
        QCOMPARE(outcome->value->raw.at("metodo"), JSONValue("automatica"));
        QCOMPARE(outcome->value->measuredValue, measured);
        // None of the checks in the table calls the progress callback.
        QVERIFY(!progressed);
        // Holds for each recorded call. A check that runs no tool, such as mac_os_version, passes
        // with an empty loop.
        for (const FakeToolRunner::Call &call : tools.calls()) {
            QCOMPARE(call.timeLimit, std::optional<std::chrono::milliseconds>(30s));
            // The -a option makes ioreg print a property list instead of its tree drawing.
            // value(0) gives an empty string when there are no arguments, so that case fails the
            // comparison instead of reading out of range.
            if (call.path == "/usr/sbin/ioreg")
                QCOMPARE(call.arguments.value(0), "-a");
        }
    }

    // Each row lists the complete command lines expected, in order. Qt Test stores a streamed
    // string literal as a QString, so plain literals fit the QString columns.
    void toolsRunInTheirOrder_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("calls");
        // Shared by two rows: battery_health goes on to system_profiler after this call, charging
        // stops with it.
        const QString battery = "/usr/sbin/ioreg -a -r -c AppleSmartBattery";
        QTest::newRow("battery") << "m1-laptop" << "battery_health"
                                 << QStringList{battery, "/usr/sbin/system_profiler SPPowerDataType"};
        QTest::newRow("charging") << "m1-laptop" << "charging" << QStringList{battery};
        QTest::newRow("NVMe disk found") << "m1-laptop" << "storage_memory"
                                         << QStringList{"/usr/sbin/system_profiler SPHardwareDataType",
                                                        "/usr/sbin/system_profiler SPNVMeDataType"};
        // Serial-ATA is asked only after the NVMe query found no disk. The laptop in the row above
        // ends after two calls, the desktop needs the third.
        QTest::newRow("no NVMe disk: Serial-ATA") << "desktop" << "storage_memory"
                                                  << QStringList{"/usr/sbin/system_profiler SPHardwareDataType",
                                                                 "/usr/sbin/system_profiler SPNVMeDataType",
                                                                 "/usr/sbin/system_profiler SPSerialATADataType"};
        QTest::newRow("bluetooth") << "desktop" << "bluetooth" << QStringList{"/usr/sbin/system_profiler SPBluetoothDataType"};
        QTest::newRow("version reads no tool") << "desktop" << "mac_os_version" << QStringList{};
        QTest::newRow("panics read no tool") << "desktop" << "panic_log" << QStringList{};
        QTest::newRow("unknown code") << "desktop" << "mac_everything" << QStringList{};
    }

    void toolsRunInTheirOrder()
    {
        QFETCH(QString, mac);
        QFETCH(QString, code);
        QFETCH(QStringList, calls);
        const ScopedPlatformBackend installed(FakePlatformBackend::forMac(mac));
        const FakeToolRunner tools = FakeToolRunner::forMac(mac);
        AutoCheckSources sources;
        sources.runner = tools.runner();
        sources.storageHealthLog = nullptr;
        (void)AutoTestModule::check(code, std::nullopt, sources);
        // Compares the whole list, so an extra, missing or reordered call fails. The outcome was
        // discarded because only the calls matter here.
        QCOMPARE(tools.callLines(), calls);
    }

    // Shows that an identity check reads the hardware again each time and stores what it finds as
    // the current ExpectedParts, even when an earlier check already did so.
    void identityChecksCollectAfresh()
    {
        const ScopedPlatformBackend installed(FakePlatformBackend::forMac("m1-laptop"));
        const FakeToolRunner tools = FakeToolRunner::forMac("m1-laptop");
        AutoCheckSources sources;
        sources.runner = tools.runner();
        // The current parts outlive a single test slot. Without this reset the Laptop comparison
        // below could pass on a value left by an earlier slot.
        ExpectedParts::setCurrent(ExpectedParts{});
        (void)AutoTestModule::check("device_serial", std::nullopt, sources);
        QCOMPARE(tools.callLines().value(0), "/usr/sbin/system_profiler SPHardwareDataType");
        QCOMPARE(ExpectedParts::current().family, MacFamily::Laptop);
        (void)AutoTestModule::check("device_serial", std::nullopt, sources);
        // The fake keeps the lines of both checks, so a second check answered from stored facts
        // would leave the count at 1.
        QCOMPARE(tools.callLines().count("/usr/sbin/system_profiler SPHardwareDataType"), 2);
    }

    void unknownCodeIsNotImplemented()
    {
        // The temporary module lives until the end of this full expression, which is enough
        // because runTask drives the run to its end within it.
        const auto outcome = runTask(AutoTestModule().run("mac_everything", {}, {}));
        QVERIFY(outcome->value);
        QCOMPARE(outcome->value->status, TestStatus::Skip);
        QCOMPARE(outcome->value->measuredValue, std::nullopt);
        // The exact text also pins the key order, and the method is "misurata" here, where the
        // checks in the table report "automatica".
        QCOMPARE(JSONValue::jsonText(outcome->value->raw),
                 R"({"esito":"*.app_da_aggiornare","metodo":"misurata","reason":"not_implemented"})");
    }

    // mac_parts end to end: the recorded tools and probe output of a repaired
    // Mac, the answer at hand, the whole outcome as recorded.
    void replacedPartsOfARecordedMac()
    {
        // One name selects the backend, the recorded tools and the expected outcome, so the three
        // fixtures have to keep the same name.
        const QString mac = "parts-repaired-replaced-display";
        const ScopedPlatformBackend installed(FakePlatformBackend::forMac(mac));
        const FakeToolRunner tools = FakeToolRunner::forMac(mac);
        // Shared because the probeResult callback holds its own copy, which keeps the cache alive
        // for as long as the sources are. The cache gets the recorded runner too, so the probe
        // output comes from the fixture.
        auto probes = std::make_shared<ProbeCache>(
            tools.runner(), [] { return QString("/Applications/Velmyr per Mac.app/Contents/MacOS/velmyr-mac"); });
        AutoCheckSources sources;
        sources.runner = tools.runner();
        sources.storageHealthLog = nullptr;
        sources.probeResult = [probes](std::stop_token stop) { return probes->load(stop); };
        sources.advancedChecksAtHand = [] { return std::optional<AdminResult>(AdminDeclined{"password_non_inserita"}); };

        const auto outcome = runTask(AutoTestModule(sources).run("mac_parts", {}, {}));
        QVERIFY(outcome->finished && outcome->value);
        const std::optional<JSONObject> recorded =
            JSONValue::parseObject(fixtureBytes(QString("mac_parts/%1.json").arg(mac)));
        QVERIFY(recorded);
        // Both sides go through the same printer, so the fixture's spacing and line breaks do not
        // matter while a difference in a value still fails.
        QCOMPARE(JSONValue::jsonText({{"status", testStatusText(outcome->value->status)},
                                      {"measuredValue", JSONValue::fromOptional(outcome->value->measuredValue)},
                                      {"raw", outcome->value->raw}}),
                 JSONValue::jsonText(*recorded));
    }

    // Four runs of one module with shared counters. The order matters: asked grows to 1, 2 and 3,
    // drops to 2 when the cancelled question is removed, and must still be 2 after mac_security.
    void advancedChecksAnswer()
    {
        const ScopedPlatformBackend installed(FakePlatformBackend::forMac("m1-laptop"));
        const FakeToolRunner tools = FakeToolRunner::forMac("m1-laptop");
        QStringList asked;
        int atHandReads = 0;
        // Captured by reference, so assigning it between two runs changes what the same module is
        // told. It starts empty, which stands for a question without an answer.
        std::optional<AdminResult> gateAnswer;
        AutoCheckSources sources;
        sources.runner = tools.runner();
        sources.askAdvancedChecks = [&](QString code, std::stop_token stop) -> QCoro::Task<std::optional<AdminResult>> {
            asked << code;
            co_return stop.stop_requested() ? std::nullopt : gateAnswer;
        };
        sources.advancedChecksAtHand = [&] {
            ++atHandReads;
            return std::optional<AdminResult>(firmwarePasswordReport());
        };
        AutoTestModule module(sources);

        // The gated check without an answer: cancelled, and no tool runs.
        auto outcome = runTask(module.run("mac_thermal", {}, {}));
        QVERIFY(outcome->value);
        QCOMPARE(JSONValue::jsonText(outcome->value->raw),
                 R"({"esito":"*.annullato","metodo":"automatica","reason":"cancelled"})");
        QCOMPARE(outcome->value->measuredValue, std::nullopt);
        QCOMPARE(asked, QStringList{"mac_thermal"});
        // The gated check asks and does not fall back on the answer at hand, although one is
        // available.
        QCOMPARE(atHandReads, 0);
        QVERIFY(tools.calls().isEmpty());

        // With an answer the verdict reads its samples.
        gateAnswer = firmwarePasswordReport();
        outcome = runTask(module.run("mac_thermal", {}, {}));
        QCOMPARE(outcome->value->measuredValue,
                 std::optional<QString>("pressione termica normale · carico breve, indicativo"));
        QCOMPARE(outcome->value->raw.at("verifiche_avanzate"), JSONValue("fatte"));

        // A cancel while the question is up reaches the question: cancelled.
        std::stop_source cancel;
        // gateAnswer still holds a full report at this point, so a cancelled outcome can only come
        // from the stop token having reached the question.
        cancel.request_stop();
        outcome = runTask(module.run("mac_thermal", {}, cancel.get_token()));
        QCOMPARE(outcome->value->raw.at("esito"), JSONValue("*.annullato"));
        asked.removeLast();

        // Other checks read the answer at hand and never ask.
        outcome = runTask(module.run("mac_security", {}, {}));
        QCOMPARE(outcome->value->raw.at("esito"), JSONValue("mac_security.password_firmware"));
        QCOMPARE(asked.size(), 2);
        QCOMPARE(atHandReads, 1);
    }

    // Calls the check directly, first without a stop token and then with one already stopped, to
    // show that the health log callback is reached in both cases and gets the caller's token.
    void storageReadsTheHealthLogWithTheStop()
    {
        const ScopedPlatformBackend installed(FakePlatformBackend::forMac("m1-laptop"));
        const FakeToolRunner tools = FakeToolRunner::forMac("m1-laptop");
        std::stop_source stop;
        bool stopSeen = false;
        AutoCheckSources sources;
        sources.runner = tools.runner();
        sources.storageHealthLog = [&](std::stop_token token) {
            stopSeen = token.stop_requested();
            SmartLog log;
            log.percentageUsed = 2;
            // The same Mac passes in the table above, where no health log is read. With this log
            // the check fails, and the 2 percent of wear appears in the measured text.
            log.criticalWarning = 1;
            return std::optional<SmartLog>(log);
        };
        auto outcome = AutoTestModule::check("storage_memory", std::nullopt, sources);
        QCOMPARE(outcome.status, TestStatus::Fail);
        QCOMPARE(outcome.measuredValue, std::optional<QString>("SSD 512 GB · RAM 16 GB · usura 2%"));
        QVERIFY(!stopSeen);

        // A stopped check still answers with the facts read before the stop.
        stop.request_stop();
        outcome = AutoTestModule::check("storage_memory", std::nullopt, sources, stop.get_token());
        QVERIFY(stopSeen);
        QCOMPARE(outcome.raw.at("esito"), JSONValue("storage_memory.guasto"));
        // Against the first call the disk model and the RAM part are missing, but the log was
        // still read, so the wear and the fault remain.
        QCOMPARE(outcome.raw.at("ssd_model"), JSONValue::null());
        QCOMPARE(outcome.measuredValue, std::optional<QString>("SSD 512 GB · usura 2%")); // the volume's size
    }

    void cancelStopsTheToolAndTheRunWaitsForItsCheck()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString started = dir.path() + "/started";
        const QString terminated = dir.path() + "/terminated";

        // Written by the runner and read by the test, hence the lock. Times are milliseconds on
        // the shared clock, and lastEndedAt is overwritten by each call, so it ends up holding the
        // latest end.
        struct Log {
            std::mutex lock;
            QList<qint64> startedAt;
            qint64 lastEndedAt = 0;
        };
        const auto log = std::make_shared<Log>();
        QElapsedTimer clock;
        clock.start();
        QSemaphore release;
        // Lets exactly one call block. The exchange is evaluated only once a stop was requested
        // and returns true the first time alone, so the first call after the stop waits on the
        // semaphore and later ones pass.
        std::atomic<bool> holdAfterStop = true;

        // Every tool is a real child that notes its process id and runs until it
        // is stopped; the terminate signal makes it note its id once more and end.
        AutoCheckSources sources;
        sources.runner = [&, log](const QString &, const QStringList &, std::optional<std::chrono::milliseconds> limit,
                                  std::stop_token stop) -> std::optional<QString> {
            {
                std::lock_guard guard(log->lock);
                log->startedAt << clock.elapsed();
            }
            // After the stop the check is still busy for a while (as with a
            // slow framework read): the run must wait for it.
            if (stop.stop_requested() && holdAfterStop.exchange(false))
                release.acquire();
            // "tool" becomes $0, which makes the started file $1 and the terminated file $2. The
            // trap is set before the first note, so a process id seen in the started file means
            // the child already handles the signal. The shell runs the trap only after the current
            // sleep ends, which can take up to a second.
            auto output = runCommand("/bin/sh",
                                     {"-c",
                                      "trap 'echo $$ >> \"$2\"; exit 0' TERM; echo $$ >> \"$1\"\n"
                                      "while :; do sleep 1; done",
                                      "tool", started, terminated},
                                     limit, stop);
            std::lock_guard guard(log->lock);
            log->lastEndedAt = clock.elapsed();
            return output;
        };
        AutoTestModule module(sources);

        std::stop_source cancel;
        // Started without waiting, because the test has to act while the check is running; the
        // QTRY macros keep the event loop going meanwhile.
        const auto first = startTask(module.run("mac_security", {}, cancel.get_token()));
        // Counts finished lines: "812\n" splits into two pieces and gives 1, while an empty or
        // absent file gives 0.
        const auto startedPids = [&] {
            QFile file(started);
            return file.open(QIODevice::ReadOnly) ? file.readAll().split('\n').count() - 1 : 0;
        };
        QTRY_COMPARE_WITH_TIMEOUT(startedPids(), 1, 10000);
        QFile file(started);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const pid_t child = pid_t(file.readAll().trimmed().toInt());
        // toInt returns 0 for text that is not a number, so this also rejects an unreadable note.
        QVERIFY(child > 0);

        // The cancellation asks the tool to end: the kill signal alone would leave no note.
        const auto terminatedPids = [&] {
            // Empty until the file exists, so the polling goes on. Equality with the one process
            // id also shows that no other child left a note.
            QFile file(terminated);
            return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
        };
        cancel.request_stop();
        QTRY_COMPARE_WITH_TIMEOUT(terminatedPids(), QByteArray::number(child), 20000);

        // The check is still inside its next step: the run has not returned.
        QTest::qWait(150);
        // qWait processes events, so a run that ended too early would have been marked finished by
        // now.
        QVERIFY(!first->finished);
        // The semaphore keeps this permit even if the check has not reached acquire yet, so the
        // release cannot be lost.
        release.release();
        QTRY_VERIFY_WITH_TIMEOUT(first->finished, 10000);
        QVERIFY(first->value);
        QCOMPARE(first->value->raw.at("esito"), JSONValue("*.non_verificabile_modello")); // nothing was read
        QCOMPARE(startedPids(), 1); // no later tool started a process
        qint64 firstEnded = 0;
        {
            std::lock_guard guard(log->lock);
            // One call before the stop and four after it. The later steps still go through the
            // runner, but with a stopped token runCommand starts no process for them, which is why
            // only one process id was noted.
            QCOMPARE(log->startedAt.size(), 5);
            firstEnded = log->lastEndedAt;
        }

        // The next run, started once the cancelled one returned, runs its tools.
        std::stop_source second;
        const auto next = startTask(module.run("bluetooth", {}, second.get_token()));
        QTRY_COMPARE_WITH_TIMEOUT(startedPids(), 2, 10000);
        {
            // Held only for this block, since the runner takes the same lock when its tool ends.
            std::lock_guard guard(log->lock);
            QVERIFY(log->startedAt.last() >= firstEnded);
        }
        // Ends the second child and waits for the run, because the runner refers to locals of this
        // function that must not go away beneath it.
        second.request_stop();
        QTRY_VERIFY_WITH_TIMEOUT(next->finished, 10000);
    }
};

// Supplies main with an application object, which the event loop needs. The .moc include after it
// is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(AutoTestModuleTest)
#include "test_auto_test_module.moc"
