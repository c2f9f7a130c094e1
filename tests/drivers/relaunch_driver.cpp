// The application without its window, for the two-process relaunch tests: the
// real session model with its real session file, bench link and relaunch.
//
// The first instance continues the saved session; once its link to the bench has
// gone down, it answers two cancelled tests (the answers wait in the link's queue)
// and relaunches itself as the audio tests do; with VELMYR_DRIVER_STAY set it
// stays instead, for the test to kill it. With VELMYR_DRIVER_ASK_DURING_RELAUNCH
// set it relaunches itself as soon as it is connected instead, and its relaunch
// waits until the bench has asked something ("relaunching", then "held"). The
// instance it starts, with the relaunch flag, continues the session from the
// file; a guided screen that comes up there is answered at once as the person
// would ("presented <code>"). Each instance writes what it does, one line
// "<pid> <what>" at a time, to the file that VELMYR_DRIVER_EVENTS names:
// "started" with its arguments, "connected" at every connected screen, "queued"
// once the two answers are queued, "unsaved" when it tells that results cannot
// be saved, "stays" when its relaunch could not happen.
#include "app/app_model.h"
#include "app/relaunch.h"
#include "runtime/dispatcher.h"
#include "runtime/guided_stage.h"

#include <QApplication>
#include <QCoroTimer>
#include <QFile>
#include <QMetaObject>

namespace {

void report(const QString &what)
{
    QFile file(qEnvironmentVariable("VELMYR_DRIVER_EVENTS"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationPid()).arg(what).toUtf8());
}

} // namespace

int main(int argc, char **argv)
{
    // Widgets: a guided test may come up.
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    report((QStringList{QStringLiteral("started")} + arguments).join(u' '));
    const bool relaunched = arguments.contains(QString::fromLatin1(relaunchFlag));
    const bool askDuringRelaunch = qEnvironmentVariableIsSet("VELMYR_DRIVER_ASK_DURING_RELAUNCH");
    AppModel *shown = nullptr;

    // The relaunch waits up to five seconds for the queue of a link that is down
    // to empty; here each of its waits lasts a hundredth of that. Asked to, its
    // wait before it saves lasts until the bench's request waits.
    RelaunchSystem::shared().sleep = [&shown, askDuringRelaunch](std::chrono::milliseconds duration) -> QCoro::Task<> {
        if (askDuringRelaunch && duration == std::chrono::milliseconds(300)) {
            while (!shown || !shown->activeSession() || !shown->activeSession()->heldRequests)
                co_await QCoro::sleepFor(std::chrono::milliseconds(10));
            report(QStringLiteral("held"));
            co_return;
        }
        co_await QCoro::sleepFor(duration / 100);
    };
    // The person answers a guided screen at once.
    QObject::connect(&GuidedStage::shared(), &GuidedStage::activeChanged, &app, [&app] {
        const auto &active = GuidedStage::shared().active();
        if (!active)
            return;
        report(QStringLiteral("presented ") + active->code);
        MacTestOutcome outcome;
        outcome.status = TestStatus::Pass;
        outcome.raw.insert_or_assign(QStringLiteral("esito"), JSONValue(QStringLiteral("*.superato")));
        QMetaObject::invokeMethod(
            &app, [finish = active->context.finish, outcome] { finish(outcome); }, Qt::QueuedConnection);
    });

    AppModelServices services;
    services.collectIdentity = [] {
        MacIdentity identity;
        identity.serial = QStringLiteral("C02RELAUNCH1");
        identity.arch = QStringLiteral("arm64");
        return identity;
    };
    services.cleanup = [] {};
    // Without a window there is no screen for the preflight's questions.
    services.preflight = [] {};
    AppModel model(std::move(services));
    shown = &model;

    bool wasConnected = false;
    bool linkLost = false;
    QObject::connect(&model, &AppModel::screenChanged, &model, [&] {
        switch (model.screen().kind) {
        case AppScreen::Kind::Resume:
            QMetaObject::invokeMethod(&model, &AppModel::resumeSaved, Qt::QueuedConnection);
            break;
        case AppScreen::Kind::Connected:
            report(QStringLiteral("connected"));
            if (askDuringRelaunch && !relaunched && !std::exchange(wasConnected, true)) {
                QMetaObject::invokeMethod(
                    &model,
                    [] {
                        relaunchApp();
                        report(QStringLiteral("relaunching"));
                    },
                    Qt::QueuedConnection);
            }
            wasConnected = true;
            break;
        case AppScreen::Kind::Reconnecting:
            if (relaunched || askDuringRelaunch || !wasConnected || std::exchange(linkLost, true))
                break;
            QMetaObject::invokeMethod(
                &model,
                [&model] {
                    TestDispatcher *dispatcher = model.dispatcher();
                    dispatcher->cancel(QStringLiteral("audio_channels"), JSONValue("run-1"));
                    dispatcher->cancel(QStringLiteral("microphone"), JSONValue("run-2"));
                    report(QStringLiteral("queued"));
                    if (qEnvironmentVariableIsSet("VELMYR_DRIVER_STAY"))
                        return;
                    // What a failed relaunch of the audio screens does, told.
                    relaunchApp({}, [recover = relaunchRecover()](const RelaunchFailure &) {
                        report(QStringLiteral("stays"));
                        if (recover)
                            recover();
                    });
                },
                Qt::QueuedConnection);
            break;
        default:
            break;
        }
    });
    QObject::connect(&model, &AppModel::resultsUnsavedChanged, &model, [&model] {
        if (model.resultsUnsaved())
            report(QStringLiteral("unsaved"));
    });
    model.start();
    return app.exec();
}
