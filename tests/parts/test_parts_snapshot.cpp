#include "parts/parts_snapshot.h"

#include "support/fake_platform.h"
#include "support/fake_tool_runner.h"
#include "support/fixture_file.h"
#include "support/optional_variant.h"

#include <QTest>

#include <chrono>

using namespace std::chrono_literals;

// The answer of the advanced checks for a table row.
struct AdminAnswer {
    std::optional<AdminResult> result;
};
Q_DECLARE_METATYPE(AdminAnswer)
Q_DECLARE_METATYPE(std::optional<RepairLogCounts>)

namespace {

const QString ioreg = QStringLiteral("/usr/sbin/ioreg -a ");
const QString powerlogCall = QStringLiteral(
    "/usr/bin/sqlite3 -readonly -json /private/var/db/powerlog/Library/BatteryLife/CurrentPowerlog.PLSQL "
    "select BatterySerialChanged, WeekMfd from PLBatteryAgent_EventNone_BatteryConfig order by rowid desc limit 1");

// Where our own executable stands in the described Macs' tool lists.
const QString executable = QStringLiteral("/Applications/Velmyr per Mac.app/Contents/MacOS/velmyr-mac");

// The calls every collection makes, in order, up to the Touch ID sensor.
QStringList commonCalls()
{
    return {
        ioreg + QStringLiteral("-rd1 -c IOPlatformExpertDevice"),
        executable + QStringLiteral(" --velmyr-sonda"),
        QStringLiteral("/usr/bin/csrutil status"),
        ioreg + QStringLiteral("-r -c AppleAuthCPRelay"),
        ioreg + QStringLiteral("-r -c AppleAuthCPAID"),
        ioreg + QStringLiteral("-p IODeviceTree -r -n product -d1"),
        ioreg + QStringLiteral("-r -k Panel_ID -d1"),
        ioreg + QStringLiteral("-r -k CFSN -d1"),
        ioreg + QStringLiteral("-r -k MesaSelfTest -d1"),
        ioreg + QStringLiteral("-r -k MesaCalBlobSource -d1"),
    };
}

const QString bioutilCall = QStringLiteral("/usr/bin/bioutil -r -s");
const QString batteryCall = ioreg + QStringLiteral("-r -c AppleSmartBattery");
const QString cameraCall = ioreg + QStringLiteral("-r -k FrontCameraModuleSerialNumString -d1");
const QString nvmeCall = QStringLiteral("/usr/sbin/system_profiler SPNVMeDataType");
const QString sataCall = QStringLiteral("/usr/sbin/system_profiler SPSerialATADataType");
const QString wifiCall = ioreg + QStringLiteral("-r -n ARPT -d1");
const QString edidCall = ioreg + QStringLiteral("-r -c AppleBacklightDisplay -d1");

// The answer of the advanced checks on each described Mac.
std::optional<AdminResult> adminFor(const QString &mac)
{
    if (mac == u"parts-no-touch-id") {
        AdminReport report;
        report.repairLog = RepairLogCounts{3, 1, 0, 2};
        return AdminResult(report);
    }
    if (mac == u"parts-repaired-replaced-display")
        return AdminResult(AdminDeclined{QStringLiteral("password_non_inserita")});
    return std::nullopt;
}

struct Collection {
    PartsSnapshot snapshot;
    QList<FakeToolRunner::Call> calls;
};

Collection collectOn(const QString &mac, const std::optional<AdminResult> &admin, std::stop_token stop = {})
{
    ScopedPlatformBackend platform(FakePlatformBackend::forMac(mac));
    const FakeToolRunner tools = FakeToolRunner::forMac(mac);
    // The probe child runs through the same runner; a Mac without a recorded
    // probe output stands for a probe that gave nothing.
    ProbeCache probes(tools.runner(), [] { return executable; });
    PartsEvidenceSources sources;
    sources.runner = tools.runner();
    sources.probe = [&probes](std::stop_token stop) { return probes.load(stop); };
    sources.stop = stop;
    return {PartsSnapshot::collect(admin, sources), tools.calls()};
}

QStringList callLines(const QList<FakeToolRunner::Call> &calls)
{
    QStringList lines;
    for (const FakeToolRunner::Call &call : calls)
        lines.append((QStringList{call.path} + call.arguments).join(u' '));
    return lines;
}

// An outcome as one JSON text: status, measured value and the whole raw.
QString outcomeText(const MacTestOutcome &outcome)
{
    return JSONValue::jsonText({
        {"status", testStatusText(outcome.status)},
        {"measuredValue", JSONValue::fromOptional(outcome.measuredValue)},
        {"raw", outcome.raw},
    });
}

} // namespace

class TestPartsSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void collectsInOrder_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("Apple silicon, battery, model the table does not know")
            << QStringLiteral("parts-arm64-unknown-model")
            << commonCalls() + QStringList{bioutilCall, batteryCall, powerlogCall, cameraCall};
        QTest::newRow("Intel, NVMe record without a model: no Serial ATA report")
            << QStringLiteral("parts-intel-nvme-without-model")
            << commonCalls() + QStringList{bioutilCall, batteryCall, powerlogCall, cameraCall, nvmeCall, wifiCall, edidCall};
        QTest::newRow("desktop without battery: power log not opened, no NVMe record")
            << QStringLiteral("parts-desktop")
            << commonCalls() + QStringList{batteryCall, cameraCall, nvmeCall, sataCall, wifiCall, edidCall};
        QTest::newRow("model without Touch ID: no bioutil")
            << QStringLiteral("parts-no-touch-id")
            << commonCalls() + QStringList{batteryCall, powerlogCall, cameraCall, nvmeCall, wifiCall, edidCall};
    }

    void collectsInOrder()
    {
        QFETCH(QString, mac);
        QFETCH(QStringList, expected);
        const Collection collection = collectOn(mac, adminFor(mac));
        QCOMPARE(callLines(collection.calls), expected);
        for (const FakeToolRunner::Call &call : collection.calls) {
            const auto limit = call.path == executable ? std::chrono::milliseconds(20s) : std::chrono::milliseconds(30s);
            QVERIFY2(call.timeLimit == limit, qPrintable(call.path));
        }
    }

    void readsTheKernelAndTheModelTable()
    {
        const PartsSnapshot arm = collectOn(QStringLiteral("parts-arm64-unknown-model"), std::nullopt).snapshot;
        QCOMPARE(arm.arch, QStringLiteral("arm64"));
        QCOMPARE(variantOf(arm.modelIdentifier), QVariant(QStringLiteral("Mac17,2")));
        QCOMPARE(variantOf(arm.touchIDExpected), QVariant());
        QCOMPARE(variantOf(arm.biometrics), QVariant(true));
        QCOMPARE(variantOf(arm.diskModel), QVariant());

        // "hw.optional.arm64" unreadable on this Intel Mac; its model has no Touch ID.
        const PartsSnapshot intel = collectOn(QStringLiteral("parts-no-touch-id"), std::nullopt).snapshot;
        QCOMPARE(intel.arch, QStringLiteral("x86_64"));
        QCOMPARE(variantOf(intel.touchIDExpected), QVariant(false));
        QCOMPARE(variantOf(intel.biometrics), QVariant());
        QCOMPARE(variantOf(intel.diskModel), QVariant(QStringLiteral("APPLE SSD AP1024N")));

        // "hw.optional.arm64" reads 0 on this Intel desktop; the Serial ATA report names the disk.
        const PartsSnapshot desktop = collectOn(QStringLiteral("parts-desktop"), std::nullopt).snapshot;
        QCOMPARE(desktop.arch, QStringLiteral("x86_64"));
        QCOMPARE(variantOf(desktop.diskModel), QVariant(QStringLiteral("APPLE SSD SM0256L")));
        QVERIFY(!desktop.battery);
    }

    void takesRepairLogOnlyFromAReport_data()
    {
        QTest::addColumn<AdminAnswer>("admin");
        QTest::addColumn<std::optional<RepairLogCounts>>("expected");

        AdminReport withLog;
        withLog.repairLog = RepairLogCounts{12, 0, 1, 0};
        QTest::newRow("report with counts") << AdminAnswer{withLog} << withLog.repairLog;
        QTest::newRow("report without a repair-log section")
            << AdminAnswer{AdminReport{}} << std::optional<RepairLogCounts>();
        QTest::newRow("declined")
            << AdminAnswer{AdminDeclined{QStringLiteral("annullata")}} << std::optional<RepairLogCounts>();
        QTest::newRow("never asked") << AdminAnswer{} << std::optional<RepairLogCounts>();
    }

    void takesRepairLogOnlyFromAReport()
    {
        QFETCH(AdminAnswer, admin);
        QFETCH(std::optional<RepairLogCounts>, expected);
        QVERIFY(collectOn(QStringLiteral("parts-desktop"), admin.result).snapshot.repairLog == expected);
    }

    void cancelledCollectionKeepsInitialValues()
    {
        std::stop_source stop;
        stop.request_stop();
        const Collection collection = collectOn(QStringLiteral("parts-arm64-unknown-model"), std::nullopt, stop.get_token());

        PartsSnapshot expected;
        expected.modelIdentifier = QStringLiteral("Mac17,2");
        QVERIFY(collection.snapshot == expected);
        // Tools that depend on an earlier answer are not even asked.
        QVERIFY(!callLines(collection.calls).contains(powerlogCall));
    }

    void answersMacParts_data()
    {
        QTest::addColumn<QString>("mac");

        QTest::newRow("arm64, unknown model: pass") << QStringLiteral("parts-arm64-unknown-model");
        QTest::newRow("Intel, protection off") << QStringLiteral("parts-intel-nvme-without-model");
        QTest::newRow("desktop, nothing to compare") << QStringLiteral("parts-desktop");
        QTest::newRow("no Touch ID, board and battery replaced") << QStringLiteral("parts-no-touch-id");
        QTest::newRow("Apple repair, display replaced") << QStringLiteral("parts-repaired-replaced-display");
    }

    // The whole outcome against a recorded one (keys sorted; null and absent
    // keys tell apart).
    void answersMacParts()
    {
        QFETCH(QString, mac);
        const MacTestOutcome outcome = collectOn(mac, adminFor(mac)).snapshot.outcome();
        const std::optional<JSONObject> golden =
            JSONValue::parseObject(fixtureBytes(QStringLiteral("mac_parts/%1.json").arg(mac)));
        QVERIFY(golden);
        QCOMPARE(outcomeText(outcome), JSONValue::jsonText(*golden));
    }
};

QTEST_GUILESS_MAIN(TestPartsSnapshot)
#include "test_parts_snapshot.moc"
