#include "system/port_registry.h"

#include "support/fake_platform.h"
#include "support/fake_tool_runner.h"

#include <QTest>

namespace {

const QString ioreg = QStringLiteral("/usr/sbin/ioreg");
const QStringList usbQuery{"-a", "-r", "-c", "IOUSBHostDevice", "-d1"};
const QStringList mediaQuery{"-a", "-r", "-c", "IOMedia", "-d1"};
const QStringList registryQuery{"-a", "-r", "-k", "PortTypeDescription", "-d1"};

using Media = std::map<std::int64_t, QString>;

// A property list of the registry tool holding these dictionary bodies.
QString plistOf(const QStringList &dictionaries)
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<array>\n");
    for (const QString &body : dictionaries)
        text += QStringLiteral("\t<dict>\n") + body + QStringLiteral("\t</dict>\n");
    return text + QStringLiteral("</array>\n</plist>\n");
}

} // namespace

class PortSnapshotTest : public QObject
{
    Q_OBJECT

private slots:
    void usbDevicesByEntryWithTheirLocation()
    {
        FakeToolRunner tools;
        tools.serveFixture(ioreg, usbQuery, "ioreg/IOUSBHostDevice-m1-hub-stick-keyboard.plist");
        const auto devices = PortSnapshot::readUsbDevices(tools.runner());
        // The hub and the stick behind it share the root port 0x011; the keyboard is on 0x021.
        QCOMPARE(devices, (std::map<std::int64_t, std::int64_t>{
                              {4295017831, 0x01100000}, {4295017902, 0x01110000}, {4295018044, 0x02100000}}));
        QCOMPARE(tools.calls().size(), 1);
        QCOMPARE(tools.calls().first().timeLimit, std::optional<std::chrono::milliseconds>(30000));
    }

    void usbDeviceEntries_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<std::int64_t>("location");
        QTest::newRow("without location")
            << "<key>IORegistryEntryID</key><integer>7</integer>" << true << std::int64_t(0);
        QTest::newRow("location as text")
            << "<key>IORegistryEntryID</key><integer>7</integer><key>locationID</key><string>1048576</string>" << true
            << std::int64_t(0x100000);
        QTest::newRow("without entry identifier")
            << "<key>locationID</key><integer>17825792</integer>" << false << std::int64_t(0);
    }

    void usbDeviceEntries()
    {
        QFETCH(QString, body);
        QFETCH(bool, listed);
        QFETCH(std::int64_t, location);
        FakeToolRunner tools;
        tools.serve(ioreg, usbQuery, plistOf({body}));
        const auto devices = PortSnapshot::readUsbDevices(tools.runner());
        QCOMPARE(devices.size(), listed ? 1u : 0u);
        if (listed)
            QCOMPARE(devices.at(7), location);
    }

    void removableMediaAreWholeAndRemovableOrEjectable()
    {
        FakeToolRunner tools;
        tools.serveFixture(ioreg, mediaQuery, "ioreg/IOMedia-m1-sd-card-and-usb-ssd.plist");
        // The internal disk, its partition, the APFS container and the card's partition are left out;
        // the USB disk counts for being ejectable although it is not removable.
        QCOMPARE(PortSnapshot::readRemovableMedia(tools.runner()),
                 (Media{{4295020101, "disk4"}, {4295020417, "disk6"}}));
    }

    void removableMediaEntries_data()
    {
        QTest::addColumn<QStringList>("bodies");
        QTest::addColumn<Media>("media");
        const QString whole = "<key>Whole</key><true/><key>Removable</key><true/>";
        const QString withoutName = "<key>IORegistryEntryID</key><integer>1</integer>" + whole;
        const QString nameNotText =
            "<key>IORegistryEntryID</key><integer>2</integer><key>BSD Name</key><data>ZGlzazI=</data>" + whole;
        const QStringList sameEntryTwice{
            "<key>IORegistryEntryID</key><integer>3</integer><key>BSD Name</key><string>disk3</string>" + whole,
            "<key>IORegistryEntryID</key><integer>3</integer><key>BSD Name</key><string>disk5</string>" + whole};
        const QString withoutIdentifier = "<key>BSD Name</key><string>disk9</string>" + whole;
        const QString wholeNotBoolean =
            "<key>IORegistryEntryID</key><integer>4</integer><key>Whole</key><integer>1</integer>"
            "<key>Removable</key><true/>";
        QTest::newRow("without a name: listed with an empty one") << QStringList{withoutName} << Media{{1, ""}};
        QTest::newRow("a name that is not text: an empty one") << QStringList{nameNotText} << Media{{2, ""}};
        QTest::newRow("the same entry twice: the last name") << sameEntryTwice << Media{{3, "disk5"}};
        QTest::newRow("without an entry identifier: left out") << QStringList{withoutIdentifier} << Media{};
        QTest::newRow("\"Whole\" not a boolean: left out") << QStringList{wholeNotBoolean} << Media{};
        QTest::newRow("all of these in one list")
            << QStringList{withoutName, nameNotText} + sameEntryTwice + QStringList{withoutIdentifier, wholeNotBoolean}
            << Media{{1, ""}, {2, ""}, {3, "disk5"}};
    }

    void removableMediaEntries()
    {
        QFETCH(QStringList, bodies);
        QFETCH(Media, media);
        FakeToolRunner tools;
        tools.serve(ioreg, mediaQuery, plistOf(bodies));
        QCOMPARE(PortSnapshot::readRemovableMedia(tools.runner()), media);
    }

    void captureReadsEveryToolInOrder()
    {
        FakeToolRunner tools;
        tools.serveFixture(ioreg, usbQuery, "ioreg/IOUSBHostDevice-m1-hub-stick-keyboard.plist");
        tools.serveFixture(ioreg, mediaQuery, "ioreg/IOMedia-m1-sd-card-and-usb-ssd.plist");
        tools.serveFixture(ioreg, registryQuery, "ioreg/PortTypeDescription-m1-laptop.plist");
        auto platform = std::make_shared<FakePlatformBackend>();
        platform->externalPowerAdapter = QVariantMap{{"Watts", qint64(96)}};
        // The built-in display and a monitor that mirrors it: two online
        // displays, though the window system has one screen for both.
        platform->onlineDisplays = std::vector<std::uint32_t>{1, 0x4c2d0f11};
        platform->screens = {ScreenDescription{1, 120, QRect(0, 0, 1512, 982)}};
        ScopedPlatformBackend installed(platform);

        const PortSnapshot snapshot = PortSnapshot::capture(tools.runner());
        QCOMPARE(tools.callLines(),
                 (QStringList{"/usr/sbin/ioreg -a -r -c IOUSBHostDevice -d1", "/usr/sbin/ioreg -a -r -c IOMedia -d1",
                              "/usr/sbin/ioreg -a -r -k PortTypeDescription -d1"}));
        QCOMPARE(snapshot.usbDevices.size(), 3u);
        QCOMPARE(snapshot.removableMedia.size(), 2u);
        QCOMPARE(snapshot.registry.size(), 6u);
        QVERIFY(snapshot.externalPower);
        QCOMPARE(snapshot.displays, 2);

        platform->externalPowerAdapter.reset();
        platform->onlineDisplays.reset(); // the list cannot be read
        const PortSnapshot unplugged = PortSnapshot::capture(tools.runner());
        QVERIFY(!unplugged.externalPower);
        QCOMPARE(unplugged.displays, 0);
    }

    void captureWithoutToolsIsEmpty()
    {
        FakeToolRunner tools; // nothing can run
        ScopedPlatformBackend installed(std::make_shared<FakePlatformBackend>());
        QCOMPARE(PortSnapshot::capture(tools.runner()), PortSnapshot{});
    }
};

QTEST_GUILESS_MAIN(PortSnapshotTest)
#include "test_port_snapshot.moc"
