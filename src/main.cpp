#include "build_config.h"
#include "parts/probe_mode.h"
#include "system/child_process.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    // Started as our own probe: print the probe line and exit, before anything else exists.
    runProbeIfRequested(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmyr"));
    QApplication::setApplicationVersion(QString::fromLatin1(BuildConfig::version));
    // Closing the window quits; on the way out, stop every system tool still running.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { ChildProcess::terminateAll(); });

    QWidget window;
    window.setWindowTitle(QStringLiteral("Velmyr"));
    window.setMinimumSize(560, 600);
    window.resize(600, 660);
    window.show();
    return app.exec();
}
