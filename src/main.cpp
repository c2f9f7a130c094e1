#include "app/app_model.h"
#include "app/app_window.h"
#include "app/quit_on_signal.h"
#include "app/recorded_mac_choice.h"
#include "app/root_view.h"
#include "app/shown_report.h"
#include "app/startup_typing.h"
#include "build_config.h"
#include "parts/probe_mode.h"
#include "runtime/guided_stage.h"
#include "system/child_process.h"
#include "ui/keyboard_focus.h"
#include "ui/theme.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Started as our own probe: print the probe line and exit, before anything else exists.
    runProbeIfRequested(argc, argv);
    // Run as a recorded Mac when asked to; a name that fits none ends here.
    useRecordedMacIfRequested();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmyr"));
    QApplication::setApplicationVersion(QString::fromLatin1(BuildConfig::version));
    // Closing the window quits; on the way out, stop every system tool still
    // running (half a second to end on the terminate signal, then the kill
    // signal: what a tool would still print no longer matters). The session
    // file stays, so the next start offers to resume.
    QObject::connect(&app, &QCoreApplication::aboutToQuit,
                     [] { ChildProcess::terminateAll(std::chrono::milliseconds(500)); });
    quitOnTerminationSignals();
    registerBenchFonts();
    applyLightAppearance();
    installKeyboardFocusRule();

    AppModel model;
    AppWindow window(model, GuidedStage::shared());
    if (ShownReport::requested()) {
        // Start-up timing: the moment the code screen is first drawn. The root
        // view, connected first, has already put that screen in place.
        QObject::connect(&model, &AppModel::screenChanged, &window, [&model, &window, reported = false]() mutable {
            if (!reported && model.screen().kind == AppScreen::Kind::Code) {
                reported = true;
                ShownReport::afterFirstPaint(window.rootView()->current());
            }
        });
    }
    typeStartupCodeIfAsked(model);
    pressButtonWhenShownIfAsked(&model);
    window.show();
    return app.exec();
}
