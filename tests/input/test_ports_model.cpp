#include "input/ports_model.h"
#include "input/ports_test_view.h"

#include "runtime/guided_controls.h"
#include "support/app_look.h"
#include "support/fake_tool_runner.h"
#include "support/screenshots.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(TestStatus)
Q_DECLARE_METATYPE(MacTestOutcome)

namespace {

using Clock = std::chrono::steady_clock;

PortState entry(PortKind kind, int number, bool active, int count)
{
    return {kind, number, active, count, std::nullopt};
}

MacModelTraits traits(std::optional<int> usbC, int usbA)
{
    MacModelTraits result;
    result.laptop = true;
    result.usbC = usbC;
    result.usbA = usbA;
    return result;
}

// A model that is fed by hand, on a clock the test moves.
struct Rig {
    Clock::time_point now = Clock::time_point(1h);
    PortsModel model{new PortPoller([](std::stop_token) { return PortSnapshot{}; }, 1h),
                     [this] { return now; }, [] { return std::optional<MacModelTraits>(); }};
    std::optional<MacModelTraits> macTraits;
    std::optional<PortSnapshot> previous;
    QList<MacTestOutcome> resolved;
    int empty = 0;

    explicit Rig(std::optional<MacModelTraits> traitsOfTheMac) : macTraits(traitsOfTheMac)
    {
        model.setOnResolved([this](const PortTracker &tracker) { resolved << portsOutcome(tracker); });
        model.setOnEmpty([this] { ++empty; });
    }
    // Hands the model the next snapshot, `after` the one before it.
    void feed(const PortSnapshot &snapshot, std::chrono::milliseconds after = 600ms)
    {
        now += after;
        model.handle(snapshot, previous, macTraits);
        previous = snapshot;
    }
    QStringList states() const
    {
        QStringList lines;
        const PortTracker &tracker = *model.tracker();
        for (size_t i = 0; i < tracker.portSlots.size(); ++i)
            lines << tracker.portSlots[i].key() + u'=' + PortTracker::rawValue(tracker.states[i]) + u'/'
                         + tracker.evidence[i].value_or(QStringLiteral("-"));
        return lines;
    }
};

// USB-C 1 in use and USB-C 2 described by the registry; one USB-A the registry does not describe.
PortSnapshot describedLaptop()
{
    PortSnapshot snapshot;
    snapshot.registry = {entry(PortKind::UsbC, 1, true, 3), entry(PortKind::UsbC, 2, false, 5)};
    snapshot.displays = 1;
    return snapshot;
}

// A Mac whose registry describes no connector.
PortSnapshot undescribedMac()
{
    PortSnapshot snapshot;
    snapshot.displays = 1;
    return snapshot;
}

const QString ioreg = QStringLiteral("/usr/sbin/ioreg");
const QStringList registryQuery{"-a", "-r", "-k", "PortTypeDescription", "-d1"};
const QStringList usbQuery{"-a", "-r", "-c", "IOUSBHostDevice", "-d1"};

// A Mac mini (M4) as its registry tool describes it: entries "Port-USB-C@1",
// "@2" and "@4" (the HDMI port is number 3), none for the two front USB-C
// ports, which sit behind an internal hub, and that hub among the USB devices.
PortSnapshot macMini(const QString &registryFixture = "ioreg/PortTypeDescription-mac-mini-m4.plist",
                     const QString &usbFixture = "ioreg/IOUSBHostDevice-mac-mini-m4-front-hub.plist")
{
    FakeToolRunner tools;
    tools.serveFixture(ioreg, registryQuery, registryFixture);
    tools.serveFixture(ioreg, usbQuery, usbFixture);
    PortSnapshot snapshot;
    snapshot.registry = PortSnapshot::readRegistry(tools.runner());
    snapshot.usbDevices = PortSnapshot::readUsbDevices(tools.runner());
    snapshot.displays = 1;
    return snapshot;
}

// The screen over a model whose poller reads `capture`, on a Mac of `macTraits`;
// what the screen finishes with is kept in `finished`.
struct Screen {
    QList<MacTestOutcome> finished;
    PortsModel *model;
    PortsTestView view;

    Screen(PortPoller::Capture capture, std::optional<MacModelTraits> macTraits)
        : model(new PortsModel(new PortPoller(std::move(capture), 1h), &Clock::now,
                               [macTraits] { return macTraits; })),
          view({"mac_ports", [this](const MacTestOutcome &outcome) { finished << outcome; }}, model)
    {
        view.resize(900, 700);
    }
};

} // namespace

class PortsModelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { drawLikeTheApplication(); }

    void registryThenUsbLocationPassesMeasured()
    {
        Rig rig(traits(2, 1));
        PortSnapshot snapshot = describedLaptop();
        rig.feed(snapshot);
        QCOMPARE(rig.states(), (QStringList{"usb_c_1=in_uso/registro", "usb_c_2=pending/-", "usb_a_1=pending/-"}));

        // The charger goes into USB-C 2: its count grows (and the power appears in the same snapshot).
        snapshot.registry[1].connectionCount = 6;
        snapshot.externalPower = true;
        rig.feed(snapshot);
        QCOMPARE(rig.states(), (QStringList{"usb_c_1=in_uso/registro", "usb_c_2=ok/registro", "usb_a_1=pending/-"}));

        // A stick in the USB-A connector once the registry has been quiet for more than 2 s.
        rig.feed(snapshot, 1500ms);
        snapshot.usbDevices = {{4295017902, 0x01100000}};
        rig.feed(snapshot, 600ms);
        QCOMPARE(rig.states(), (QStringList{"usb_c_1=in_uso/registro", "usb_c_2=ok/registro", "usb_a_1=ok/posizione_usb"}));
        QCOMPARE(rig.model.tracker()->usedRoots, (std::set<std::int64_t>{0x011}));

        QCOMPARE(rig.resolved.size(), 1);
        const MacTestOutcome outcome = rig.resolved.first();
        QCOMPARE(outcome.status, TestStatus::Pass);
        QCOMPARE(outcome.measuredValue, std::optional<QString>("3 porte funzionanti"));
        QCOMPARE(outcome.raw, (JSONObject{
                                  {"porte", JSONObject{{"usb_c_1", "in_uso"}, {"usb_c_2", "ok"}, {"usb_a_1", "ok"}}},
                                  {"porte_guaste", JSONValue::Array{}},
                                  {"rilevamento", "posizione_usb"},
                                  {"rilevamento_porte", JSONObject{{"usb_c_1", "registro"},
                                                                   {"usb_c_2", "registro"},
                                                                   {"usb_a_1", "posizione_usb"}}},
                                  {"esito", "*.superato"},
                                  {"metodo", "misurata"},
                              }));
        QVERIFY(!rig.model.poller().polling());
    }

    void aMacMiniM4TestsEveryPortByItsOwnNumber()
    {
        Rig rig(MacModelTraits::lookup(QStringLiteral("Mac16,10"))); // five USB-C ports in the table
        rig.feed(macMini());
        // The registry's three entries by their numbers, then the two front ports without entry.
        QCOMPARE(rig.states(), (QStringList{"usb_c_1=in_uso/registro", "usb_c_2=pending/-", "usb_c_4=pending/-",
                                            "usb_c_5=pending/-", "usb_c_6=pending/-"}));
        QCOMPARE(rig.model.tracker()->highlightedIndex(), std::optional<qsizetype>(3));

        // A device in the rear port on the right: entry 4 counts a connection.
        rig.feed(macMini("ioreg/PortTypeDescription-mac-mini-m4-rear-right-in-use.plist"));
        QCOMPARE(rig.states().at(2), QStringLiteral("usb_c_4=ok/registro"));

        // Unplugged; once the registry has been quiet, a stick in a front port, behind the internal hub.
        rig.feed(macMini(), 2500ms);
        rig.feed(macMini("ioreg/PortTypeDescription-mac-mini-m4.plist",
                         "ioreg/IOUSBHostDevice-mac-mini-m4-front-stick.plist"),
                 2500ms);
        QCOMPARE(rig.states(), (QStringList{"usb_c_1=in_uso/registro", "usb_c_2=pending/-", "usb_c_4=ok/registro",
                                            "usb_c_5=ok/posizione_usb", "usb_c_6=pending/-"}));
        QCOMPARE(rig.model.tracker()->usedRoots, (std::set<std::int64_t>{0x022}));
        QVERIFY(rig.resolved.isEmpty());
    }

    // The recorded Macs whose registry describes all or none of their ports keep the tiles they had.
    void recordedMacsKeepTheirTiles_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QStringList>("tiles");
        QTest::newRow("MacBook Pro M1 Pro: three described USB-C ports")
            << "m1-laptop" << "MacBookPro18,3" << QStringList{"usb_c_1", "usb_c_2", "usb_c_3"};
        QTest::newRow("MacBook Pro 2019: four USB-C ports from the table")
            << "intel-laptop" << "MacBookPro16,1" << QStringList{"usb_c_1", "usb_c_2", "usb_c_3", "usb_c_4"};
        QTest::newRow("iMac 2017: two USB-C and four USB-A ports from the table")
            << "desktop" << "iMac18,3"
            << QStringList{"usb_c_1", "usb_c_2", "usb_a_1", "usb_a_2", "usb_a_3", "usb_a_4"};
    }

    void recordedMacsKeepTheirTiles()
    {
        QFETCH(QString, mac);
        QFETCH(QString, model);
        QFETCH(QStringList, tiles);
        Rig rig(MacModelTraits::lookup(model));
        PortSnapshot snapshot;
        snapshot.registry = PortSnapshot::readRegistry(FakeToolRunner::forMac(mac).runner());
        rig.feed(snapshot);
        QStringList keys;
        for (const PortSlot &slot : rig.model.tracker()->portSlots)
            keys << slot.key();
        QCOMPARE(keys, tiles);
    }

    void aChangeInsideTheQuietPeriodAttributesNothing_data()
    {
        QTest::addColumn<std::chrono::milliseconds>("sinceRegistryChange");
        QTest::addColumn<QString>("usbA");
        QTest::newRow("1.9 s after") << 1900ms << "pending/-";
        QTest::newRow("exactly 2 s after") << 2000ms << "pending/-";
        QTest::newRow("2.1 s after") << 2100ms << "ok/posizione_usb";
    }

    void aChangeInsideTheQuietPeriodAttributesNothing()
    {
        QFETCH(std::chrono::milliseconds, sinceRegistryChange);
        QFETCH(QString, usbA);
        Rig rig(traits(2, 1));
        PortSnapshot snapshot = describedLaptop();
        rig.feed(snapshot);
        snapshot.registry[0].connectionCount = 4; // a registry change
        rig.feed(snapshot);
        snapshot.usbDevices = {{7, 0x02100000}};
        rig.feed(snapshot, sinceRegistryChange);
        QCOMPARE(rig.states().last(), "usb_a_1=" + usbA);
    }

    void aChargerBesideARegistryChangeIsNeverAttributed()
    {
        Rig rig(traits(2, 0));
        PortSnapshot snapshot = undescribedMac();
        snapshot.registry = {entry(PortKind::Hdmi, 1, false, 0)};
        rig.feed(snapshot);
        snapshot.registry[0].active = true; // the registry changes as the charger comes
        snapshot.externalPower = true;
        rig.feed(snapshot);
        rig.feed(snapshot, 5s); // later, the power is no longer new
        QCOMPARE(rig.states(), (QStringList{"usb_c_1=pending/-", "usb_c_2=pending/-"}));
    }

    void attributions_data()
    {
        QTest::addColumn<std::vector<PortState>>("registry");
        QTest::addColumn<PortSnapshot>("next");
        QTest::addColumn<QStringList>("expected");
        const PortSnapshot before = undescribedMac();

        PortSnapshot charger = before;
        charger.externalPower = true;
        QTest::newRow("a charger settles the first USB-C by order")
            << std::vector<PortState>{} << charger << QStringList{"usb_c_1=ok/ordine", "usb_c_2=pending/-", "usb_a_1=pending/-"};
        PortSnapshot magsafeCharger = charger;
        magsafeCharger.registry = {entry(PortKind::Magsafe, 1, true, 1)};
        QTest::newRow("not on a Mac with MagSafe")
            << std::vector<PortState>{entry(PortKind::Magsafe, 1, true, 1)} << magsafeCharger
            << QStringList{"usb_c_1=pending/-", "usb_c_2=pending/-", "usb_a_1=pending/-"};
        PortSnapshot display = before;
        display.displays = 2;
        QTest::newRow("a new display settles the first USB-C by order")
            << std::vector<PortState>{} << display << QStringList{"usb_c_1=ok/ordine", "usb_c_2=pending/-", "usb_a_1=pending/-"};
        PortSnapshot noLocation = before;
        noLocation.usbDevices = {{5, 0}};
        QTest::newRow("a USB device without location settles by order")
            << std::vector<PortState>{} << noLocation << QStringList{"usb_c_1=ok/ordine", "usb_c_2=pending/-", "usb_a_1=pending/-"};
        PortSnapshot twoDevices = before;
        twoDevices.usbDevices = {{5, 0x02100000}, {6, 0x01100000}};
        QTest::newRow("two new devices settle one slot")
            << std::vector<PortState>{} << twoDevices
            << QStringList{"usb_c_1=ok/posizione_usb", "usb_c_2=pending/-", "usb_a_1=pending/-"};
    }

    void attributions()
    {
        QFETCH(std::vector<PortState>, registry);
        QFETCH(PortSnapshot, next);
        QFETCH(QStringList, expected);
        Rig rig(traits(2, 1));
        PortSnapshot first = undescribedMac();
        first.registry = registry;
        rig.feed(first);
        rig.feed(next);
        QCOMPARE(rig.states(), expected);
    }

    void aRecordedRootSettlesNoMoreSlots()
    {
        Rig rig(traits(2, 1));
        PortSnapshot snapshot = undescribedMac();
        rig.feed(snapshot);
        snapshot.usbDevices = {{5, 0x02100000}, {6, 0x01100000}};
        rig.feed(snapshot);
        QCOMPARE(rig.model.tracker()->usedRoots, (std::set<std::int64_t>{0x011}));
        snapshot.usbDevices[7] = 0x01120000; // behind the recorded root
        rig.feed(snapshot);
        QCOMPARE(rig.states(), (QStringList{"usb_c_1=ok/posizione_usb", "usb_c_2=pending/-", "usb_a_1=pending/-"}));
        snapshot.usbDevices[8] = 0x02110000; // through the other root
        rig.feed(snapshot);
        QCOMPARE(rig.states(), (QStringList{"usb_c_1=ok/posizione_usb", "usb_c_2=ok/posizione_usb", "usb_a_1=pending/-"}));
    }

    // Two snapshots, then perhaps a port declared broken: the one outcome the model ends with.
    void outcome_data()
    {
        QTest::addColumn<int>("usbCCount");
        QTest::addColumn<PortSnapshot>("first");
        QTest::addColumn<PortSnapshot>("second");
        QTest::addColumn<std::optional<qsizetype>>("declaredBroken");
        QTest::addColumn<TestStatus>("status");
        QTest::addColumn<QString>("measured");
        QTest::addColumn<JSONObject>("ports");
        QTest::addColumn<JSONValue::Array>("broken");
        QTest::addColumn<QString>("detection");
        QTest::addColumn<JSONObject>("detectionByPort");
        QTest::addColumn<QString>("esito");
        QTest::addColumn<QString>("metodo");

        PortSnapshot newDisplay = undescribedMac();
        newDisplay.displays = 2;
        QTest::newRow("a port declared broken fails, declared")
            << 2 << undescribedMac() << newDisplay << std::optional<qsizetype>(1) << TestStatus::Fail
            << "1 porta su 2 non funziona" << JSONObject{{"usb_c_1", "ok"}, {"usb_c_2", "guasta"}}
            << JSONValue::Array{"usb_c_2"} << "ordine"
            << JSONObject{{"usb_c_1", "ordine"}, {"usb_c_2", JSONValue::null()}} << "*.guasto" << "dichiarata";
        QTest::newRow("every port working by order is still declared")
            << 1 << undescribedMac() << newDisplay << std::optional<qsizetype>() << TestStatus::Pass
            << "1 porta funzionante" << JSONObject{{"usb_c_1", "ok"}} << JSONValue::Array{} << "ordine"
            << JSONObject{{"usb_c_1", "ordine"}} << "*.superato" << "dichiarata";
        PortSnapshot inUse;
        inUse.registry = {entry(PortKind::UsbC, 1, true, 2)};
        QTest::newRow("a Mac resolved from the start ends with the second snapshot")
            << 1 << inUse << inUse << std::optional<qsizetype>() << TestStatus::Pass << "1 porta funzionante"
            << JSONObject{{"usb_c_1", "in_uso"}} << JSONValue::Array{} << "registro"
            << JSONObject{{"usb_c_1", "registro"}} << "*.superato" << "misurata";
    }

    void outcome()
    {
        QFETCH(int, usbCCount);
        QFETCH(PortSnapshot, first);
        QFETCH(PortSnapshot, second);
        QFETCH(std::optional<qsizetype>, declaredBroken);
        QFETCH(TestStatus, status);
        QFETCH(QString, measured);
        QFETCH(JSONObject, ports);
        QFETCH(JSONValue::Array, broken);
        QFETCH(QString, detection);
        QFETCH(JSONObject, detectionByPort);
        QFETCH(QString, esito);
        QFETCH(QString, metodo);
        Rig rig(traits(usbCCount, 0));
        rig.feed(first);
        QVERIFY(rig.resolved.isEmpty());
        rig.feed(second);
        if (declaredBroken) {
            QVERIFY(rig.resolved.isEmpty());
            rig.model.markFailed(*declaredBroken);
        }
        QCOMPARE(rig.resolved.size(), 1);
        const MacTestOutcome outcome = rig.resolved.first();
        QCOMPARE(outcome.status, status);
        QCOMPARE(outcome.measuredValue, std::optional(measured));
        QCOMPARE(outcome.raw, (JSONObject{{"porte", ports},
                                          {"porte_guaste", broken},
                                          {"rilevamento", detection},
                                          {"rilevamento_porte", detectionByPort},
                                          {"esito", esito},
                                          {"metodo", metodo}}));
        QVERIFY(!rig.model.poller().polling());
        rig.model.markFailed(0); // after the end nothing more happens
        QCOMPARE(rig.resolved.size(), 1);
    }

    void aMacWithoutPortsIsSkipped()
    {
        Rig rig(std::nullopt); // a model the table does not know
        PortSnapshot snapshot = undescribedMac();
        snapshot.registry = {entry(PortKind::Hdmi, 1, false, 0)};
        rig.model.start();
        rig.feed(snapshot);
        QCOMPARE(rig.empty, 1);
        QVERIFY(rig.model.tracker()->portSlots.empty());
        QVERIFY(!rig.model.poller().polling());
        QCOMPARE(noPortsOutcome(),
                 (MacTestOutcome{TestStatus::Skip,
                                 std::nullopt,
                                 {{"reason", "porte_non_note"},
                                  {"esito", "*.non_verificabile_modello"},
                                  {"metodo", "misurata"}}}));
    }

    // --- the screen ---

    void theScreenFollowsTheTracker()
    {
        Screen screen([](std::stop_token) { return describedLaptop(); }, traits(2, 1));
        PortsTestView &view = screen.view;
        PortsModel *model = screen.model;
        QVERIFY(view.progress()->isVisibleTo(&view));
        view.show();
        QTRY_VERIFY(model->tracker());

        QVERIFY(!view.progress()->isVisibleTo(&view));
        QVERIFY(view.hint()->isVisibleTo(&view));
        const QList<PortTile *> tiles = view.grid()->tiles();
        QCOMPARE(tiles.size(), 3);
        QCOMPARE(tiles[0]->nameLabel()->text(), QStringLiteral("USB-C 1"));
        QCOMPARE(tiles[2]->nameLabel()->text(), QStringLiteral("USB-A 1"));
        QCOMPARE(tiles[0]->stateLabel()->text(), QStringLiteral("In uso: funziona"));
        QCOMPARE(tiles[1]->stateLabel()->text(), QStringLiteral("In attesa"));
        QVERIFY(!tiles[0]->brokenButton()->isVisibleTo(tiles[0]));
        QVERIFY(tiles[1]->brokenButton()->isVisibleTo(tiles[1]));
        QCOMPARE(QList<bool>({tiles[0]->highlighted(), tiles[1]->highlighted(), tiles[2]->highlighted()}),
                 (QList<bool>{false, false, true}));
        QCOMPARE(QList<bool>({tiles[0]->nextBadge()->isVisibleTo(tiles[0]), tiles[1]->nextBadge()->isVisibleTo(tiles[1]),
                              tiles[2]->nextBadge()->isVisibleTo(tiles[2])}),
                 (QList<bool>{false, false, true}));
        // Three tiles side by side, of one height, at least 110 points high.
        QTRY_COMPARE(tiles[0]->y(), tiles[2]->y());
        QVERIFY(tiles[0]->height() >= PortTile::minimumTileHeight);
        // The focus on another port than the next: the picture shows the two apart.
        tiles[1]->brokenButton()->setFocus();
        saveScreenshot(&view, "mac_ports");

        PortSnapshot charged = describedLaptop();
        charged.registry[1].connectionCount = 6;
        model->handle(charged, describedLaptop(), traits(2, 1));
        QCOMPARE(tiles[1]->stateLabel()->text(), QStringLiteral("Funziona"));
        QVERIFY(!tiles[1]->brokenButton()->isVisibleTo(tiles[1]));
        saveScreenshot(&view, "mac_ports-one-working");

        QTest::mouseClick(tiles[2]->brokenButton(), Qt::LeftButton);
        QCOMPARE(tiles[2]->stateLabel()->text(), QStringLiteral("Non funziona"));
        saveScreenshot(&view, "mac_ports-declared-broken");
        QCOMPARE(screen.finished.size(), 1);
        QCOMPARE(screen.finished.first().status, TestStatus::Fail);
        QCOMPARE(screen.finished.first().raw.at("porte_guaste"), JSONValue(JSONValue::Array{"usb_a_1"}));
        QCOMPARE(screen.finished.first().raw.at("metodo"), JSONValue("dichiarata"));
        QVERIFY(!model->poller().polling());
    }

    void aMacMiniShowsItsPortsByTheirNumbers()
    {
        Screen screen([](std::stop_token) { return macMini(); }, MacModelTraits::lookup(QStringLiteral("Mac16,10")));
        screen.view.show();
        QTRY_VERIFY(screen.model->tracker());
        QStringList names;
        for (PortTile *tile : screen.view.grid()->tiles())
            names << tile->nameLabel()->text();
        QCOMPARE(names, (QStringList{"USB-C 1", "USB-C 2", "USB-C 4", "USB-C 5", "USB-C 6"}));
        QVERIFY(screen.view.hint()->isVisibleTo(&screen.view));
    }

    void aFullyDescribedMacShowsNoHintAndNoHighlight()
    {
        PortSnapshot snapshot;
        snapshot.registry = {entry(PortKind::UsbC, 1, false, 0), entry(PortKind::UsbC, 2, false, 0)};
        Screen screen([snapshot](std::stop_token) { return snapshot; }, std::nullopt);
        screen.view.show();
        QTRY_VERIFY(screen.model->tracker());
        QVERIFY(!screen.view.hint()->isVisibleTo(&screen.view));
        for (PortTile *tile : screen.view.grid()->tiles()) {
            QVERIFY(!tile->highlighted());
            QVERIFY(!tile->nextBadge()->isVisibleTo(tile));
        }
    }

    void theScreenWaitsForTheFirstSnapshot()
    {
        Screen screen(
            [](std::stop_token stop) {
                // Blocks until the screen goes away.
                while (!stop.stop_requested())
                    QThread::msleep(5);
                return PortSnapshot{};
            },
            traits(2, 1));
        screen.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
        QVERIFY(screen.view.progress()->isVisible());
        QVERIFY(!screen.view.grid()->isVisible());
        saveScreenshot(&screen.view, "mac_ports-reading");
    }

    // "Non ho l'accessorio" skips the test, unless ports were declared broken:
    // then they fail it, and the ports not tried are listed as not verified.
    void noAccessory_data()
    {
        QTest::addColumn<PortSnapshot>("snapshot");
        QTest::addColumn<std::optional<MacModelTraits>>("macTraits");
        QTest::addColumn<QList<int>>("declaredBroken");
        QTest::addColumn<MacTestOutcome>("expected");

        QTest::newRow("nothing declared") << describedLaptop() << std::optional(traits(2, 1)) << QList<int>{}
                                          << MacTestOutcome::noAccessory("mac_ports");
        QTest::newRow("one port of three declared broken")
            << describedLaptop() << std::optional(traits(2, 1)) << QList<int>{2}
            << MacTestOutcome{TestStatus::Fail,
                              "1 porta su 3 non funziona",
                              {{"porte",
                                JSONObject{{"usb_c_1", "in_uso"}, {"usb_c_2", "pending"}, {"usb_a_1", "guasta"}}},
                               {"porte_guaste", JSONValue::Array{"usb_a_1"}},
                               {"porte_non_verificate", JSONValue::Array{"usb_c_2"}},
                               {"rilevamento", "registro"},
                               {"rilevamento_porte", JSONObject{{"usb_c_1", "registro"},
                                                                {"usb_c_2", JSONValue::null()},
                                                                {"usb_a_1", JSONValue::null()}}},
                               {"esito", "*.guasto"},
                               {"metodo", "dichiarata"}}};
        QTest::newRow("two ports of five declared broken")
            << macMini() << MacModelTraits::lookup(QStringLiteral("Mac16,10")) << QList<int>{4, 1}
            << MacTestOutcome{TestStatus::Fail,
                              "2 porte su 5 non funzionano",
                              {{"porte", JSONObject{{"usb_c_1", "in_uso"},
                                                    {"usb_c_2", "guasta"},
                                                    {"usb_c_4", "pending"},
                                                    {"usb_c_5", "pending"},
                                                    {"usb_c_6", "guasta"}}},
                               {"porte_guaste", JSONValue::Array{"usb_c_2", "usb_c_6"}},
                               {"porte_non_verificate", JSONValue::Array{"usb_c_4", "usb_c_5"}},
                               {"rilevamento", "registro"},
                               {"rilevamento_porte", JSONObject{{"usb_c_1", "registro"},
                                                                {"usb_c_2", JSONValue::null()},
                                                                {"usb_c_4", JSONValue::null()},
                                                                {"usb_c_5", JSONValue::null()},
                                                                {"usb_c_6", JSONValue::null()}}},
                               {"esito", "*.guasto"},
                               {"metodo", "dichiarata"}}};
    }

    void noAccessory()
    {
        QFETCH(PortSnapshot, snapshot);
        QFETCH(std::optional<MacModelTraits>, macTraits);
        QFETCH(QList<int>, declaredBroken);
        QFETCH(MacTestOutcome, expected);
        Screen screen([snapshot](std::stop_token) { return snapshot; }, macTraits);
        screen.view.show();
        QTRY_VERIFY(screen.model->tracker());
        const QList<PortTile *> tiles = screen.view.grid()->tiles();
        for (int index : declaredBroken)
            QTest::mouseClick(tiles[index]->brokenButton(), Qt::LeftButton);
        QVERIFY(screen.finished.isEmpty());
        QTest::mouseClick(screen.view.findChild<NoAccessoryButton *>(), Qt::LeftButton);
        QCOMPARE(screen.finished, QList<MacTestOutcome>{expected});
        QVERIFY(!screen.model->poller().polling());
    }
};

QTEST_MAIN(PortsModelTest)
#include "test_ports_model.moc"
