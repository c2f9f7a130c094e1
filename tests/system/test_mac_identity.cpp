#include "core/check_catalogue.h"
#include "system/hardware_info.h"
#include "system/mac_identity.h"
#include "system/platform_info.h"
#include "system/storage_device.h"

#include "support/fake_platform.h"
#include "support/fake_tool_runner.h"
#include "support/fixture_file.h"
#include "system/port_registry.h"

#include <QElapsedTimer>
#include <QStorageInfo>
#include <QTest>

Q_DECLARE_METATYPE(HardwareInfo)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<std::int64_t>)
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

using namespace std::chrono_literals;

const QString profiler = "/usr/sbin/system_profiler";
const QString ioreg = "/usr/sbin/ioreg";
const QStringList hardwareQuery{"SPHardwareDataType"};
const QStringList platformQuery{"-a", "-rd1", "-c", "IOPlatformExpertDevice"};

// The collection's tools, in the order it runs them.
const QStringList collectionCalls{
    "/usr/sbin/system_profiler SPHardwareDataType",
    "/usr/sbin/ioreg -a -rd1 -c IOPlatformExpertDevice",
    "/usr/sbin/system_profiler SPNVMeDataType",
    "/usr/sbin/system_profiler SPPowerDataType",
    "/usr/sbin/ioreg -a -r -k PortTypeDescription -d1",
    "/usr/sbin/ioreg -a -r -c IOHIDDevice -d1",
};

// A hardware profile with the given lines under "Hardware Overview:".
QString hardwareProfile(const QStringList &lines)
{
    QString text = "Hardware:\n\n    Hardware Overview:\n\n";
    for (const QString &line : lines)
        text += "      " + line + "\n";
    return text;
}

// The platform expert entry with the given text properties ("model" and the
// serials are data values, as the registry stores them).
QString platformEntry(const QList<std::pair<QString, QString>> &properties)
{
    QString text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n<dict>\n";
    for (const auto &[key, value] : properties) {
        text += "<key>" + key + "</key>";
        if (key == "IOPlatformSerialNumber")
            text += "<string>" + value + "</string>\n";
        else
            text += "<data>" + QString::fromLatin1((value.toUtf8() + QByteArray(8, '\0')).toBase64()) + "</data>\n";
    }
    return text + "</dict>\n</array>\n</plist>\n";
}

QStringList automaticCodesWithout(const QStringList &left)
{
    QStringList codes = CheckCatalogue::automaticCodes();
    for (const QString &code : left)
        codes.removeAll(code);
    return codes;
}

QStringList guidedCodesWithout(const QStringList &left)
{
    QStringList codes = CheckCatalogue::guidedCodes();
    for (const QString &code : left)
        codes.removeAll(code);
    return codes;
}

} // namespace

class MacIdentityTest : public QObject
{
    Q_OBJECT

    std::optional<ScopedPlatformBackend> installed;

private slots:
    void init()
    {
        ExpectedParts::setCurrent(ExpectedParts{});
        installed.emplace(std::make_shared<FakePlatformBackend>()); // a Mac with nothing to report
    }
    void cleanup() { installed.reset(); }

    // --- hardware profile ---

    void hardwareInfoOfTheFixtureMacs()
    {
        HardwareInfo m1;
        m1.modelName = "MacBook Pro";
        m1.modelIdentifier = "MacBookPro18,3";
        m1.modelNumber = "MKGR3T/A";
        m1.chip = "Apple M1 Pro";
        m1.cores = 8;
        m1.ramGB = 16;
        m1.firmware = "10151.101.3";
        m1.serial = "K7QF2VX9LM";
        m1.activationLockEnabled = false;
        QCOMPARE(HardwareInfo::parse(fixtureText("system_profiler/SPHardwareDataType-m1-laptop.txt")), m1);

        const HardwareInfo intel = HardwareInfo::parse(fixtureText("system_profiler/SPHardwareDataType-intel-laptop.txt"));
        QCOMPARE(intel.chip, std::optional<QString>("8-Core Intel Core i9"));
        QCOMPARE(intel.firmware, std::optional<QString>("1916.80.2.0.0 (iBridge: 20.16.4252.0.0,0)"));
        QCOMPARE(intel.modelNumber, std::optional<QString>());
        QCOMPARE(intel.activationLockEnabled, std::optional<bool>(true));

        QCOMPARE(HardwareInfo::parse(""), HardwareInfo{});
        QCOMPARE(HardwareInfo::parse("error: no such data type\n"), HardwareInfo{});
    }

    void memory_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<std::optional<std::int64_t>>("ramGB");
        QTest::newRow("16 GB") << "16 GB" << std::optional<std::int64_t>(16);
        QTest::newRow("1 TB") << "1 TB" << std::optional<std::int64_t>(1024);
        QTest::newRow("terabytes in lower case") << "2 tb" << std::optional<std::int64_t>(2048);
        QTest::newRow("no digits") << "Unknown" << std::optional<std::int64_t>();
        QTest::newRow("largest terabyte figure that fits")
            << "9007199254740991 TB" << std::optional<std::int64_t>(9007199254740991LL * 1024);
        QTest::newRow("terabytes beyond 64 bits are absent")
            << "9007199254740992 TB" << std::optional<std::int64_t>();
        QTest::newRow("largest gigabyte figure") << "9223372036854775807 GB"
                                                 << std::optional<std::int64_t>(9223372036854775807LL);
    }

    void memory()
    {
        QFETCH(QString, value);
        QFETCH(std::optional<std::int64_t>, ramGB);
        QCOMPARE(HardwareInfo::parse(hardwareProfile({"Memory: " + value})).ramGB, ramGB);
    }

    void hardwareSerial_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<std::optional<QString>>("serial");
        QTest::newRow("system serial") << QStringList{"Serial Number (system): C02ZT1KXMD6T"}
                                       << std::optional<QString>("C02ZT1KXMD6T");
        QTest::newRow("plain serial without a system one") << QStringList{"Serial Number: W8023XYZ"}
                                                           << std::optional<QString>("W8023XYZ");
        QTest::newRow("a system serial of 0 hides the plain one")
            << QStringList{"Serial Number (system): 0", "Serial Number: W8023XYZ"} << std::optional<QString>();
        QTest::newRow("placeholder text")
            << QStringList{"Serial Number (system): Please enter System Serial Number"} << std::optional<QString>();
    }

    void hardwareSerial()
    {
        QFETCH(QStringList, lines);
        QFETCH(std::optional<QString>, serial);
        QCOMPARE(HardwareInfo::parse(hardwareProfile(lines)).serial, serial);
    }

    void hardwareFallbackKeys()
    {
        const HardwareInfo info = HardwareInfo::parse(hardwareProfile(
            {"Processor Name: Dual-Core Intel Core i5", "Boot ROM Version: 429.0.0.0.0", "Total Number of Cores: 2"}));
        QCOMPARE(info.chip, std::optional<QString>("Dual-Core Intel Core i5"));
        QCOMPARE(info.firmware, std::optional<QString>("429.0.0.0.0"));
        QCOMPARE(info.cores, std::optional<std::int64_t>(2));
    }

    // --- platform expert ---

    void platformInfo()
    {
        const auto m1 = PlatformInfo::parse(fixtureText("ioreg/IOPlatformExpertDevice-m1-laptop.plist"));
        QVERIFY(m1);
        QCOMPARE(*m1, (PlatformInfo{"K7QF2VX9LM", "K7Q1294001QP1M7A9", "MKGR3T/A", "A2442", "MacBookPro18,3"}));

        const auto intel = PlatformInfo::parse(fixtureText("ioreg/IOPlatformExpertDevice-intel-laptop.plist"));
        QVERIFY(intel);
        QCOMPARE(*intel, (PlatformInfo{"C02ZT1KXMD6T", std::nullopt, std::nullopt, std::nullopt, "MacBookPro16,1"}));

        QCOMPARE(PlatformInfo::parse(""), std::nullopt);
        QCOMPARE(PlatformInfo::parse("<plist version=\"1.0\"><string>x</string></plist>"), std::nullopt);
        QCOMPARE(PlatformInfo::parse("<plist version=\"1.0\"><dict/></plist>"), std::optional(PlatformInfo{}));
    }

    void modelNumberKind_data()
    {
        QTest::addColumn<std::optional<QString>>("number");
        QTest::addColumn<std::optional<QString>>("kind");
        QTest::newRow("new") << std::optional<QString>("MKGR3T/A") << std::optional<QString>("nuovo");
        QTest::newRow("refurbished") << std::optional<QString>("FKGR3T/A") << std::optional<QString>("ricondizionato");
        QTest::newRow("replacement") << std::optional<QString>("NKGR3T/A") << std::optional<QString>("sostituzione");
        QTest::newRow("custom") << std::optional<QString>("PKGR3T/A") << std::optional<QString>("personalizzato");
        QTest::newRow("demo") << std::optional<QString>("3KGR3T/A") << std::optional<QString>("demo");
        QTest::newRow("lower case m") << std::optional<QString>("mKGR3T/A") << std::optional<QString>();
        QTest::newRow("build to order") << std::optional<QString>("Z15G") << std::optional<QString>();
        QTest::newRow("empty") << std::optional<QString>("") << std::optional<QString>();
        QTest::newRow("absent") << std::optional<QString>() << std::optional<QString>();
    }

    void modelNumberKind()
    {
        QFETCH(std::optional<QString>, number);
        QFETCH(std::optional<QString>, kind);
        QCOMPARE(::modelNumberKind(number), kind);
    }

    // --- capability list ---

    void capabilitiesOfAMacMiniFollowTheProbes()
    {
        MacIdentity mini;
        mini.modelIdentifier = "Macmini9,1";
        mini.modelName = "Mac mini";
        mini.arch = "arm64";
        const ExpectedPorts ports = expectedPorts(MacModelTraits::lookup(mini.modelIdentifier), {});
        HardwarePresence presence;
        const QStringList withoutBatteryOrDisplay =
            automaticCodesWithout({"battery_health", "charging", "mac_display_refresh"});
        QCOMPARE(capabilityCodes(mini, ports, presence, CheckCatalogue::guidedCodeSet()),
                 (withoutBatteryOrDisplay + QStringList{"headphone_jack", "mac_ports", "mac_hdmi"}));
        presence.battery = true;
        presence.builtInDisplay = true;
        QCOMPARE(capabilityCodes(mini, ports, presence, {}), CheckCatalogue::automaticCodes());
    }

    void capabilitiesOfAnUnknownModelFollowTheRegistry()
    {
        MacIdentity unknown;
        unknown.modelIdentifier = "Mac99,1";
        unknown.arch = "arm64";
        const HardwarePresence presence;
        const auto guided = [&](const std::vector<PortState> &registry) {
            QStringList codes = capabilityCodes(unknown, expectedPorts(std::nullopt, registry), presence,
                                                CheckCatalogue::guidedCodeSet());
            return codes.mid(automaticCodesWithout({"battery_health", "charging", "mac_display_refresh"}).size());
        };
        QCOMPARE(guided({}), QStringList{"headphone_jack"});
        QCOMPARE(guided({{PortKind::Hdmi, 1, false, 0, std::nullopt}, {PortKind::UsbA, 1, false, 0, std::nullopt}}),
                 (QStringList{"headphone_jack", "mac_ports", "mac_hdmi"}));
    }

    void capabilitiesKeepOnlyRunnableGuidedCodes()
    {
        MacIdentity laptop;
        laptop.modelIdentifier = "MacBookPro18,3";
        laptop.arch = "arm64";
        const ExpectedPorts ports = expectedPorts(MacModelTraits::lookup(laptop.modelIdentifier), {});
        HardwarePresence presence;
        presence.lidSensor = true;
        const QStringList all = capabilityCodes(laptop, ports, presence, CheckCatalogue::guidedCodeSet());
        QCOMPARE(all, CheckCatalogue::automaticCodes() + guidedCodesWithout({"ambient_light"}));
        const QSet<QString> runnable{"touch_id", "ambient_light", "not_a_test"};
        QCOMPARE(capabilityCodes(laptop, ports, presence, runnable),
                 CheckCatalogue::automaticCodes() + QStringList{"touch_id"});
    }

    // --- collection ---

    void collectOnFixtureMacs_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("capabilities");
        QTest::newRow("Apple-silicon laptop")
            << "m1-laptop"
            << QByteArray(R"({"model_name":"MacBook Pro","model_identifier":"MacBookPro18,3",
                "model_number":"MKGR3T/A","chip":"Apple M1 Pro","cores":8,"ram_gb":16,"ssd_gb":512,
                "macos_version":"14.5","serial":"K7QF2VX9LM","mlb_serial":"K7Q1294001QP1M7A9","arch":"arm64"})")
            << CheckCatalogue::automaticCodes() + CheckCatalogue::guidedCodes();
        QTest::newRow("Intel laptop")
            << "intel-laptop"
            << QByteArray(R"({"model_name":"MacBook Pro","model_identifier":"MacBookPro16,1",
                "model_number":null,"chip":"8-Core Intel Core i9","cores":8,"ram_gb":32,"ssd_gb":1024,
                "macos_version":"13.6.7","serial":"C02ZT1KXMD6T","mlb_serial":null,"arch":"x86_64"})")
            << CheckCatalogue::automaticCodes() + guidedCodesWithout({"mac_hdmi", "mac_sd_card", "mac_lid_sensor"});
        QTest::newRow("desktop without battery")
            << "desktop"
            << QByteArray(R"({"model_name":"iMac","model_identifier":"iMac18,3",
                "model_number":null,"chip":"Quad-Core Intel Core i5","cores":4,"ram_gb":24,"ssd_gb":256,
                "macos_version":"13.6.7","serial":"C02VK3ZAJ1GJ","mlb_serial":null,"arch":"x86_64"})")
            << automaticCodesWithout({"battery_health", "charging"})
                   + QStringList{"lcd_colors", "backlight", "audio_channels", "microphone", "headphone_jack",
                                 "camera_front", "mac_ports", "mac_sd_card", "ambient_light"};
    }

    void collectOnFixtureMacs()
    {
        QFETCH(QString, mac);
        QFETCH(QByteArray, json);
        QFETCH(QStringList, capabilities);
        auto platform = FakePlatformBackend::forMac(mac);
        ScopedPlatformBackend described(platform);
        FakeToolRunner tools = FakeToolRunner::forMac(mac);

        const MacIdentity identity = MacIdentity::collect(tools.runner());

        QCOMPARE(tools.callLines(), collectionCalls);
        for (const FakeToolRunner::Call &call : tools.calls())
            QCOMPARE(call.timeLimit, std::optional<std::chrono::milliseconds>(30s));
        QCOMPARE(identity.capabilities, capabilities);

        auto expected = JSONValue::parseObject(json);
        QVERIFY(expected);
        JSONValue::Array codes;
        for (const QString &code : capabilities)
            codes.emplace_back(code);
        (*expected)["capabilities"] = JSONValue(codes);
        QCOMPARE(JSONValue::jsonText(identity.jsonObject()), JSONValue::jsonText(*expected));

        QCOMPARE(ExpectedParts::current(),
                 ExpectedParts::forModel(identity.modelIdentifier, identity.modelName, identity.arch));
        QCOMPARE(platform->openHIDDevices(), 0);
    }

    void modelFactsFallBackToThePlatform()
    {
        FakeToolRunner tools;
        tools.serve(profiler, hardwareQuery, hardwareProfile({"Model Name: MacBook Pro", "Serial Number (system): 0"}));
        tools.serve(ioreg, platformQuery,
                    platformEntry({{"model", "MacBookPro18,3"}, {"model-number", "FKGR3T/A"},
                                   {"IOPlatformSerialNumber", "K7QF2VX9LM"}, {"mlb-serial-number", "K7Q1294001QP1M7A9"}}));
        const MacIdentity identity = MacIdentity::collect(tools.runner());
        QCOMPARE(identity.modelIdentifier, std::optional<QString>("MacBookPro18,3"));
        QCOMPARE(identity.modelNumber, std::optional<QString>("FKGR3T/A"));
        QCOMPARE(identity.serial, QString("K7QF2VX9LM"));
        QCOMPARE(identity.mlbSerial, std::optional<QString>("K7Q1294001QP1M7A9"));
    }

    void logicBoardSerialStandsInForTheSerial()
    {
        FakeToolRunner tools;
        tools.serve(ioreg, platformQuery, platformEntry({{"mlb-serial-number", "C02937201HMN3J1AS"}}));
        const MacIdentity identity = MacIdentity::collect(tools.runner());
        QCOMPARE(identity.serial, QString("C02937201HMN3J1AS"));
        QCOMPARE(identity.mlbSerial, identity.serial);
    }

    void storageSizeFallsBackToTheStartupVolume()
    {
        auto platform = std::make_shared<FakePlatformBackend>();
        platform->volume = VolumeCapacity{121123069952, 60000000000};
        ScopedPlatformBackend described(platform);
        FakeToolRunner tools;
        QCOMPARE(MacIdentity::collect(tools.runner()).ssdGB, std::optional<std::int64_t>(128));
        tools.serveFixture(profiler, {"SPNVMeDataType"}, "system_profiler/SPNVMeDataType-m1-laptop.txt");
        QCOMPARE(MacIdentity::collect(tools.runner()).ssdGB, std::optional<std::int64_t>(512));
    }

    void everyKeyIsWrittenWhenNothingIsKnown()
    {
        FakeToolRunner tools; // no tool answers
        const MacIdentity identity = MacIdentity::collect(tools.runner());
        QCOMPARE(tools.callLines(), collectionCalls);
        QCOMPARE(JSONValue::jsonText(identity.jsonObject()),
                 QString(R"({"arch":"x86_64","capabilities":["device_info","device_serial","mac_os_version",)"
                         R"("storage_memory","panic_log","wifi","bluetooth","mac_thermal","mac_security","mac_parts",)"
                         R"("headphone_jack"],"chip":null,"cores":null,"macos_version":"","mlb_serial":null,)"
                         R"("model_identifier":null,"model_name":null,"model_number":null,"ram_gb":null,)"
                         R"("serial":"","ssd_gb":null})"));
    }

    // --- the camera and microphone, asked after the rest ---

    void theFirstStepLeavesTheCameraAndMicrophoneToTheSecond()
    {
        // Nothing here has a camera or a microphone, and no model says otherwise.
        FakeToolRunner tools;
        const MacIdentity first = MacIdentity::collectBeforeCameraAndMicrophone(tools.runner());
        QCOMPARE(tools.callLines(), collectionCalls);
        QVERIFY(first.capabilities.contains("camera_front"));
        QVERIFY(first.capabilities.contains("microphone"));
        const MacIdentity whole = MacIdentity::collect(tools.runner());
        QVERIFY(!whole.capabilities.contains("camera_front"));
        QVERIFY(!whole.capabilities.contains("microphone"));
        QCOMPARE(MacIdentity::withCameraAndMicrophone(first), whole);
    }

    void theSecondStepFollowsTheProbesAndTheModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<std::optional<bool>>("camera");
        QTest::addColumn<std::optional<bool>>("microphone");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("unknown model, neither found") << "Mac99,1" << std::optional<bool>(false)
                                                      << std::optional<bool>(false)
                                                      << QStringList{"microphone", "camera_front"};
        QTest::newRow("unknown model, a camera only") << "Mac99,1" << std::optional<bool>(true)
                                                      << std::optional<bool>(false) << QStringList{"microphone"};
        QTest::newRow("unknown model, probes that cannot tell")
            << "Mac99,1" << std::optional<bool>() << std::optional<bool>() << QStringList{};
        QTest::newRow("a model that has both") << "iMac18,3" << std::optional<bool>(false)
                                               << std::optional<bool>(false) << QStringList{};
    }

    void theSecondStepFollowsTheProbesAndTheModel()
    {
        QFETCH(QString, model);
        QFETCH(std::optional<bool>, camera);
        QFETCH(std::optional<bool>, microphone);
        QFETCH(QStringList, left);
        MacIdentity identity;
        identity.modelIdentifier = model;
        identity.arch = "x86_64";
        identity.capabilities = CheckCatalogue::automaticCodes() + CheckCatalogue::guidedCodes();
        PresenceProbes probes;
        int asked = 0;
        probes.builtInCamera = [&] { ++asked; return camera; };
        probes.builtInMicrophone = [&] { ++asked; return microphone; };

        MacIdentity completed = MacIdentity::withCameraAndMicrophone(identity, probes);

        QCOMPARE(asked, 2);
        QStringList expected = identity.capabilities;
        for (const QString &code : left)
            expected.removeAll(code);
        QCOMPARE(completed.capabilities, expected);
        completed.capabilities = identity.capabilities;
        QCOMPARE(completed, identity);
    }

    // --- what a collection leaves in ExpectedParts::current ---

    void aCollectionThatCannotTellTheModelKeepsTheExpectedParts()
    {
        const ExpectedParts laptop = ExpectedParts::forModel(QString("MacBookPro18,3"), QString("MacBook Pro"), "arm64");
        ExpectedParts::setCurrent(laptop);
        FakeToolRunner silent; // every tool timed out with nothing
        MacIdentity::collect(silent.runner());
        QCOMPARE(ExpectedParts::current(), laptop);
    }

    void aStoppedCollectionKeepsTheExpectedParts()
    {
        const ExpectedParts laptop = ExpectedParts::forModel(QString("MacBookPro18,3"), QString("MacBook Pro"), "arm64");
        ExpectedParts::setCurrent(laptop);
        FakeToolRunner tools;
        // The hardware profile answered, then the run was stopped.
        std::stop_source stop;
        CommandRunner runner = [&stop, inner = tools.runner()](const QString &path, const QStringList &arguments,
                                                               std::optional<std::chrono::milliseconds> limit,
                                                               std::stop_token token) -> std::optional<QString> {
            if (arguments == hardwareQuery) {
                stop.request_stop();
                return hardwareProfile({"Model Name: iMac", "Model Identifier: iMac21,1"});
            }
            return inner(path, arguments, limit, token);
        };
        const MacIdentity identity = MacIdentity::collect(runner, stop.get_token());
        QCOMPARE(identity.modelIdentifier, std::optional<QString>("iMac21,1"));
        QCOMPARE(ExpectedParts::current(), laptop);
    }

    void aModelNameAloneIsEnoughToReplaceTheExpectedParts()
    {
        FakeToolRunner tools;
        tools.serve(profiler, hardwareQuery, hardwareProfile({"Model Name: Mac Studio"}));
        ExpectedParts::setCurrent(ExpectedParts::forModel(QString("MacBookPro18,3"), std::nullopt, "arm64"));
        MacIdentity::collect(tools.runner());
        QCOMPARE(ExpectedParts::current().family, MacFamily::Desktop);
    }

    // --- this machine, with its real tools and platform ---

    void collectOnThisMachineFindsNoMacFacts()
    {
        installed.reset(); // this machine's own backend
        QElapsedTimer clock;
        clock.start();
        const MacIdentity identity = MacIdentity::collect();
        // The macOS tools are missing here: no time limit is waited out (the
        // duration itself is measured by bench_identity_collect).
        QVERIFY(clock.elapsed() < 10000);
        QCOMPARE(identity.modelName, std::nullopt);
        QCOMPARE(identity.modelIdentifier, std::nullopt);
        QCOMPARE(identity.serial, QString());
        QCOMPARE(identity.mlbSerial, std::nullopt);
        // Without a storage profile the start-up volume's own size counts.
        QCOMPARE(identity.ssdGB, nominalCapacityGB(QStorageInfo::root().bytesTotal()));
        QCOMPARE(identity.arch, QString("x86_64"));
        QVERIFY(identity.capabilities.startsWith("device_info"));
        QCOMPARE(identity.jsonObject().size(), std::size_t(12));
        QCOMPARE(ExpectedParts::current(), ExpectedParts{});
    }
};

QTEST_GUILESS_MAIN(MacIdentityTest)
#include "test_mac_identity.moc"
