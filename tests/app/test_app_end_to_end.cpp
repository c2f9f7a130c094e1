// The whole application in one process against the real test bench on
// loopback: the real window, root view, session model and preflight, on a
// laptop running on its battery; the person types the code and answers the
// preflight's screens with key and mouse events, and the bench scripts the
// diagnosis frame by frame.
#include "app/app_model.h"
#include "app/app_window.h"
#include "app/code_view.h"
#include "app/connected_view.h"
#include "app/power_lid_view.h"
#include "app/preflight.h"
#include "app/root_view.h"
#include "build_config.h"
#include "core/check_catalogue.h"
#include "parts/admin_gate.h"
#include "parts/advanced_checks_view.h"
#include "runtime/guided_controls.h"
#include "runtime/guided_stage.h"
#include "support/app_look.h"
#include "support/app_services.h"
#include "support/controlled_module.h"
#include "support/fake_platform.h"
#include "support/screenshots.h"
#include "support/test_bench.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A shop as a bench names it (the screens' handling of hostile names is proven
// in the session screens' tests).
const QString shop = QStringLiteral("Riparazioni Rossi – Via Roma");

QByteArray runTest(const QString &code, const QByteArray &runId, const QByteArray &place = {})
{
    return "{\"type\":\"run_test\",\"test_code\":\"" + code.toUtf8() + "\",\"run_id\":\"" + runId + "\"" + place + "}";
}

QList<QJsonObject> framesFor(const TestBench &bench, const QString &type, const QString &code)
{
    QList<QJsonObject> frames;
    for (const QJsonObject &frame : bench.received(type)) {
        if (frame.value(QStringLiteral("test_code")).toString() == code)
            frames << frame;
    }
    return frames;
}

} // namespace

class TestAppEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    // The screens are drawn with the application's own fonts and version, as it
    // draws them.
    void initTestCase()
    {
        drawLikeTheApplication();
        QCoreApplication::setApplicationVersion(QString::fromLatin1(BuildConfig::version));
    }

    void aDiagnosisFromCodeToClose();
};

void TestAppEndToEnd::aDiagnosisFromCodeToClose()
{
    TestBench bench;
    qputenv("VELMYR_BASE_URL", bench.baseUrl().toString().toUtf8());
    // A laptop off its charger, lid open.
    auto mac = std::make_shared<FakePlatformBackend>();
    mac->powerSources = QList<QVariantMap>{{{"Type", "InternalBattery"},
                                            {"Power Source State", "Battery Power"},
                                            {"Current Capacity", 45},
                                            {"Max Capacity", 100}}};
    mac->setClamshellState(false);
    ScopedPlatformBackend installed(mac);
    QTemporaryDir dir;
    AppModelServices services =
        macKnownBySerial(QStringLiteral("C02TEST0001"), dir.filePath(QStringLiteral("diagnosi.json")));
    AppModel model(std::move(services));
    GuidedStage &stage = GuidedStage::shared();
    AppWindow window(model, stage);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    RootView *root = window.rootView();

    // The code screen, with the field ready for typing.
    QTRY_VERIFY(qobject_cast<CodeView *>(root->current()));
    auto *codeView = qobject_cast<CodeView *>(root->current());
    QTRY_VERIFY(codeView->field()->hasFocus());
    QTest::keyClicks(codeView->field(), QStringLiteral("48 29 13"));
    QCOMPARE(codeView->field()->text(), QStringLiteral("482913"));
    saveScreenshot(&window, QStringLiteral("code-screen"));

    bench.setClaimReply({200, "{\"diagnosis_id\":\"d-1\",\"token\":\"tok-1\",\"store_name\":\"" + shop.toUtf8()
                                  + "\",\"expires_at\":\"2099-01-01T00:00:00Z\"}"});
    QTest::keyClick(codeView->field(), Qt::Key_Return);
    QTRY_COMPARE(bench.claimRequests().size(), 1);
    QTRY_COMPARE(bench.received(QStringLiteral("hello")).size(), 1);
    QCOMPARE(bench.received(QStringLiteral("hello")).constFirst().value(QStringLiteral("battery_level")).toInt(), 45);
    QTRY_COMPARE(model.screen().kind, AppScreen::Kind::Connected);
    // The bench asks for its first test at once; it waits for the preflight.
    const QString automatic = CheckCatalogue::automaticCodes().constFirst();
    bench.sendText(runTest(automatic, "r-1", ",\"position\":1,\"total\":3"));

    // Before the first test: connect the charger, or go on without it.
    QTRY_VERIFY(qobject_cast<PowerLidView *>(root->current()));
    auto *powerLid = qobject_cast<PowerLidView *>(root->current());
    QVERIFY(Preflight::shared().isRunning());
    QTRY_COMPARE(framesFor(bench, QStringLiteral("test_started"), automatic).size(), 1);
    QCOMPARE(powerLid->chargerPill()->text(), QStringLiteral("Caricatore non collegato"));
    QCOMPARE(powerLid->lidPill()->text(), QStringLiteral("Coperchio aperto"));
    QTest::mouseClick(powerLid->continueButton(), Qt::LeftButton);

    // Then the advanced-checks question, asked now rather than mid-diagnosis;
    // declined, the checks that need it will report them as not done.
    QTRY_VERIFY(qobject_cast<AdvancedChecksView *>(root->current()));
    QVERIFY(framesFor(bench, QStringLiteral("test_result"), automatic).isEmpty());
    QTest::mouseClick(qobject_cast<AdvancedChecksView *>(root->current())->skipChoice(), Qt::LeftButton);
    QTRY_VERIFY(!Preflight::shared().isRunning());
    QCOMPARE(AdminGate::shared().preflightAnswer(), std::optional<AdminResult>(AdminDeclined{AdminDeclined::passwordNotEntered}));

    // Connected, the shop's name shown.
    QTRY_VERIFY(qobject_cast<ConnectedView *>(root->current()));
    auto *connected = qobject_cast<ConnectedView *>(root->current());
    QTRY_COMPARE(connected->statusLabel()->text(), QStringLiteral("Collegato a ") + shop);
    QCOMPARE(connected->statusLabel()->textFormat(), Qt::PlainText);

    // The automatic check now runs for real and is answered.
    QTRY_COMPARE_WITH_TIMEOUT(framesFor(bench, QStringLiteral("test_result"), automatic).size(), 1, 60000);
    QCOMPARE(framesFor(bench, QStringLiteral("test_started"), automatic).size(), 1);
    QTRY_VERIFY(connected->testRow() && connected->testRow()->idleLabel()->isVisible());

    // A guided test takes the window, or is answered at once as not available here.
    const QString guided = QStringLiteral("lcd_colors");
    bench.sendText(runTest(guided, "r-2", ",\"position\":2,\"total\":3"));
    QTRY_VERIFY((stage.active() && stage.active()->view && root->current() == stage.active()->view)
                || !framesFor(bench, QStringLiteral("test_result"), guided).isEmpty());
    if (stage.active()) {
        stage.skip();
        QTRY_COMPARE(framesFor(bench, QStringLiteral("test_result"), guided).size(), 1);
    }
    QTRY_VERIFY(qobject_cast<ConnectedView *>(root->current()));
    connected = qobject_cast<ConnectedView *>(root->current());

    // The operator skips a test that would otherwise run on.
    ControlledModules modules;
    model.dispatcher()->module = modules.finder();
    bench.sendText(runTest(automatic, "r-3", ",\"position\":3,\"total\":3"));
    QTRY_VERIFY(connected->testRow()->skipButton()->isVisible());
    QCOMPARE(connected->testRow()->positionLabel()->text(), QStringLiteral("Prova 3 di 3"));
    QCOMPARE(connected->testRow()->kindLabel()->text(), QStringLiteral("Prova automatica in corso"));
    saveScreenshot(&window, QStringLiteral("connected-screen"));
    QTest::mouseClick(connected->testRow()->skipButton(), Qt::LeftButton);
    QTRY_COMPARE(framesFor(bench, QStringLiteral("test_result"), automatic).size(), 2);
    QVERIFY(connected->testRow()->idleLabel()->isVisible());
    modules.last().finish(MacTestOutcome{});

    // The bench closes the diagnosis: back to the code screen with its message.
    bench.sendText("{\"type\":\"diagnosis_closed\",\"reason\":\"chiusa_dal_banco\"}");
    QTRY_VERIFY(qobject_cast<CodeView *>(root->current()));
    codeView = qobject_cast<CodeView *>(root->current());
    QVERIFY(codeView->messageBox()->isVisible());
    QCOMPARE(codeView->messageLabel()->text(), closeMessage(QStringLiteral("chiusa_dal_banco")));
    // The next diagnosis prepares and asks again.
    QVERIFY(!Preflight::shared().isRunning());
    QCOMPARE(AdminGate::shared().preflightAnswer(), std::optional<AdminResult>());
}

QTEST_MAIN(TestAppEndToEnd)
#include "test_app_end_to_end.moc"
