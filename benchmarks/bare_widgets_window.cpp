// The baseline of the start-up benchmark: a bare Qt Widgets program that shows
// one empty window of the application's size and reports its first paint the
// way the application reports its code screen.
#include "app/app_window.h"
#include "app/shown_report.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(AppWindow::idealSize);
    ShownReport::afterFirstPaint(&window);
    window.show();
    return app.exec();
}
