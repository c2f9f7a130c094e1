// Where the guided screens appear on a Mac with two displays: the
// application's window on one, the other one built in. The
// screen-colour and brightness tests fill the built-in display; the others
// stay where the window is.
#include "app/check_modules.h"
#include "runtime/guided_stage.h"

#include "support/fake_platform.h"
#include "support/task_runner.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class BuiltInDisplayTest : public QObject
{
    Q_OBJECT

    // The two displays of the platform's configuration below.
    const QRect external{0, 0, 1920, 1080};
    const QRect builtIn{1920, 0, 1512, 982};

private slots:
    void initTestCase()
    {
        // The fake Mac below names the built-in display by its number and
        // bounds; the platform shows both.
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QSet<QRect> shown;
        for (const QScreen *screen : QGuiApplication::screens())
            shown.insert(screen->geometry());
        QCOMPARE(shown, QSet<QRect>({external, builtIn}));
    }

    void screenOfEachTest_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QRect>("screen");
        QTest::newRow("colours") << "lcd_colors" << builtIn;
        QTest::newRow("brightness") << "backlight" << builtIn;
        QTest::newRow("keyboard backlight") << "mac_keyboard_backlight" << external;
        QTest::newRow("camera") << "camera_front" << external;
    }

    void screenOfEachTest()
    {
        QFETCH(QString, code);
        QFETCH(QRect, screen);
        auto mac = std::make_shared<FakePlatformBackend>();
        mac->screens = {{1, 60, external}, {2, 60, builtIn}};
        mac->builtInDisplays = {2};
        const ScopedPlatformBackend installed(mac);

        // The window on the external display.
        QWidget window;
        window.setGeometry(external.x() + 100, external.y() + 100, 600, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect before = window.geometry();

        std::unique_ptr<GuidedModule> module = CheckModules::makeGuided(code);
        QVERIFY(module);
        auto run = startTask(module->run(code, {}, {}));
        QVERIFY(GuidedStage::shared().active());
        QCOMPARE(window.geometry(), screen);

        GuidedStage::shared().skip();
        QTRY_VERIFY(run->finished);
        QCOMPARE(window.geometry(), before);
    }
};

int main(int argc, char **argv)
{
    // Two displays side by side: the offscreen platform reads them from a file.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("screens.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [
        {"name": "external", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "built-in", "x": 1920, "y": 0, "width": 1512, "height": 982, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
    ]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(path));

    QApplication app(argc, argv);
    BuiltInDisplayTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_built_in_display.moc"
