#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmyr"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Velmyr"));
    window.setMinimumSize(560, 600);
    window.resize(600, 660);
    window.show();
    return app.exec();
}
