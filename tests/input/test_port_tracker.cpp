#include "input/port_tracker.h"

#include <QTest>

Q_DECLARE_METATYPE(PortTracker)

namespace {

PortState usbC(int number, bool active, int count)
{
    return {PortKind::UsbC, number, active, count, std::nullopt};
}

PortState usbA(int number, bool active, int count)
{
    return {PortKind::UsbA, number, active, count, std::nullopt};
}

// The states as "usb_c_1=in_uso" ..., and the evidence as "usb_c_1=registro", for compact comparisons.
QStringList describe(const PortTracker &tracker)
{
    QStringList lines;
    for (size_t i = 0; i < tracker.portSlots.size(); ++i)
        lines << tracker.portSlots[i].key() + u'=' + PortTracker::rawValue(tracker.states[i]) + u'/'
                     + tracker.evidence[i].value_or(QStringLiteral("-"));
    return lines;
}

// USB-C 1 in use (count 3), USB-C 2 waiting with a baseline (count 5), USB-A 1 without an entry.
PortTracker laptop()
{
    return PortTracker(PortSlot::listFor(2, 1), {usbC(1, true, 3), usbC(2, false, 5)});
}

} // namespace

class PortTrackerTest : public QObject
{
    Q_OBJECT

private slots:
    void slotsAreUsbCThenUsbA()
    {
        QCOMPARE((PortSlot{PortKind::UsbC, 2}).key(), QStringLiteral("usb_c_2"));
        QCOMPARE((PortSlot{PortKind::UsbA, 1}).key(), QStringLiteral("usb_a_1"));
    }

    // Slots take the registry's own numbers; the connectors it does not describe follow.
    void slotList_data()
    {
        QTest::addColumn<int>("usbCCount");
        QTest::addColumn<int>("usbACount");
        QTest::addColumn<std::vector<PortState>>("registry");
        QTest::addColumn<QStringList>("keys");
        const PortState hdmi3{PortKind::Hdmi, 3, false, 0, std::nullopt};
        QTest::newRow("no registry: numbered from 1")
            << 2 << 1 << std::vector<PortState>{} << QStringList{"usb_c_1", "usb_c_2", "usb_a_1"};
        QTest::newRow("no connector") << 0 << 0 << std::vector{usbC(1, false, 0)} << QStringList{};
        QTest::newRow("a Mac mini M4: entries 1, 2, 4 and two front ports without entry")
            << 5 << 0 << std::vector{usbC(1, true, 3), usbC(2, false, 1), hdmi3, usbC(4, false, 0)}
            << QStringList{"usb_c_1", "usb_c_2", "usb_c_4", "usb_c_5", "usb_c_6"};
        QTest::newRow("entries in any order, each number once")
            << 2 << 0 << std::vector{usbC(3, false, 0), usbC(2, false, 0), usbC(3, true, 1)}
            << QStringList{"usb_c_2", "usb_c_3"};
        QTest::newRow("USB-A entries number the USB-A slots only")
            << 1 << 2 << std::vector{usbA(2, false, 0)} << QStringList{"usb_c_1", "usb_a_2", "usb_a_3"};
        QTest::newRow("a port number no connector has is left out")
            << 1 << 0 << std::vector{usbC(0, false, 0), usbC(-4, false, 0), PortState{PortKind::UsbC, std::int64_t(1) << 40, false, 0, std::nullopt}}
            << QStringList{"usb_c_1"};
    }

    void slotList()
    {
        QFETCH(int, usbCCount);
        QFETCH(int, usbACount);
        QFETCH(std::vector<PortState>, registry);
        QFETCH(QStringList, keys);
        QStringList listed;
        for (const PortSlot &slot : PortSlot::listFor(usbCCount, usbACount, registry))
            listed << slot.key();
        QCOMPARE(listed, keys);
    }

    // What a new tracker makes of the registry it starts from.
    void start_data()
    {
        QTest::addColumn<int>("usbCCount");
        QTest::addColumn<int>("usbACount");
        QTest::addColumn<std::vector<PortState>>("registry");
        QTest::addColumn<QStringList>("states");
        QTest::addColumn<std::vector<std::optional<std::int64_t>>>("baseline");
        QTest::addColumn<std::optional<qsizetype>>("highlighted");
        QTest::addColumn<bool>("resolved");
        QTest::addColumn<bool>("withoutBaseline");
        using Baseline = std::vector<std::optional<std::int64_t>>;
        QTest::newRow("a laptop: in use, waiting with a baseline, without an entry")
            << 2 << 1 << std::vector{usbC(1, true, 3), usbC(2, false, 5)}
            << QStringList{"usb_c_1=in_uso/registro", "usb_c_2=pending/-", "usb_a_1=pending/-"}
            << Baseline{3, 5, std::nullopt} << std::optional<qsizetype>(2) << false << true;
        // The slots take the entries' own numbers; the third connector has no entry.
        QTest::newRow("slots numbered as the registry numbers")
            << 3 << 0 << std::vector{usbC(2, false, 1), usbC(3, true, 9)}
            << QStringList{"usb_c_2=pending/-", "usb_c_3=in_uso/registro", "usb_c_4=pending/-"}
            << Baseline{1, 9, std::nullopt} << std::optional<qsizetype>(2) << false << true;
        QTest::newRow("a Mac without slots is resolved at once")
            << 0 << 0 << std::vector{usbC(1, true, 1)} << QStringList{} << Baseline{} << std::optional<qsizetype>()
            << true << false;
    }

    void start()
    {
        QFETCH(int, usbCCount);
        QFETCH(int, usbACount);
        QFETCH(std::vector<PortState>, registry);
        QFETCH(QStringList, states);
        QFETCH(std::vector<std::optional<std::int64_t>>, baseline);
        QFETCH(std::optional<qsizetype>, highlighted);
        QFETCH(bool, resolved);
        QFETCH(bool, withoutBaseline);
        const PortTracker tracker(PortSlot::listFor(usbCCount, usbACount, registry), registry);
        QCOMPARE(describe(tracker), states);
        QCOMPARE(tracker.baseline, baseline);
        QCOMPARE(tracker.highlightedIndex(), highlighted);
        QCOMPARE(tracker.resolved(), resolved);
        QCOMPARE(tracker.hasSlotWithoutBaseline(), withoutBaseline);
    }

    void update_data()
    {
        QTest::addColumn<PortTracker>("tracker");
        QTest::addColumn<std::vector<PortState>>("registry");
        QTest::addColumn<QStringList>("expected");
        const auto laptopWithUsbC2 = [](const QString &state) {
            return QStringList{"usb_c_1=in_uso/registro", "usb_c_2=" + state, "usb_a_1=pending/-"};
        };
        QTest::newRow("same count, inactive")
            << laptop() << std::vector{usbC(1, true, 3), usbC(2, false, 5)} << laptopWithUsbC2("pending/-");
        QTest::newRow("count grew") << laptop() << std::vector{usbC(1, true, 3), usbC(2, false, 6)}
                                    << laptopWithUsbC2("ok/registro");
        QTest::newRow("active at the same count")
            << laptop() << std::vector{usbC(1, true, 3), usbC(2, true, 5)} << laptopWithUsbC2("ok/registro");
        QTest::newRow("count below the baseline")
            << laptop() << std::vector{usbC(2, false, 4)} << laptopWithUsbC2("pending/-");
        QTest::newRow("entry gone") << laptop() << std::vector<PortState>{} << laptopWithUsbC2("pending/-");
        QTest::newRow("the entry of the slot's own number settles it")
            << PortTracker(PortSlot::listFor(2, 0, {usbC(2, false, 1), usbC(4, false, 9)}),
                           {usbC(2, false, 1), usbC(4, false, 9)})
            << std::vector{usbC(2, false, 1), usbC(4, false, 10)}
            << QStringList{"usb_c_2=pending/-", "usb_c_4=ok/registro"};
        QTest::newRow("a slot without baseline never settles")
            << PortTracker(PortSlot::listFor(1, 1), {usbC(1, false, 0)})
            << std::vector{usbC(1, false, 0), usbA(1, true, 4)}
            << QStringList{"usb_c_1=pending/-", "usb_a_1=pending/-"};
    }

    void update()
    {
        QFETCH(PortTracker, tracker);
        QFETCH(std::vector<PortState>, registry);
        QFETCH(QStringList, expected);
        tracker.update(registry);
        QCOMPARE(describe(tracker), expected);
    }

    void eachRootSettlesOneSlot()
    {
        // Two USB-A connectors, none described by the registry.
        PortTracker tracker(PortSlot::listFor(0, 2), {});
        tracker.attribute(std::nullopt, {1});
        QCOMPARE(describe(tracker), (QStringList{"usb_a_1=ok/posizione_usb", "usb_a_2=pending/-"}));
        QCOMPARE(tracker.usedRoots, (std::set<std::int64_t>{1}));
        tracker.attribute(std::nullopt, {1});
        QCOMPARE(describe(tracker), (QStringList{"usb_a_1=ok/posizione_usb", "usb_a_2=pending/-"}));
        tracker.attribute(std::nullopt, {1, 2});
        QCOMPARE(describe(tracker), (QStringList{"usb_a_1=ok/posizione_usb", "usb_a_2=ok/posizione_usb"}));
        QCOMPARE(tracker.usedRoots, (std::set<std::int64_t>{1, 2}));
        QVERIFY(tracker.resolved());
        QCOMPARE(tracker.highlightedIndex(), std::nullopt);
    }

    void attribute_data()
    {
        QTest::addColumn<std::optional<PortKind>>("kind");
        QTest::addColumn<std::set<std::int64_t>>("roots");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<std::set<std::int64_t>>("usedRoots");
        // laptop(): only USB-A 1 is open to attribution.
        QTest::newRow("the smallest unused root is recorded")
            << std::optional<PortKind>() << std::set<std::int64_t>{3, 1}
            << QStringList{"usb_c_1=in_uso/registro", "usb_c_2=pending/-", "usb_a_1=ok/posizione_usb"}
            << std::set<std::int64_t>{1};
        QTest::newRow("no roots: by order")
            << std::optional<PortKind>() << std::set<std::int64_t>{}
            << QStringList{"usb_c_1=in_uso/registro", "usb_c_2=pending/-", "usb_a_1=ok/ordine"}
            << std::set<std::int64_t>{};
        QTest::newRow("USB-C only, every USB-C slot has a baseline")
            << std::optional(PortKind::UsbC) << std::set<std::int64_t>{}
            << QStringList{"usb_c_1=in_uso/registro", "usb_c_2=pending/-", "usb_a_1=pending/-"}
            << std::set<std::int64_t>{};
        QTest::newRow("USB-A by kind")
            << std::optional(PortKind::UsbA) << std::set<std::int64_t>{7}
            << QStringList{"usb_c_1=in_uso/registro", "usb_c_2=pending/-", "usb_a_1=ok/posizione_usb"}
            << std::set<std::int64_t>{7};
    }

    void attribute()
    {
        QFETCH(std::optional<PortKind>, kind);
        QFETCH(std::set<std::int64_t>, roots);
        QFETCH(QStringList, expected);
        QFETCH(std::set<std::int64_t>, usedRoots);
        PortTracker tracker = laptop();
        tracker.attribute(kind, roots);
        QCOMPARE(describe(tracker), expected);
        QCOMPARE(tracker.usedRoots, usedRoots);
    }

    void markFailed_data()
    {
        QTest::addColumn<PortTracker>("tracker");
        QTest::addColumn<qsizetype>("index");
        QTest::addColumn<QStringList>("expected");
        const QStringList unchanged{"usb_c_1=in_uso/registro", "usb_c_2=pending/-", "usb_a_1=pending/-"};
        QTest::newRow("a waiting slot")
            << laptop() << qsizetype(1)
            << QStringList{"usb_c_1=in_uso/registro", "usb_c_2=guasta/-", "usb_a_1=pending/-"};
        QTest::newRow("a slot in use") << laptop() << qsizetype(0) << unchanged;
        QTest::newRow("before the first") << laptop() << qsizetype(-1) << unchanged;
        QTest::newRow("past the end") << laptop() << qsizetype(3) << unchanged;
        PortTracker settled = laptop();
        settled.attribute(std::nullopt, {});
        QTest::newRow("a slot already settled")
            << settled << qsizetype(2)
            << QStringList{"usb_c_1=in_uso/registro", "usb_c_2=pending/-", "usb_a_1=ok/ordine"};
    }

    void markFailed()
    {
        QFETCH(PortTracker, tracker);
        QFETCH(qsizetype, index);
        QFETCH(QStringList, expected);
        tracker.markFailed(index);
        QCOMPARE(describe(tracker), expected);
    }
};

QTEST_GUILESS_MAIN(PortTrackerTest)
#include "test_port_tracker.moc"
