#include "app/app_model.h"
#include "app/app_window.h"
#include "app/preflight.h"
#include "app/private_temporary_folder.h"
#include "app/connected_view.h"
#include "app/relaunch.h"
#include "app/reopen_view.h"
#include "app/root_view.h"
#include "parts/admin_gate.h"
#include "ui/bench_button.h"
#include "bench/tcp_websocket_transport.h"
#include "build_config.h"
#include "core/async_wait.h"
#include "core/localization.h"
#include "runtime/guided_stage.h"
#include "support/failing_disk.h"
#include "support/fake_platform.h"
#include "support/fake_tool_runner.h"
#include "support/flaky_transport.h"
#include "support/test_bench.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <sys/stat.h>

using namespace std::chrono_literals;
using Kind = AppScreen::Kind;
using MicStatus = MicrophonePermissionService::Status;

namespace {

// Every timed wait of the model, released by the test (or by the model's stop).
class ManualClock
{
public:
    QList<std::chrono::milliseconds> requested;
    int waiting = 0; // waits in progress

    std::function<QCoro::Task<>(std::chrono::milliseconds, std::stop_token)> sleep()
    {
        return [this](std::chrono::milliseconds duration, std::stop_token stop) -> QCoro::Task<> {
            requested.append(duration);
            ++waiting;
            co_await m_advanced.wait(std::move(stop));
            --waiting;
        };
    }
    // Ends every wait that is running now.
    void advance() { m_advanced.notify(); }

private:
    WakeUp m_advanced;
};

// The time of the bench link, moved on only by the link's own waits: each wait
// is recorded and puts the clock forward by its length at once. Shared with
// the links, which may outlive the test's model.
struct LinkTime {
    QList<std::chrono::milliseconds> waits;
    std::chrono::milliseconds elapsed{0};

    static std::function<QCoro::Task<>(std::chrono::milliseconds, std::stop_token)> sleep(std::shared_ptr<LinkTime> time)
    {
        return [time](std::chrono::milliseconds duration, std::stop_token stop) -> QCoro::Task<> {
            time->waits.append(duration);
            time->elapsed += duration;
            return delay(0ms, std::move(stop)); // still from the event loop, as a real wait
        };
    }
    static std::function<QDateTime()> clock(std::shared_ptr<LinkTime> time)
    {
        return [time] { return QDateTime::currentDateTimeUtc().addMSecs(time->elapsed.count()); };
    }
};

StoredSession session(const QString &store = QStringLiteral("Officina Rossi"))
{
    StoredSession s;
    s.diagnosisId = QStringLiteral("d-17");
    s.token = QStringLiteral("tok-abc");
    s.storeName = store;
    // Whole seconds, as the session file keeps them, from one reading of the
    // clock: two readings may fall on either side of a second.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    s.expiresAt = now.addSecs(3600).addMSecs(-now.time().msec());
    return s;
}

QByteArray claimBody()
{
    return QByteArrayLiteral("{\"diagnosis_id\":\"d-17\",\"token\":\"tok-abc\",\"store_name\":\"Officina Rossi\",")
        + "\"expires_at\":\"" + QDateTime::currentDateTimeUtc().addSecs(3600).toString(Qt::ISODate).toUtf8() + "\"}";
}

// A model with every outside part replaced: the session file in a temporary
// folder, the real test bench, and fakes for the microphone, the launcher, the
// keep-awake activity, the clean-up, the identity and the preflight.
struct Rig {
    TestBench bench;
    QTemporaryDir folder;
    FakePlatformBackend mac;
    ManualClock clock;
    std::shared_ptr<LinkTime> linkTime; // the links' real time unless set
    int cleanups = 0;
    int preflights = 0;
    bool defaultPreflight = false;
    int begun = 0;
    int ended = 0;
    QList<QStringList> launches;
    std::optional<QString> launchError;
    int quits = 0;
    QStringList arguments{QStringLiteral("velmyr")};
    bool skipStartUp = false;
    MacIdentity identity;
    // Reading the Mac lasts until the model asks it to stop (a minute at most).
    bool slowReading = false;
    std::atomic<int> reading = 0;
    // Completes `identity` after the code screen, when set.
    std::function<MacIdentity(MacIdentity)> completeIdentity;
    // Wraps each socket transport the model makes, when set.
    std::function<std::shared_ptr<WebSocketTransport>(std::shared_ptr<WebSocketTransport>)> wrapTransport;
    // Every socket transport the model made, and the claims in progress.
    std::vector<std::weak_ptr<WebSocketTransport>> transports;
    int claiming = 0;
    std::unique_ptr<AppModel> model;
    // This rig while it lives. The link that tells the bench a diagnosis was
    // discarded or interrupted runs on its own for a while and may outlive the
    // rig (a quit cuts it short); after the rig it opens no socket, so it
    // neither touches the rig nor reaches a later test's bench.
    std::shared_ptr<Rig *> alive = std::make_shared<Rig *>(this);

    Rig()
    {
        qputenv("VELMYR_BASE_URL", bench.baseUrl().toEncoded());
        identity.serial = QStringLiteral("c02xy1abcd12");
        identity.arch = QStringLiteral("arm64");
        mac.microphoneRecord().status = MicStatus::Authorized;
        clearLanguage();
        relaunchShouldWait() = [] { return false; };
        relaunchPrepare() = [] { return true; };
        relaunchRecover() = [] {};
    }
    ~Rig()
    {
        model.reset();
        *alive = nullptr;
    }

    // One step of a table's script: a setting before "start", an action of the
    // person or the bench, or a wait for what should follow.
    void play(const QString &step);
    // Saves `saved`, starts a model on it and answers the resume screen with
    // "continue"; null when the resume screen did not come.
    AppModel *resumeSaved(const StoredSession &saved);

    // The folder of the session file inside `folder`; `folder` itself when empty.
    QString dataFolder;
    QString file() const
    {
        return folder.filePath(dataFolder.isEmpty() ? QStringLiteral("diagnosi.json")
                                                    : dataFolder + QStringLiteral("/diagnosi.json"));
    }
    SessionStore store() const { return SessionStore(file()); }
    int keepAwakeRunning() const { return begun - ended; }

    AppModel &make()
    {
        AppModelServices services;
        services.sessionFile = file();
        services.cleanup = [this] { ++cleanups; };
        if (!defaultPreflight)
            services.preflight = [this] { ++preflights; };
        if (linkTime) {
            services.connectionSleep = LinkTime::sleep(linkTime);
            services.connectionClock = LinkTime::clock(linkTime);
        }
        services.beginActivity = [this] { return KeepAwake::Activity(++begun); };
        services.endActivity = [this](KeepAwake::Activity) { ++ended; };
        services.batteryLevel = [] { return std::optional<std::int64_t>(80); };
        services.collectIdentity = [this, identity = identity, slow = slowReading](std::stop_token stop) {
            if (slow) {
                ++reading;
                std::mutex lock;
                std::unique_lock guard(lock);
                std::condition_variable_any().wait_for(guard, stop, 60s, [] { return false; });
                --reading;
            }
            return identity;
        };
        services.completeIdentity = completeIdentity;
        services.microphone = &mac.microphonePermission();
        services.makeTransport = [alive = alive](const QUrl &url) -> std::shared_ptr<WebSocketTransport> {
            Rig *const rig = *alive;
            if (!rig)
                return nullptr;
            std::shared_ptr<WebSocketTransport> transport = TcpWebSocketTransport::open(url);
            if (rig->wrapTransport)
                transport = rig->wrapTransport(std::move(transport));
            rig->transports.push_back(transport);
            return transport;
        };
        services.claim = [this](QString code, MacIdentity identity, std::stop_token stop) -> QCoro::Task<ClaimResult> {
            ClaimClient::Options options;
            options.stop = std::move(stop);
            ++claiming;
            ClaimResult result = co_await ClaimClient::claim(std::move(code), std::move(identity), std::move(options));
            --claiming;
            co_return result;
        };
        RelaunchSystem system;
        system.launch = [this](const QString &, const QStringList &arguments) {
            launches.append(arguments);
            return launchError;
        };
        system.quit = [this] { ++quits; };
        system.sleep = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
        services.relaunchSystem = system;
        services.sleep = clock.sleep();
        services.arguments = arguments;
        services.skipStartUp = skipStartUp;
        model = std::make_unique<AppModel>(services);
        return *model;
    }
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The lines of the session log ("velmyr.session") while it lives; every other
// message goes on as before.
class SessionLogLines
{
public:
    SessionLogLines()
    {
        s_lines = &lines;
        s_previous = qInstallMessageHandler(&handle);
    }
    ~SessionLogLines()
    {
        qInstallMessageHandler(s_previous);
        s_lines = nullptr;
    }

    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (s_lines && qstrcmp(context.category, "velmyr.session") == 0)
            s_lines->append(text);
        else
            s_previous(type, context, text);
    }
    static inline QStringList *s_lines = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

const QString unsavedLine = QStringLiteral("The results waiting for the bench could not be saved in the session file; "
                                           "saving is tried again until it succeeds");

// The run_id of every test_result in the session file, in order; nothing when
// there is no valid file.
std::optional<QList<int>> keptResults(SessionStore store)
{
    const std::optional<StoredSession> stored = SessionStore::validSession(store.load());
    if (!stored)
        return std::nullopt;
    QList<int> numbers;
    for (const QString &frame : stored->pendingFrames.value_or(QStringList())) {
        const QJsonObject message = QJsonDocument::fromJson(frame.toUtf8()).object();
        if (message.value("type").toString() == u"test_result")
            numbers.append(message.value("run_id").toInt());
    }
    return numbers;
}

// A relaunch system that counts instead of starting and quitting. Its waits pass
// at once; while `held`, each lasts until release() (or the model's end).
struct FakeRelaunch {
    int launches = 0;
    int quits = 0;
    QList<RelaunchFailure> failures;
    std::optional<QString> launchError;
    bool held = false;
    int waiting = 0;
    WakeUp released;

    RelaunchSystem system()
    {
        RelaunchSystem system;
        system.sleep = [this](std::chrono::milliseconds) -> QCoro::Task<> {
            if (!held)
                co_return;
            ++waiting;
            co_await released.wait();
            --waiting;
        };
        system.launch = [this](const QString &, const QStringList &) {
            ++launches;
            return launchError;
        };
        system.quit = [this] { ++quits; };
        return system;
    }
    // What a relaunch from a test does when it fails: it recovers in place.
    RelaunchFailed failure()
    {
        return [this](const RelaunchFailure &failure) {
            failures << failure;
            relaunchRecover()();
        };
    }
    // Lets the relaunch go on to its end.
    void release()
    {
        held = false;
        released.notify();
    }
    bool ended() const { return launches + failures.size() > 0; }
};

// "type code run" of every test message the bench received, in order.
QStringList testMessages(const TestBench &bench)
{
    QStringList messages;
    for (const QByteArray &frame : bench.receivedFrames()) {
        const QJsonObject message = QJsonDocument::fromJson(frame).object();
        const QString type = message.value("type").toString();
        if (type != u"test_started" && type != u"test_result")
            continue;
        QString line = type + u' ' + message.value("test_code").toString() + u' '
                       + QString::number(message.value("run_id").toInt());
        if (type == u"test_result")
            line += u' ' + message.value("raw").toObject().value("reason").toString();
        messages << line;
    }
    return messages;
}

QByteArray runTest(const char *code, int run)
{
    return QByteArray(R"({"type":"run_test","test_code":")") + code + R"(","run_id":)" + QByteArray::number(run) + "}";
}

QByteArray cancelTest(const char *code, int run)
{
    QByteArray text = R"({"type":"cancel_test","run_id":)" + QByteArray::number(run);
    if (*code)
        text += QByteArray(R"(,"test_code":")") + code + '"';
    return text + '}';
}

bool waitForScreen(AppModel &model, Kind kind, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&] { return model.screen().kind == kind; }, timeoutMs);
}

AppModel *Rig::resumeSaved(const StoredSession &saved)
{
    if (!store().save(saved))
        return nullptr;
    AppModel &started = make();
    started.start();
    if (!waitForScreen(started, Kind::Resume))
        return nullptr;
    started.resumeSaved();
    return &started;
}

void Rig::play(const QString &step)
{
    if (step == QLatin1String("skip"))
        skipStartUp = true;
    else if (step == QLatin1String("relaunched"))
        arguments.append(QString::fromLatin1(relaunchFlag));
    else if (step == QLatin1String("launchfails"))
        launchError = QStringLiteral("no such application");
    else if (step == QLatin1String("refuse-hello"))
        bench.queueHelloReply({TestBench::Step::close(1008)});
    else if (step == QLatin1String("busy")) {
        for (int hello = 0; hello < 5; ++hello) // "try again later", each time
            bench.queueHelloReply({TestBench::Step::close(1013)});
    } else if (step == QLatin1String("start"))
        make().start();
    else if (step.startsWith(QLatin1String("wait:links:"))) {
        const int links = step.mid(11).toInt();
        QVERIFY2(QTest::qWaitFor([&] { return bench.connectionCount() == links; }), qPrintable(step));
    } else if (step == QLatin1String("wait:asleep"))
        QVERIFY2(QTest::qWaitFor([&] { return keepAwakeRunning() == 0; }), qPrintable(step));
    else if (step.startsWith(QLatin1String("wait:"))) {
        static const QHash<QString, Kind> kinds{{"code", Kind::Code},           {"resume", Kind::Resume},
                                                {"connected", Kind::Connected}, {"claiming", Kind::Claiming},
                                                {"preparing", Kind::Preparing}, {"relaunching", Kind::Relaunching}};
        QVERIFY2(waitForScreen(*model, kinds.value(step.mid(5))), qPrintable(step));
    } else if (step.startsWith(QLatin1String("submit:"))) {
        model->setCode(sanitizeShopCode(step.mid(7)));
        model->submitCode();
    } else if (step == QLatin1String("tick"))
        clock.advance();
    else if (step == QLatin1String("resume"))
        model->resumeSaved();
    else if (step == QLatin1String("discard"))
        model->discardSaved();
    else if (step == QLatin1String("interrupt"))
        model->interrupt();
    else if (step.startsWith(QLatin1String("close:")))
        bench.sendText("{\"type\":\"diagnosis_closed\",\"reason\":\"" + step.mid(6).toUtf8() + "\"}");
    else if (step == QLatin1String("drop"))
        bench.drop();
    else if (step == QLatin1String("prepare"))
        relaunchPrepare()(); // stops the link, as before a relaunch
    else if (step == QLatin1String("recover"))
        relaunchRecover()(); // connects the session again in place
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

// Compares where a row of a table ended with its columns "screen", "message",
// "filePresent", "keepAwake" and "cleanups".
void compareSessionState(const Rig &rig)
{
    QFETCH(int, screen);
    QFETCH(QString, message);
    QFETCH(bool, filePresent);
    QFETCH(int, keepAwake);
    QFETCH(int, cleanups);
    QCOMPARE(int(rig.model->screen().kind), screen);
    QCOMPARE(rig.model->message().value_or(QString()), message);
    QCOMPARE(QFileInfo::exists(rig.file()), filePresent);
    QCOMPARE(rig.keepAwakeRunning(), keepAwake);
    QCOMPARE(rig.model->isKeepingAwake(), keepAwake > 0);
    QCOMPARE(rig.cleanups, cleanups);
}

// Plays a row's script, then compares where it ended.
void playRow(Rig &rig, const QStringList &script)
{
    for (const QString &step : script) {
        rig.play(step);
        if (QTest::currentTestFailed())
            return;
    }
    compareSessionState(rig);
}

} // namespace

class TestAppModel : public QObject
{
    Q_OBJECT

public:
    // Before the application starts: the offscreen platform with its own
    // screen first, as every test here but one expects, and smaller ones.
    static void initMain()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VELMYR_FIXTURES_DIR "/offscreen/screens.json");
    }

private slots:
    // The screen state machine, one session per row, driven through the model's
    // actions, the real bench and the fakes; after the script the row states the
    // screen, message, download link, session file, keep-awake and language.
    void stateMachine_data()
    {
        QTest::addColumn<QString>("file");        // none, valid, expired, garbage, micdone
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<bool>("microphone");     // the Mac has the capability
        QTest::addColumn<int>("micStatus");
        QTest::addColumn<bool>("grant");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("claimStatus");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("download");
        QTest::addColumn<bool>("filePresent");
        QTest::addColumn<int>("keepAwake");
        QTest::addColumn<int>("cleanups");

        const int authorized = int(MicStatus::Authorized);
        const int undecided = int(MicStatus::NotDetermined);
        const QString serial = QStringLiteral("c02xy1abcd12");
        const QString expired = QStringLiteral("La diagnosi è scaduta. Chiedi un nuovo codice al banco.");
        const QString interrupted =
            QStringLiteral("Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.");
        const QString shop = QStringLiteral("Officina Rossi");

        QTest::newRow("test environment: code at once") << "valid" << QStringList{"skip", "start"} << false
            << authorized << true << serial << 0 << int(Kind::Code) << "" << "" << false << true << 0 << 0;
        QTest::newRow("no file: code") << "none" << QStringList{"start", "wait:code"} << false << authorized << true
            << serial << 0 << int(Kind::Code) << "" << "" << false << false << 0 << 0;
        QTest::newRow("expired file: cleaned, expiry message") << "expired" << QStringList{"start", "wait:code"}
            << false << authorized << true << serial << 0 << int(Kind::Code) << "" << expired << false << false
            << 0 << 1;
        QTest::newRow("undecodable file: as expired") << "garbage" << QStringList{"start", "wait:code"} << false
            << authorized << true << serial << 0 << int(Kind::Code) << "" << expired << false << false << 0 << 1;
        QTest::newRow("valid file: resume") << "valid" << QStringList{"start", "wait:resume"} << false << authorized
            << true << serial << 0 << int(Kind::Resume) << shop << "" << false << true << 0 << 0;
        QTest::newRow("relaunched: continues at once") << "micdone" << QStringList{"relaunched", "start", "wait:connected"}
            << true << undecided << true << serial << 0 << int(Kind::Connected) << shop << "" << false << true << 1 << 0;
        QTest::newRow("resume: connects") << "valid" << QStringList{"start", "wait:resume", "resume", "wait:connected"}
            << false << authorized << true << serial << 0 << int(Kind::Connected) << shop << "" << false << true << 1 << 0;
        QTest::newRow("discard: interruption message") << "valid"
            << QStringList{"start", "wait:resume", "discard", "wait:code"} << false << authorized << true << serial
            << 0 << int(Kind::Code) << "" << interrupted << false << false << 0 << 1;
        QTest::newRow("five digits: nothing") << "none" << QStringList{"start", "wait:code", "submit:12345"} << false
            << authorized << true << serial << 200 << int(Kind::Code) << "" << "" << false << false << 0 << 0;
        QTest::newRow("no serial: serial message") << "none" << QStringList{"start", "wait:code", "submit:123456"}
            << false << authorized << true << "" << 200 << int(Kind::Code) << ""
            << "Velmyr non riesce a leggere il numero di serie di questo Mac: la diagnosi non può partire." << false
            << false << 0 << 0;
        QTest::newRow("claim refused: code message") << "none"
            << QStringList{"start", "wait:code", "submit:123456", "wait:claiming", "wait:code"} << false << authorized
            << true << serial << 404 << int(Kind::Code) << "" << claimErrorMessage(ClaimError::codeInvalid())
            << false << false << 0 << 0;
        QTest::newRow("app outdated: download link") << "none"
            << QStringList{"start", "wait:code", "submit:123456", "wait:claiming", "wait:code"} << false << authorized
            << true << serial << 426 << int(Kind::Code) << "" << claimErrorMessage(ClaimError::appOutdated())
            << true << false << 0 << 0;
        QTest::newRow("claimed, no microphone: connects") << "none"
            << QStringList{"start", "wait:code", "submit:١٢٣٤٥٦", "wait:connected"} << false << undecided << true
            << serial << 200 << int(Kind::Connected) << shop << "" << false << true << 1 << 0;
        QTest::newRow("permission already given: no relaunch") << "none"
            << QStringList{"start", "wait:code", "submit:123456", "wait:connected"} << true << authorized << true
            << serial << 200 << int(Kind::Connected) << shop << "" << false << true << 1 << 0;
        QTest::newRow("permission granted: relaunch") << "none"
            << QStringList{"start", "wait:code", "submit:123456", "wait:preparing", "tick", "wait:relaunching"}
            << true << undecided << true << serial << 200 << int(Kind::Relaunching) << "" << "" << false << true
            << 0 << 0;
        QTest::newRow("relaunch not done in 10 s: connects in place") << "none"
            << QStringList{"start", "wait:code", "submit:123456", "wait:preparing", "tick", "wait:relaunching", "tick",
                           "wait:connected"}
            << true << undecided << true << serial << 200 << int(Kind::Connected) << shop << "" << false << true << 1
            << 0;
        QTest::newRow("relaunch failed: connects in place") << "none"
            << QStringList{"launchfails", "start", "wait:code", "submit:123456", "wait:preparing", "tick",
                           "wait:connected"}
            << true << undecided << true << serial << 200 << int(Kind::Connected) << shop << "" << false << true << 1
            << 0;
        QTest::newRow("permission refused: connects") << "none"
            << QStringList{"start", "wait:code", "submit:123456", "wait:preparing", "tick", "wait:connected"} << true
            << undecided << false << serial << 200 << int(Kind::Connected) << shop << "" << false << true << 1 << 0;
        QTest::newRow("interrupt while connected") << "valid"
            << QStringList{"start", "wait:resume", "resume", "wait:connected", "interrupt"} << false << authorized
            << true << serial << 0 << int(Kind::Code) << "" << interrupted << false << false << 0 << 1;
        QTest::newRow("bench closes: finish") << "valid"
            << QStringList{"start", "wait:resume", "resume", "wait:connected", "close:chiusa_dal_banco", "wait:code"}
            << false << authorized << true << serial << 0 << int(Kind::Code) << ""
            << "Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco." << false << false << 0
            << 1;
    }

    void stateMachine()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, script);
        QFETCH(bool, microphone);
        QFETCH(int, micStatus);
        QFETCH(bool, grant);
        QFETCH(QString, serial);
        QFETCH(int, claimStatus);

        Rig rig;
        rig.identity.serial = serial;
        if (microphone)
            rig.identity.capabilities = {QStringLiteral("microphone")};
        rig.mac.microphoneRecord().status = MicStatus(micStatus);
        rig.mac.microphoneRecord().grant = grant;
        if (claimStatus == 200)
            rig.bench.setClaimReply({200, claimBody()});
        else if (claimStatus)
            rig.bench.setClaimReply({claimStatus, "{}"});
        StoredSession saved = session();
        if (file == QLatin1String("valid"))
            QVERIFY(rig.store().save(saved));
        if (file == QLatin1String("micdone")) {
            saved.micRelaunchDone = true;
            QVERIFY(rig.store().save(saved));
        }
        if (file == QLatin1String("expired")) {
            saved.expiresAt = QDateTime::currentDateTimeUtc().addSecs(-60);
            writeFile(rig.file(), saved.toJson());
        }
        if (file == QLatin1String("garbage"))
            writeFile(rig.file(), "{not json");

        playRow(rig, script);
        if (QTest::currentTestFailed())
            return;
        QFETCH(QString, store);
        QFETCH(bool, download);
        const AppModel &model = *rig.model;
        QCOMPARE(model.screen().store, store);
        QCOMPARE(model.showDownloadLink(), download);
        QCOMPARE(languageCode(), std::optional<QString>());
        QCOMPARE(model.dispatcher() != nullptr, model.screen().kind == Kind::Connected);
        if (claimStatus && model.screen().kind != Kind::Code)
            QCOMPARE(model.code(), QString());
    }

    // The pause before the microphone question goes through the clock: the
    // preparing screen shows, nothing is asked until 0.8 s have passed; a grant
    // marks the file and starts the new instance with the relaunch flag alone.
    void microphoneStepTimings()
    {
        Rig rig;
        rig.identity.capabilities = {QStringLiteral("microphone")};
        rig.mac.microphoneRecord().status = MicStatus::NotDetermined;
        const StoredSession saved = session();
        AppModel *const resumed = rig.resumeSaved(saved);
        QVERIFY(resumed);
        AppModel &model = *resumed;
        QCOMPARE(model.screen().kind, Kind::Preparing);
        QCOMPARE(rig.clock.requested, (QList<std::chrono::milliseconds>{800ms}));
        QCOMPARE(rig.mac.microphoneRecord().requests, 0);

        rig.clock.advance();
        QVERIFY(waitForScreen(model, Kind::Relaunching));
        QCOMPARE(rig.mac.microphoneRecord().requests, 1);
        QVERIFY(micPermissionJustGranted());
        QCOMPARE(rig.clock.requested, (QList<std::chrono::milliseconds>{800ms, 10000ms}));
        QVERIFY(QTest::qWaitFor([&] { return rig.quits == 1; }));
        QCOMPARE(rig.launches, (QList<QStringList>{{QString::fromLatin1(relaunchFlag)}}));
        QCOMPARE(rig.store().load(), SessionStore::LoadState(SessionStore::Valid{[&saved] {
                     StoredSession marked = saved;
                     marked.micRelaunchDone = true;
                     return marked;
                 }()}));
    }

    void closeReasons_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("message");
        QTest::newRow("expired") << QByteArray("{\"type\":\"diagnosis_closed\",\"reason\":\"scaduta\"}")
                                 << "La diagnosi è scaduta. Chiedi un nuovo codice al banco.";
        QTest::newRow("closed by the bench") << QByteArray("{\"type\":\"diagnosis_closed\",\"reason\":\"chiusa_dal_banco\"}")
            << "Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.";
        QTest::newRow("closed by the Mac") << QByteArray("{\"type\":\"diagnosis_closed\",\"reason\":\"chiusa_dal_mac\"}")
                                           << "Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.";
        QTest::newRow("no reason") << QByteArray("{\"type\":\"diagnosis_closed\"}")
                                   << "Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.";
        QTest::newRow("unknown reason") << QByteArray("{\"type\":\"diagnosis_closed\",\"reason\":\"Scaduta\"}")
                                        << "Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.";
        QTest::newRow("token rejected") << QByteArray("close:4403")
                                        << "Questa diagnosi non è più valida. Chiedi un nuovo codice al banco.";
    }

    // Each way the bench ends a session shows its message, removes the file,
    // ends the keep-awake activity and cleans up; the download link stays.
    void closeReasons()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, message);
        Rig rig;
        QVERIFY(rig.store().save(session()));
        AppModel &model = rig.make();
        model.start();
        QVERIFY(waitForScreen(model, Kind::Resume));
        if (frame.startsWith("close:"))
            rig.bench.queueHelloReply({TestBench::Step::close(frame.mid(6).toInt())});
        model.resumeSaved();
        if (!frame.startsWith("close:")) {
            QVERIFY(waitForScreen(model, Kind::Connected));
            rig.bench.sendText(frame);
        }
        QVERIFY(waitForScreen(model, Kind::Code));
        QCOMPARE(model.message(), std::optional<QString>(message));
        QVERIFY(!QFileInfo::exists(rig.file()));
        QCOMPARE(rig.keepAwakeRunning(), 0);
        QCOMPARE(rig.cleanups, 1);
        QCOMPARE(model.dispatcher(), nullptr);
    }

    // What the link reports over a session's life, in the link's own time (its
    // back-off waits are recorded, not waited): the preflight starts at the first
    // connected event of each link only; a link that gives up ends the session
    // with its message, one that this side stopped only lets the Mac sleep.
    void benchLinkEvents_data()
    {
        QTest::addColumn<int>("expiresIn"); // seconds from now
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("screen");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("filePresent");
        QTest::addColumn<int>("keepAwake");
        QTest::addColumn<int>("cleanups");
        QTest::addColumn<int>("preflights");
        QTest::addColumn<QList<int>>("waits"); // the back-off, in seconds

        QTest::newRow("link drops and comes back: one preflight")
            << 3600 << QStringList{"start", "wait:resume", "resume", "wait:connected", "drop", "wait:links:2", "wait:connected"} << int(Kind::Connected)
            << "" << true << 1 << 0 << 1 << QList<int>{1};
        QTest::newRow("a new link of the session: preflight again")
            << 3600 << QStringList{"start", "wait:resume", "resume", "wait:connected", "prepare", "recover", "wait:links:2", "wait:connected"}
            << int(Kind::Connected) << "" << true << 1 << 0 << 2 << QList<int>{};
        QTest::newRow("stopped here: only the keep-awake ends")
            << 3600 << QStringList{"start", "wait:resume", "resume", "wait:connected", "prepare", "wait:asleep"} << int(Kind::Connected) << "" << true
            << 0 << 0 << 1 << QList<int>{};
        QTest::newRow("authentication refused three times")
            << 3600 << QStringList{"refuse-hello", "refuse-hello", "refuse-hello", "start", "wait:resume", "resume", "wait:code"}
            << int(Kind::Code)
            << "Velmyr non accetta il collegamento di questo Mac. Chiedi un nuovo codice al banco." << false << 0 << 1
            << 0 << QList<int>{1, 2};
        QTest::newRow("expired while the bench said try again later")
            << 20 << QStringList{"busy", "start", "wait:resume", "resume", "wait:code"} << int(Kind::Code)
            << "La diagnosi è scaduta. Chiedi un nuovo codice al banco." << false << 0 << 1 << 0
            << QList<int>{1, 2, 4, 8, 16};
    }

    void benchLinkEvents()
    {
        QFETCH(int, expiresIn);
        QFETCH(QStringList, script);

        Rig rig;
        rig.linkTime = std::make_shared<LinkTime>();
        StoredSession saved = session();
        saved.expiresAt = saved.expiresAt.addSecs(expiresIn - 3600);
        QVERIFY(rig.store().save(saved));
        playRow(rig, script);
        if (QTest::currentTestFailed())
            return;
        QFETCH(int, preflights);
        QFETCH(QList<int>, waits);
        QCOMPARE(rig.preflights, preflights);
        QList<int> waited;
        for (const std::chrono::milliseconds wait : std::as_const(rig.linkTime->waits))
            waited << int(std::chrono::duration_cast<std::chrono::seconds>(wait).count());
        QCOMPARE(waited, waits);
        QCOMPARE(rig.model->dispatcher() != nullptr, rig.model->screen().kind != Kind::Code);
        relaunchPrepare()(); // a live link ends with the row
        QVERIFY(QTest::qWaitFor([&] { return rig.keepAwakeRunning() == 0; }));
    }

    // The model's own preflight hook starts the shared preflight, except under
    // the system's UI test runner.
    void defaultPreflightHook_data()
    {
        QTest::addColumn<bool>("uiTestRunner");
        QTest::addColumn<int>("advancedSteps");
        QTest::newRow("ordinary run") << false << 1;
        QTest::newRow("under the UI test runner") << true << 0;
    }

    void defaultPreflightHook()
    {
        QFETCH(bool, uiTestRunner);
        QFETCH(int, advancedSteps);
        Preflight &preflight = Preflight::shared();
        const auto power = preflight.power;
        const auto advanced = preflight.advanced;
        int steps = 0;
        int ended = 0;
        WakeUp answered;
        preflight.power = [] { return PowerState{}; };
        preflight.advanced = [&](std::stop_token) -> QCoro::Task<> {
            ++steps;
            co_await answered.wait();
            ++ended;
        };
        if (uiTestRunner)
            qputenv("XCTestConfigurationFilePath", "/tmp/velmyr.xctestconfiguration");
        const auto restore = qScopeGuard([&] {
            qunsetenv("XCTestConfigurationFilePath");
            preflight.power = power;
            preflight.advanced = advanced;
        });

        Rig rig;
        rig.defaultPreflight = true;
        QVERIFY(rig.store().save(session()));
        for (const char *step : {"start", "wait:resume", "resume", "wait:connected"}) {
            rig.play(QString::fromLatin1(step));
            if (QTest::currentTestFailed())
                return;
        }
        AppModel &model = *rig.model;
        QTRY_COMPARE(steps, advancedSteps);
        QCOMPARE(preflight.isRunning(), advancedSteps > 0);
        // The session's end cancels it, so that the next session prepares again.
        rig.bench.sendText("{\"type\":\"diagnosis_closed\"}");
        QVERIFY(waitForScreen(model, Kind::Code));
        QVERIFY(!preflight.isRunning());
        answered.notify();
        QTRY_COMPARE(ended, steps);
    }

    // The bench's language is written to the file only when it differs, and
    // the active session follows.
    void languageRewrittenOnlyOnChange()
    {
        Rig rig;
        StoredSession saved = session();
        saved.language = QStringLiteral("it");
        rig.bench.setHelloAnswer(TestBench::HelloAnswer::Custom, "{\"type\":\"auth_ok\",\"language\":\"en\"}");
        AppModel *const resumed = rig.resumeSaved(saved);
        QVERIFY(resumed);
        AppModel &model = *resumed;
        QVERIFY(waitForScreen(model, Kind::Connected));
        QCOMPARE(languageCode(), std::optional<QString>(QStringLiteral("en")));
        const auto stored = SessionStore::validSession(rig.store().load());
        QVERIFY(stored);
        QCOMPARE(stored->language, std::optional<QString>(QStringLiteral("en")));
        QCOMPARE(model.activeSession()->language, std::optional<QString>(QStringLiteral("en")));

        // A new link of the same session says "en" again: the file is not written.
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(rig.file()).constData(), &before), 0);
        relaunchPrepare()();
        relaunchRecover()();
        QVERIFY(waitForScreen(model, Kind::Connected));
        QTest::qWait(50);
        struct stat after {};
        QCOMPARE(::stat(QFile::encodeName(rig.file()).constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        clearLanguage();
    }

    // One activity per connected session, however often it connects; the late
    // "stopped" of a replaced link does not end the new link's activity.
    void oneKeepAwakePerSession()
    {
        Rig rig;
        AppModel *const resumed = rig.resumeSaved(session());
        QVERIFY(resumed);
        AppModel &model = *resumed;
        QVERIFY(waitForScreen(model, Kind::Connected));
        QCOMPARE(rig.begun, 1);

        relaunchPrepare()(); // stops the link; its "stopped" comes later
        relaunchRecover()(); // a new link at once
        QVERIFY(QTest::qWaitFor([&] { return rig.bench.connectionCount() == 2; }));
        QVERIFY(waitForScreen(model, Kind::Connected));
        QTest::qWait(100);
        QCOMPARE(rig.begun, 1);
        QCOMPARE(rig.keepAwakeRunning(), 1);

        model.interrupt();
        QCOMPARE(rig.keepAwakeRunning(), 0);
    }

    // Frames kept across a relaunch leave first on the new link and stay in the
    // file until they have gone out.
    void pendingFramesLeaveTheFileOnlyOnceSent()
    {
        Rig rig;
        StoredSession saved = session();
        saved.micRelaunchDone = true;
        saved.pendingFrames = QStringList{"{\"type\":\"test_result\",\"n\":1}", "{\"type\":\"test_result\",\"n\":2}"};
        QVERIFY(rig.store().save(saved));
        rig.bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
        rig.arguments.append(QString::fromLatin1(relaunchFlag));
        AppModel &model = rig.make();
        model.start();
        QVERIFY(waitForScreen(model, Kind::Reconnecting));
        QVERIFY(QTest::qWaitFor([&] { return rig.bench.receivedTypes().contains(QStringLiteral("hello")); }));
        QCOMPARE(SessionStore::validSession(rig.store().load())->pendingFrames, saved.pendingFrames);

        rig.bench.perform({TestBench::Step::authOk()});
        QVERIFY(QTest::qWaitFor([&] { return rig.bench.receivedFrames().size() == 3; }));
        QCOMPARE(rig.bench.receivedFrames().mid(1), (QList<QByteArray>{saved.pendingFrames->at(0).toUtf8(),
                                                                       saved.pendingFrames->at(1).toUtf8()}));
        QVERIFY(QTest::qWaitFor([&] { return !SessionStore::validSession(rig.store().load())->pendingFrames; }));
    }

    // A result counts as kept only once a save holding it succeeded. While the
    // data folder cannot take the file (a full disk, a folder that cannot be
    // written), the file keeps what it held, the log has one line and the model
    // tells so, and why; the save is tried again with the next message and on a
    // timer, and once one succeeds the file holds every result that waits. The
    // save that empties the file once they have left is tried again the same way,
    // without a word (nothing the bench lacks is unsaved); a start before it
    // succeeded sends what the file still holds once more.
    void resultsThatCannotBeSavedAreToldAndSavedLater_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<bool>("restart");
        QTest::newRow("full disk, retried on the timer") << "full" << false;
        QTest::newRow("full disk, retried with the next result, then quit") << "full" << true;
        QTest::newRow("no folder to write, retried on the timer") << "folder" << false;
        QTest::newRow("no folder to write, retried with the next result, then quit") << "folder" << true;
    }
    void resultsThatCannotBeSavedAreToldAndSavedLater()
    {
        QFETCH(QString, disk);
        QFETCH(bool, restart);
        Rig rig;
        FailingDisk dataFolder(disk, rig.folder.path());
        if (!dataFolder.isReady())
            QSKIP(dataFolder.whyNot());
        SessionLogLines log;
        rig.bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
        AppModel *const resumed = rig.resumeSaved(session());
        QVERIFY(resumed);
        AppModel &model = *resumed;
        QVERIFY(QTest::qWaitFor([&] { return rig.bench.receivedTypes().contains(QStringLiteral("hello")); }));
        // Requests that cannot run are answered at once: their results wait for the link.
        const auto answer = [&model](int run) { model.dispatcher()->start("no_such_test", JSONValue(run), {}, {}); };

        QVERIFY(dataFolder.fail());
        answer(1);
        answer(2);
        QVERIFY(model.resultsUnsaved());
        QCOMPARE(model.unsavedProblem(), disk == QLatin1String("full") ? SessionStore::SaveProblem::NoSpace
                                                                      : SessionStore::SaveProblem::NotWritable);
        QCOMPARE(log.lines, QStringList{unsavedLine});
        QVERIFY(dataFolder.recover());
        QCOMPARE(keptResults(rig.store()), QList<int>{}); // as it was
        if (restart)
            answer(3);
        else
            rig.clock.advance();
        QVERIFY(QTest::qWaitFor([&] { return !model.resultsUnsaved(); }));
        const QList<int> waiting = restart ? QList<int>{1, 2, 3} : QList<int>{1, 2};
        QCOMPARE(keptResults(rig.store()), waiting);

        // They leave, and the file cannot be emptied: nobody is told.
        QVERIFY(dataFolder.fail());
        QSignalSpy told(&model, &AppModel::resultsUnsavedChanged);
        rig.bench.perform({TestBench::Step::authOk()});
        QVERIFY(QTest::qWaitFor([&] { return resultNumbers(rig.bench) == waiting; }));
        QVERIFY(QTest::qWaitFor([] { return !relaunchShouldWait()(); })); // the link has seen them leave
        QVERIFY(!model.resultsUnsaved());
        QCOMPARE(told.count(), 0);
        QCOMPARE(log.lines, QStringList{unsavedLine});
        QVERIFY(dataFolder.recover());
        QCOMPARE(keptResults(rig.store()), waiting);
        if (!restart) {
            rig.clock.advance(); // the quiet retry
            QVERIFY(QTest::qWaitFor([&] { return keptResults(rig.store()) == QList<int>{}; }));
            QCOMPARE(told.count(), 0);
            return;
        }
        // Quit before a save succeeded: the next start sends what the file holds.
        rig.model.reset();
        rig.bench.clearReceived();
        rig.bench.setHelloAnswer(TestBench::HelloAnswer::AuthOk);
        AppModel &again = rig.make();
        again.start();
        QVERIFY(waitForScreen(again, Kind::Resume));
        again.resumeSaved();
        QVERIFY(QTest::qWaitFor([&] { return resultNumbers(rig.bench) == waiting; }));
        QVERIFY(QTest::qWaitFor([&] { return keptResults(rig.store()) == QList<int>{}; }));
        QVERIFY(!again.resultsUnsaved());
        QCOMPARE(log.lines.size(), 1);
    }

    // The notice names why results cannot be saved: when the reason changes
    // while it shows, it is told again; the same reason is not told twice.
    void theNoticeFollowsTheReasonWhileItShows()
    {
        Rig rig;
        rig.dataFolder = QStringLiteral("data");
        FailingDisk full(QStringLiteral("full"), rig.folder.path());
        if (!full.isReady())
            QSKIP(full.whyNot());
        FailingDisk notWritable(QStringLiteral("folder"), rig.folder.filePath(rig.dataFolder));
        SessionLogLines log;
        rig.bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
        AppModel *const model = rig.resumeSaved(session());
        QVERIFY(model);
        QVERIFY(QTest::qWaitFor([&] { return rig.bench.receivedTypes().contains(QStringLiteral("hello")); }));
        QSignalSpy told(model, &AppModel::resultsUnsavedChanged);
        // Each retry of the failed save waits on the clock again once it has run.
        const auto retry = [&rig] {
            const qsizetype waits = rig.clock.requested.size();
            rig.clock.advance();
            return QTest::qWaitFor([&] { return rig.clock.requested.size() > waits; });
        };

        QVERIFY(full.fail());
        model->dispatcher()->start("no_such_test", JSONValue(1), {}, {});
        QCOMPARE(told.count(), 1);
        QCOMPARE(model->unsavedProblem(), SessionStore::SaveProblem::NoSpace);
        QVERIFY(notWritable.fail());
        QVERIFY(retry());
        QCOMPARE(told.count(), 2);
        QVERIFY(model->resultsUnsaved());
        QCOMPARE(model->unsavedProblem(), SessionStore::SaveProblem::NotWritable);
        QVERIFY(retry());
        QCOMPARE(told.count(), 2);
        QCOMPARE(log.lines, QStringList{unsavedLine});

        QVERIFY(notWritable.recover());
        QVERIFY(full.recover());
        rig.clock.advance();
        QVERIFY(QTest::qWaitFor([&] { return !model->resultsUnsaved(); }));
        QCOMPARE(told.count(), 3);
        QCOMPARE(keptResults(SessionStore(rig.file())), QList<int>{1});
    }

    // From the moment a relaunch begins until this instance quits, no test
    // starts here: the bench's requests wait, go into the session file with the
    // session, and the next instance runs them in their order once its link is
    // authenticated, a cancel after the test it cancels, so that the bench gets
    // exactly one test_result for each run_test.
    void requestsDuringARelaunchRunInTheNextInstance_data()
    {
        QTest::addColumn<QByteArrayList>("requests");
        QTest::addColumn<QStringList>("answers"); // from the next instance
        QTest::newRow("a test without a module")
            << QByteArrayList{runTest("no_such_test", 5)}
            << QStringList{"test_started no_such_test 5", "test_result no_such_test 5 not_implemented"};
        QTest::newRow("a guided test, then its cancel")
            << QByteArrayList{runTest("mac_keyboard_backlight", 5), cancelTest("mac_keyboard_backlight", 5)}
            << QStringList{"test_started mac_keyboard_backlight 5", "test_result mac_keyboard_backlight 5 cancelled"};
        QTest::newRow("a cancel naming no test") << QByteArrayList{cancelTest("", 6)}
                                                 << QStringList{"test_result  6 cancelled"};
        QTest::newRow("a guided test, a second one while it runs, a cancel")
            << QByteArrayList{runTest("mac_keyboard_backlight", 5), runTest("no_such_test", 6), cancelTest("", 7)}
            << QStringList{"test_started mac_keyboard_backlight 5", "test_result no_such_test 6 busy",
                           "test_result mac_keyboard_backlight 5 cancelled"};
    }
    void requestsDuringARelaunchRunInTheNextInstance()
    {
        QFETCH(QByteArrayList, requests);
        QFETCH(QStringList, answers);
        Rig rig;
        AppModel *const model = rig.resumeSaved(session());
        QVERIFY(model);
        QVERIFY(waitForScreen(*model, Kind::Connected));

        FakeRelaunch relaunch;
        relaunch.held = true;
        relaunchApp({}, relaunch.failure(), relaunch.system());
        for (const QByteArray &request : std::as_const(requests))
            rig.bench.sendText(request);
        QVERIFY(QTest::qWaitFor([&] {
            return model->activeSession()->heldRequests.value_or(QStringList()).size() == requests.size();
        }));
        relaunch.release();
        QVERIFY(QTest::qWaitFor([&] { return relaunch.ended(); }));
        QCOMPARE(relaunch.launches, 1);
        QCOMPARE(relaunch.quits, 1);
        QCOMPARE(testMessages(rig.bench), QStringList()); // nothing ran here
        const std::optional<StoredSession> stored = SessionStore::validSession(rig.store().load());
        QVERIFY(stored);
        QCOMPARE(stored->heldRequests.value_or(QStringList()).size(), requests.size());

        // The next instance.
        rig.model.reset();
        rig.arguments.append(QString::fromLatin1(relaunchFlag));
        rig.make().start();
        QVERIFY(QTest::qWaitFor([&] { return testMessages(rig.bench).size() == answers.size(); }));
        QCOMPARE(testMessages(rig.bench), answers);
        QVERIFY(QTest::qWaitFor([&] {
            const std::optional<StoredSession> after = SessionStore::validSession(rig.store().load());
            return after && !after->heldRequests;
        }));
        QTest::qWait(50);
        QCOMPARE(testMessages(rig.bench), answers);
    }

    // When the relaunch does not happen, what the bench asked meanwhile runs in
    // this instance: on the same link when it never stopped, on a new one from
    // the session file when the new instance could not be started. When only
    // the requests cannot be saved (the results the bench lacks are on disk),
    // they are answered here as a busy dispatcher answers, and the relaunch
    // goes ahead once those answers have left.
    void requestsOfARelaunchThatDoesNotHappen_data()
    {
        QTest::addColumn<QString>("why");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("launches");
        QTest::newRow("the new instance cannot be started")
            << "launch" << QStringList{"test_started no_such_test 5", "test_result no_such_test 5 not_implemented"}
            << 1;
        QTest::newRow("a result the bench lacks cannot be saved")
            << "result" << QStringList{"test_started no_such_test 1", "test_result no_such_test 1 not_implemented",
                                       "test_started no_such_test 5", "test_result no_such_test 5 not_implemented"}
            << 0;
        QTest::newRow("only the requests cannot be saved")
            << "requests" << QStringList{"test_result no_such_test 5 busy"} << 1;
    }
    void requestsOfARelaunchThatDoesNotHappen()
    {
        QFETCH(QString, why);
        QFETCH(QStringList, answers);
        QFETCH(int, launches);
        Rig rig;
        FailingDisk dataFolder(QStringLiteral("folder"), rig.folder.path());
        AppModel *const model = rig.resumeSaved(session());
        QVERIFY(model);
        QVERIFY(waitForScreen(*model, Kind::Connected));

        FakeRelaunch relaunch;
        relaunch.held = true;
        if (why == u"launch")
            relaunch.launchError = QStringLiteral("refused");
        relaunchApp({}, relaunch.failure(), relaunch.system());
        rig.bench.sendText(runTest("no_such_test", 5));
        QVERIFY(QTest::qWaitFor([&] { return model->activeSession()->heldRequests.has_value(); }));
        if (why == u"result") {
            // The link goes down, and a result waits that the file cannot take.
            rig.bench.setRejectWith(0);
            rig.bench.drop();
            QVERIFY(waitForScreen(*model, Kind::Reconnecting));
            QVERIFY(dataFolder.fail());
            model->dispatcher()->start("no_such_test", JSONValue(1), {}, {});
        } else if (why == u"requests") {
            QVERIFY(dataFolder.fail());
        }
        relaunch.release();
        QVERIFY(QTest::qWaitFor([&] { return relaunch.ended(); }));
        QCOMPARE(relaunch.launches, launches);
        QCOMPARE(relaunch.quits, why == u"requests" ? 1 : 0);
        rig.bench.setRejectWith(-1);
        QVERIFY(QTest::qWaitFor([&] { return testMessages(rig.bench).size() == answers.size(); }));
        QCOMPARE(testMessages(rig.bench), answers);
        QVERIFY(dataFolder.recover());
        if (why != u"requests")
            QVERIFY(QTest::qWaitFor([&] { return !SessionStore::validSession(rig.store().load())->heldRequests; }));
        QTest::qWait(50);
        QCOMPARE(testMessages(rig.bench), answers);
    }

    // Ending the diagnosis abandons a relaunch that has not started the new
    // instance: nothing is started, the application does not quit, no failure
    // is reported, and the code screen tells how the diagnosis ended.
    void endingTheDiagnosisAbandonsTheRelaunch_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("saving"); // ended while the save of what the next instance needs is tried again
        QTest::addColumn<QString>("message");
        const QString interrupted =
            QStringLiteral("Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.");
        QTest::newRow("interrupted while it waits") << "interrupt" << false << interrupted;
        QTest::newRow("interrupted while the save is tried again") << "interrupt" << true << interrupted;
        QTest::newRow("closed by the bench")
            << "close" << false << "Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.";
        QTest::newRow("expired") << "expire" << false << "La diagnosi è scaduta. Chiedi un nuovo codice al banco.";
    }
    void endingTheDiagnosisAbandonsTheRelaunch()
    {
        QFETCH(QString, end);
        QFETCH(bool, saving);
        QFETCH(QString, message);
        Rig rig;
        FailingDisk dataFolder(QStringLiteral("folder"), rig.folder.path());
        StoredSession saved = session();
        if (end == u"expire") {
            rig.linkTime = std::make_shared<LinkTime>();
            saved.expiresAt = QDateTime::currentDateTimeUtc().addSecs(20);
        }
        if (saving)
            rig.bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
        AppModel *const model = rig.resumeSaved(saved);
        QVERIFY(model);
        QVERIFY(waitForScreen(*model, saving ? Kind::Reconnecting : Kind::Connected));
        if (saving) {
            QVERIFY(QTest::qWaitFor([&] { return rig.bench.receivedTypes().contains(QStringLiteral("hello")); }));
            QVERIFY(dataFolder.fail());
            model->dispatcher()->start("no_such_test", JSONValue(1), {}, {});
        }

        FakeRelaunch relaunch;
        relaunch.held = true;
        const std::stop_token abandoned = relaunchApp({}, relaunch.failure(), relaunch.system());
        if (saving) {
            // The save fails; the relaunch waits to try it again.
            relaunch.release();
            relaunch.held = true;
            QVERIFY(QTest::qWaitFor([&] { return model->resultsUnsaved() && relaunch.waiting == 1; }));
        }
        QVERIFY(QTest::qWaitFor([&] { return relaunch.waiting == 1; }));
        if (end == u"interrupt") {
            model->interrupt();
        } else if (end == u"close") {
            rig.bench.sendText(R"({"type":"diagnosis_closed","reason":"chiusa_dal_banco"})");
        } else {
            rig.bench.setRejectWith(0);
            rig.bench.drop();
        }
        QVERIFY(waitForScreen(*model, Kind::Code));
        QCOMPARE(model->message(), std::optional<QString>(message));
        QVERIFY(abandoned.stop_requested());
        relaunch.release();
        QVERIFY(QTest::qWaitFor([] { return !RelaunchWindow::shared().isOpen(); }));
        QCOMPARE(relaunch.launches, 0);
        QCOMPARE(relaunch.quits, 0);
        QCOMPARE(relaunch.failures.size(), 0);
        // No later relaunch reaches the ended session.
        QCOMPARE(bool(relaunchPrepare()().ready), true);
        QVERIFY(!relaunchShouldWait()());
    }

    // The speakers or microphone screen ends its test, then reopens the
    // application; meanwhile the window shows, under the test's title, that
    // Velmyr per Mac reopens. When the reopen gives up, that screen says so and
    // why, with the focus on its "Continua", never on the connected screen's
    // "Interrompi diagnosi"; the bench's requests wait until the person
    // continues (or the bench cancels), then run here.
    void aRelaunchThatGivesUpTellsThePersonOnItsScreen_data()
    {
        QTest::addColumn<QString>("why"); // "launch": not started; "full", "folder": the session cannot be saved
        QTest::addColumn<bool>("benchCancels");
        QTest::addColumn<QString>("told");
        QTest::addColumn<QStringList>("answers");
        const QStringList ran{"test_started no_such_test 5", "test_result no_such_test 5 not_implemented"};
        QTest::newRow("not started, the person continues")
            << "launch" << false << RelaunchFailure{RelaunchFailure::Kind::NotStarted, {}, "refused"}.text() << ran;
        QTest::newRow("full disk, the person continues")
            << "full" << false
            << RelaunchFailure{RelaunchFailure::Kind::NotSaved, SessionStore::SaveProblem::NoSpace, {}}.text() << ran;
        QTest::newRow("folder not writable, the bench cancels")
            << "folder" << true
            << RelaunchFailure{RelaunchFailure::Kind::NotSaved, SessionStore::SaveProblem::NotWritable, {}}.text()
            << QStringList{"test_started no_such_test 5", "test_result no_such_test 5 not_implemented",
                           "test_result no_such_test 5 cancelled"};
    }
    void aRelaunchThatGivesUpTellsThePersonOnItsScreen()
    {
        QFETCH(QString, why);
        QFETCH(bool, benchCancels);
        QFETCH(QString, told);
        QFETCH(QStringList, answers);
        Rig rig;
        FailingDisk dataFolder(why == u"launch" ? QStringLiteral("folder") : why, rig.folder.path());
        if (!dataFolder.isReady())
            QSKIP(dataFolder.whyNot());
        rig.bench.setClaimReply({200, claimBody()});
        AppModel &model = rig.make();
        AppWindow window(model, GuidedStage::shared());
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(waitForScreen(model, Kind::Code));
        // The session cannot be saved from its claim on.
        if (why != u"launch")
            QVERIFY(dataFolder.fail());
        model.setCode(QStringLiteral("123456"));
        model.submitCode();
        QVERIFY(waitForScreen(model, Kind::Connected));

        // The screen that asks ends its test, then reopens, as the audio screens do.
        FakeRelaunch relaunch;
        relaunch.held = true;
        if (why == u"launch")
            relaunch.launchError = QStringLiteral("refused");
        // Whatever happens, nothing of this relaunch outlives the test.
        const auto ended = qScopeGuard([] {
            RelaunchWindow::shared().abandon();
            GuidedStage::shared().skip();
        });
        QPointer<QWidget> asking;
        auto test = GuidedStage::shared().present(
            QStringLiteral("microphone"), KioskScreen::Window, false, [&](const GuidedContext &context) {
                auto *reopen = new BenchButton(QStringLiteral("Riapri Velmyr per Mac"));
                QObject::connect(reopen, &QAbstractButton::clicked, [context, &relaunch] {
                    context.finish(GuidedStage::cancelledOutcome(context.code));
                    reopenFromScreen(context.code, QStringLiteral("Microfono"), GuidedStage::shared(),
                                     relaunch.system());
                });
                return asking = new GuidedFrame(QStringLiteral("Microfono"), std::nullopt, false, nullptr, {reopen});
            });
        QTRY_VERIFY(asking && window.rootView()->current() == asking);
        QTest::mouseClick(asking->findChild<BenchButton *>(), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<ReopenView *>(window.rootView()->current()));
        auto *shown = qobject_cast<ReopenView *>(window.rootView()->current());
        QCOMPARE(shown->titleLabel()->text(), QStringLiteral("Microfono"));
        QCOMPARE(shown->instructionLabel()->text(),
                 QStringLiteral("Velmyr per Mac si sta riaprendo. La diagnosi resta collegata."));
        QVERIFY(!shown->continueButton()->isVisible());

        rig.bench.sendText(runTest("no_such_test", 5));
        QVERIFY(QTest::qWaitFor([&] { return model.activeSession()->heldRequests.has_value(); }));
        relaunch.release();
        QVERIFY(QTest::qWaitFor([&] { return shown->continueButton()->isVisible(); }));
        QCOMPARE(relaunch.launches, why == u"launch" ? 1 : 0);
        QCOMPARE(relaunch.quits, 0);
        QCOMPARE(window.rootView()->current(), shown);
        QCOMPARE(shown->instructionLabel()->text(), told);
        QTRY_COMPARE(QApplication::focusWidget(), shown->continueButton());
        QTest::qWait(50);
        QCOMPARE(testMessages(rig.bench), QStringList()); // the bench's request waits

        if (benchCancels)
            rig.bench.sendText(cancelTest("no_such_test", 5));
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTRY_VERIFY(qobject_cast<ConnectedView *>(window.rootView()->current()));
        QTRY_VERIFY(!RelaunchWindow::shared().isOpen());
        QVERIFY(QTest::qWaitFor([&] { return testMessages(rig.bench).size() == answers.size(); }));
        QCOMPARE(testMessages(rig.bench), answers);
    }

    // The relaunched instance carries the diagnosis on: the preflight does not
    // run again, and the advanced checks' answer given before the relaunch (a
    // report, or a decline with its reason) holds after it.
    void theRelaunchedInstanceKeepsThePreparation_data()
    {
        QTest::addColumn<bool>("report");
        QTest::addColumn<bool>("consumed");
        QTest::newRow("a report") << true << false;
        QTest::newRow("a decline") << false << false;
        QTest::newRow("a decline a gated check has taken") << false << true;
    }
    void theRelaunchedInstanceKeepsThePreparation()
    {
        QFETCH(bool, report);
        QFETCH(bool, consumed);
        Preflight &preflight = Preflight::shared();
        AdminGate &gate = AdminGate::shared();
        const auto power = preflight.power;
        const auto advanced = preflight.advanced;
        const auto restore = qScopeGuard([&] {
            preflight.power = power;
            preflight.advanced = advanced;
            preflight.cancel();
            gate.reset();
        });
        AdminReport given;
        given.arch = QStringLiteral("arm64");
        given.firmwarePassword = true;
        given.thermalLoad.cpuDieMaxC = 88.5;
        given.thermalLoad.fanMaxRPM = 5200;
        given.repairLog = RepairLogCounts{12, 1, 0, 2};
        given.complete = true;
        const AdminResult answer =
            report ? AdminResult(given) : AdminResult(AdminDeclined{AdminDeclined::passwordNotEntered});
        int asked = 0;
        preflight.power = [] { return PowerState{}; };
        preflight.advanced = [&](std::stop_token) -> QCoro::Task<> {
            ++asked;
            gate.restore(report ? std::optional<AdminResult>(answer) : std::nullopt, answer, consumed);
            co_return;
        };

        Rig rig;
        rig.defaultPreflight = true;
        AppModel *const model = rig.resumeSaved(session());
        QVERIFY(model);
        QVERIFY(waitForScreen(*model, Kind::Connected));
        QTRY_COMPARE(asked, 1);
        QTRY_VERIFY(!preflight.isRunning());
        FakeRelaunch relaunch;
        relaunchApp({}, relaunch.failure(), relaunch.system());
        QVERIFY(QTest::qWaitFor([&] { return relaunch.ended(); }));
        QCOMPARE(relaunch.quits, 1);

        // A new process knows nothing of the preparation but what the file says.
        rig.model.reset();
        preflight.cancel();
        gate.reset();
        rig.arguments.append(QString::fromLatin1(relaunchFlag));
        AppModel &next = rig.make();
        next.start();
        QVERIFY(waitForScreen(next, Kind::Connected));
        QVERIFY(preflight.hasRun());
        QTRY_VERIFY(!preflight.isRunning());
        QCOMPARE(asked, 1);
        QCOMPARE(gate.result(), report ? std::optional<AdminResult>(answer) : std::nullopt);
        QCOMPARE(gate.preflightAnswer(), std::optional<AdminResult>(answer));
        QCOMPARE(gate.preflightConsumed(), consumed);

        // The end of this diagnosis lets the next one prepare again.
        next.interrupt();
        QVERIFY(!preflight.hasRun());
        QVERIFY(!gate.preflightAnswer());
    }

    // A relaunch never leaves this instance while what the next one needs is not
    // on disk: the session, and every result the bench has not had. After the
    // wait for the link it tries the save again every 100 ms, and the person is
    // told why it waits; once a save succeeds it relaunches. When none does
    // within its limit it starts nothing and does not quit: the link goes on,
    // with every result it holds, as after a relaunch that could not happen.
    void relaunchWaitsForWhatTheNextInstanceNeeds_data()
    {
        QTest::addColumn<QString>("disk");
        QTest::addColumn<QString>("unsaved"); // "result": answered while the link is down; "session": claimed
        QTest::addColumn<int>("savedAtTry");  // saves succeed again from this try on; 0: never
        QTest::newRow("link down, full disk, one result: stays") << "full" << "result" << 0;
        QTest::newRow("link down, folder not writable, one result: stays") << "folder" << "result" << 0;
        QTest::newRow("link down, full disk, one result: saved at the third try") << "full" << "result" << 3;
        QTest::newRow("link down, folder not writable, one result: saved at the third try")
            << "folder" << "result" << 3;
        QTest::newRow("claimed session never saved: stays") << "folder" << "session" << 0;
        QTest::newRow("claimed session never saved: saved at the last try") << "folder" << "session" << 50;
    }
    void relaunchWaitsForWhatTheNextInstanceNeeds()
    {
        QFETCH(QString, disk);
        QFETCH(QString, unsaved);
        QFETCH(int, savedAtTry);
        Rig rig;
        FailingDisk dataFolder(disk, rig.folder.path());
        if (!dataFolder.isReady())
            QSKIP(dataFolder.whyNot());
        SessionLogLines log;
        const auto problem = disk == QLatin1String("full") ? SessionStore::SaveProblem::NoSpace
                                                           : SessionStore::SaveProblem::NotWritable;
        AppModel *model = nullptr;
        if (unsaved == QLatin1String("result")) {
            rig.bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
            model = rig.resumeSaved(session());
            QVERIFY(model);
            QVERIFY(QTest::qWaitFor([&] { return rig.bench.receivedTypes().contains(QStringLiteral("hello")); }));
            QVERIFY(dataFolder.fail());
            model->dispatcher()->start("no_such_test", JSONValue(1), {}, {});
            QVERIFY(model->resultsUnsaved());
        } else {
            QVERIFY(dataFolder.fail());
            rig.bench.setClaimReply({200, claimBody()});
            for (const char *step : {"start", "wait:code", "submit:123456", "wait:connected"}) {
                rig.play(QString::fromLatin1(step));
                if (QTest::currentTestFailed())
                    return;
            }
            model = rig.model.get();
            QVERIFY(!model->resultsUnsaved());
        }

        // The relaunch of a speakers or microphone screen.
        int tries = 0;
        bool settled = false;
        bool toldEachTry = true;
        bool recovered = true;
        int launches = 0;
        int quits = 0;
        QStringList failures;
        RelaunchSystem system;
        system.sleep = [&](std::chrono::milliseconds duration) -> QCoro::Task<> {
            if (duration == 300ms) {
                settled = true;
            } else if (settled) {
                ++tries;
                toldEachTry = toldEachTry && model->resultsUnsaved() && model->unsavedProblem() == problem;
                if (tries == savedAtTry - 1)
                    recovered = dataFolder.recover();
            }
            co_return;
        };
        system.launch = [&](const QString &, const QStringList &) {
            ++launches;
            return std::optional<QString>();
        };
        system.quit = [&] { ++quits; };
        relaunchApp({},
                    [&](const RelaunchFailure &failure) {
                        failures << failure.text();
                        relaunchRecover()(); // what a relaunch from a test does when it fails
                    },
                    system);
        QVERIFY(QTest::qWaitFor([&] { return launches + failures.size() > 0; }));
        QVERIFY(recovered);
        QVERIFY(toldEachTry);

        if (savedAtTry > 0) {
            QCOMPARE(tries, savedAtTry - 1);
            QCOMPARE(launches, 1);
            QCOMPARE(quits, 1);
            QVERIFY(!model->resultsUnsaved());
            // The next instance finds the session, and the result the bench lacks.
            const std::optional<StoredSession> stored = SessionStore::validSession(rig.store().load());
            QVERIFY(stored);
            QCOMPARE(stored->diagnosisId, session().diagnosisId);
            QCOMPARE(keptResults(rig.store()), unsaved == QLatin1String("result") ? QList<int>{1} : QList<int>{});
            QVERIFY(QTest::qWaitFor([&] { return rig.keepAwakeRunning() == 0; })); // the link was stopped
            return;
        }

        QCOMPARE(tries, 49);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(launches, 0);
        QCOMPARE(quits, 0);
        // Told for as long as a result the bench lacks is not on disk.
        QCOMPARE(model->resultsUnsaved(), unsaved == QLatin1String("result"));
        QVERIFY(dataFolder.recover());
        QCOMPARE(keptResults(rig.store()), unsaved == QLatin1String("result") ? std::optional<QList<int>>(QList<int>{})
                                                                              : std::nullopt);
        // The same link goes on and delivers what it holds, and what comes next.
        if (unsaved == QLatin1String("result"))
            rig.bench.perform({TestBench::Step::authOk()});
        rig.bench.perform({TestBench::Step::text(R"({"type":"run_test","test_code":"no_such_test","run_id":2})")});
        const QList<int> expected = unsaved == QLatin1String("result") ? QList<int>{1, 2} : QList<int>{2};
        QVERIFY(QTest::qWaitFor([&] { return resultNumbers(rig.bench) == expected; }));
        QCOMPARE(rig.bench.connectionCount(), 1);
        QVERIFY(QTest::qWaitFor([&] { return !model->resultsUnsaved(); }));
    }

    // With nothing waiting, the save before a relaunch empties the file of
    // results that have already left (its own emptying save had failed), so the
    // next instance does not send them again. When that save fails too, the file
    // still holds everything the next instance needs: the relaunch goes ahead,
    // and those results reach the bench once more.
    void relaunchEmptiesTheFileOfDeliveredResults_data()
    {
        QTest::addColumn<bool>("diskBack");
        QTest::addColumn<QList<int>>("inFile");
        QTest::newRow("the disk works again: emptied") << true << QList<int>{};
        QTest::newRow("the disk still fails: relaunched with them") << false << QList<int>{0};
    }
    void relaunchEmptiesTheFileOfDeliveredResults()
    {
        QFETCH(bool, diskBack);
        QFETCH(QList<int>, inFile);
        Rig rig;
        FailingDisk dataFolder(QStringLiteral("folder"), rig.folder.path());
        StoredSession saved = session();
        saved.pendingFrames = QStringList{"{\"type\":\"test_result\",\"run_id\":0}"};
        rig.bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
        AppModel *const model = rig.resumeSaved(saved);
        QVERIFY(model);
        QVERIFY(QTest::qWaitFor([&] { return rig.bench.receivedTypes().contains(QStringLiteral("hello")); }));
        QVERIFY(dataFolder.fail());
        rig.bench.perform({TestBench::Step::authOk()});
        QVERIFY(QTest::qWaitFor([&] { return resultNumbers(rig.bench) == QList<int>{0}; }));
        QVERIFY(QTest::qWaitFor([] { return !relaunchShouldWait()(); }));
        if (diskBack)
            QVERIFY(dataFolder.recover());

        int launches = 0;
        int quits = 0;
        RelaunchSystem system;
        system.sleep = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; };
        system.launch = [&](const QString &, const QStringList &) {
            ++launches;
            return std::optional<QString>();
        };
        system.quit = [&] { ++quits; };
        QStringList failures;
        relaunchApp({}, [&](const RelaunchFailure &failure) { failures << failure.text(); }, system);
        QVERIFY(QTest::qWaitFor([&] { return launches + failures.size() > 0; }));
        QCOMPARE(failures, QStringList());
        QCOMPARE(launches, 1);
        QCOMPARE(quits, 1);
        QVERIFY(!model->resultsUnsaved());
        QVERIFY(dataFolder.recover());
        QCOMPARE(keptResults(rig.store()), inFile);
    }

    // The bench's requests that came with auth_ok are handled even when the link
    // breaks right behind them while the waiting results leave: their results
    // wait, are kept, and leave on the next link.
    void requestsThatCameWithTheLinkOutliveItsBreak()
    {
        int failAt = 2; // hello, then the flush of the waiting result breaks the first link
        Rig rig;
        StoredSession saved = session();
        saved.pendingFrames = QStringList{"{\"type\":\"test_result\",\"run_id\":0}"};
        QList<TestBench::Step> script{TestBench::Step::authOk()};
        for (int run = 1; run <= 20; ++run)
            script.append(TestBench::Step::text("{\"type\":\"run_test\",\"test_code\":\"no_such_test\",\"run_id\":"
                                                + QByteArray::number(run) + "}"));
        script.append(TestBench::Step::drop());
        rig.bench.queueHelloReply(script);
        rig.bench.setHelloAnswer(TestBench::HelloAnswer::Silent);
        rig.linkTime = std::make_shared<LinkTime>();
        rig.wrapTransport = [&rig, &failAt](std::shared_ptr<WebSocketTransport> socket)
            -> std::shared_ptr<WebSocketTransport> {
            if (rig.transports.empty())
                return std::make_shared<FlakyTransport>(std::move(socket), failAt, false);
            return socket;
        };
        AppModel *const resumed = rig.resumeSaved(saved);
        QVERIFY(resumed);
        AppModel &model = *resumed;
        QVERIFY(QTest::qWaitFor([&] { return rig.bench.connectionCount() == 2; }));
        QList<int> all;
        for (int run = 0; run <= 20; ++run)
            all.append(run);
        QVERIFY(QTest::qWaitFor([&] { return keptResults(rig.store()) == all; }));
        rig.bench.perform({TestBench::Step::authOk()});
        QVERIFY(QTest::qWaitFor([&] { return resultNumbers(rig.bench) == all; }));
        QCOMPARE(rig.bench.received("test_started").size(), 20);
        QVERIFY(QTest::qWaitFor([&] { return keptResults(rig.store()) == QList<int>{}; }));
        QVERIFY(!model.resultsUnsaved());
    }

    // A session file whose saved results hold one entry that is no message keeps
    // the session: resumed, it sends the others in order and drops that entry alone,
    // with one line in the log.
    void damagedSavedResultLosesOnlyItself()
    {
        Rig rig;
        const QStringList frames{"{\"type\":\"test_result\",\"n\":1}", "{\"type\":\"test_result\",\"n\":2}",
                                 "{\"type\":\"test_result\",\"n\":3}"};
        QJsonObject file = QJsonDocument::fromJson(session().toJson()).object();
        file.insert("pending_frames", QJsonArray{frames.at(0), 5, frames.at(1), frames.at(2)});
        QVERIFY(QDir().mkpath(rig.folder.path()));
        writeFile(rig.file(), QJsonDocument(file).toJson());
        QTest::ignoreMessage(QtWarningMsg, "The saved message 2 of 4 is not a message and is dropped");
        AppModel &model = rig.make();
        model.start();
        QVERIFY(waitForScreen(model, Kind::Resume));
        model.resumeSaved();
        QVERIFY(waitForScreen(model, Kind::Connected));
        QVERIFY(QTest::qWaitFor([&] { return rig.bench.receivedFrames().size() == 4; }));
        QCOMPARE(rig.bench.receivedFrames().mid(1),
                 (QList<QByteArray>{frames.at(0).toUtf8(), frames.at(1).toUtf8(), frames.at(2).toUtf8()}));
        // Once they have left, the file keeps the session without them.
        QVERIFY(QTest::qWaitFor([&] {
            const auto stored = SessionStore::validSession(rig.store().load());
            return stored && !stored->pendingFrames;
        }));
    }

    // A failed relaunch whose file has gone ends the session instead of leaving
    // a dead link on screen.
    void failedRecoveryWithoutSessionFinishes()
    {
        Rig rig;
        AppModel *const resumed = rig.resumeSaved(session());
        QVERIFY(resumed);
        AppModel &model = *resumed;
        QVERIFY(waitForScreen(model, Kind::Connected));
        relaunchPrepare()();
        QVERIFY(rig.store().clear());
        relaunchRecover()();
        QCOMPARE(model.screen().kind, Kind::Code);
        QCOMPARE(model.message(), std::optional<QString>(closeMessage(std::nullopt)));
        QCOMPARE(rig.keepAwakeRunning(), 0);
    }

    // A model that goes away ends what it started, wherever it is: its link lets
    // go of the socket, and its claim and its timed waits have returned, before
    // the destructor returns; reading the Mac is asked to stop, so a quit does
    // not wait for the system tools.
    void goingAwayEndsWhatTheModelStarted_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<int>("screen");
        QTest::newRow("reading the Mac") << QStringList{"reading"} << int(Kind::Loading);
        QTest::newRow("connected") << QStringList{"resume"} << int(Kind::Connected);
        QTest::newRow("claiming") << QStringList{"claim"} << int(Kind::Claiming);
        QTest::newRow("pause before the microphone question") << QStringList{"microphone", "resume"}
                                                              << int(Kind::Preparing);
        QTest::newRow("waiting for the relaunch") << QStringList{"microphone", "resume", "tick"}
                                                  << int(Kind::Relaunching);
    }
    void goingAwayEndsWhatTheModelStarted()
    {
        QFETCH(QStringList, script);
        QFETCH(int, screen);
        Rig rig;
        if (script.contains("microphone")) {
            rig.identity.capabilities = {QStringLiteral("microphone")};
            rig.mac.microphoneRecord().status = MicStatus::NotDetermined;
        }
        TestBench::ClaimReply slowClaim{200, claimBody()};
        slowClaim.delayMs = 60000;
        rig.bench.setClaimReply(slowClaim);
        if (script.contains("resume"))
            QVERIFY(rig.store().save(session()));
        rig.slowReading = script.contains("reading");
        AppModel &model = rig.make();
        model.start();
        if (rig.slowReading) {
            QTRY_COMPARE(rig.reading.load(), 1);
        } else if (script.contains("resume")) {
            QVERIFY(waitForScreen(model, Kind::Resume));
            model.resumeSaved();
        } else {
            QVERIFY(waitForScreen(model, Kind::Code));
            model.setCode(QStringLiteral("123456"));
            model.submitCode();
            QVERIFY(QTest::qWaitFor([&] { return rig.bench.claimRequests().size() == 1; }));
        }
        if (script.contains("tick")) {
            QVERIFY(waitForScreen(model, Kind::Preparing));
            rig.clock.advance();
        }
        QVERIFY(waitForScreen(model, Kind(screen)));
        // One thing under way: a timed wait, a claim, a live link (a link that
        // was dropped and made again on a loaded machine counts once) or the
        // reading of the Mac.
        const auto live = [&rig] {
            return int(std::count_if(rig.transports.begin(), rig.transports.end(),
                                     [](const auto &t) { return !t.expired(); }));
        };
        const QByteArray underWay = QByteArray("waits ") + QByteArray::number(rig.clock.waiting) + ", claims "
                                    + QByteArray::number(rig.claiming) + ", live links " + QByteArray::number(live())
                                    + " of " + QByteArray::number(qsizetype(rig.transports.size())) + ", readings "
                                    + QByteArray::number(rig.reading.load());
        QVERIFY2(rig.clock.waiting + rig.claiming + live() + rig.reading == 1, underWay.constData());

        rig.model.reset();
        QTRY_COMPARE(rig.reading.load(), 0);
        QCOMPARE(rig.clock.waiting, 0);
        QCOMPARE(rig.claiming, 0);
        QVERIFY(std::all_of(rig.transports.begin(), rig.transports.end(), [](const auto &t) { return t.expired(); }));
        QTRY_VERIFY(!rig.bench.isConnected());
    }

    // The camera and microphone probes complete the identity once the code
    // screen has been drawn, or sooner when a claim needs it; the screen of a
    // saved session waits for them.
    void theRestOfTheIdentityComesAfterTheCodeScreen_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("drawn, then claimed") << "drawn";
        QTest::newRow("claimed before drawn") << "claimed";
        QTest::newRow("saved session") << "saved";
    }

    void theRestOfTheIdentityComesAfterTheCodeScreen()
    {
        QFETCH(QString, first);
        Rig rig;
        auto completions = std::make_shared<std::atomic<int>>(0);
        rig.completeIdentity = [completions](MacIdentity identity) {
            ++*completions;
            identity.capabilities << QStringLiteral("camera_front");
            return identity;
        };
        rig.bench.setClaimReply({200, claimBody()});
        if (first == u"saved")
            QVERIFY(rig.store().save(session()));
        AppModel &model = rig.make();
        model.start();

        if (first == u"saved") {
            QVERIFY(waitForScreen(model, Kind::Resume));
            QVERIFY(model.identity());
            QCOMPARE(model.identity()->capabilities, QStringList{"camera_front"});
            QCOMPARE(completions->load(), 1);
            return;
        }
        QVERIFY(waitForScreen(model, Kind::Code));
        QVERIFY(!model.identity());
        QCOMPARE(completions->load(), 0);
        if (first == u"drawn") {
            model.screenShown();
            QTRY_VERIFY(model.identity());
            QCOMPARE(model.identity()->capabilities, QStringList{"camera_front"});
        }
        model.setCode(QStringLiteral("123456"));
        model.submitCode();
        QTRY_COMPARE(rig.bench.claimRequests().size(), 1);
        const QJsonObject claimed = QJsonDocument::fromJson(rig.bench.claimRequests().first()).object();
        QCOMPARE(claimed.value("identity").toObject().value("capabilities").toArray(), QJsonArray{"camera_front"});
        QCOMPARE(completions->load(), 1);
    }

    // Shown in the window, the code screen's first paint completes the identity.
    void theWindowCompletesTheIdentityOnceTheCodeScreenIsDrawn()
    {
        Rig rig;
        rig.completeIdentity = [](MacIdentity identity) {
            identity.capabilities << QStringLiteral("camera_front");
            return identity;
        };
        AppModel &model = rig.make();
        AppWindow window(model, GuidedStage::shared());
        window.show(); // starts the model
        QVERIFY(waitForScreen(model, Kind::Code));
        QTRY_VERIFY(model.identity());
        QCOMPARE(model.identity()->capabilities, QStringList{"camera_front"});
    }

    // The window opens as large as its screen lets it be, frame included (the
    // offscreen platform draws 2 points around it); its minimum gives way only
    // on a screen lower than it.
    void theWindowOpensWithinItsScreen_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QSize>("opening");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("roomy") << "1440x900" << QSize(600, 660) << QSize(560, 600);
        QTest::newRow("lower than the opening size") << "1024x640" << QSize(600, 636) << QSize(560, 600);
        QTest::newRow("lower than the minimum") << "1024x600" << QSize(600, 596) << QSize(560, 596);
    }

    void theWindowOpensWithinItsScreen()
    {
        QFETCH(QString, screen);
        QFETCH(QSize, opening);
        QFETCH(QSize, minimum);
        QScreen *const shown = [&screen] {
            for (QScreen *candidate : QGuiApplication::screens()) {
                if (candidate->name() == screen)
                    return candidate;
            }
            return static_cast<QScreen *>(nullptr);
        }();
        QVERIFY(shown);
        Rig rig;
        AppWindow window(rig.make(), GuidedStage::shared());
        window.move(shown->availableGeometry().topLeft()); // its frame's corner
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.screen(), shown);
        QCOMPARE(window.size(), opening);
        QCOMPARE(window.QWidget::minimumSize(), minimum);
        QVERIFY(shown->availableGeometry().contains(window.frameGeometry()));
    }

    void dispatcherIdentifiesTheMac()
    {
        Rig rig;
        AppModel *const resumed = rig.resumeSaved(session());
        QVERIFY(resumed);
        AppModel &model = *resumed;
        QVERIFY(model.dispatcher());
        QCOMPARE(model.dispatcher()->udid(), QStringLiteral("mac-C02XY1ABCD12"));
    }

    // The clean-up removes only our own folder, never through a link, then
    // resets the permissions with a 15 s limit.
    void cleanUpRemovesOnlyOurFolder()
    {
        QTemporaryDir temporary;
        QTemporaryDir outside;
        writeFile(outside.filePath("keep"), "x");
        const std::optional<QString> ours = PrivateTemporaryFolder::ensure(temporary.path());
        QVERIFY(ours);
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(*ours).constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);
        writeFile(*ours + "/recording.wav", "x");
        QVERIFY(QFile::link(outside.path(), *ours + "/link"));

        FakeToolRunner runner;
        cleanUpAfterSession(runner.runner(), temporary.path()).waitForFinished();
        QVERIFY(!QFileInfo::exists(*ours));
        QVERIFY(QFileInfo::exists(outside.filePath("keep")));
        const QString identifier = QString::fromLatin1(BuildConfig::bundleIdentifier);
        QCOMPARE(runner.calls(), (QList<FakeToolRunner::Call>{
                                     {"/usr/bin/tccutil", {"reset", "All", identifier}, 15000ms}}));

        // A link in the folder's place is left alone, and so is its target.
        QVERIFY(QFile::link(outside.path(), PrivateTemporaryFolder::path(temporary.path())));
        QVERIFY(!PrivateTemporaryFolder::ensure(temporary.path()));
        QVERIFY(!PrivateTemporaryFolder::remove(temporary.path()));
        QVERIFY(QFileInfo::exists(outside.filePath("keep")));
    }
};

QTEST_MAIN(TestAppModel)
#include "test_app_model.moc"
