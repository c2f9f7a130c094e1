// The session screens as a person meets them: real widgets on the offscreen
// platform, driven with key and mouse events, over the real session model
// whose claim is held by the test.
#include "app/app_model.h"
#include "app/code_view.h"
#include "app/connected_view.h"
#include "app/resume_view.h"
#include "app/root_view.h"
#include "app/session_widgets.h"
#include "bench/async_wait.h"
#include "runtime/guided_stage.h"
#include "runtime/test_dispatcher.h"
#include "ui/bench_button.h"
#include "support/controlled_module.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

class RecordingKiosk final : public KioskControl
{
public:
    void enterKiosk(KioskScreen) override {}
    QWidget *appWindow() const override { return nullptr; }
    bool hasSavedWindow() const override { return false; }
    void restoreKioskWindow(QWidget *) override {}
    void restoreSavedPresentationOptions() override {}
};

// A claim the test answers: it waits until release() and counts its calls.
struct HeldClaim {
    int calls = 0;
    std::optional<ClaimResult> result;
    WakeUp wakeUp;

    void release(ClaimResult value)
    {
        result = std::move(value);
        wakeUp.notify();
    }
};

// A model on the code screen (no saved session) that claims through `claim`.
std::unique_ptr<AppModel> codeScreenModel(HeldClaim &claim, const QString &sessionFile)
{
    AppModelServices services;
    services.sessionFile = sessionFile;
    services.collectIdentity = [] {
        MacIdentity identity;
        identity.serial = QStringLiteral("C02TEST0001");
        return identity;
    };
    services.cleanup = [] {};
    services.preflight = [] {}; // these screens are shown without the preflight's
    services.claim = [&claim](QString, MacIdentity) -> QCoro::Task<ClaimResult> {
        ++claim.calls;
        while (!claim.result)
            co_await claim.wakeUp.wait();
        co_return *claim.result;
    };
    auto model = std::make_unique<AppModel>(std::move(services));
    model->start();
    if (!QTest::qWaitFor([&model] { return model->screen().kind == AppScreen::Kind::Code; }))
        qWarning("the model did not reach the code screen");
    return model;
}

void typeText(QWidget *widget, const QString &keys)
{
    for (const QChar key : keys)
        QTest::keyClicks(widget, QString(key));
}

void paste(QLineEdit *field, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

} // namespace

class TestSessionScreens : public QObject
{
    Q_OBJECT

private slots:
    void codeFieldKeepsOnlySixNumericCharacters_data();
    void codeFieldKeepsOnlySixNumericCharacters();
    void claimingLocksTheScreenUntilTheAnswer_data();
    void claimingLocksTheScreenUntilTheAnswer();
    void resumeTitleShowsTheShopVerbatim();
    void stopConfirmationCancelKeepsTheScreen();
    void testRowFollowsTheDispatcher_data();
    void testRowFollowsTheDispatcher();
    void guidedPresentationCoversTheSessionScreen();

private:
    QTemporaryDir m_dir;
};

void TestSessionScreens::codeFieldKeepsOnlySixNumericCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("letters typed are dropped") << "12a3" << "" << "123" << false;
    QTest::newRow("a seventh digit is ignored") << "1234567" << "" << "123456" << true;
    QTest::newRow("five digits") << "12345" << "" << "12345" << false;
    QTest::newRow("paste with blanks keeps the first six") << "" << " 987 654 321 " << "987654" << true;
    QTest::newRow("paste of letters only") << "" << "abc" << "" << false;
    QTest::newRow("paste after typed digits") << "12" << "34x56 78" << "123456" << true;
    QTest::newRow("digits of other scripts count") << "" << QString::fromUtf8("๑๒๓٤٥٦") << QString::fromUtf8("๑๒๓٤٥٦")
                                                  << true;
}

void TestSessionScreens::codeFieldKeepsOnlySixNumericCharacters()
{
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, field);
    QFETCH(bool, enabled);

    HeldClaim claim;
    auto model = codeScreenModel(claim, m_dir.filePath(QStringLiteral("diagnosi.json")));
    CodeView view(*model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.field()->hasFocus());

    typeText(view.field(), typed);
    if (!pasted.isEmpty())
        paste(view.field(), pasted);

    QCOMPARE(view.field()->text(), field);
    QCOMPARE(model->code(), field);
    QCOMPARE(view.connectButton()->isEnabled(), enabled);
    QCOMPARE(view.connectButton()->text(), QStringLiteral("Collega"));

    // Return with fewer than six digits asks the model, which claims nothing.
    QTest::keyClick(view.field(), Qt::Key_Return);
    QCOMPARE(claim.calls, enabled ? 1 : 0);
}

void TestSessionScreens::claimingLocksTheScreenUntilTheAnswer_data()
{
    QTest::addColumn<ClaimError>("error");
    QTest::addColumn<bool>("link");

    QTest::newRow("outdated app offers the download") << ClaimError::appOutdated() << true;
    QTest::newRow("wrong code has no link") << ClaimError::codeInvalid() << false;
    QTest::newRow("network error has no link") << ClaimError::network() << false;
}

void TestSessionScreens::claimingLocksTheScreenUntilTheAnswer()
{
    QFETCH(ClaimError, error);
    QFETCH(bool, link);

    HeldClaim claim;
    auto model = codeScreenModel(claim, m_dir.filePath(QStringLiteral("diagnosi.json")));
    CodeView view(*model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(!view.messageBox()->isVisible());

    typeText(view.field(), QStringLiteral("482913"));
    QTest::keyClick(view.field(), Qt::Key_Return);
    QTRY_COMPARE(model->screen().kind, AppScreen::Kind::Claiming);
    QVERIFY(!view.field()->isEnabled());
    QCOMPARE(view.field()->text(), QStringLiteral("482913"));
    QVERIFY(!view.connectButton()->isEnabled());
    QCOMPARE(view.connectButton()->text(), QStringLiteral("Collegamento in corso…"));
    QVERIFY(view.claimingIndicator()->isVisible());
    // A second Return during the claim (field and default button alike) does nothing.
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(claim.calls, 1);

    claim.release(error);
    QTRY_COMPARE(model->screen().kind, AppScreen::Kind::Code);
    QVERIFY(view.field()->isEnabled());
    QCOMPARE(view.field()->text(), QStringLiteral("482913"));
    QVERIFY(view.connectButton()->isEnabled());
    QVERIFY(!view.claimingIndicator()->isVisible());
    QVERIFY(view.messageBox()->isVisible());
    QCOMPARE(view.messageLabel()->text(), claimErrorMessage(error));
    QCOMPARE(view.messageLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(view.downloadLink()->isVisible(), link);
}

void TestSessionScreens::resumeTitleShowsTheShopVerbatim()
{
    HeldClaim claim;
    auto model = codeScreenModel(claim, m_dir.filePath(QStringLiteral("diagnosi.json")));
    const QString shop = QStringLiteral("<b>Negozio</b> %@ %1 100%");
    ResumeView view(*model, shop);
    QCOMPARE(view.titleLabel()->text(), QStringLiteral("Diagnosi in corso con ") + shop);
    QCOMPARE(view.titleLabel()->textFormat(), Qt::PlainText);
}

void TestSessionScreens::stopConfirmationCancelKeepsTheScreen()
{
    HeldClaim claim;
    auto model = codeScreenModel(claim, m_dir.filePath(QStringLiteral("diagnosi.json")));
    ResumeView view(*model, QStringLiteral("Officina"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    QTest::mouseClick(view.newDiagnosisButton(), Qt::LeftButton);
    QTRY_VERIFY(view.confirmation() && view.confirmation()->isVisible());
    QCOMPARE(view.confirmation()->text(), QStringLiteral("Le prove si fermano e la diagnosi si chiude anche sul banco. "
                                                         "Per ricominciare serve un nuovo codice dal banco."));
    // A second press opens no second alert.
    QMessageBox *first = view.confirmation();
    QTest::mouseClick(view.newDiagnosisButton(), Qt::LeftButton);
    QCOMPARE(view.confirmation(), first);

    QTest::keyClick(view.confirmation(), Qt::Key_Escape);
    QTRY_VERIFY(!view.confirmation());
    QCOMPARE(model->screen().kind, AppScreen::Kind::Code);
    QVERIFY(view.resumeButton()->isVisible());
    QVERIFY(view.newDiagnosisButton()->isVisible());
}

void TestSessionScreens::testRowFollowsTheDispatcher_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<std::optional<std::int64_t>>("position");
    QTest::addColumn<std::optional<std::int64_t>>("total");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("kind");

    const std::optional<std::int64_t> none;
    QTest::newRow("automatic with its place") << "mac_thermal" << std::optional<std::int64_t>(3)
                                              << std::optional<std::int64_t>(12) << "Prova 3 di 12"
                                              << "Prova automatica in corso";
    QTest::newRow("guided without total") << "lcd_colors" << std::optional<std::int64_t>(1) << none << ""
                                          << "Prova guidata in corso";
    QTest::newRow("unknown code without position") << "mac_nuova" << none << std::optional<std::int64_t>(4) << ""
                                                   << "Prova automatica in corso";
}

void TestSessionScreens::testRowFollowsTheDispatcher()
{
    QFETCH(QString, code);
    QFETCH(std::optional<std::int64_t>, position);
    QFETCH(std::optional<std::int64_t>, total);
    QFETCH(QString, count);
    QFETCH(QString, kind);

    QList<JSONObject> sent;
    TestDispatcher dispatcher(QStringLiteral("UDID-1"), [&sent](const JSONObject &message) { sent << message; });
    ControlledModules modules;
    dispatcher.module = modules.finder();
    dispatcher.beforeRun = [](std::stop_token) -> QCoro::Task<> { co_return; };
    CurrentTestRow row(dispatcher);
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QVERIFY(row.idleLabel()->isVisible());
    QVERIFY(!row.skipButton()->isVisible());

    dispatcher.start(code, JSONValue(QStringLiteral("run-1")), position, total);
    QTRY_VERIFY(row.skipButton()->isVisible());
    QVERIFY(!row.idleLabel()->isVisible());
    QCOMPARE(row.positionLabel()->isVisible(), !count.isEmpty());
    if (!count.isEmpty())
        QCOMPARE(row.positionLabel()->text(), count);
    QCOMPARE(row.kindLabel()->text(), kind);

    // The operator's skip answers the bench and brings the idle line back at once.
    QTest::mouseClick(row.skipButton(), Qt::LeftButton);
    QVERIFY(row.idleLabel()->isVisible());
    QVERIFY(!row.skipButton()->isVisible());
    QVERIFY(!sent.isEmpty());
    QCOMPARE(sent.last().at(QStringLiteral("type")), JSONValue(QStringLiteral("test_result")));
    // A skip that arrives after the test ended answers nothing more.
    const qsizetype answers = sent.size();
    dispatcher.skip();
    QCOMPARE(sent.size(), answers);
}

void TestSessionScreens::guidedPresentationCoversTheSessionScreen()
{
    HeldClaim claim;
    auto model = codeScreenModel(claim, m_dir.filePath(QStringLiteral("diagnosi.json")));
    RecordingKiosk kiosk;
    GuidedStage stage(&kiosk);
    RootView root(*model, stage);
    root.resize(600, 660);
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    QPointer<QWidget> codeScreen = root.current();
    QVERIFY(qobject_cast<CodeView *>(codeScreen));

    QPointer<QWidget> guided;
    auto presentation = stage.present(QStringLiteral("lcd_colors"), KioskScreen::Window, false,
                                      [&guided](const GuidedContext &) { return guided = new QLabel(QStringLiteral("guidata")); });
    QTRY_VERIFY(guided && root.current() == guided);
    QVERIFY(guided->isVisible());
    QVERIFY(!codeScreen); // no session screen is kept meanwhile

    stage.finish(QStringLiteral("lcd_colors"), GuidedStage::cancelledOutcome(QStringLiteral("lcd_colors")));
    QTRY_VERIFY(qobject_cast<CodeView *>(root.current()));
    QVERIFY(root.current()->isVisible());
    QTRY_VERIFY(!guided);
}

QTEST_MAIN(TestSessionScreens)
#include "test_session_screens.moc"
