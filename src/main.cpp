#include "system/child_process.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmyr"));
    // Closing the window quits; on the way out, stop every system tool still running.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { ChildProcess::terminateAll(); });

    QWidget window;
    window.setWindowTitle(QStringLiteral("Velmyr"));
    window.setMinimumSize(560, 600);
    window.resize(600, 660);
    window.show();
    return app.exec();
}
