#include "input/port_detect_model.h"
#include "input/port_detect_view.h"

#include "runtime/guided_controls.h"
#include "support/app_look.h"
#include "support/fake_platform.h"
#include "support/screenshots.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include <QLabel>
#include <QTest>

using namespace std::chrono_literals;

Q_DECLARE_METATYPE(MacTestOutcome)
Q_DECLARE_METATYPE(TestStatus)

namespace {

PortSnapshot withDisplays(int displays)
{
    PortSnapshot snapshot;
    snapshot.displays = displays;
    return snapshot;
}

PortSnapshot withRegistry(std::vector<PortState> registry)
{
    PortSnapshot snapshot;
    snapshot.registry = std::move(registry);
    return snapshot;
}

PortState hdmiEntry(bool active)
{
    return {PortKind::Hdmi, 1, active, 0, std::nullopt};
}

PortState cardReader(bool active, std::optional<bool> cardPresent)
{
    return {PortKind::SdCard, 1, active, 0, cardPresent};
}

PortPoller *idlePoller()
{
    return new PortPoller([](std::stop_token) { return PortSnapshot{}; }, 1h);
}

// A model fed by hand; the disk check answers from a list and records what it was asked.
struct Rig {
    QStringList cards;
    QStringList asked;
    QStringList detected;
    PortDetectModel model{idlePoller(), [this](const QString &name) {
                              asked << name;
                              return cards.contains(name);
                          }};
    Rig()
    {
        model.setOnDetected([this](const QString &evidence) { detected << evidence; });
    }
};

// The screen of `code` for connectors of `kind` over `poller`, shown; what it
// finishes with is kept in `finished`.
struct Screen {
    QList<MacTestOutcome> finished;
    PortDetectView view;

    Screen(const QString &code, PortKind kind, PortPoller *poller)
        : view({code, [this](const MacTestOutcome &outcome) { finished << outcome; }}, kind,
               new PortDetectModel(poller))
    {
        view.resize(900, 700);
        view.show();
    }
};

} // namespace

class PortDetectTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { drawLikeTheApplication(); }

    void secureDigitalDisk_data()
    {
        QTest::addColumn<std::optional<QString>>("protocol");
        QTest::addColumn<std::optional<QString>>("model");
        QTest::addColumn<std::optional<bool>>("internal");
        QTest::addColumn<bool>("card");
        using Text = std::optional<QString>;
        QTest::newRow("a USB stick named Ultra") << Text("USB") << Text("Ultra") << std::optional(false) << false;
        QTest::newRow("a Secure Digital protocol, whatever the model")
            << Text("Secure Digital") << Text() << std::optional<bool>() << true;
        QTest::newRow("the protocol in another case") << Text("secure digital") << Text("x") << std::optional(false) << true;
        QTest::newRow("a built-in reader's card") << Text("USB") << Text("SD Card Reader") << std::optional(true) << true;
        QTest::newRow("a built-in reader named in lower case") << Text("PCI") << Text("sdxc reader") << std::optional(true) << true;
        QTest::newRow("an external reader is not taken")
            << Text("USB") << Text("SD Card Reader") << std::optional(false) << false;
        QTest::newRow("internal unknown") << Text("USB") << Text("SD Card Reader") << std::optional<bool>() << false;
        QTest::newRow("a built-in disk of another model") << Text("SATA") << Text("APPLE HDD HTS541010A9E662")
                                                          << std::optional(true) << false;
        QTest::newRow("nothing known") << Text() << Text() << std::optional<bool>() << false;
        // Disk arbitration's own words for real disks: only the reader's card is one.
        QTest::newRow("the built-in reader's medium")
            << Text("USB") << Text("APPLE SD Card Reader Media") << std::optional(true) << true;
        QTest::newRow("a built-in SSD: \"SD\" inside \"SSD\" is no word")
            << Text("SATA") << Text("APPLE SSD SM128E") << std::optional(true) << false;
        QTest::newRow("an Apple silicon SSD")
            << Text("Apple Fabric") << Text("APPLE SSD AP0512Q") << std::optional(true) << false;
        QTest::newRow("a USB stick") << Text("USB") << Text("Cruzer Blade") << std::optional(false) << false;
        QTest::newRow("a USB SSD") << Text("USB") << Text("PSSD T7") << std::optional(false) << false;
        QTest::newRow("a disk image") << Text("Disk Image") << Text("Disk Image") << std::optional(false) << false;
    }

    void secureDigitalDisk()
    {
        QFETCH(std::optional<QString>, protocol);
        QFETCH(std::optional<QString>, model);
        QFETCH(std::optional<bool>, internal);
        QFETCH(bool, card);
        QCOMPARE(isSecureDigitalDisk(protocol, model, internal), card);
    }

    void secureDigitalMediaAsksTheDiskService()
    {
        auto platform = std::make_shared<FakePlatformBackend>();
        platform->diskDescriptions["disk4"] = DiskDescription{"Secure Digital", "SD Card Reader", true};
        platform->diskDescriptions["disk6"] = DiskDescription{"USB", "PSSD T7", false};
        ScopedPlatformBackend installed(platform);
        QVERIFY(isSecureDigitalMedia("disk4"));
        QVERIFY(!isSecureDigitalMedia("disk6"));
        QVERIFY(!isSecureDigitalMedia("disk9")); // not described
        QVERIFY(!isSecureDigitalMedia(""));
        // A name is handed over as it came, as a value; an empty one is never asked about.
        QVERIFY(!isSecureDigitalMedia("disk4; rm -rf /"));
        QCOMPARE(platform->askedDisks(), (QStringList{"disk4", "disk6", "disk9", "disk4; rm -rf /"}));
    }

    void hdmiByTheRegistry()
    {
        Rig rig;
        rig.model.handle(withRegistry({hdmiEntry(false)}), PortKind::Hdmi); // baseline
        PortSnapshot secondDisplay = withRegistry({hdmiEntry(false)});
        secondDisplay.displays = 2; // a display over USB-C does not pass
        rig.model.handle(secondDisplay, PortKind::Hdmi);
        QVERIFY(rig.detected.isEmpty());
        QVERIFY(!rig.model.confirmDisplay());
        rig.model.handle(withRegistry({hdmiEntry(true)}), PortKind::Hdmi);
        QCOMPARE(rig.detected, QStringList{"registro"});
        rig.model.handle(withRegistry({hdmiEntry(true)}), PortKind::Hdmi);
        QCOMPARE(rig.detected.size(), 1); // once
    }

    void hdmiWithoutEntryAsksOnANewDisplay()
    {
        Rig rig;
        rig.model.handle(withDisplays(1), PortKind::Hdmi);
        rig.model.handle(withDisplays(0), PortKind::Hdmi);
        rig.model.handle(withDisplays(1), PortKind::Hdmi); // back to the baseline: no question
        QVERIFY(!rig.model.confirmDisplay());
        rig.model.handle(withDisplays(2), PortKind::Hdmi);
        QVERIFY(rig.model.confirmDisplay());
        QVERIFY(rig.detected.isEmpty());
        QVERIFY(!rig.model.poller().polling());
    }

    void cardByTheRegistry_data()
    {
        QTest::addColumn<PortState>("first");
        QTest::addColumn<PortState>("second");
        QTest::addColumn<bool>("detected");
        QTest::newRow("a card already in at the start") << cardReader(false, true) << cardReader(false, true) << true;
        QTest::newRow("the reader turns active") << cardReader(false, false) << cardReader(true, std::nullopt) << true;
        QTest::newRow("no card") << cardReader(false, false) << cardReader(false, false) << false;
    }

    void cardByTheRegistry()
    {
        QFETCH(PortState, first);
        QFETCH(PortState, second);
        QFETCH(bool, detected);
        Rig rig;
        rig.model.handle(withRegistry({first}), PortKind::SdCard);
        QVERIFY(rig.detected.isEmpty()); // the first snapshot is only the baseline
        PortSnapshot next = withRegistry({second});
        next.removableMedia = {{9, "disk4"}};
        rig.cards = {"disk4"};
        rig.model.handle(next, PortKind::SdCard);
        QCOMPARE(rig.detected, detected ? QStringList{"registro"} : QStringList{});
        QVERIFY(rig.asked.isEmpty()); // with a reader entry, disks are not looked at
    }

    void cardAmongNewDisks()
    {
        Rig rig;
        rig.cards = {"disk2", "disk4"};
        PortSnapshot snapshot;
        snapshot.removableMedia = {{2, "disk2"}}; // a card that was in before the test
        rig.model.handle(snapshot, PortKind::SdCard);
        snapshot.removableMedia[5] = "disk5"; // a USB stick
        rig.model.handle(snapshot, PortKind::SdCard);
        QCOMPARE(rig.asked, QStringList{"disk5"});
        QVERIFY(rig.detected.isEmpty());
        snapshot.removableMedia[4] = "disk4";
        rig.model.handle(snapshot, PortKind::SdCard);
        QCOMPARE(rig.detected, QStringList{"disco_secure_digital"});
        QVERIFY(!rig.asked.contains("disk2"));
        QVERIFY(!rig.model.poller().polling());
    }

    // The outcome of a connector found, or declared not found.
    void detectionOutcome_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<std::optional<QString>>("evidence");
        QTest::addColumn<MacTestOutcome>("expected");
        QTest::newRow("a monitor found by the registry")
            << "mac_hdmi" << std::optional<QString>("registro")
            << MacTestOutcome{TestStatus::Pass,
                              "Monitor rilevato",
                              {{"rilevato_da", "registro"}, {"esito", "*.superato"}, {"metodo", "misurata"}}};
        QTest::newRow("a card found as a Secure Digital disk")
            << "mac_sd_card" << std::optional<QString>("disco_secure_digital")
            << MacTestOutcome{TestStatus::Pass,
                              "Scheda rilevata",
                              {{"rilevato_da", "disco_secure_digital"},
                               {"esito", "*.superato"},
                               {"metodo", "misurata"}}};
        const JSONObject notDetected{{"esito", "*.guasto"}, {"metodo", "dichiarata"}};
        QTest::newRow("a monitor not detected")
            << "mac_hdmi" << std::optional<QString>()
            << MacTestOutcome{TestStatus::Fail, "Monitor non rilevato", notDetected};
        QTest::newRow("a card not detected")
            << "mac_sd_card" << std::optional<QString>()
            << MacTestOutcome{TestStatus::Fail, "Scheda non rilevata", notDetected};
    }

    void detectionOutcome()
    {
        QFETCH(QString, code);
        QFETCH(std::optional<QString>, evidence);
        QFETCH(MacTestOutcome, expected);
        const MacTestOutcome outcome = evidence ? portDetectedOutcome(code, *evidence) : portNotDetectedOutcome(code);
        QCOMPARE(outcome.status, expected.status);
        QCOMPARE(outcome.measuredValue, expected.measuredValue);
        QCOMPARE(outcome.raw, expected.raw);
    }

    // A new display on a Mac without an HDMI entry: the answer to "is it on the HDMI port?".
    void hdmiConfirmedOutcome_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<TestStatus>("status");
        QTest::addColumn<QString>("measured");
        QTest::addColumn<QString>("esito");
        QTest::newRow("yes") << true << TestStatus::Pass << "Monitor sulla porta HDMI confermato" << "*.superato";
        QTest::newRow("no") << false << TestStatus::Fail << "Monitor sulla porta HDMI non funzionante" << "*.guasto";
    }

    void hdmiConfirmedOutcome()
    {
        QFETCH(bool, yes);
        QFETCH(TestStatus, status);
        QFETCH(QString, measured);
        QFETCH(QString, esito);
        const MacTestOutcome outcome = ::hdmiConfirmedOutcome(yes);
        QCOMPARE(outcome.status, status);
        QCOMPARE(outcome.measuredValue, std::optional(measured));
        QCOMPARE(outcome.raw, (JSONObject{{"rilevato_da", "nuovo_schermo"},
                                          {"porta_verificata", false},
                                          {"esito", esito},
                                          {"metodo", "dichiarata"}}));
    }

    // --- the screen ---

    void hdmiQuestionFlow_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void hdmiQuestionFlow()
    {
        QFETCH(bool, yes);
        // One display, then two: a Mac without an HDMI entry sees a new display.
        auto calls = std::make_shared<std::atomic<int>>(0);
        auto *poller = new PortPoller([calls](std::stop_token) { return withDisplays(++*calls > 1 ? 2 : 1); }, 1ms);
        Screen screen("mac_hdmi", PortKind::Hdmi, poller);
        PortDetectView &view = screen.view;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.waitingPill()->isVisible());
        QVERIFY(!view.question()->isVisible());
        if (yes)
            saveScreenshot(&view, "mac_hdmi");
        QTRY_VERIFY(view.model().confirmDisplay());
        QVERIFY(view.question()->isVisible());
        QVERIFY(!view.waitingPill()->isVisible());
        QVERIFY(!view.notDetectedButton()->isVisible());
        QVERIFY(!view.noAccessoryButton()->isVisible());
        QVERIFY(view.skipButton());
        if (yes)
            saveScreenshot(&view, "mac_hdmi-question");
        QTest::mouseClick(yes ? view.yesButton() : view.noButton(), Qt::LeftButton);
        QCOMPARE(screen.finished, QList<MacTestOutcome>{::hdmiConfirmedOutcome(yes)});
    }

    void cardDetectedByTheScreen()
    {
        PortSnapshot first = withRegistry({cardReader(false, false)});
        auto calls = std::make_shared<std::atomic<int>>(0);
        auto *poller = new PortPoller(
            [first, calls](std::stop_token) {
                PortSnapshot snapshot = first;
                if (++*calls > 2)
                    snapshot.registry[0].cardPresent = true;
                return snapshot;
            },
            1ms);
        Screen screen("mac_sd_card", PortKind::SdCard, poller);
        QVERIFY(QTest::qWaitForWindowExposed(&screen.view));
        saveScreenshot(&screen.view, "mac_sd_card");
        QTRY_COMPARE(screen.finished.size(), 1);
        QCOMPARE(screen.finished.first(), portDetectedOutcome("mac_sd_card", "registro"));
        QVERIFY(!screen.view.model().poller().polling());
    }

    void notDetectedButton()
    {
        Screen screen("mac_sd_card", PortKind::SdCard, idlePoller());
        QCOMPARE(screen.view.notDetectedButton()->text(), QStringLiteral("La scheda non viene rilevata"));
        QTest::mouseClick(screen.view.notDetectedButton(), Qt::LeftButton);
        QCOMPARE(screen.finished, QList<MacTestOutcome>{portNotDetectedOutcome("mac_sd_card")});
        QVERIFY(!screen.finished.first().raw.contains("rilevato_da"));
        QVERIFY(!screen.view.model().poller().polling());
    }
};

QTEST_MAIN(PortDetectTest)
#include "test_port_detect.moc"
