// The application's table from test code to module.
#include "app/check_modules.h"
#include "core/check_catalogue.h"
#include "input/keyboard_test_view.h"

#include <QTest>

#include <memory>

class ModuleTableTest : public QObject
{
    Q_OBJECT

private slots:
    void registryCoversTheGuidedCatalogue()
    {
        QStringList codes;
        for (const CheckModules::GuidedRow &row : CheckModules::guidedRegistry()) {
            codes << row.code;
            const bool onBuiltIn = row.code == u"lcd_colors" || row.code == u"backlight";
            QCOMPARE(row.screen, onBuiltIn ? KioskScreen::BuiltIn : KioskScreen::Window);
        }
        QCOMPARE(codes, CheckCatalogue::guidedCodes());
        for (const char *code : {"device_info", "mac_display_refresh", "LCD_COLORS", "preflight_power", ""})
            QVERIFY(!CheckModules::makeGuided(QString::fromLatin1(code)));
    }

    void keyboardTestHasItsScreen()
    {
        QVERIFY(CheckModules::makeGuided("mac_keyboard"));
        QVERIFY(CheckModules::moduleFor("mac_keyboard"));
        for (const CheckModules::GuidedRow &row : CheckModules::guidedRegistry()) {
            if (row.code != u"mac_keyboard")
                continue;
            const std::unique_ptr<QWidget> screen(row.content({row.code, [](const MacTestOutcome &) {}}));
            QVERIFY(qobject_cast<KeyboardTestView *>(screen.get()));
        }
    }
};

QTEST_MAIN(ModuleTableTest)
#include "test_module_table.moc"
