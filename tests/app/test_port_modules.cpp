// The connector tests as the application builds them: the registry's screens,
// presented on a stage, over this machine's real (absent) registry tool.
#include "app/check_modules.h"
#include "input/port_detect_view.h"
#include "input/ports_test_view.h"
#include "runtime/guided_controls.h"
#include "support/fake_platform.h"
#include "support/quiet_kiosk.h"
#include "support/task_runner.h"

#include <QLabel>
#include <QTest>

Q_DECLARE_METATYPE(MacTestOutcome)

namespace {

const CheckModules::GuidedRow &rowOf(const QString &code)
{
    const auto &rows = CheckModules::guidedRegistry();
    return *std::find_if(rows.cbegin(), rows.cend(), [&code](const auto &row) { return row.code == code; });
}

// A guided stage over a platform that knows nothing of this Mac.
struct Stage {
    const ScopedPlatformBackend installed{std::make_shared<FakePlatformBackend>()};
    QuietKiosk kiosk;
    GuidedStage stage{&kiosk};

    // Presents the screen the application registers for `code`.
    std::shared_ptr<TaskOutcome<MacTestOutcome>> present(const QString &code)
    {
        const auto &row = rowOf(code);
        return startTask(stage.present(row.code, row.screen, true, row.content));
    }
    QWidget *view() const { return stage.active()->view.data(); }
};

} // namespace

class PortModulesTest : public QObject
{
    Q_OBJECT

private slots:
    void theThreeCodesHaveTheirScreens()
    {
        for (const char *code : {"mac_ports", "mac_hdmi", "mac_sd_card"})
            QVERIFY2(CheckModules::moduleFor(QString::fromLatin1(code)), code);
    }

    void aMacWithoutKnownPortsSkipsByItself()
    {
        // No model identifier, and no registry tool on this machine: no connector to test.
        Stage stage;
        auto outcome = stage.present("mac_ports");
        QVERIFY(qobject_cast<PortsTestView *>(stage.view()));
        stage.view()->show();
        QTRY_VERIFY_WITH_TIMEOUT(outcome->finished, 10000);
        QCOMPARE(outcome->value->raw.at("reason"), JSONValue("porte_non_note"));
        QCOMPARE(outcome->value->raw.at("esito"), JSONValue("*.non_verificabile_modello"));
    }

    void theCardAndMonitorScreensEndOnTheirButtons_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("noAccessory");
        QTest::addColumn<MacTestOutcome>("expected");
        QTest::newRow("the monitor, not detected")
            << "mac_hdmi" << "Porta HDMI" << false << portNotDetectedOutcome("mac_hdmi");
        QTest::newRow("the card reader, no card at hand")
            << "mac_sd_card" << "Lettore di schede SD" << true << MacTestOutcome::noAccessory("mac_sd_card");
    }

    void theCardAndMonitorScreensEndOnTheirButtons()
    {
        QFETCH(QString, code);
        QFETCH(QString, title);
        QFETCH(bool, noAccessory);
        QFETCH(MacTestOutcome, expected);
        Stage stage;
        auto outcome = stage.present(code);
        auto *view = qobject_cast<PortDetectView *>(stage.view());
        QVERIFY(view);
        view->show();
        QCOMPARE(view->titleLabel()->text(), title);
        QTest::mouseClick(noAccessory ? view->noAccessoryButton() : view->notDetectedButton(), Qt::LeftButton);
        QTRY_VERIFY(outcome->finished);
        QCOMPARE(*outcome->value, expected);
    }
};

QTEST_MAIN(PortModulesTest)
#include "test_port_modules.moc"
