// The session screens as a person meets them: real widgets on the offscreen
// platform, driven with key and mouse events, over the real session model
// whose claim is held by the test.
#include "app/app_model.h"
#include "app/code_view.h"
#include "app/connected_view.h"
#include "app/preflight.h"
#include "app/preparing_view.h"
#include "app/resume_view.h"
#include "app/root_view.h"
#include "app/session_widgets.h"
#include "build_config.h"
#include "core/async_wait.h"
#include "core/localization.h"
#include "input/force_touch_view.h"
#include "input/haptic_view.h"
#include "media/backlight_view.h"
#include "input/port_detect_model.h"
#include "input/port_detect_view.h"
#include "input/ports_model.h"
#include "input/ports_test_view.h"
#include "input/touch_id_test_view.h"
#include "media/audio_channels_view.h"
#include "media/lcd_colors_view.h"
#include "parts/admin_gate.h"
#include "parts/advanced_checks_view.h"
#include "runtime/dispatcher.h"
#include "runtime/guided_controls.h"
#include "runtime/guided_stage.h"
#include "runtime/kiosk_window.h"
#include "support/app_look.h"
#include "support/app_services.h"
#include "support/controlled_module.h"
#include "support/failing_disk.h"
#include "support/fake_mac.h"
#include "support/fake_platform.h"
#include "support/fake_tool_runner.h"
#include "support/painted.h"
#include "support/screenshots.h"
#include "support/task_runner.h"
#include "support/test_bench.h"
#include "ui/bench_button.h"
#include "ui/bench_card.h"
#include "ui/theme.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <condition_variable>
#include <mutex>
#include <stop_token>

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
    AppModelServices services = macKnownBySerial(QStringLiteral("C02TEST0001"), sessionFile);
    services.preflight = [] {}; // these screens are shown without the preflight's
    services.claim = [&claim](QString, MacIdentity, std::stop_token stop) -> QCoro::Task<ClaimResult> {
        ++claim.calls;
        while (!claim.result && !stop.stop_requested())
            co_await claim.wakeUp.wait(stop);
        co_return claim.result.value_or(ClaimError::network());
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

// A Mac whose session file holds an open diagnosis with `shop`, linked to the
// real test bench on loopback, with the whole window (root view) on screen. The
// Mac has a microphone whose permission is not decided yet when `microphone`
// is set; the model's timed waits end when the test says so, and a relaunch
// only records that it was asked for.
struct SavedSession {
    TestBench bench;
    QTemporaryDir folder;
    FakePlatformBackend mac;
    WakeUp pauses;
    int launches = 0;
    std::unique_ptr<AppModel> model;
    RecordingKiosk kiosk;
    KioskWindow windowKiosk; // the application's own, for a window that takes the whole screen
    GuidedStage stage;
    std::unique_ptr<RootView> root;

    explicit SavedSession(const QString &shop, bool microphone = false, bool realKiosk = false)
        : stage(realKiosk ? static_cast<KioskControl *>(&windowKiosk) : &kiosk)
    {
        qputenv("VELMYR_BASE_URL", bench.baseUrl().toEncoded());
        clearLanguage();
        relaunchShouldWait() = [] { return false; };
        relaunchPrepare() = [] { return true; };
        relaunchRecover() = [] {};
        mac.microphoneRecord().status = microphone ? MicrophonePermissionService::Status::NotDetermined
                                                   : MicrophonePermissionService::Status::Authorized;

        StoredSession saved;
        saved.diagnosisId = QStringLiteral("d-31");
        saved.token = QStringLiteral("tok-31");
        saved.storeName = shop;
        saved.expiresAt = QDateTime::currentDateTimeUtc().addSecs(3600);
        if (!SessionStore(file()).save(saved))
            qWarning("the session file could not be written");

        AppModelServices services;
        services.sessionFile = file();
        services.collectIdentity = [microphone] {
            MacIdentity identity;
            identity.serial = QStringLiteral("C02TEST0001");
            if (microphone)
                identity.capabilities = {QStringLiteral("microphone")};
            return identity;
        };
        services.cleanup = [] {};
        services.preflight = [] {}; // these screens are shown without the preflight's
        services.beginActivity = [] { return KeepAwake::Activity(1); };
        services.endActivity = [](KeepAwake::Activity) {};
        services.batteryLevel = [] { return std::optional<std::int64_t>(); };
        services.microphone = &mac.microphonePermission();
        services.sleep = [this](std::chrono::milliseconds, std::stop_token stop) -> QCoro::Task<> {
            co_await pauses.wait(std::move(stop));
        };
        RelaunchSystem system;
        system.launch = [this](const QString &, const QStringList &) {
            ++launches;
            return std::optional<QString>();
        };
        system.quit = [] {};
        system.sleep = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
        services.relaunchSystem = system;
        services.arguments = QStringList{QStringLiteral("velmyr-mac")};
        services.skipStartUp = false;
        model = std::make_unique<AppModel>(std::move(services));

        root = std::make_unique<RootView>(*model, stage);
        root->resize(600, 660);
        root->show();
        if (!QTest::qWaitForWindowExposed(root.get()))
            qWarning("the window was not exposed");
        model->start();
        if (!QTest::qWaitFor([this] { return model->screen().kind == AppScreen::Kind::Resume; }))
            qWarning("the model did not reach the resume screen");
    }

    ~SavedSession()
    {
        root.reset();
        model.reset();
    }

    QString file() const { return folder.filePath(QStringLiteral("diagnosi.json")); }
    template<typename Screen> Screen *screen() const { return qobject_cast<Screen *>(root->current()); }
};

QPushButton *alertButton(QMessageBox *alert, const char *name)
{
    return alert ? alert->findChild<QPushButton *>(QLatin1String(name)) : nullptr;
}

// The shop of the pictures: a name as a bench gives it, long enough to wrap the
// connected screen's title.
const QString realisticShop = QStringLiteral("Riparazioni Rossi – Via Roma");

const QString interruptedMessage =
    QStringLiteral("Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.");

// How a person names a focus stop: a button by its text (on a port's tile
// after the port's name), another control by its accessible name.
QString stopName(const QWidget *control)
{
    if (!control)
        return QStringLiteral("(no focus)");
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        if (const auto *tile = qobject_cast<const PortTile *>(button->parentWidget()))
            return tile->nameLabel()->text() + QStringLiteral(": ") + button->text();
        return button->text();
    }
    return control->accessibleName();
}

// A Mac with two USB-C ports and a USB-A port; USB-C 1 in use. The registry
// describes both USB-C ports, so the port to try next is USB-A 1.
PortSnapshot laptopPorts()
{
    PortSnapshot snapshot;
    snapshot.registry = {{PortKind::UsbC, 1, true, 3, std::nullopt}, {PortKind::UsbC, 2, false, 5, std::nullopt}};
    snapshot.displays = 1;
    return snapshot;
}

// One screen of the keyboard tables, as a person meets it: the session
// screens in the window, the guided ones presented on the stage over the
// connected screen. The keys go to `window`; `clicks` names every button
// pressed on the screen, in order.
struct FocusScreen {
    InstalledFakeMac fake; // what the guided screens ask the Mac
    FakeToolRunner tools;
    HeldClaim claim;
    QTemporaryDir folder;
    std::unique_ptr<AppModel> codeModel;
    std::unique_ptr<SavedSession> session;
    ControlledModules modules;
    std::unique_ptr<TestDispatcher> dispatcher;
    std::unique_ptr<QWidget> own;
    std::optional<QCoro::Task<MacTestOutcome>> presentation;
    QPointer<QWidget> screen;
    QWidget *window = nullptr;
    QStringList clicks;
    // The registry's answer about pointing devices waits until the screen
    // closes, as a slow ioreg keeps a trackpad screen waiting once answered.
    std::stop_source registryHeld;

    explicit FocusScreen(const QString &name)
    {
        fake->biometryAnswer = {true, std::nullopt};
        fake->setSysctlText(QStringLiteral("hw.model"), QStringLiteral("MacBookPro18,3"));
        if (name == QLatin1String("code")) {
            codeModel = codeScreenModel(claim, folder.filePath(QStringLiteral("diagnosi.json")));
            auto *view = new CodeView(*codeModel);
            own.reset(view);
            typeText(view->field(), QStringLiteral("482913"));
        } else if (name == QLatin1String("test row")) {
            dispatcher = std::make_unique<TestDispatcher>(QStringLiteral("UDID-1"), [](const JSONObject &) {},
                                                          modules.finder(), Preflight::sharedPointer());
            dispatcher->beforeRun = [](std::stop_token) -> QCoro::Task<> { co_return; };
            own = std::make_unique<CurrentTestRow>(*dispatcher);
            dispatcher->start(QStringLiteral("lcd_colors"), JSONValue(QStringLiteral("run-1")), 1, 2);
        }
        if (own) {
            own->resize(600, 660);
            own->show();
            screen = own.get();
            window = own.get();
            if (!QTest::qWaitForWindowActive(window))
                qWarning("the window was not activated");
            return;
        }

        session = std::make_unique<SavedSession>(QStringLiteral("Officina"));
        window = session->root.get();
        if (name == QLatin1String("resume")) {
            screen = session->screen<ResumeView>();
        } else if (name == QLatin1String("stop confirmation")) {
            ResumeView *resume = session->screen<ResumeView>();
            QTest::mouseClick(resume->newDiagnosisButton(), Qt::LeftButton);
            if (!QTest::qWaitFor([resume] { return resume->confirmation() && resume->confirmation()->isVisible(); }))
                qWarning("no stop confirmation");
            screen = window = resume->confirmation();
        } else {
            session->model->resumeSaved();
            if (!QTest::qWaitFor([this] { return session->model->screen().kind == AppScreen::Kind::Connected; }))
                qWarning("the session did not connect");
            if (name != QLatin1String("connected"))
                present(name);
            screen = session->root->current();
        }
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the window was not activated");
    }

    ~FocusScreen()
    {
        registryHeld.request_stop();
        // Nothing is left running: the guided screen and the test end.
        if (session && presentation) {
            session->stage.skip();
            if (!QTest::qWaitFor([this] { return presentation->isReady(); }))
                qWarning("the presentation did not end");
        }
        if (dispatcher) {
            modules.last().finish(GuidedStage::cancelledOutcome(QStringLiteral("lcd_colors")));
            if (!QTest::qWaitFor([this] { return modules.last().ended; }))
                qWarning("the test did not end");
        }
    }

    void present(const QString &name)
    {
        const auto content = [this, name](const GuidedContext &context) -> QWidget * {
            if (name == QLatin1String("Touch ID"))
                return new TouchIDTestView(context);
            if (name == QLatin1String("ports")) {
                auto *model = new PortsModel(new PortPoller([](std::stop_token) { return laptopPorts(); }, std::chrono::hours(1)),
                                             &std::chrono::steady_clock::now, [] {
                                                 MacModelTraits traits;
                                                 traits.laptop = true;
                                                 traits.usbC = 2;
                                                 traits.usbA = 1;
                                                 return std::optional<MacModelTraits>(traits);
                                             });
                return new PortsTestView(context, model);
            }
            if (name == QLatin1String("HDMI")) {
                auto *poller = new PortPoller([](std::stop_token) {
                    PortSnapshot snapshot;
                    snapshot.displays = 1;
                    return snapshot;
                }, std::chrono::hours(1));
                return new PortDetectView(context, PortKind::Hdmi, new PortDetectModel(poller));
            }
            if (name == QLatin1String("colours question"))
                return new LCDColorsView(context, true, ColorSequence{6, 6, true});
            if (name == QLatin1String("haptics"))
                return new HapticView(context);
            if (name == QLatin1String("Force Touch"))
                return new ForceTouchView(context, nullptr, heldRegistry());
            if (name == QLatin1String("advanced checks"))
                return new AdvancedChecksView(context);
            return new AudioChannelsView(context);
        };
        presentation.emplace(session->stage.present(name, KioskScreen::Window, false, content));
        if (!QTest::qWaitFor([this] { return session->stage.active() && session->root->current()
                                                 && session->root->current() == session->stage.active()->view; }))
            qWarning("the guided screen is not shown");
        if (name == QLatin1String("ports")) {
            auto *ports = qobject_cast<PortsTestView *>(session->root->current());
            if (!QTest::qWaitFor([ports] { return ports->model().tracker().has_value(); }))
                qWarning("the ports were not read");
        }
    }

    CommandRunner heldRegistry() const
    {
        return [runner = tools.runner(), held = registryHeld.get_token()](
                   const QString &path, const QStringList &arguments,
                   std::optional<std::chrono::milliseconds> timeLimit, std::stop_token stop) {
            std::mutex lock;
            std::unique_lock guard(lock);
            std::condition_variable_any().wait(guard, held, [] { return false; });
            return runner(path, arguments, timeLimit, std::move(stop));
        };
    }

    // Every button of the screen, by its text when the screen opened, as it is pressed.
    void recordClicks()
    {
        const QList<QAbstractButton *> buttons = screen->findChildren<QAbstractButton *>();
        for (QAbstractButton *button : buttons) {
            QObject::connect(button, &QAbstractButton::clicked, button,
                             [this, text = stopName(button)] { clicks << text; });
        }
    }
};

} // namespace

class TestSessionScreens : public QObject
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

    void codeFieldKeepsOnlySixNumericCharacters_data();
    void codeFieldKeepsOnlySixNumericCharacters();
    void claimingLocksTheScreenUntilTheAnswer_data();
    void claimingLocksTheScreenUntilTheAnswer();
    void resumeTitleShowsTheShopVerbatim();
    void stopConfirmationCancelKeepsTheScreen();
    void testRowFollowsTheDispatcher_data();
    void testRowFollowsTheDispatcher();
    void guidedPresentationCoversTheSessionScreen();
    void waitingScreensOfTheMicrophoneStep_data();
    void waitingScreensOfTheMicrophoneStep();
    void returnOnTheResumeScreenResumes_data();
    void returnOnTheResumeScreenResumes();
    void newDiagnosisEndsTheSavedOneAfterConfirming();
    void linkStatusOfTheConnectedScreen_data();
    void linkStatusOfTheConnectedScreen();
    void stopConfirmationOutlivesTheLinkChanging();
    void everyScreenTellsWhileResultsCannotBeSaved_data();
    void everyScreenTellsWhileResultsCannotBeSaved();
    void codeCardGrowsForItsMessage();
    void cardKeepsItsPaddingWhenItsTitleWraps_data();
    void cardKeepsItsPaddingWhenItsTitleWraps();
    void endOfTheDiagnosisInItsTone_data();
    void endOfTheDiagnosisInItsTone();
    void connectedScreenHasTheFocusAfterAGuidedTest();
    void everyControlShowsItsFocus_data();
    void everyControlShowsItsFocus();
    void everyFocusStopShowsTheFocus_data();
    void everyFocusStopShowsTheFocus();
    void aPressLeavesTheFocusOffOtherActions_data();
    void aPressLeavesTheFocusOffOtherActions();
    void returnPressesTheFocusedButtonOfAGuidedScreen_data();
    void returnPressesTheFocusedButtonOfAGuidedScreen();
    void thePortToTryNextIsMarkedApartFromTheFocus();
    void theColoursFillTheWindowWhileResultsCannotBeSaved();
    void noNoticeCoversAPageThatFillsTheScreen_data();
    void noNoticeCoversAPageThatFillsTheScreen();
    void thePortsScreenLeavesTheFocusWhereItWasPut();
    void theAdvancedChecksQuestionOpensOnItsDefaultAction_data();
    void theAdvancedChecksQuestionOpensOnItsDefaultAction();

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
    // The field has the focus again: typing corrects the code at once.
    QTRY_COMPARE(QApplication::focusWidget(), view.field());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QCOMPARE(view.field()->text(), QStringLiteral("48291"));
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
    QCOMPARE(view.confirmation()->text(), QStringLiteral("Interrompere la diagnosi?"));
    QCOMPARE(view.confirmation()->informativeText(),
             QStringLiteral("Le prove si fermano e la diagnosi si chiude anche sul banco. "
                            "Per ricominciare serve un nuovo codice dal banco."));
    QCOMPARE(view.confirmation()->buttonRole(alertButton(view.confirmation(), "confirmStop")),
             QMessageBox::DestructiveRole);
    saveScreenshot(view.confirmation(), QStringLiteral("stop_confirmation"));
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
    ControlledModules modules;
    TestDispatcher dispatcher(QStringLiteral("UDID-1"), [&sent](const JSONObject &message) { sent << message; },
                              modules.finder(), Preflight::sharedPointer());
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
    QVERIFY(row.runningDot()->isMoving()); // a long test never looks frozen

    // The operator's skip answers the bench and brings the idle line back at once.
    QTest::mouseClick(row.skipButton(), Qt::LeftButton);
    QVERIFY(row.idleLabel()->isVisible());
    QVERIFY(!row.skipButton()->isVisible());
    QVERIFY(!row.runningDot()->isMoving());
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

// The microphone step's two waiting screens: a spinner and a headline, the
// preparing one with its explanation; nothing to press. Each is its own screen.
void TestSessionScreens::waitingScreensOfTheMicrophoneStep_data()
{
    QTest::addColumn<AppScreen::Kind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // empty: no explanation line

    QTest::newRow("preparing") << AppScreen::Kind::Preparing << "Preparo le prove"
                               << "Velmyr chiede il permesso del microfono per misurare altoparlanti e microfono. "
                                  "A fine diagnosi lo revoca.";
    QTest::newRow("relaunching") << AppScreen::Kind::Relaunching << "Riavvio Velmyr per Mac…" << "";
}

void TestSessionScreens::waitingScreensOfTheMicrophoneStep()
{
    QFETCH(AppScreen::Kind, kind);
    QFETCH(QString, title);
    QFETCH(QString, text);

    SavedSession mac(QStringLiteral("Officina"), true);
    QTest::mouseClick(mac.screen<ResumeView>()->resumeButton(), Qt::LeftButton);
    QCOMPARE(mac.model->screen().kind, AppScreen::Kind::Preparing);
    QPointer<PreparingView> preparing = mac.screen<PreparingView>();
    QVERIFY(preparing);
    if (kind == AppScreen::Kind::Relaunching) {
        mac.pauses.notify(); // the pause before the question; the fake grants at once
        QTRY_COMPARE(mac.model->screen().kind, AppScreen::Kind::Relaunching);
        QTRY_COMPARE(mac.launches, 1);
        QVERIFY(!preparing); // not the preparing screen with a new title
    }

    PreparingView *view = mac.screen<PreparingView>();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->titleLabel()->text(), title);
    QVERIFY(view->titleLabel()->isVisible());
    QCOMPARE(view->textLabel() != nullptr, !text.isEmpty());
    if (!text.isEmpty()) {
        QCOMPARE(view->textLabel()->text(), text);
        QVERIFY(view->textLabel()->isVisible());
        QVERIFY(view->textLabel()->wordWrap()); // never cut
    }
    const QList<BusyIndicator *> spinners = view->findChildren<BusyIndicator *>();
    QCOMPARE(spinners.size(), 1);
    QVERIFY(spinners.first()->isVisible());
    QVERIFY(view->findChildren<QAbstractButton *>().isEmpty());
}

// "Riprendi" is the resume screen's default button: Return and Enter choose it
// wherever the focus is on the screen, even on "Nuova diagnosi", and never open
// the stop confirmation.
void TestSessionScreens::returnOnTheResumeScreenResumes_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");

    QTest::newRow("Return on the screen") << "screen" << int(Qt::Key_Return);
    QTest::newRow("Enter on the screen") << "screen" << int(Qt::Key_Enter);
    QTest::newRow("Return on Riprendi") << "resume" << int(Qt::Key_Return);
    QTest::newRow("Return on Nuova diagnosi") << "new" << int(Qt::Key_Return);
    QTest::newRow("Enter on Nuova diagnosi") << "new" << int(Qt::Key_Enter);
}

void TestSessionScreens::returnOnTheResumeScreenResumes()
{
    QFETCH(QString, focus);
    QFETCH(int, key);

    SavedSession mac(QStringLiteral("Officina"));
    QPointer<ResumeView> view = mac.screen<ResumeView>();
    QVERIFY(view);
    QWidget *target = focus == QLatin1String("resume") ? view->resumeButton()
                      : focus == QLatin1String("new") ? static_cast<QWidget *>(view->newDiagnosisButton())
                                                      : view.data();
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));

    // The saved diagnosis goes on: the link to the bench opens with a plain hello.
    QTRY_VERIFY(mac.screen<ConnectedView>());
    QVERIFY(!view); // and the resume screen has gone, with no confirmation left behind
    QVERIFY(QFile::exists(mac.file()));
    QTRY_VERIFY(!mac.bench.received(QStringLiteral("hello")).isEmpty());
    QVERIFY(!mac.bench.received(QStringLiteral("hello")).first().contains(QStringLiteral("intent")));
    QTRY_COMPARE(mac.model->screen().kind, AppScreen::Kind::Connected);
}

// "Nuova diagnosi" asks first; confirmed, it ends the diagnosis on the bench
// and here, and the code screen says so.
void TestSessionScreens::newDiagnosisEndsTheSavedOneAfterConfirming()
{
    SavedSession mac(QStringLiteral("Officina"));
    QPointer<ResumeView> view = mac.screen<ResumeView>();
    QTest::mouseClick(view->newDiagnosisButton(), Qt::LeftButton);
    QTRY_VERIFY(view->confirmation() && view->confirmation()->isVisible());
    QPointer<QMessageBox> alert = view->confirmation();
    QCOMPARE(alert->windowTitle(), QStringLiteral("Interrompere la diagnosi?"));
    // Nothing has ended yet.
    QCOMPARE(mac.model->screen().kind, AppScreen::Kind::Resume);
    QVERIFY(QFile::exists(mac.file()));
    QCOMPARE(mac.bench.connectionCount(), 0);

    QPushButton *stop = alertButton(alert, "confirmStop");
    QVERIFY(stop);
    QCOMPARE(stop->text(), QStringLiteral("Interrompi diagnosi"));
    QTest::mouseClick(stop, Qt::LeftButton);

    QTRY_VERIFY(mac.screen<CodeView>());
    QVERIFY(!view);
    QVERIFY(!alert);
    CodeView *code = mac.screen<CodeView>();
    QVERIFY(code->messageBox()->isVisible());
    QCOMPARE(code->messageLabel()->text(), interruptedMessage);
    QVERIFY(code->field()->text().isEmpty());
    QVERIFY(!QFile::exists(mac.file()));
    // The bench hears of it through a short link of its own.
    QTRY_VERIFY(!mac.bench.received(QStringLiteral("hello")).isEmpty());
    QCOMPARE(mac.bench.received(QStringLiteral("hello")).first().value(QStringLiteral("intent")).toString(),
             QStringLiteral("end"));
}

// The link's status on the connected screen, before the bench has accepted the
// link and once it has: the shop as it stands, the stop button always usable,
// the test row waiting for the first test.
void TestSessionScreens::linkStatusOfTheConnectedScreen_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<AppScreen::Kind>("kind");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("dot");
    QTest::addColumn<bool>("spinner");
    QTest::addColumn<bool>("storeLine");

    const QString shop = QStringLiteral("<b>Negozio</b> <i>Officina</i> 100% %@ %1");
    QTest::newRow("reconnecting until the bench answers") << false << AppScreen::Kind::Reconnecting
                                                           << "Collegamento perso, riprovo…" << false << true << true;
    QTest::newRow("connected") << true << AppScreen::Kind::Connected << QStringLiteral("Collegato a ") + shop << true
                               << false << false;
}

void TestSessionScreens::linkStatusOfTheConnectedScreen()
{
    QFETCH(bool, accepted);
    QFETCH(AppScreen::Kind, kind);
    QFETCH(QString, status);
    QFETCH(bool, dot);
    QFETCH(bool, spinner);
    QFETCH(bool, storeLine);

    const QString shop = QStringLiteral("<b>Negozio</b> <i>Officina</i> 100% %@ %1");
    SavedSession mac(shop);
    if (!accepted)
        mac.bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
    mac.model->resumeSaved();
    QTRY_COMPARE(mac.model->screen().kind, kind);
    if (!accepted) // still so once the bench has the hello
        QTRY_VERIFY(!mac.bench.received(QStringLiteral("hello")).isEmpty());
    QCOMPARE(mac.model->screen().kind, kind);

    ConnectedView *view = mac.screen<ConnectedView>();
    QVERIFY(view);
    QCOMPARE(view->statusLabel()->text(), status);
    QCOMPARE(view->statusLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(view->connectedDot()->isVisible(), dot);
    QCOMPARE(view->reconnectingIndicator()->isVisible(), spinner);
    QCOMPARE(view->storeLabel()->isVisible(), storeLine);
    if (storeLine) {
        QCOMPARE(view->storeLabel()->text(), shop);
        QCOMPARE(view->storeLabel()->textFormat(), Qt::PlainText);
    }
    QVERIFY(view->stopButton()->isVisible());
    QVERIFY(view->stopButton()->isEnabled());
    QVERIFY(view->testRow() && view->testRow()->isVisible());
    QVERIFY(view->testRow()->idleLabel()->isVisible());
    QVERIFY(!view->testRow()->skipButton()->isVisible());
}

// One connected screen serves both link states: an open stop confirmation
// stays open while the link comes up and drops, "Annulla" changes nothing,
// and the stop works with the link down.
void TestSessionScreens::stopConfirmationOutlivesTheLinkChanging()
{
    SavedSession mac(QStringLiteral("Officina"));
    mac.bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
    mac.model->resumeSaved();
    QTRY_VERIFY(!mac.bench.received(QStringLiteral("hello")).isEmpty());
    QPointer<ConnectedView> view = mac.screen<ConnectedView>();
    QVERIFY(view);

    // Cancelled: the diagnosis goes on.
    QTest::mouseClick(view->stopButton(), Qt::LeftButton);
    QTRY_VERIFY(view->confirmation() && view->confirmation()->isVisible());
    QTest::mouseClick(alertButton(view->confirmation(), "cancelStop"), Qt::LeftButton);
    QTRY_VERIFY(!view->confirmation());
    QCOMPARE(mac.model->screen().kind, AppScreen::Kind::Reconnecting);
    QVERIFY(mac.bench.isConnected());
    QVERIFY(QFile::exists(mac.file()));

    QTest::mouseClick(view->stopButton(), Qt::LeftButton);
    QTRY_VERIFY(view->confirmation() && view->confirmation()->isVisible());
    QPointer<QMessageBox> alert = view->confirmation();

    mac.bench.perform({TestBench::Step::authOk()});
    QTRY_COMPARE(mac.model->screen().kind, AppScreen::Kind::Connected);
    QCOMPARE(mac.screen<ConnectedView>(), view.data());
    QVERIFY(view->connectedDot()->isVisible());
    QVERIFY(alert && alert->isVisible());

    mac.bench.drop();
    QTRY_COMPARE(mac.model->screen().kind, AppScreen::Kind::Reconnecting);
    QCOMPARE(mac.screen<ConnectedView>(), view.data());
    QVERIFY(view->reconnectingIndicator()->isVisible());
    QVERIFY(alert && alert->isVisible());
    QCOMPARE(view->confirmation(), alert.data());

    // Stopped while the link is down.
    QTest::mouseClick(alertButton(alert, "confirmStop"), Qt::LeftButton);
    QTRY_VERIFY(mac.screen<CodeView>());
    QVERIFY(!view);
    QVERIFY(!alert);
    QCOMPARE(mac.screen<CodeView>()->messageLabel()->text(), interruptedMessage);
    QVERIFY(!QFile::exists(mac.file()));
}

// While results that have not reached the bench cannot be saved on this Mac,
// the window says so, and why, above whatever the person sees: the connected
// screen, a guided screen, the advanced checks' consent screen. Once the bench
// has them, the notice goes, although the file that still holds them cannot be
// emptied yet.
void TestSessionScreens::everyScreenTellsWhileResultsCannotBeSaved_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("picture");
    const QString notWritable = QStringLiteral(
        "I risultati non si possono salvare su questo Mac: la cartella dei dati di Velmyr non è scrivibile.");
    const QString noSpace =
        QStringLiteral("I risultati non si possono salvare su questo Mac finché non si libera spazio.");
    QTest::newRow("connected screen, folder not writable")
        << "connected" << "folder" << notWritable << "connected-results-unsaved";
    QTest::newRow("connected screen, full disk") << "connected" << "full" << noSpace << "";
    QTest::newRow("speakers screen, folder not writable")
        << "speakers" << "folder" << notWritable << "speakers-results-unsaved";
    QTest::newRow("advanced checks' consent screen, full disk")
        << "consent" << "full" << noSpace << "advanced-checks-results-unsaved";
    QTest::newRow("advanced checks' consent screen, folder not writable")
        << "consent" << "folder" << notWritable << "";
}

void TestSessionScreens::everyScreenTellsWhileResultsCannotBeSaved()
{
    QFETCH(QString, screen);
    QFETCH(QString, disk);
    QFETCH(QString, notice);
    QFETCH(QString, picture);
    InstalledFakeMac fake; // what the speakers screen asks the Mac
    SavedSession mac(realisticShop);
    FailingDisk dataFolder(disk, mac.folder.path());
    if (!dataFolder.isReady())
        QSKIP(dataFolder.whyNot());
    mac.bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
    mac.model->resumeSaved();
    QTRY_VERIFY(!mac.bench.received(QStringLiteral("hello")).isEmpty());
    std::optional<QCoro::Task<MacTestOutcome>> presentation;
    if (screen != QLatin1String("connected")) {
        presentation.emplace(mac.stage.present(screen, KioskScreen::Window, false,
                                               [screen](const GuidedContext &context) -> QWidget * {
                                                   if (screen == QLatin1String("consent"))
                                                       return new AdvancedChecksView(context);
                                                   return new AudioChannelsView(context);
                                               }));
        QTRY_VERIFY(mac.stage.active() && mac.root->current() == mac.stage.active()->view);
    }
    QWidget *const shown = mac.root->current();
    QLabel *const told = mac.root->unsavedNotice();
    QVERIFY(!told->isVisible());

    QVERIFY(dataFolder.fail());
    QTest::ignoreMessage(QtWarningMsg, "The results waiting for the bench could not be saved in the session file; "
                                       "saving is tried again until it succeeds");
    mac.model->dispatcher()->start(QStringLiteral("no_such_test"), JSONValue(1), {}, {});
    QVERIFY(told->isVisible());
    QCOMPARE(told->text(), notice);
    QCOMPARE(mac.root->current(), shown);
    QVERIFY(told->geometry().bottom() < shown->geometry().top());
    if (!picture.isEmpty())
        saveScreenshot(mac.root.get(), picture);

    // The link comes back and the result leaves; the file that holds it still
    // cannot be written.
    mac.bench.perform({TestBench::Step::authOk()});
    QTRY_COMPARE(mac.bench.received(QStringLiteral("test_result")).size(), 1);
    QTRY_VERIFY(!told->isVisible());

    if (presentation) {
        mac.stage.skip();
        QTRY_VERIFY(presentation->isReady());
    }
}

// At the smallest window a two-line message grows the card: the field keeps its
// height, and nothing above the card moves when the message comes.
void TestSessionScreens::codeCardGrowsForItsMessage()
{
    HeldClaim claim;
    auto model = codeScreenModel(claim, m_dir.filePath(QStringLiteral("diagnosi.json")));
    // The screen in its place in the window, on the window's background.
    RootView root(*model, GuidedStage::shared());
    root.resize(560, 600);
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    QTRY_VERIFY(qobject_cast<CodeView *>(root.current()));
    CodeView &view = *qobject_cast<CodeView *>(root.current());
    const auto top = [&view] { return view.field()->mapTo(&view, QPoint(0, 0)).y(); };
    const int before = top();
    const int fieldHeight = view.field()->height();
    QVERIFY(fieldHeight >= view.field()->sizeHint().height());

    typeText(view.field(), QStringLiteral("482913"));
    QTest::keyClick(view.field(), Qt::Key_Return);
    claim.release(ClaimError::appOutdated());
    QTRY_VERIFY(view.messageBox()->isVisible());
    QTRY_VERIFY(view.downloadLink()->isVisible());
    saveScreenshot(&root, QStringLiteral("code-error-smallest-window"));
    QTRY_VERIFY(view.messageLabel()->height() > 2 * view.messageLabel()->fontMetrics().height() - 4); // two lines
    QCOMPARE(top(), before);
    QCOMPARE(view.field()->height(), fieldHeight);
    QVERIFY(view.downloadLink()->font().underline());
}

// A title that wraps grows the card: below its last row the card keeps its
// whole padding, and the title its every line, at the smallest window and at
// the size the window opens with.
void TestSessionScreens::cardKeepsItsPaddingWhenItsTitleWraps_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("smallest window") << QSize(560, 600);
    QTest::newRow("opening size") << QSize(600, 660);
}

void TestSessionScreens::cardKeepsItsPaddingWhenItsTitleWraps()
{
    QFETCH(QSize, size);
    SavedSession mac(realisticShop);
    mac.root->resize(size);
    mac.model->resumeSaved();
    QTRY_COMPARE(mac.model->screen().kind, AppScreen::Kind::Connected);
    QTRY_VERIFY(mac.screen<ConnectedView>() && mac.screen<ConnectedView>()->testRow());
    ConnectedView *view = mac.screen<ConnectedView>();
    QLabel *title = view->statusLabel();
    QTRY_VERIFY(title->isVisible());
    QCoreApplication::sendPostedEvents();
    QVERIFY2(title->heightForWidth(title->width()) > title->fontMetrics().lineSpacing(), "the title fits one line");
    QCOMPARE(title->height(), title->heightForWidth(title->width()));
    auto *card = view->findChild<BenchCard *>();
    QVERIFY(card);
    const QRect row = view->testRow()->geometry();
    QCOMPARE(row.height(), view->testRow()->sizeHint().height());
    QCOMPARE(card->height() - row.bottom() - 1, BenchCard::padding);
}

void TestSessionScreens::endOfTheDiagnosisInItsTone_data()
{
    QTest::addColumn<QByteArray>("closed");
    QTest::addColumn<bool>("wentWell");
    QTest::newRow("done") << QByteArray(R"({"type":"diagnosis_closed"})") << true;
    QTest::newRow("closed by the bench")
        << QByteArray(R"({"type":"diagnosis_closed","reason":"chiusa_dal_banco"})") << false;
    QTest::newRow("expired") << QByteArray(R"({"type":"diagnosis_closed","reason":"scaduta"})") << false;
}

void TestSessionScreens::endOfTheDiagnosisInItsTone()
{
    QFETCH(QByteArray, closed);
    QFETCH(bool, wentWell);
    SavedSession mac(realisticShop);
    mac.model->resumeSaved();
    QTRY_COMPARE(mac.model->screen().kind, AppScreen::Kind::Connected);
    mac.bench.sendText(closed);
    QTRY_VERIFY(mac.screen<CodeView>());
    CodeView *view = mac.screen<CodeView>();
    QTRY_VERIFY(view->messageBox()->isVisible());
    QCOMPARE(view->messageLabel()->palette().color(QPalette::WindowText), wentWell ? benchSuccess() : benchDanger());
    if (wentWell)
        saveScreenshot(mac.root.get(), QStringLiteral("code-diagnosis-done"));
}

// When a guided test ends the connected screen is back with the focus on a
// control that assistive technology names.
void TestSessionScreens::connectedScreenHasTheFocusAfterAGuidedTest()
{
    SavedSession mac(realisticShop);
    mac.model->resumeSaved();
    QTRY_COMPARE(mac.model->screen().kind, AppScreen::Kind::Connected);
    mac.root->activateWindow();
    QPointer<QWidget> guided;
    auto presentation = mac.stage.present(QStringLiteral("lcd_colors"), KioskScreen::Window, false,
                                          [&guided](const GuidedContext &) {
                                              return guided = new QPushButton(QStringLiteral("guidata"));
                                          });
    QTRY_VERIFY(guided && mac.root->current() == guided);
    mac.stage.finish(QStringLiteral("lcd_colors"), GuidedStage::cancelledOutcome(QStringLiteral("lcd_colors")));
    QTRY_VERIFY(mac.screen<ConnectedView>());
    ConnectedView *view = mac.screen<ConnectedView>();
    QTRY_COMPARE(QApplication::focusWidget(), view->stopButton());
    QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Interrompi diagnosi"));
    saveScreenshot(mac.root.get(), QStringLiteral("connected-stop-focused"));
}

void TestSessionScreens::everyControlShowsItsFocus_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("filled bench button") << "filled";
    QTest::newRow("outlined bench button") << "outlined";
    QTest::newRow("guided Salta") << "skip";
    QTest::newRow("link") << "link";
}

void TestSessionScreens::everyControlShowsItsFocus()
{
    QFETCH(QString, control);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *other = new QPushButton(QStringLiteral("altro"));
    layout->addWidget(other);
    QWidget *button = nullptr;
    if (control == "filled")
        button = new BenchButton(QStringLiteral("Collega"), BenchButtonStyle{.filled = true});
    else if (control == "outlined")
        button = new BenchButton(QStringLiteral("Salta"), BenchButtonStyle{.filled = false});
    else if (control == "skip")
        button = new SkipButton(false, &GuidedStage::shared());
    else
        button = linkButton(QStringLiteral("Scarica l'ultima versione"), benchAccent(), Qt::AlignLeft);
    layout->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    const QImage unfocused = button->grab().toImage();
    QTest::keyClick(other, Qt::Key_Tab); // as the keyboard moves the focus
    QTRY_VERIFY(button->hasFocus());
    QVERIFY(button->grab().toImage() != unfocused);
}

// Every focus stop of every screen, reached by Tab as a person reaches it,
// shows the focus: its ring is painted, and the stop before has lost it.
void TestSessionScreens::everyFocusStopShowsTheFocus_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("stops");
    const QString code = QStringLiteral("Inserisci il codice del negozio");
    QTest::newRow("code") << "code" << QStringList{"Collega", code};
    QTest::newRow("resume") << "resume" << QStringList{"Nuova diagnosi", "Riprendi"};
    QTest::newRow("connected") << "connected" << QStringList{"Interrompi diagnosi"};
    QTest::newRow("test row") << "test row" << QStringList{"Salta prova"};
    QTest::newRow("stop confirmation") << "stop confirmation" << QStringList{"Interrompi diagnosi", "Annulla"};
    QTest::newRow("Touch ID") << "Touch ID" << QStringList{"Il sensore non risponde", "Prova Touch ID", "Salta"};
    // The ports screen opens on no button: Tab goes first to the port to try
    // next, USB-A 1, then to the other port, then to the actions, in the order
    // they are seen.
    QTest::newRow("ports") << "ports"
                           << QStringList{"USB-A 1: Non funziona", "USB-C 2: Non funziona", "Non ho l'accessorio",
                                          "Salta"};
    QTest::newRow("HDMI") << "HDMI" << QStringList{"Il monitor non viene rilevato", "Non ho l'accessorio", "Salta"};
    QTest::newRow("colours question")
        << "colours question"
        << QStringList{"Rivedi i colori", "Sì, ho visto difetti", "No, schermo senza difetti", "Salta"};
    QTest::newRow("haptics") << "haptics" << QStringList{"No, non sento niente", "Sì, li ho sentiti", "Salta"};
    QTest::newRow("Force Touch") << "Force Touch" << QStringList{"Non sente la pressione", "Salta"};
    QTest::newRow("speakers") << "speakers" << QStringList{"Avvia la misura", "Salta"};
    QTest::newRow("advanced checks") << "advanced checks" << QStringList{"Salta", "Continua con la password"};
}

void TestSessionScreens::everyFocusStopShowsTheFocus()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, stops);
    FocusScreen opened(screen);
    QVERIFY(opened.screen);
    QList<QWidget *> reached;
    QStringList names;
    while (reached.size() < 20) {
        QTest::keyClick(opened.window->windowHandle(), Qt::Key_Tab); // as the window system delivers it
        QWidget *focused = opened.window->focusWidget();
        QVERIFY(focused);
        if (reached.contains(focused))
            break;
        const QByteArray name = stopName(focused).toUtf8();
        QVERIFY2(focused->focusPolicy() & Qt::TabFocus, name.constData());
        QTRY_VERIFY2(containsColour(shownInWindow(focused), benchHighlight()), name.constData());
        if (!reached.isEmpty())
            QTRY_VERIFY2(!containsColour(shownInWindow(reached.last()), benchHighlight()), name.constData());
        reached << focused;
        names << stopName(focused);
    }
    QCOMPARE(names, stops);
}

// A press by keyboard never hands the focus to another action of the
// screen: a button that disables or hides itself keeps the focus, or leaves
// it where a second press does nothing, and a disabled button has it again
// once it is enabled.
void TestSessionScreens::aPressLeavesTheFocusOffOtherActions_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::newRow("Touch ID") << "Touch ID" << "Prova Touch ID";
    QTest::newRow("speakers") << "speakers" << "Avvia la misura";
    QTest::newRow("haptics") << "haptics" << "No, non sento niente";
    QTest::newRow("Force Touch") << "Force Touch" << "Non sente la pressione";
    QTest::newRow("ports") << "ports" << "USB-A 1: Non funziona";
    QTest::newRow("code") << "code" << "Collega";
    QTest::newRow("test row") << "test row" << "Salta prova";
}

void TestSessionScreens::aPressLeavesTheFocusOffOtherActions()
{
    QFETCH(QString, screen);
    QFETCH(QString, button);
    FocusScreen opened(screen);
    QVERIFY(opened.screen);
    opened.recordClicks();
    QWindow *keys = opened.window->windowHandle();
    for (int step = 0; step < 20 && stopName(opened.window->focusWidget()) != button; ++step)
        QTest::keyClick(keys, Qt::Key_Tab);
    QPointer<QWidget> pressed = opened.window->focusWidget();
    QVERIFY(pressed);
    QCOMPARE(stopName(pressed), button);

    QTest::keyClick(keys, Qt::Key_Space);
    QCOMPARE(opened.clicks, QStringList{button});
    if (opened.screen) {
        const QWidget *focused = opened.window->focusWidget();
        QVERIFY2(focused == pressed || !qobject_cast<const QAbstractButton *>(focused),
                 qPrintable(stopName(focused)));
    }
    QTest::keyClick(keys, Qt::Key_Space); // the same key again, at once
    QCOMPARE(opened.clicks, QStringList{button});

    if (screen == QLatin1String("Touch ID")) {
        QVERIFY(!pressed->isEnabled());
        QVERIFY(opened.fake->answerBiometry({false, -1})); // not recognised: try again
        QTRY_VERIFY(pressed->isEnabled());
        QCOMPARE(opened.window->focusWidget(), pressed.data());
        QTRY_VERIFY(containsColour(shownInWindow(pressed), benchHighlight()));
    } else if (screen == QLatin1String("code")) {
        QCOMPARE(opened.claim.calls, 1);
    }
}

// On a guided screen Return and keypad Enter press the button that has the
// focus, as the space bar does, and no other; the ports screen opens with the
// focus on none of its buttons, so a stray key declares no port broken. The
// consent screen opens with
// the focus on its default action, which Return presses too when no button
// has the focus (tabs -1: the focus taken off every control); Escape is its
// "Salta" wherever the focus is.
void TestSessionScreens::returnPressesTheFocusedButtonOfAGuidedScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("pressed");
    QTest::newRow("colours question, Return") << "colours question" << 3 << int(Qt::Key_Return)
                                              << "No, schermo senza difetti" << "No, schermo senza difetti";
    QTest::newRow("colours question, Enter") << "colours question" << 2 << int(Qt::Key_Enter)
                                             << "Sì, ho visto difetti" << "Sì, ho visto difetti";
    QTest::newRow("HDMI, Return") << "HDMI" << 1 << int(Qt::Key_Return) << "Il monitor non viene rilevato"
                                  << "Il monitor non viene rilevato";
    QTest::newRow("Touch ID, Enter") << "Touch ID" << 1 << int(Qt::Key_Enter) << "Il sensore non risponde"
                                     << "Il sensore non risponde";
    QTest::newRow("Touch ID, Return on Salta") << "Touch ID" << 3 << int(Qt::Key_Return) << "Salta" << "Salta";
    QTest::newRow("ports, Return as shown") << "ports" << 0 << int(Qt::Key_Return) << "" << "";
    QTest::newRow("ports, space bar as shown") << "ports" << 0 << int(Qt::Key_Space) << "" << "";
    QTest::newRow("ports, Return") << "ports" << 1 << int(Qt::Key_Return) << "USB-A 1: Non funziona"
                                   << "USB-A 1: Non funziona";
    QTest::newRow("ports, Enter") << "ports" << 2 << int(Qt::Key_Enter) << "USB-C 2: Non funziona"
                                  << "USB-C 2: Non funziona";
    QTest::newRow("haptics, nothing focused") << "haptics" << 0 << int(Qt::Key_Return) << "" << "";
    const QString proceed = QStringLiteral("Continua con la password");
    QTest::newRow("advanced checks, Return as shown")
        << "advanced checks" << 0 << int(Qt::Key_Return) << proceed << proceed;
    QTest::newRow("advanced checks, Return on Salta")
        << "advanced checks" << 1 << int(Qt::Key_Return) << "Salta" << "Salta";
    QTest::newRow("advanced checks, Enter on Salta")
        << "advanced checks" << 1 << int(Qt::Key_Enter) << "Salta" << "Salta";
    QTest::newRow("advanced checks, Return on nothing")
        << "advanced checks" << -1 << int(Qt::Key_Return) << "" << proceed;
    QTest::newRow("advanced checks, Escape") << "advanced checks" << 0 << int(Qt::Key_Escape) << proceed << "Salta";
}

void TestSessionScreens::returnPressesTheFocusedButtonOfAGuidedScreen()
{
    QFETCH(QString, screen);
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(QString, focused);
    QFETCH(QString, pressed);
    FocusScreen opened(screen);
    QVERIFY(opened.screen);
    opened.recordClicks();
    for (int step = 0; step < tabs; ++step)
        QTest::keyClick(opened.window->windowHandle(), Qt::Key_Tab);
    if (tabs < 0 && opened.window->focusWidget())
        opened.window->focusWidget()->clearFocus();
    if (!focused.isEmpty())
        QTRY_COMPARE(stopName(opened.window->focusWidget()), focused);
    QTest::keyClick(opened.window->windowHandle(), Qt::Key(key));
    QCOMPARE(opened.clicks, pressed.isEmpty() ? QStringList() : QStringList{pressed});
}

// The first Tab on the ports screen takes the focus to the "Non funziona"
// of the port it marks as the one to try next. That mark is not the focus
// ring: once Tab takes the focus to another port, the next port keeps its
// badge and shows nothing in the ring's colour, and the space bar acts where
// the ring is.
void TestSessionScreens::thePortToTryNextIsMarkedApartFromTheFocus()
{
    FocusScreen opened(QStringLiteral("ports"));
    auto *ports = qobject_cast<PortsTestView *>(opened.screen.data());
    QVERIFY(ports);
    const QList<PortTile *> tiles = ports->grid()->tiles();
    QCOMPARE(tiles.size(), 3);
    PortTile *next = tiles[2];
    PortTile *other = tiles[1];
    QCOMPARE(next->nameLabel()->text(), QStringLiteral("USB-A 1"));
    QVERIFY(next->highlighted());
    QVERIFY(!containsColour(shownInWindow(ports), benchHighlight()));
    QTest::keyClick(opened.window->windowHandle(), Qt::Key_Tab);
    QCOMPARE(opened.window->focusWidget(), next->brokenButton());
    QTRY_VERIFY(containsColour(shownInWindow(next->brokenButton()), benchHighlight()));

    QTest::keyClick(opened.window->windowHandle(), Qt::Key_Tab);
    QCOMPARE(opened.window->focusWidget(), other->brokenButton());
    QTRY_VERIFY(containsColour(shownInWindow(other), benchHighlight()));
    QTRY_VERIFY(!containsColour(shownInWindow(next), benchHighlight()));
    QVERIFY(next->nextBadge()->isVisible());
    QVERIFY(!other->nextBadge()->isVisible());
    QVERIFY(!tiles[0]->nextBadge()->isVisible());

    QTest::keyClick(opened.window->windowHandle(), Qt::Key_Space);
    QCOMPARE(other->state(), PortTracker::SlotState::Failed);
    QCOMPARE(next->state(), PortTracker::SlotState::Pending);
    QVERIFY(!opened.presentation->isReady()); // USB-A 1 still waits
}

namespace {

// A session with an open diagnosis whose link is down, on the connected
// screen, whose results cannot be saved from fail() on.
struct UnsavedResults {
    InstalledFakeMac fake; // what the guided screens ask the Mac
    FakeToolRunner tools;
    SavedSession mac{realisticShop};
    FailingDisk dataFolder{QStringLiteral("folder"), mac.folder.path()};

    UnsavedResults()
    {
        mac.bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
        mac.model->resumeSaved();
        if (!QTest::qWaitFor([this] { return !mac.bench.received(QStringLiteral("hello")).isEmpty(); }))
            qWarning("the Mac did not say hello");
    }

    // A result that waits for the link and cannot be saved.
    bool fail()
    {
        if (!dataFolder.fail())
            return false;
        QTest::ignoreMessage(QtWarningMsg, "The results waiting for the bench could not be saved in the session "
                                           "file; saving is tried again until it succeeds");
        mac.model->dispatcher()->start(QStringLiteral("no_such_test"), JSONValue(1), {}, {});
        return mac.model->resultsUnsaved();
    }

    QWidget *window() const { return mac.root.get(); }
    QLabel *notice() const { return mac.root->unsavedNotice(); }
};

// Where `widget` lies in `window`.
QRect placeIn(const QWidget *widget, const QWidget *window)
{
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

} // namespace

// While results cannot be saved, the colour test's colours still fill the
// whole window, to its top edge, where a dead pixel may be: the notice stands
// aside for them, and is above the test's introduction and question, and on
// the screen after the test.
void TestSessionScreens::theColoursFillTheWindowWhileResultsCannotBeSaved()
{
    UnsavedResults session;
    SavedSession &mac = session.mac;
    auto presentation = mac.stage.present(QStringLiteral("lcd_colors"), KioskScreen::BuiltIn, true,
                                          [](const GuidedContext &context) { return new LCDColorsView(context); });
    QTRY_VERIFY(mac.stage.active() && mac.root->current() == mac.stage.active()->view);
    auto *colours = qobject_cast<LCDColorsView *>(mac.root->current());
    QVERIFY(colours);
    QVERIFY(session.fail());
    QLabel *const told = session.notice();
    QVERIFY(told->isVisible());
    QVERIFY(told->geometry().bottom() < colours->geometry().top());

    mac.root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mac.root.get()));
    QWindow *keys = mac.root->windowHandle();
    QTest::keyClick(keys, Qt::Key_Space); // "Inizia"
    for (int shown = 1; shown <= 6; ++shown) {
        QCOMPARE(colours->currentPage(), colours->colorPage());
        QVERIFY(!told->isVisible());
        QCOMPARE(placeIn(colours->colorPage(), session.window()), session.window()->rect());
        if (shown == 1) {
            // Black to the top edge, in the middle of the line where the notice was.
            const QImage drawn = mac.root->grab().toImage();
            QCOMPARE(drawn.pixelColor(drawn.width() / 2, 2), QColor(Qt::black));
            saveScreenshot(mac.root.get(), QStringLiteral("lcd_colors-results-unsaved"));
        }
        QTest::keyClick(keys, Qt::Key_Space);
    }
    QCOMPARE(colours->currentPage(), colours->questionPage());
    QVERIFY(told->isVisible());
    QVERIFY(told->geometry().bottom() < colours->geometry().top());
    saveScreenshot(mac.root.get(), QStringLiteral("lcd_colors-question-results-unsaved"));

    QTest::mouseClick(colours->questionPage()->findChildren<QAbstractButton *>().first(), Qt::LeftButton);
    QCOMPARE(colours->currentPage(), colours->colorPage()); // "Rivedi i colori"
    QVERIFY(!told->isVisible());
    mac.stage.skip();
    QTRY_VERIFY(presentation.isReady());
    QTRY_VERIFY(mac.screen<ConnectedView>());
    QVERIFY(told->isVisible());
}

// The other pages that fill the screen have the whole window too while results
// cannot be saved: the brightness test's white, the trackpad's surface.
void TestSessionScreens::noNoticeCoversAPageThatFillsTheScreen_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QColor>("top");
    QTest::newRow("brightness") << "brightness" << QColor(Qt::white);
    QTest::newRow("Force Touch") << "Force Touch" << QColor();
}

void TestSessionScreens::noNoticeCoversAPageThatFillsTheScreen()
{
    QFETCH(QString, page);
    QFETCH(QColor, top);
    UnsavedResults session;
    SavedSession &mac = session.mac;
    QVERIFY(session.fail());
    QVERIFY(session.notice()->isVisible());
    const CommandRunner registry = session.tools.runner();
    auto presentation = mac.stage.present(page, KioskScreen::Window, true,
                                          [page, registry](const GuidedContext &context) -> QWidget * {
                                              if (page == QLatin1String("brightness"))
                                                  return new BacklightView(context);
                                              return new ForceTouchView(context, nullptr, registry);
                                          });
    QTRY_VERIFY(mac.stage.active() && mac.root->current() == mac.stage.active()->view);
    QVERIFY(!session.notice()->isVisible());
    QCOMPARE(placeIn(mac.root->current(), session.window()), session.window()->rect());
    if (top.isValid()) {
        const QImage drawn = mac.root->grab().toImage();
        QCOMPARE(drawn.pixelColor(drawn.width() / 2, 2), top);
    }

    mac.stage.skip();
    QTRY_VERIFY(presentation.isReady());
    QTRY_VERIFY(mac.screen<ConnectedView>());
    QVERIFY(session.notice()->isVisible());
}

// The ports screen leaves the keyboard focus where the person puts it: Tab
// taken to "Salta" while the ports are read stays there when the tiles
// appear, and Return skips the test without declaring a port broken.
void TestSessionScreens::thePortsScreenLeavesTheFocusWhereItWasPut()
{
    InstalledFakeMac fake;
    fake->setSysctlText(QStringLiteral("hw.model"), QStringLiteral("MacBookPro18,3"));
    SavedSession mac(realisticShop);
    mac.model->resumeSaved();
    QTRY_COMPARE(mac.model->screen().kind, AppScreen::Kind::Connected);

    // The first reading waits until the test lets it through.
    struct Gate {
        std::mutex lock;
        std::condition_variable_any opened;
        bool open = false;
    };
    auto gate = std::make_shared<Gate>();
    const auto capture = [gate](std::stop_token stop) {
        std::unique_lock guard(gate->lock);
        gate->opened.wait(guard, stop, [&gate] { return gate->open; });
        return laptopPorts();
    };
    const auto traits = [] {
        MacModelTraits traits;
        traits.laptop = true;
        traits.usbC = 2;
        traits.usbA = 1;
        return std::optional<MacModelTraits>(traits);
    };
    const auto presented = startTask(mac.stage.present(
        QStringLiteral("mac_ports"), KioskScreen::Window, true, [&](const GuidedContext &context) {
            return new PortsTestView(context, new PortsModel(new PortPoller(capture, std::chrono::hours(1)),
                                                             &std::chrono::steady_clock::now, traits));
        }));
    QTRY_VERIFY(mac.stage.active() && mac.root->current() == mac.stage.active()->view);
    auto *ports = qobject_cast<PortsTestView *>(mac.root->current());
    QVERIFY(ports);
    mac.root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(mac.root.get()));
    QWindow *keys = mac.root->windowHandle();
    QVERIFY(ports->progress()->isVisible());
    QTest::keyClick(keys, Qt::Key_Tab);
    QTest::keyClick(keys, Qt::Key_Tab);
    QCOMPARE(stopName(mac.root->focusWidget()), QStringLiteral("Salta"));

    {
        const std::lock_guard guard(gate->lock);
        gate->open = true;
    }
    gate->opened.notify_all();
    QTRY_VERIFY(ports->grid()->isVisible());
    QCOMPARE(ports->grid()->tiles().size(), 3);
    QCOMPARE(stopName(mac.root->focusWidget()), QStringLiteral("Salta"));

    QSignalSpy skipped(ports->skipButton(), &QAbstractButton::clicked);
    QTest::keyClick(keys, Qt::Key_Return);
    QCOMPARE(skipped.size(), 1);
    for (const PortTile *tile : ports->grid()->tiles())
        QVERIFY(tile->state() != PortTracker::SlotState::Failed);
    mac.stage.skip(); // what "Salta" does on the application's stage
    QTRY_VERIFY(presented->finished);
}

// Wherever the advanced checks' question appears (in the window after a guided
// test, as a gated check asks it in the middle of a diagnosis, or in a window
// of its own), "Continua con la password" has the focus and shows it: the
// ring, the space bar and Return agree.
void TestSessionScreens::theAdvancedChecksQuestionOpensOnItsDefaultAction_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("key");
    QTest::newRow("after a guided test, space bar") << "after a guided test" << int(Qt::Key_Space);
    QTest::newRow("after a guided test, Return") << "after a guided test" << int(Qt::Key_Return);
    QTest::newRow("own window, space bar") << "own window" << int(Qt::Key_Space);
    QTest::newRow("own window, Return") << "own window" << int(Qt::Key_Return);
}

void TestSessionScreens::theAdvancedChecksQuestionOpensOnItsDefaultAction()
{
    QFETCH(QString, where);
    QFETCH(int, key);
    const QString proceed = QStringLiteral("Continua con la password");
    std::optional<MacTestOutcome> answer;
    std::unique_ptr<SavedSession> mac;
    std::unique_ptr<QWidget> own;
    std::shared_ptr<TaskOutcome<MacTestOutcome>> presented;
    AdvancedChecksView *question = nullptr;
    QWidget *window = nullptr;
    if (where == QLatin1String("own window")) {
        own = std::make_unique<AdvancedChecksView>(
            GuidedContext{QStringLiteral("mac_thermal"), [&answer](const MacTestOutcome &outcome) { answer = outcome; }});
        question = static_cast<AdvancedChecksView *>(own.get());
        window = own.get();
        own->resize(600, 660);
        own->show();
    } else {
        mac = std::make_unique<SavedSession>(realisticShop, false, true);
        mac->model->resumeSaved();
        QTRY_COMPARE(mac->model->screen().kind, AppScreen::Kind::Connected);
        window = mac->root.get();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // A guided test answered by keyboard, as a person does.
        auto test = mac->stage.present(QStringLiteral("lcd_colors"), KioskScreen::BuiltIn, true,
                                       [](const GuidedContext &context) {
                                           return new LCDColorsView(context, true, ColorSequence{6, 5, true});
                                       });
        QTRY_VERIFY(mac->stage.active() && mac->root->current() == mac->stage.active()->view);
        for (int step = 0; step < 3; ++step)
            QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        QCOMPARE(stopName(window->focusWidget()), QStringLiteral("No, schermo senza difetti"));
        QTest::keyClick(window->windowHandle(), Qt::Key_Space);
        QTRY_VERIFY(test.isReady());
        presented = startTask(
            mac->stage.present(QStringLiteral("mac_thermal"), KioskScreen::Window, true, &AdminGate::makeChecksView));
        QTRY_VERIFY(mac->stage.active() && mac->root->current() == mac->stage.active()->view);
        question = qobject_cast<AdvancedChecksView *>(mac->root->current());
    }
    QVERIFY(question);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_COMPARE(stopName(window->focusWidget()), proceed);
    QTRY_VERIFY(containsColour(shownInWindow(question->continueChoice()), benchHighlight()));
    QVERIFY(!containsColour(shownInWindow(question->skipChoice()), benchHighlight()));

    QTest::keyClick(window->windowHandle(), Qt::Key(key));
    if (presented) {
        QTRY_VERIFY(presented->finished);
        answer = presented->value;
    }
    QVERIFY(answer);
    QCOMPARE(answer->raw.at(QStringLiteral("scelta")), JSONValue(QStringLiteral("continua")));
}

QTEST_MAIN(TestSessionScreens)
#include "test_session_screens.moc"
