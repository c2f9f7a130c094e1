#include "app/app_model.h"
#include "app/app_window.h"
#include "app/quit_on_signal.h"
#include "build_config.h"
#include "parts/probe_mode.h"
#include "runtime/guided_stage.h"
#include "system/child_process.h"
#include "ui/theme.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Started as our own probe: print the probe line and exit, before anything else exists.
    runProbeIfRequested(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmyr"));
    QApplication::setApplicationVersion(QString::fromLatin1(BuildConfig::version));
    // Closing the window quits; on the way out, stop every system tool still
    // running. The session file stays, so the next start offers to resume.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { ChildProcess::terminateAll(); });
    quitOnTerminationSignals();
    registerBenchFonts();
    applyLightAppearance();

    AppModel model;
    AppWindow window(model, GuidedStage::shared());
    window.show();
    return app.exec();
}
