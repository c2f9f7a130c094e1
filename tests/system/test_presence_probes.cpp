#include "devices/touch_id_sensor.h"
#include "system/port_registry.h"

#include "support/fake_platform.h"
#include "support/fake_tool_runner.h"

#include <QTest>

Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(ExpectedPorts)

namespace {

PlistValue integer(std::int64_t value)
{
    return PlistValue(PlistInteger::fromSigned(value));
}

PlistDictionary port(const QString &description, PlistValue number)
{
    return {{"BuiltIn", PlistValue(true)},
            {"PortTypeDescription", PlistValue(description)},
            {"PortNumber", std::move(number)}};
}

QString describe(const PortState &state)
{
    return QStringLiteral("%1 %2").arg(portKindRawValue(state.kind)).arg(state.number);
}

} // namespace

class PresenceProbesTest : public QObject
{
    Q_OBJECT

private slots:
    // --- Touch ID ---

    void touchIDSensor_data()
    {
        QTest::addColumn<bool>("touchID");
        QTest::addColumn<std::optional<int>>("error");
        QTest::addColumn<bool>("present");
        QTest::newRow("Touch ID, ready") << true << std::optional<int>() << true;
        QTest::newRow("Touch ID, not available") << true << std::optional<int>(-6) << true;
        QTest::newRow("Touch ID, other error") << true << std::optional<int>(-1) << true;
        QTest::newRow("locked out") << false << std::optional<int>(-8) << true;
        QTest::newRow("no finger enrolled") << false << std::optional<int>(-7) << true;
        QTest::newRow("no passcode") << false << std::optional<int>(-5) << true;
        QTest::newRow("biometry not available") << false << std::optional<int>(-6) << false;
        QTest::newRow("other error") << false << std::optional<int>(-4) << false;
        QTest::newRow("another biometry, no error") << false << std::optional<int>() << false;
    }

    void touchIDSensor()
    {
        QFETCH(bool, touchID);
        QFETCH(std::optional<int>, error);
        QFETCH(bool, present);
        auto mac = std::make_shared<FakePlatformBackend>();
        mac->biometryAnswer = {touchID, error};
        ScopedPlatformBackend installed(mac);
        QCOMPARE(TouchIDTest::hasSensor(), present);
    }

    void thisMachineHasNoTouchID()
    {
        QVERIFY(!TouchIDTest::hasSensor());
    }

    // --- port registry ---

    void portKindFromDisplayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::newRow("USB-C") << "USB-C" << "usb_c";
        QTest::newRow("USB-A") << "USB-A" << "usb_a";
        QTest::newRow("HDMI") << "HDMI" << "hdmi";
        QTest::newRow("SD Card") << "SD Card" << "sd";
        QTest::newRow("MagSafe 3") << "MagSafe 3" << "magsafe";
        QTest::newRow("letter case differs") << "usb-c" << "other";
        QTest::newRow("Thunderbolt") << "Thunderbolt 4" << "other";
    }

    void portKindFromDisplayName()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QCOMPARE(portKindRawValue(::portKindFromDisplayName(name)), kind);
    }

    void portStateFromNode()
    {
        PlistDictionary card = port("SD Card", PlistValue(QString("2")));
        QCOMPARE(PortState::fromNode(card), (PortState{PortKind::SdCard, 2, false, 0, std::nullopt}));

        card["Card Present"] = PlistValue(false);
        card["ConnectionActive"] = PlistValue(true);
        card["ConnectionCount"] = PlistValue(QString("5"));
        QCOMPARE(PortState::fromNode(card), (PortState{PortKind::SdCard, 2, true, 5, false}));

        // Values of another type count as absent.
        card["Card Present"] = integer(1);
        card["ConnectionActive"] = integer(1);
        QCOMPARE(PortState::fromNode(card), (PortState{PortKind::SdCard, 2, false, 5, std::nullopt}));
    }

    void portStateLeavesOutWhatIsNotABuiltInConnector_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("not built in") << "BuiltIn false";
        QTest::newRow("built-in flag as a number") << "BuiltIn 1";
        QTest::newRow("no port number") << "PortNumber missing";
        QTest::newRow("port number as words") << "PortNumber two";
        QTest::newRow("description as data") << "PortTypeDescription data";
    }

    void portStateLeavesOutWhatIsNotABuiltInConnector()
    {
        QFETCH(QString, change);
        PlistDictionary node = port("USB-C", integer(1));
        if (change == "BuiltIn false")
            node["BuiltIn"] = PlistValue(false);
        else if (change == "BuiltIn 1")
            node["BuiltIn"] = integer(1);
        else if (change == "PortNumber missing")
            node.erase("PortNumber");
        else if (change == "PortNumber two")
            node["PortNumber"] = PlistValue(QString("two"));
        else
            node["PortTypeDescription"] = PlistValue(QByteArray("USB-C"));
        QVERIFY(!PortState::fromNode(node));
    }

    void readRegistrySortsByKindThenNumber()
    {
        FakeToolRunner tools;
        const QStringList arguments{"-a", "-r", "-k", "PortTypeDescription", "-d1"};
        tools.serveFixture("/usr/sbin/ioreg", arguments, "ioreg/PortTypeDescription-m1-laptop.plist");
        QStringList ports;
        for (const PortState &state : PortSnapshot::readRegistry(tools.runner()))
            ports << describe(state);
        QCOMPARE(ports, (QStringList{"hdmi 1", "magsafe 1", "sd 1", "usb_c 1", "usb_c 2", "usb_c 3"}));
        QCOMPARE(tools.calls(), (QList<FakeToolRunner::Call>{
                                    {"/usr/sbin/ioreg", arguments, std::chrono::milliseconds(30000)}}));
    }

    void readRegistryWithoutOutputIsEmpty()
    {
        FakeToolRunner tools; // the tool cannot run
        QVERIFY(PortSnapshot::readRegistry(tools.runner()).empty());
        tools.serve("/usr/sbin/ioreg", {"-a", "-r", "-k", "PortTypeDescription", "-d1"}, QString("<plist"));
        QVERIFY(PortSnapshot::readRegistry(tools.runner()).empty());
    }

    void expectedPorts_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("registry"); // kinds seen in the registry
        QTest::addColumn<ExpectedPorts>("expected");
        QTest::newRow("unknown model, empty registry") << "Mac99,1" << QStringList{} << ExpectedPorts{};
        QTest::newRow("known model, empty registry")
            << "Macmini9,1" << QStringList{} << ExpectedPorts{2, 2, true, false, true};
        // The registry leaves out ports behind an internal hub (the front ports of a Mac mini M4).
        QTest::newRow("fewer entries than the table: the table's count")
            << "Mac16,10" << QStringList{"USB-C", "USB-C", "HDMI", "USB-C"} << ExpectedPorts{5, 0, true, false, true};
        QTest::newRow("more entries than the table: the registry's count")
            << "MacBookAir10,1" << QStringList{"USB-C", "USB-C", "USB-C", "USB-A"}
            << ExpectedPorts{3, 1, false, false, true};
        QTest::newRow("the table's absent USB-C count stays absent")
            << "Mac15,4" << QStringList{} << ExpectedPorts{std::nullopt, 0, false, false, true};
        QTest::newRow("unknown model, registry entries")
            << "Mac99,1" << QStringList{"USB-A", "HDMI", "SD Card", "MagSafe 3"}
            << ExpectedPorts{std::nullopt, 1, true, true, std::nullopt};
    }

    void expectedPorts()
    {
        QFETCH(QString, model);
        QFETCH(QStringList, registry);
        QFETCH(ExpectedPorts, expected);
        std::vector<PortState> states;
        for (const QString &name : registry)
            states.push_back({::portKindFromDisplayName(name), 1, false, 0, std::nullopt});
        QCOMPARE(::expectedPorts(MacModelTraits::lookup(model), states), expected);
    }
};

QTEST_GUILESS_MAIN(PresenceProbesTest)
#include "test_presence_probes.moc"
