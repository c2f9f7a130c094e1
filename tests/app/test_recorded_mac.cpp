// VELMYR_RECORDED_MAC: the executable refuses a recorded Mac it cannot read
// before any window; the start-up choice puts the recorded Mac's platform
// answers and tool outputs in place of this machine's, so that the identity,
// the claim and the checks are the recorded Mac's; without the variable
// nothing is replaced. Every guided screen of the recorded laptop ends by its
// own buttons: whatever a screen asks the recorded Mac is answered.
#include "app/app_model.h"
#include "app/app_window.h"
#include "app/recorded_mac_choice.h"
#include "app/root_view.h"
#include "app/check_modules.h"
#include "checks/auto_test_module.h"
#include "core/check_catalogue.h"
#include "runtime/guided_stage.h"
#include "support/app_process.h"
#include "support/entry_swapper.h"
#include "support/task_runner.h"
#include "support/test_bench.h"
#include "system/command_runner.h"
#include "system/mac_identity.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <tuple>

#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

const QString variable = QStringLiteral("VELMYR_RECORDED_MAC");
const QStringList expertDevice{"-a", "-rd1", "-c", "IOPlatformExpertDevice"};

QProcessEnvironment environmentChoosing(const QTemporaryDir &home, const QString &recordedMac)
{
    QProcessEnvironment environment = isolatedEnvironment(home);
    environment.insert(variable, recordedMac);
    return environment;
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
        && file.write(contents) == contents.size();
}

std::optional<QString> runTool(const QString &path, const QStringList &arguments)
{
    return systemCommandRunner()(path, arguments, 30s, {});
}

// Starts the executable choosing `choice`, which must end the start with
// status 2 before any window and one line on standard error, in `error`.
void startRefused(const QTemporaryDir &home, const QString &choice, QString *error)
{
    QProcess app;
    app.setProcessEnvironment(environmentChoosing(home, choice));
    app.start(velmyrExecutable(), {});
    QVERIFY(app.waitForFinished(30000));
    QCOMPARE(app.exitStatus(), QProcess::NormalExit);
    QCOMPARE(app.exitCode(), 2);
    *error = QString::fromLocal8Bit(app.readAllStandardError());
    QCOMPARE(error->count(QLatin1Char('\n')), 1);
    QVERIFY2(error->startsWith("VELMYR_RECORDED_MAC: ") && error->endsWith(u'\n') && !error->contains(u'\r'),
             qPrintable(*error));
    QVERIFY(app.readAllStandardOutput().isEmpty());
}

// Clicks the button of `screen` with this text once it is shown and enabled,
// tapping through the colour pages on the way, as a person would; false when
// no such button came in time.
bool pressWhenShown(const QPointer<QWidget> &screen, const QString &text, int timeoutMs = 15000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (screen && !deadline.hasExpired()) {
        for (QAbstractButton *button : screen->findChildren<QAbstractButton *>()) {
            if (button->text() == text && button->isVisible() && button->isEnabled()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return true;
            }
        }
        for (QWidget *page : screen->findChildren<QWidget *>(QStringLiteral("colorPage"))) {
            if (page->isVisible()) {
                QTest::mouseClick(page, Qt::LeftButton);
                break;
            }
        }
        QTest::qWait(20);
    }
    return false;
}

// Runs this process as the recorded laptop m1-laptop; true when its identity
// reads as a Mac's, as in a session.
bool useRecordedLaptop()
{
    qputenv("VELMYR_RECORDED_MAC", "m1-laptop");
    useRecordedMacIfRequested();
    return MacIdentity::collect().modelIdentifier.has_value();
}

AppModelServices withoutStartUp()
{
    AppModelServices services;
    services.skipStartUp = true;
    return services;
}

// The application's window at the code screen, shown.
struct ShownWindow {
    ShownWindow() { window.show(); }
    AppModel model{withoutStartUp()};
    AppWindow window{model, GuidedStage::shared()};
};

} // namespace

class TestRecordedMac : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(QFile::exists(velmyrExecutable())); }
    void cleanup();

    void unreadableChoiceEndsBeforeAnyWindow_data();
    void unreadableChoiceEndsBeforeAnyWindow();
    void fixtureOutsideTheFolderEndsBeforeAnyWindow_data();
    void fixtureOutsideTheFolderEndsBeforeAnyWindow();
    void shippedNameOpensTheWindow();

    void recordedMacAnswersPlatformAndTools();
    void descriptionFileReadsItsOutputsBesideIt();
    void withoutTheVariableNothingIsReplaced();
    void claimCarriesTheRecordedSerial();
    void everyGuidedScreenShowsOnTheRecordedLaptop();
    void everyGuidedScreenEndsByItsOwnButtons_data();
    void everyGuidedScreenEndsByItsOwnButtons();
};

void TestRecordedMac::cleanup()
{
    qunsetenv("VELMYR_RECORDED_MAC");
    PlatformBackend::install(nullptr);
    setSystemCommandRunner({});
}

void TestRecordedMac::unreadableChoiceEndsBeforeAnyWindow_data()
{
    QTest::addColumn<QString>("file");     // written under a temporary folder, "" for none
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("choice");   // relative to that folder when a file is written
    QTest::addColumn<QString>("reason");

    QTest::newRow("unknown name") << "" << QByteArray() << "m9-laptop" << "no recorded Mac is named m9-laptop";
    QTest::newRow("not JSON") << "macs/broken.json" << QByteArray("{\"platform\": {") << "macs/broken.json"
                              << "is not JSON";
    QTest::newRow("no platform") << "macs/bare.json" << QByteArray("{\"tools\": []}") << "macs/bare.json"
                                 << "has no \"platform\" object";
    QTest::newRow("output file missing")
        << "macs/lost.json"
        << QByteArray(R"({"platform": {}, "tools": [{"path": "/usr/sbin/ioreg", "arguments": [], "fixture": "ioreg/gone.plist"}]})")
        << "macs/lost.json" << "the output of /usr/sbin/ioreg cannot be read";
}

void TestRecordedMac::unreadableChoiceEndsBeforeAnyWindow()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, contents);
    QFETCH(QString, choice);
    QFETCH(QString, reason);

    QTemporaryDir home;
    if (!file.isEmpty()) {
        QVERIFY(writeFile(home.filePath(file), contents));
        choice = home.filePath(choice);
    }
    QString error;
    startRefused(home, choice, &error);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.contains("desktop, intel-laptop, m1-laptop"), qPrintable(error));
}

void TestRecordedMac::fixtureOutsideTheFolderEndsBeforeAnyWindow_data()
{
    QTest::addColumn<QString>("fixture"); // under <home>/recordings, the folder of the outputs
    QTest::addColumn<QString>("shown");   // how the message names it
    QTest::addColumn<QString>("started"); // the description, as the variable names it under <home>/recordings
    QTest::addColumn<int>("starts");      // more than one: <home>/recordings/swap keeps changing meanwhile

    const QString own = QStringLiteral("macs/own.json");
    QTest::newRow("climbs out") << "../outside/hw.txt" << "../outside/hw.txt lies outside the recordings' folder"
                                << own << 1;
    QTest::newRow("link pointing out") << "ioreg/link.plist" << "ioreg/link.plist lies outside the recordings' folder"
                                       << own << 1;
    QTest::newRow("FIFO") << "ioreg/fifo" << "ioreg/fifo is not a regular file" << own << 1;
    QTest::newRow("/dev/zero") << "../../../../../../../../../../dev/zero" << "lies outside the recordings' folder"
                               << own << 1;
    QTest::newRow("line break in the name")
        << "../outside/a\nb.txt" << "\"../outside/a\\nb.txt\" lies outside the recordings' folder" << own << 1;
    // Read up to the NUL, the name would lead through the link to <home>/outside.
    QTest::newRow("NUL in the name") << QStringLiteral("link-dir/hw.txt") + QChar(0)
                                     << "\"link-dir/hw.txt\\u0000\" holds a NUL character" << own << 1;
    // macs-link leads to <home>/elsewhere/macs, beside <home>/elsewhere/ioreg/hw.txt:
    // the outputs still lie under <home>/recordings, where there is none.
    QTest::newRow("description through a link to another folder")
        << "ioreg/hw.txt" << "ioreg/hw.txt does not exist" << "macs-link/own.json" << 1;
    // swap, an empty folder, is exchanged with a link to <home>/outside while
    // the application starts: either refusal, as it is when opened.
    QTest::newRow("folder on the way swapped for a link out") << "swap/hw.txt" << "swap/hw.txt " << own << 25;
}

void TestRecordedMac::fixtureOutsideTheFolderEndsBeforeAnyWindow()
{
    QFETCH(QString, fixture);
    QFETCH(QString, shown);
    QFETCH(QString, started);
    QFETCH(int, starts);

    // <home>/outside and <home>/elsewhere hold what must never be read: the
    // serial of another Mac.
    QTemporaryDir home;
    const QString recordings = home.filePath(QStringLiteral("recordings"));
    QVERIFY(writeFile(home.filePath(QStringLiteral("outside/hw.txt")), "Serial Number: OUTSIDE1\n"));
    QVERIFY(writeFile(home.filePath(QStringLiteral("outside/a\nb.txt")), "Serial Number: OUTSIDE1\n"));
    QVERIFY(writeFile(home.filePath(QStringLiteral("elsewhere/ioreg/hw.txt")), "Serial Number: OUTSIDE1\n"));
    QVERIFY(QDir().mkpath(recordings + QStringLiteral("/ioreg")));
    QVERIFY(QFile::link(home.filePath(QStringLiteral("outside/hw.txt")), recordings + QStringLiteral("/ioreg/link.plist")));
    QVERIFY(QFile::link(QStringLiteral("../outside"), recordings + QStringLiteral("/link-dir")));
    QVERIFY(QFile::link(home.filePath(QStringLiteral("elsewhere/macs")), recordings + QStringLiteral("/macs-link")));
    QCOMPARE(::mkfifo(QFile::encodeName(recordings + QStringLiteral("/ioreg/fifo")).constData(), 0600), 0);
    const QJsonObject tool{{"path", "/usr/sbin/ioreg"},
                           {"arguments", QJsonArray{"-a", "-rd1", "-c", "IOPlatformExpertDevice"}},
                           {"fixture", fixture}};
    const QJsonObject description{{"platform", QJsonObject{}}, {"tools", QJsonArray{tool}}};
    QVERIFY(writeFile(recordings + QStringLiteral("/macs/own.json"), QJsonDocument(description).toJson()));
    QVERIFY(writeFile(home.filePath(QStringLiteral("elsewhere/macs/own.json")), QJsonDocument(description).toJson()));

    QVERIFY(QDir().mkpath(recordings + QStringLiteral("/swap")));
    QVERIFY(QFile::link(QStringLiteral("../outside"), recordings + QStringLiteral("/swap-link")));
    std::optional<EntrySwapper> swapper;
    if (starts > 1)
        swapper.emplace(recordings + QStringLiteral("/swap"), recordings + QStringLiteral("/swap-link"));

    for (int start = 0; start < starts; ++start) {
        QString error;
        startRefused(home, recordings + u'/' + started, &error);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(error.contains("the output of /usr/sbin/ioreg -a -rd1 -c IOPlatformExpertDevice cannot be read: ")
                     && error.contains(shown),
                 qPrintable(error));
        QVERIFY(!error.contains("OUTSIDE1"));
    }
    if (swapper)
        QVERIFY(swapper->stop());
}

void TestRecordedMac::shippedNameOpensTheWindow()
{
    QTemporaryDir home;
    QProcess app;
    app.setProcessEnvironment(environmentChoosing(home, QStringLiteral("m1-laptop")));
    app.start(velmyrExecutable(), {});
    QVERIFY(app.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(catchesSignal(app.processId(), SIGTERM), 20000);
    QVERIFY(app.state() == QProcess::Running);
    app.terminate();
    QVERIFY(app.waitForFinished(20000));
    QCOMPARE(app.exitCode(), 0);
    QVERIFY(!app.readAllStandardError().contains("VELMYR_RECORDED_MAC"));
}

void TestRecordedMac::recordedMacAnswersPlatformAndTools()
{
    qputenv("VELMYR_RECORDED_MAC", "m1-laptop");
    useRecordedMacIfRequested();

    // The platform is the recorded one, the Mac's identity comes from its tools.
    const auto backend = PlatformBackend::current();
    QCOMPARE(backend->sysctl().bytes(QStringLiteral("hw.model")), QByteArray("MacBookPro18,3\0", 15));
    QVERIFY(backend->displays().isBuiltIn(1));
    const MacIdentity identity = MacIdentity::collect();
    QCOMPARE(identity.serial, QStringLiteral("K7QF2VX9LM"));
    QCOMPARE(identity.modelIdentifier, std::optional<QString>(QStringLiteral("MacBookPro18,3")));

    // A tool answers only with exactly its recorded arguments; any other tool
    // is missing, even one this machine has.
    QVERIFY(runTool(QStringLiteral("/usr/sbin/ioreg"), expertDevice).value_or(QString()).contains("K7QF2VX9LM"));
    QCOMPARE(runTool(QStringLiteral("/usr/sbin/ioreg"), {"-a", "-c", "IOPlatformExpertDevice"}), std::nullopt);
    QCOMPARE(runTool(QStringLiteral("/bin/echo"), {"here"}), std::nullopt);
    // A stopped run gets nothing, as from a real tool.
    std::stop_source stopped;
    stopped.request_stop();
    QCOMPARE(systemCommandRunner()(QStringLiteral("/usr/sbin/ioreg"), expertDevice, 30s, stopped.get_token()),
             std::nullopt);
    // The application's own executable still runs for real: it is its probe.
    QVERIFY(runTool(QCoreApplication::applicationFilePath(), {"-functions"})
                .value_or(QString())
                .contains("claimCarriesTheRecordedSerial()"));

    // An automatic check answers as on the recorded Mac.
    AutoCheckSources sources;
    AutoTestModule module(sources);
    const auto wifi = runTask(module.run(QStringLiteral("wifi"), [](double) {}, {}));
    QVERIFY(wifi->finished && wifi->value);
    QCOMPARE(wifi->value->measuredValue, std::optional<QString>(QStringLiteral("-58 dBm · 7 reti visibili")));
}

void TestRecordedMac::descriptionFileReadsItsOutputsBesideIt()
{
    // Outputs kept in files lie under the folder above the description's.
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath("ioreg/expert.plist"), "<plist>recorded</plist>\n"));
    QVERIFY(writeFile(folder.filePath("macs/own.json"), R"({
        "platform": {"sysctl": {"hw.model": "Macmini9,1"}},
        "tools": [{"path": "/usr/sbin/ioreg", "arguments": ["-a", "-rd1", "-c", "IOPlatformExpertDevice"],
                   "fixture": "ioreg/expert.plist"},
                  {"path": "/usr/bin/csrutil", "arguments": ["status"], "output": "inline\n"},
                  {"path": "/usr/bin/fdesetup", "arguments": ["status"], "output": null}]
    })"));
    qputenv("VELMYR_RECORDED_MAC", QFile::encodeName(folder.filePath("macs/own.json")));
    useRecordedMacIfRequested();

    QCOMPARE(PlatformBackend::current()->sysctl().bytes(QStringLiteral("hw.model")), QByteArray("Macmini9,1\0", 11));
    QCOMPARE(runTool(QStringLiteral("/usr/sbin/ioreg"), expertDevice), QStringLiteral("<plist>recorded</plist>\n"));
    QCOMPARE(runTool(QStringLiteral("/usr/bin/csrutil"), {"status"}), QStringLiteral("inline\n"));
    QCOMPARE(runTool(QStringLiteral("/usr/bin/fdesetup"), {"status"}), std::nullopt);
}

void TestRecordedMac::withoutTheVariableNothingIsReplaced()
{
    qputenv("VELMYR_RECORDED_MAC", "");
    useRecordedMacIfRequested();
    QCOMPARE(PlatformBackend::current()->sysctl().bytes(QStringLiteral("hw.model")), std::nullopt);
    QCOMPARE(runTool(QStringLiteral("/bin/echo"), {"here"}), QStringLiteral("here\n"));
}

void TestRecordedMac::claimCarriesTheRecordedSerial()
{
    TestBench bench;
    qputenv("VELMYR_BASE_URL", bench.baseUrl().toString().toUtf8());
    qputenv("VELMYR_RECORDED_MAC", "m1-laptop");
    useRecordedMacIfRequested();

    QTemporaryDir dir;
    AppModelServices services;
    services.sessionFile = dir.filePath(QStringLiteral("diagnosi.json"));
    services.cleanup = [] {};
    services.skipStartUp = false;
    AppModel model(std::move(services));
    model.start();
    QTRY_COMPARE_WITH_TIMEOUT(model.screen().kind, AppScreen::Kind::Code, 30000);
    model.setCode(QStringLiteral("482913"));
    model.submitCode();
    QTRY_COMPARE_WITH_TIMEOUT(bench.claimRequests().size(), 1, 30000);
    const QByteArray claim = bench.claimRequests().constFirst();
    QVERIFY2(claim.contains("\"K7QF2VX9LM\""), claim.constData());
    QVERIFY2(claim.contains("MacBookPro18,3"), claim.constData());
    qunsetenv("VELMYR_BASE_URL");
}

void TestRecordedMac::everyGuidedScreenShowsOnTheRecordedLaptop()
{
    // What the recorded laptop must have comes from its identity, as in a session.
    QVERIFY(useRecordedLaptop());
    ShownWindow session;
    AppWindow &window = session.window;
    GuidedStage &stage = GuidedStage::shared();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Each screen in the window (some answer on their own at once, such as the
    // microphone's without a real microphone) is skipped as the operator would.
    QStringList shown;
    const QMetaObject::Connection watch = connect(&stage, &GuidedStage::activeChanged, this, [&] {
        if (!stage.active())
            return;
        if (stage.active()->view && window.rootView()->current() == stage.active()->view)
            shown << stage.active()->code;
        QTimer::singleShot(0, &stage, [&, token = stage.active()->token] {
            if (stage.active() && stage.active()->token == token)
                stage.skip();
        });
    });
    for (const QString &code : CheckCatalogue::guidedCodes()) {
        const std::unique_ptr<MacTestModule> module = CheckModules::moduleFor(code);
        QVERIFY2(module, qPrintable(code));
        const auto outcome = runTask(module->run(code, [](double) {}, {}), 20000);
        QVERIFY2(outcome->finished && outcome->value, qPrintable(code));
        QVERIFY2(shown.contains(code), qPrintable(code + ": " + outcome->value->raw.at("esito").string().value_or("")));
    }
    disconnect(watch);
}

void TestRecordedMac::everyGuidedScreenEndsByItsOwnButtons_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("buttons"); // pressed in this order
    QTest::addColumn<QString>("esito");       // of the outcome the screen ends with

    const std::tuple<const char *, QStringList, const char *> rows[] = {
        {"lcd_colors", {"Inizia", "No, schermo senza difetti"}, "*.superato"},
        {"backlight", {"Sì, cambia ed è uniforme"}, "*.superato"},
        {"mac_keyboard", {"Alcuni tasti non funzionano"}, "*.guasto"},
        {"mac_keyboard_backlight", {"Sì, si illuminano"}, "*.superato"},
        {"mac_trackpad_grid", {"Alcune zone non rispondono"}, "*.guasto"},
        {"multitouch", {"Non riconosce due dita"}, "multitouch.guasto"},
        {"mac_trackpad_click", {"Il clic non funziona"}, "*.guasto"},
        {"force_touch", {"Non sente la pressione"}, "force_touch.guasto"},
        {"mac_haptic", {"Sì, li ho sentiti"}, "*.superato"},
        {"audio_channels", {"Avvia la misura"}, "*.superato"},
        {"microphone", {"La barra non si muove"}, "microphone.guasto"},
        {"headphone_jack", {"Le cuffie non vengono rilevate"}, "*.guasto"},
        {"camera_front", {}, "*.sensore_non_risponde"}, // this machine has no camera: it ends at once
        {"mac_ports", {"Non funziona", "Non funziona"}, "*.guasto"}, // the third port has the charger
        {"mac_hdmi", {"Il monitor non viene rilevato"}, "*.guasto"},
        {"mac_sd_card", {"La scheda non viene rilevata"}, "*.guasto"},
        {"touch_id", {"Prova Touch ID"}, "*.superato"},
        {"ambient_light", {"Il valore non cambia"}, "*.guasto"},
        {"mac_lid_sensor", {"L'angolo non cambia"}, "*.guasto"},
    };
    QStringList codes;
    for (const auto &[code, buttons, esito] : rows) {
        codes << QString::fromLatin1(code);
        QTest::newRow(code) << QString::fromLatin1(code) << buttons << QString::fromUtf8(esito);
    }
    QCOMPARE(codes, CheckCatalogue::guidedCodes());
}

void TestRecordedMac::everyGuidedScreenEndsByItsOwnButtons()
{
    QFETCH(QString, code);
    QFETCH(QStringList, buttons);
    QFETCH(QString, esito);

    QVERIFY(useRecordedLaptop());
    ShownWindow session;
    GuidedStage &stage = GuidedStage::shared();
    QVERIFY(QTest::qWaitForWindowExposed(&session.window));

    const std::unique_ptr<MacTestModule> module = CheckModules::moduleFor(code);
    QVERIFY(module);
    const auto outcome = startTask(module->run(code, [](double) {}, {}));
    // A screen that ends by itself may be gone already.
    QTRY_VERIFY_WITH_TIMEOUT((stage.active() && stage.active()->view) || outcome->finished, 20000);
    const QPointer<QWidget> screen = stage.active() ? stage.active()->view : nullptr;
    for (const QString &button : buttons)
        QVERIFY2(pressWhenShown(screen, button), qPrintable(button));
    QTRY_VERIFY_WITH_TIMEOUT(outcome->finished, 20000);
    QVERIFY(outcome->value);
    QCOMPARE(outcome->value->raw.at("esito").string().value_or(QString()), esito);
    QVERIFY(!stage.active());
}

QTEST_MAIN(TestRecordedMac)
#include "test_recorded_mac.moc"
