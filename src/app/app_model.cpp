#include "app/app_model.h"

#include "app/carried_preparation.h"
#include "app/preflight.h"
#include "app/private_temporary_folder.h"
#include "app/check_modules.h"
#include "bench/bench_endpoints.h"
#include "bench/tcp_websocket_transport.h"
#include "build_config.h"
#include "core/localization.h"
#include "parts/admin_gate.h"
#include "runtime/power_state.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QThreadPool>
#include <QtConcurrent>

using namespace std::chrono_literals;

namespace {

constexpr auto kMicrophonePause = 800ms;
constexpr auto kRelaunchFallback = 10s;
constexpr auto kAuthTimeout = 20s;
constexpr auto kPrivacyResetLimit = 15s;
constexpr auto kKeepRetry = 5s;

// Worker threads for the reading of the Mac and the clean-up's system tools.
// Not Qt's global pool: the raster painting splits its work over that pool
// and waits for it, so a tool that held every one of its threads (the only
// one, on a single processor) would freeze the window until the tool ended.
// Like the global pool, it is waited for as the application object goes,
// while what its jobs read is still there (the quit has stopped the tools).
QThreadPool &toolThreadPool()
{
    static QThreadPool pool;
    static const bool waitedForAtExit = (qAddPostRoutine([] { pool.waitForDone(); }), true);
    Q_UNUSED(waitedForAtExit);
    return pool;
}

QString expiredMessage()
{
    return localized("La diagnosi è scaduta. Chiedi un nuovo codice al banco.");
}

QString interruptedMessage()
{
    return localized("Diagnosi interrotta. Per ricominciare chiedi un nuovo codice al banco.");
}

AppModelServices withDefaults(AppModelServices services)
{
    if (!services.makeTransport)
        services.makeTransport = [](const QUrl &url) { return TcpWebSocketTransport::open(url); };
    if (!services.cleanup)
        services.cleanup = [] { cleanUpAfterSession(); };
    if (!services.beginActivity) {
        services.beginActivity = [] {
            return PlatformBackend::current()->keepAwake().beginActivity(QStringLiteral("Diagnosi Velmyr in corso"));
        };
    }
    if (!services.endActivity)
        services.endActivity = [](KeepAwake::Activity activity) { PlatformBackend::current()->keepAwake().endActivity(activity); };
    if (!services.preflight) {
        services.preflight = [] {
            // Under the system's UI test runner no screen of ours may take the window.
            if (!qEnvironmentVariableIsSet("XCTestConfigurationFilePath"))
                Preflight::shared().start();
        };
    }
    if (!services.preparation)
        services.preparation = [] { return settledPreparation(Preflight::shared(), AdminGate::shared()); };
    if (!services.takeUpPreparation) {
        services.takeUpPreparation = [](const QJsonObject &settled) {
            takeUpPreparation(settled, Preflight::shared(), AdminGate::shared());
        };
    }
    if (!services.batteryLevel) {
        services.batteryLevel = []() -> std::optional<std::int64_t> {
            if (const std::optional<int> level = PowerState::current().batteryLevel)
                return *level;
            return std::nullopt;
        };
    }
    if (!services.collectIdentity) {
        services.collectIdentity = [](std::stop_token stop) {
            return MacIdentity::collectBeforeCameraAndMicrophone(systemCommandRunner(), std::move(stop));
        };
        if (!services.completeIdentity)
            services.completeIdentity = [](MacIdentity identity) {
                return MacIdentity::withCameraAndMicrophone(std::move(identity));
            };
    }
    if (!services.claim) {
        services.claim = [](QString code, MacIdentity identity, std::stop_token stop) {
            ClaimClient::Options options;
            options.stop = std::move(stop);
            return ClaimClient::claim(std::move(code), std::move(identity), std::move(options));
        };
    }
    if (!services.relaunchSystem)
        services.relaunchSystem = RelaunchSystem::shared();
    if (!services.sleep) {
        services.sleep = [](std::chrono::milliseconds duration, std::stop_token stop) {
            return delay(duration, std::move(stop));
        };
    }
    if (!services.arguments)
        services.arguments = QCoreApplication::arguments();
    if (!services.skipStartUp)
        services.skipStartUp = qEnvironmentVariableIsSet("XCTestConfigurationFilePath");
    return services;
}

} // namespace

AppModel::AppModel(AppModelServices services, QObject *parent)
    : QObject(parent)
    , m_services(withDefaults(std::move(services)))
    , m_file(m_services.sessionFile.value_or(SessionStore::defaultFile()))
    , m_keepAwake(m_services.beginActivity, m_services.endActivity)
{
    // The bench's requests that waited for a relaunch that did not happen run
    // once its window has closed.
    QObject::connect(&RelaunchWindow::shared(), &RelaunchWindow::closed, this, &AppModel::runHeldRequests);
}

AppModel::~AppModel()
{
    // A claim, a timed wait or the reading of the Mac in progress returns here,
    // and so does the link: its loop ends and its socket closes before the model
    // is gone.
    m_lifetime.request_stop();
    // The running test stops too, with its tools and waits, so that a quit does
    // not wait for it; its outcome is not sent, and a resumed diagnosis runs it
    // again.
    if (TestDispatcher *dispatcher = m_dispatcher.data())
        dispatcher->stop();
    if (m_connection)
        m_connection->abandon();
}

TestDispatcher *AppModel::dispatcher() const
{
    return m_dispatcher.data();
}

// --- start-up ---------------------------------------------------------------

void AppModel::start()
{
    if (m_started)
        return;
    m_started = true;
    if (*m_services.skipStartUp) {
        setScreen(Screen::code());
        return;
    }
    startUp();
}

QCoro::Task<> AppModel::startUp()
{
    const std::stop_token gone = m_lifetime.get_token();
    // Collecting runs the system tools for seconds: off the GUI thread.
    QFuture<MacIdentity> collected = QtConcurrent::run(&toolThreadPool(), m_services.collectIdentity, gone);
    MacIdentity identity = co_await collected;
    if (gone.stop_requested())
        co_return;
    if (m_services.completeIdentity)
        m_collectedIdentity = std::move(identity);
    else
        m_identity = std::move(identity);
    const bool relaunched = m_services.arguments->contains(QString::fromLatin1(relaunchFlag));
    const SessionStore::LoadState state = m_file.store().load();
    // Only the code screen comes before the rest of the identity, and a claim
    // waits for it; a saved session's screen or its relaunch needs it at once.
    if (relaunched || std::holds_alternative<SessionStore::Valid>(state)) {
        const bool completed = co_await identityCompleted();
        if (!completed)
            co_return;
    }
    loadSession(state, relaunched);
}

QCoro::Task<bool> AppModel::identityCompleted()
{
    if (m_identity)
        co_return true;
    if (!m_collectedIdentity)
        co_return false;
    if (!m_identityCompletion)
        m_identityCompletion = QtConcurrent::run(&toolThreadPool(), m_services.completeIdentity, *m_collectedIdentity);
    const std::stop_token gone = m_lifetime.get_token();
    QFuture<MacIdentity> completion = *m_identityCompletion;
    MacIdentity identity = co_await completion;
    if (gone.stop_requested())
        co_return false;
    if (!m_identity) {
        m_identity = std::move(identity);
        m_collectedIdentity.reset();
    }
    co_return true;
}

void AppModel::screenShown()
{
    if (m_screen.kind == Screen::Kind::Code && m_collectedIdentity && !m_identityCompletion)
        identityCompleted();
}

void AppModel::loadSession(const SessionStore::LoadState &state, bool relaunched)
{
    if (const auto *valid = std::get_if<SessionStore::Valid>(&state)) {
        if (relaunched) {
            beginSession(valid->session);
            return;
        }
        m_savedSession = valid->session;
        applyLanguage(valid->session.language);
        setScreen(Screen::resume(valid->session.storeName));
    } else if (std::holds_alternative<SessionStore::Expired>(state)) {
        m_services.cleanup();
        setMessage(expiredMessage());
        setScreen(Screen::code());
    } else {
        setScreen(Screen::code());
    }
}

std::optional<StoredSession> AppModel::validStoredSession()
{
    return SessionStore::validSession(m_file.store().load());
}

void AppModel::resumeSaved()
{
    if (m_screen.kind != Screen::Kind::Resume)
        return;
    std::optional<StoredSession> session = m_savedSession ? m_savedSession : validStoredSession();
    if (!session)
        return;
    m_savedSession.reset();
    beginSession(*session);
}

void AppModel::discardSaved()
{
    if (m_screen.kind != Screen::Kind::Resume)
        return;
    const std::optional<StoredSession> session = m_savedSession ? m_savedSession : validStoredSession();
    m_savedSession.reset();
    if (session)
        sendEnd(*session);
    endSession(interruptedMessage());
}

// --- code and claim ------------------------------------------------------------

void AppModel::setCode(const QString &code)
{
    if (m_code == code)
        return;
    m_code = code;
    emit codeChanged();
}

void AppModel::submitCode()
{
    const QString code = sanitizeShopCode(m_code);
    // Six numeric characters; each is one scalar, some outside the BMP.
    if (code.toUcs4().size() != 6)
        return;
    const std::optional<MacIdentity> &identity = m_identity ? m_identity : m_collectedIdentity;
    if (m_screen.kind != Screen::Kind::Code || !identity)
        return;
    if (identity->serial.isEmpty()) {
        setMessage(localized("Velmyr non riesce a leggere il numero di serie di questo Mac: la diagnosi non può partire."));
        return;
    }
    setMessage(std::nullopt);
    setShowDownloadLink(false);
    clearLanguage();
    setScreen(Screen::claiming());
    claim(code);
}

QCoro::Task<> AppModel::claim(QString code)
{
    const std::stop_token gone = m_lifetime.get_token();
    const bool completed = co_await identityCompleted();
    if (!completed)
        co_return;
    QCoro::Task<ClaimResult> request = m_services.claim(std::move(code), *m_identity, gone);
    const ClaimResult result = co_await std::move(request);
    if (gone.stop_requested())
        co_return;
    if (const auto *error = std::get_if<ClaimError>(&result)) {
        showClaimError(*error);
        co_return;
    }
    const StoredSession session = std::get<StoredSession>(result);
    // A session the file cannot take still begins; it is saved with the first
    // result that waits for the link, and a relaunch waits until it is saved.
    const bool saved = m_file.store().save(session);
    setCode(QString());
    co_await beginSession(session, saved);
}

void AppModel::showClaimError(const ClaimError &error)
{
    setScreen(Screen::code());
    setMessage(claimErrorMessage(error));
    if (claimErrorOffersDownload(error))
        setShowDownloadLink(true);
}

// --- microphone step and relaunch ------------------------------------------------

MicrophonePermissionService &AppModel::microphone(std::shared_ptr<PlatformBackend> &keepAlive) const
{
    if (m_services.microphone)
        return *m_services.microphone;
    keepAlive = PlatformBackend::current();
    return keepAlive->microphonePermission();
}

QCoro::Task<> AppModel::beginSession(StoredSession session, bool onDisk)
{
    const std::stop_token gone = m_lifetime.get_token();
    using Status = MicrophonePermissionService::Status;
    std::shared_ptr<PlatformBackend> backend;
    MicrophonePermissionService &permission = microphone(backend);

    const bool needsMicrophone = m_identity && m_identity->capabilities.contains(QStringLiteral("microphone"));
    if (!needsMicrophone || permission.status() != Status::NotDetermined || session.micRelaunchDone.value_or(false)) {
        connect(session, onDisk);
        co_return;
    }

    setScreen(Screen::preparing());
    QCoro::Task<> pause = m_services.sleep(kMicrophonePause, gone);
    co_await std::move(pause);
    if (gone.stop_requested())
        co_return;

    switch (permission.status()) {
    case Status::Authorized:
        relaunchForMicrophone(session, onDisk);
        break;
    case Status::NotDetermined: {
        const bool granted = co_await permission.requestAccess();
        if (gone.stop_requested())
            co_return;
        if (granted) {
            micPermissionJustGranted() = true;
            relaunchForMicrophone(session, onDisk);
        } else {
            connect(session, onDisk);
        }
        break;
    }
    case Status::Denied:
    case Status::Restricted:
        connect(session, onDisk);
        break;
    }
}

void AppModel::relaunchForMicrophone(const StoredSession &session, bool onDisk)
{
    StoredSession marked = session;
    marked.micRelaunchDone = true;
    if (!m_file.store().save(marked)) {
        connect(session, onDisk);
        return;
    }
    setScreen(Screen::relaunching());

    QPointer<AppModel> self(this);
    RelaunchSystem system = *m_services.relaunchSystem;
    // The same prepare step as a relaunch from a test, read when it runs; and again
    // right before quitting, for a link that the fallback connected meanwhile.
    const auto prepare = [] {
        const std::function<RelaunchReadiness()> hook = relaunchPrepare();
        return hook ? hook() : RelaunchReadiness(true);
    };
    // The new instance runs by now: this one quits whatever the prepare step answers.
    system.quit = [prepare, quit = system.quit] {
        prepare();
        if (quit)
            quit();
    };
    performRelaunch(
        prepare,
        [self, marked](const RelaunchFailure &) {
            if (!self)
                return;
            self->setRelaunchWaiting(false);
            self->relaunchFallback(true, 0, marked);
        },
        system);
    relaunchFallbackAfter(kRelaunchFallback, marked);
}

QCoro::Task<> AppModel::relaunchFallbackAfter(std::chrono::milliseconds wait, StoredSession session)
{
    const std::stop_token gone = m_lifetime.get_token();
    QCoro::Task<> pause = m_services.sleep(wait, gone);
    co_await std::move(pause);
    if (!gone.stop_requested())
        relaunchFallback(false, std::chrono::duration<double>(wait).count(), session);
}

void AppModel::relaunchFallback(bool failed, double elapsedSeconds, const StoredSession &session)
{
    if (m_screen.kind != Screen::Kind::Relaunching)
        return;
    if (!failed && elapsedSeconds < std::chrono::duration<double>(kRelaunchFallback).count())
        return;
    connect(validStoredSession().value_or(session));
}

// --- connect ---------------------------------------------------------------

ConnectionSettings AppModel::connectionSettings(const StoredSession &session) const
{
    const QUrl socketURL = benchSocketURL(benchBaseURL());
    ConnectionSettings settings;
    settings.token = session.token;
    settings.storeName = session.storeName;
    settings.expiresAt = session.expiresAt;
    settings.appVersion = appVersion();
    settings.capabilities = m_identity ? m_identity->capabilities : QStringList{};
    settings.makeTransport = [make = m_services.makeTransport, socketURL] { return make(socketURL); };
    settings.authTimeout = kAuthTimeout;
    settings.sleep = m_services.connectionSleep;
    settings.now = m_services.connectionClock;
    return settings;
}

void AppModel::connect(const StoredSession &session, bool onDisk)
{
    if (!m_identity)
        return;

    ConnectionSettings settings = connectionSettings(session);
    settings.batteryLevel = m_services.batteryLevel;
    const std::shared_ptr<Connection> connection = Connection::create(std::move(settings));
    const std::weak_ptr<Connection> weakConnection = connection;

    applyLanguage(session.language);
    m_keepAwake.start();
    m_preflightStarted = false;
    m_linkConnected = false;
    // An earlier instance of this diagnosis prepared the Mac: that holds here.
    if (session.preparation)
        m_services.takeUpPreparation(*session.preparation);

    QPointer<AppModel> self(this);
    auto *dispatcher = new TestDispatcher(QStringLiteral("mac-") + m_identity->serial.toUpper(),
                                          [weakConnection](const JSONObject &message) {
                                              if (const auto live = weakConnection.lock())
                                                  live->send(message);
                                          },
                                          &CheckModules::moduleFor, Preflight::sharedPointer(), this);

    QPointer<TestDispatcher> weakDispatcher(dispatcher);
    connection->setFrameHandler([self, weakDispatcher](const IncomingFrame &frame) {
        if (self)
            self->routeFrame(weakDispatcher.data(), frame);
    });
    const Connection *source = connection.get();
    connection->setEventHandler([self, source, storeName = session.storeName](const ConnectionEvent &event) {
        if (self)
            self->handleEvent(source, event, storeName);
    });

    // What the file still holds leaves first, and stays in the file until it has
    // left; from here on the file holds every result that waits for the link.
    if (session.pendingFrames && !session.pendingFrames->isEmpty())
        connection->prependPending(*session.pendingFrames);
    connection->setKeepHandler([self, source](const QStringList &frames) {
        return self && self->keepOnDisk(source, frames);
    });
    // The file was just read or written: it holds what the new link starts with
    // (unless the claim's save failed).
    m_file.setHeld(onDisk ? std::optional<StoredSession>(session) : std::nullopt);
    clearKeepFailure();

    // A replaced link is released, not stopped; nothing it reports reaches the
    // model any more.
    if (const std::shared_ptr<Connection> previous = std::exchange(m_connection, connection)) {
        previous->setEventHandler({});
        previous->setFrameHandler({});
    }
    TestDispatcher *previousDispatcher = m_dispatcher.data();
    setDispatcher(dispatcher);
    if (previousDispatcher)
        previousDispatcher->deleteLater();
    m_activeSession = session;
    // Taken up: the file keeps it only for the instance it was written for.
    m_activeSession->preparation.reset();

    relaunchShouldWait() = [weakConnection] {
        const auto live = weakConnection.lock();
        return live && live->hasPending();
    };
    relaunchPrepare() = [self, weakConnection] {
        return self ? self->prepareRelaunch(weakConnection) : RelaunchReadiness(true);
    };
    relaunchRecover() = [self] {
        if (self)
            self->recoverRelaunch();
    };

    setScreen(Screen::reconnecting(session.storeName));
    connection->run();
}

bool AppModel::keepOnDisk(const Connection *connection, const QStringList &frames)
{
    // A result that waits for the link is on disk before the link's call returns,
    // until the link has sent it: a crash, a kill or a quit loses nothing, and the
    // next start sends it first. The file is written from what was last written,
    // never read back.
    if (!connection || connection != m_connection.get() || !m_activeSession)
        return false;
    if (m_file.writeKept(*m_activeSession, frames)) {
        clearKeepFailure();
        return true;
    }
    // A full disk or a folder that cannot be written: the file keeps what it held,
    // and the link hands the messages over again with its next message and on
    // every retry until a save succeeds. The person is told while results that
    // have not reached the bench are not in the file; a file that still holds
    // only results that have left is emptied quietly.
    const bool undelivered = !m_file.heldOnDisk(frames);
    if (undelivered && !m_undeliveredUnsaved)
        qCWarning(sessionLog) << "The results waiting for the bench could not be saved in the session file;"
                                 " saving is tried again until it succeeds";
    m_keepFailed = true;
    setUndeliveredUnsaved(undelivered);
    if (!m_keepRetrying)
        keepRetrying();
    return false;
}

void AppModel::clearKeepFailure()
{
    m_keepFailed = false;
    setUndeliveredUnsaved(false);
}

QCoro::Task<> AppModel::keepRetrying()
{
    m_keepRetrying = true;
    const std::stop_token gone = m_lifetime.get_token();
    while (m_keepFailed && m_connection) {
        QCoro::Task<> pause = m_services.sleep(kKeepRetry, gone);
        co_await std::move(pause);
        if (gone.stop_requested())
            co_return; // the model has gone
        if (m_keepFailed && m_connection)
            m_connection->keepAgain();
        // The link had nothing to hand over again: the save that failed is the
        // model's own (the session without the requests it has run).
        if (m_keepFailed && m_connection)
            keepOnDisk(m_connection.get(), m_connection->pendingToKeep());
    }
    m_keepRetrying = false;
}

void AppModel::routeFrame(TestDispatcher *dispatcher, const IncomingFrame &frame)
{
    const bool request = (frame.type == QLatin1String("run_test") && frame.testCode)
                         || frame.type == QLatin1String("cancel_test");
    if (!dispatcher || !request)
        return;
    // While this instance relaunches itself, no test starts here: the request
    // waits, in its turn after those that came before it, for the next
    // instance or for this one once the relaunch did not happen.
    if (m_activeSession && (RelaunchWindow::shared().isOpen() || m_activeSession->heldRequests)) {
        m_activeSession->heldRequests = m_activeSession->heldRequests.value_or(QStringList()) << frame.requestText();
        // The bench moves on while the person is told that the relaunch did not
        // happen: the telling ends, and what waits runs.
        if (frame.type == QLatin1String("cancel_test") && RelaunchWindow::shared().isTelling())
            RelaunchWindow::shared().stopTelling();
        runHeldRequests();
        return;
    }
    dispatch(*dispatcher, frame);
}

void AppModel::dispatch(TestDispatcher &dispatcher, const IncomingFrame &frame)
{
    if (frame.type == QLatin1String("run_test"))
        dispatcher.start(*frame.testCode, frame.runId, frame.position, frame.total);
    else
        dispatcher.cancel(frame.testCode, frame.runId);
}

void AppModel::runHeldRequests()
{
    if (!m_activeSession || !m_activeSession->heldRequests || !m_dispatcher || !m_linkConnected
        || RelaunchWindow::shared().isOpen())
        return;
    // In the order they came, at once: a cancel finds the test that a request
    // before it started, as it would have when they came.
    const QStringList held = *std::exchange(m_activeSession->heldRequests, std::nullopt);
    const QPointer<TestDispatcher> dispatcher = m_dispatcher;
    for (const QString &text : held) {
        if (const std::optional<IncomingFrame> frame = IncomingFrame::decode(text); frame && dispatcher)
            dispatch(*dispatcher, *frame);
    }
    // The file no longer holds them for another instance to run again.
    if (m_connection)
        keepOnDisk(m_connection.get(), m_connection->pendingToKeep());
}

void AppModel::answerHeldRequestsHere()
{
    const QStringList held = *std::exchange(m_activeSession->heldRequests, std::nullopt);
    for (const QString &text : held) {
        const std::optional<IncomingFrame> frame = IncomingFrame::decode(text);
        if (!frame || !m_dispatcher)
            continue;
        if (frame->type == QLatin1String("run_test"))
            m_dispatcher->refuse(*frame->testCode, frame->runId);
        else
            m_dispatcher->cancel(frame->testCode, frame->runId);
    }
}

RelaunchReadiness AppModel::prepareRelaunch(const std::weak_ptr<Connection> &connection)
{
    const std::shared_ptr<Connection> live = connection.lock();
    // A link this model no longer carries: its diagnosis has ended, and nothing
    // of it goes to a next instance.
    if (!live || live != m_connection)
        return false;
    if (m_activeSession && !live->isStopped()) {
        StoredSession next = *m_activeSession;
        next.preparation = m_services.preparation();
        const QStringList frames = live->pendingToKeep();
        if (!m_file.keepForNextInstance(next, frames)) {
            // The next instance would start without the session, without results
            // the bench has not had, or without the bench's requests that wait:
            // this one stays, its link goes on sending, and the person is told
            // why. When only the requests cannot be carried over, they are
            // answered here ("busy"); the relaunch goes ahead once those answers
            // have left or are saved too.
            if (m_activeSession->heldRequests && m_file.heldOnDisk(frames))
                answerHeldRequestsHere();
            setRelaunchWaiting(true);
            return RelaunchReadiness::notSaved(m_file.saveProblem());
        }
        // Nothing the bench lacks is left unsaved, and the requests are the next
        // instance's to run.
        clearKeepFailure();
        m_activeSession->heldRequests.reset();
    }
    setRelaunchWaiting(false);
    live->stop();
    return true;
}

void AppModel::recoverRelaunch()
{
    setRelaunchWaiting(false);
    if (!m_activeSession)
        return;
    // The relaunch did not stop the link (what it needed could not be saved): the
    // link goes on, with every result it still holds.
    if (m_connection && !m_connection->isStopped())
        return;
    const SessionStore::LoadState state = m_file.store().load();
    if (const std::optional<StoredSession> session = SessionStore::validSession(state)) {
        connect(*session);
        return;
    }
    // The link is already stopped and nothing can continue it: end the session
    // rather than leave a dead link on the connected screen.
    finish(std::holds_alternative<SessionStore::Expired>(state) ? expiredMessage() : closeMessage(std::nullopt));
}

// --- bench events and the end of a session ------------------------------------------

void AppModel::handleEvent(const Connection *source, const ConnectionEvent &event, const QString &storeName)
{
    // A replaced link's late reports would end the current session's keep-awake.
    if (source != m_connection.get())
        return;

    if (const auto *connected = event.get<ConnectionEvent::Connected>()) {
        if (applyLanguage(connected->language)) {
            if (const std::optional<QString> language = languageCode()) {
                std::optional<StoredSession> stored = validStoredSession();
                if (stored && stored->language != language) {
                    stored->language = language;
                    // A failed save is not retried here; the next save of the link's
                    // results writes the language too.
                    m_file.save(*stored);
                    if (m_activeSession && m_activeSession->diagnosisId == stored->diagnosisId)
                        m_activeSession->language = language;
                }
            }
        }
        setScreen(Screen::connected(connected->storeName));
        if (!m_preflightStarted) {
            m_preflightStarted = true;
            m_services.preflight();
        }
        // The bench's requests that an earlier instance (or a relaunch that did
        // not happen) kept run once the link is authenticated.
        m_linkConnected = true;
        runHeldRequests();
    } else if (event.get<ConnectionEvent::Reconnecting>()) {
        setScreen(Screen::reconnecting(storeName));
    } else if (const auto *closed = event.get<ConnectionEvent::Closed>()) {
        const CloseReason &reason = closed->reason;
        if (reason.get<CloseReason::Stopped>())
            m_keepAwake.stop();
        else if (reason.get<CloseReason::TokenRejected>())
            finish(localized("Questa diagnosi non è più valida. Chiedi un nuovo codice al banco."));
        else if (reason.get<CloseReason::AuthFailed>())
            finish(localized("Velmyr non accetta il collegamento di questo Mac. Chiedi un nuovo codice al banco."));
        else if (reason.get<CloseReason::Expired>())
            finish(expiredMessage());
        else if (const auto *bench = reason.get<CloseReason::DiagnosisClosed>())
            finish(closeMessage(bench->reason), closedWell(bench->reason) ? MessageTone::Done : MessageTone::Problem);
    }
}

bool closedWell(const std::optional<QString> &reason)
{
    return reason != QLatin1String("scaduta") && reason != QLatin1String("chiusa_dal_banco")
           && reason != QLatin1String("chiusa_dal_mac");
}

QString closeMessage(const std::optional<QString> &reason)
{
    if (reason == QLatin1String("scaduta"))
        return expiredMessage();
    if (reason == QLatin1String("chiusa_dal_banco"))
        return localized("Il banco ha chiuso la diagnosi. Per rifarla serve un nuovo codice dal banco.");
    if (reason == QLatin1String("chiusa_dal_mac"))
        return interruptedMessage();
    return localized("Diagnosi conclusa. Per rifarla serve un nuovo codice dal banco.");
}

void AppModel::sendEnd(const StoredSession &session)
{
    startEndConnection(connectionSettings(session));
}

void AppModel::interrupt()
{
    const std::optional<StoredSession> session = m_activeSession ? m_activeSession : validStoredSession();
    if (m_connection) {
        m_connection->setEventHandler({});
        m_connection->setFrameHandler({});
        if (m_connection->isConnected()) {
            endLiveLink(this, m_connection, session);
        } else {
            m_connection->stop();
            if (session)
                sendEnd(*session);
        }
    } else if (session) {
        sendEnd(*session);
    }
    endSession(interruptedMessage());
}

QCoro::Task<> AppModel::endLiveLink(QPointer<AppModel> self, std::shared_ptr<Connection> connection,
                                    std::optional<StoredSession> session)
{
    const bool sent = co_await connection->end();
    if (!sent && session && self)
        self->sendEnd(*session);
}

void AppModel::endSession(const QString &message)
{
    tearDown(message, true);
}

void AppModel::finish(const QString &message, MessageTone tone)
{
    tearDown(message, false, tone);
}

void AppModel::tearDown(const QString &message, bool endedHere, MessageTone tone)
{
    m_keepAwake.stop();
    if (TestDispatcher *dispatcher = m_dispatcher.data()) {
        dispatcher->stop();
        setDispatcher(nullptr);
        dispatcher->deleteLater();
    }
    m_connection.reset();
    m_activeSession.reset();
    clearKeepFailure();
    setRelaunchWaiting(false);
    // A relaunch that has not started the new instance is given up without a
    // word, and no later relaunch reaches this session's link.
    RelaunchWindow::shared().abandon();
    relaunchShouldWait() = [] { return false; };
    relaunchPrepare() = [] { return RelaunchReadiness(true); };
    relaunchRecover() = [] {};
    m_file.clear();
    m_services.cleanup();
    setMessage(message, tone);
    if (endedHere)
        setShowDownloadLink(false);
    setScreen(Screen::code());
}

// --- published fields ---------------------------------------------------------

void AppModel::setScreen(Screen screen)
{
    if (m_screen == screen)
        return;
    m_screen = std::move(screen);
    emit screenChanged();
}

void AppModel::setMessage(std::optional<QString> message, MessageTone tone)
{
    if (m_message == message && m_messageTone == tone)
        return;
    m_message = std::move(message);
    m_messageTone = tone;
    emit messageChanged();
}

void AppModel::setShowDownloadLink(bool show)
{
    if (m_showDownloadLink == show)
        return;
    m_showDownloadLink = show;
    emit showDownloadLinkChanged();
}

void AppModel::setUndeliveredUnsaved(bool unsaved)
{
    setUnsaved(m_undeliveredUnsaved, unsaved);
}

void AppModel::setRelaunchWaiting(bool waiting)
{
    setUnsaved(m_relaunchWaiting, waiting);
}

void AppModel::setUnsaved(bool &flag, bool value)
{
    const bool shown = resultsUnsaved();
    flag = value;
    // The notice names why: told again when the reason changed while it shows.
    if (resultsUnsaved() == shown && (!shown || m_toldProblem == m_file.saveProblem()))
        return;
    m_toldProblem = m_file.saveProblem();
    emit resultsUnsavedChanged();
}

void AppModel::setDispatcher(TestDispatcher *dispatcher)
{
    if (m_dispatcher == dispatcher)
        return;
    m_dispatcher = dispatcher;
    emit dispatcherChanged();
}

// --- clean-up ----------------------------------------------------------------

void cleanUpAfterSession()
{
    cleanUpAfterSession(systemCommandRunner(), QDir::tempPath());
}

QFuture<void> cleanUpAfterSession(CommandRunner runner, const QString &temporaryRoot)
{
    PrivateTemporaryFolder::remove(temporaryRoot);
    QString identifier = QString::fromLatin1(BuildConfig::bundleIdentifier);
    if (identifier.isEmpty())
        identifier = QString::fromLatin1(PrivateTemporaryFolder::name);
    // Revokes every privacy permission granted to the application, so that the
    // next diagnosis asks again. Output and failures do not matter.
    return QtConcurrent::run(&toolThreadPool(), [runner = std::move(runner), identifier] {
        runner(QStringLiteral("/usr/bin/tccutil"), {QStringLiteral("reset"), QStringLiteral("All"), identifier},
               std::chrono::milliseconds(kPrivacyResetLimit), {});
    });
}
