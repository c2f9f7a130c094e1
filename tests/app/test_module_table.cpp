// The application's table from test code to module.
#include "app/check_modules.h"
#include "core/check_catalogue.h"
#include "input/force_touch_view.h"
#include "input/haptic_view.h"
#include "input/keyboard_backlight_view.h"
#include "input/keyboard_test_view.h"
#include "input/multitouch_test_view.h"
#include "input/port_detect_view.h"
#include "input/ports_test_view.h"
#include "input/touch_id_test_view.h"
#include "input/trackpad_click_view.h"
#include "input/trackpad_grid_view.h"
#include "media/ambient_light_view.h"
#include "media/audio_channels_view.h"
#include "media/backlight_view.h"
#include "media/camera_test_view.h"
#include "media/headphone_jack_view.h"
#include "media/lcd_colors_view.h"
#include "media/lid_sensor_view.h"
#include "media/microphone_view.h"
#include "support/fake_mac.h"

#include <QTest>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(const QMetaObject *)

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

    // Every guided code builds its own screen, never a stand-in: a row whose
    // screen went missing would otherwise pass unnoticed.
    void everyGuidedTestBuildsItsScreen_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<const QMetaObject *>("screen");
        const std::pair<const char *, const QMetaObject *> screens[] = {
            {"lcd_colors", &LCDColorsView::staticMetaObject},
            {"backlight", &BacklightView::staticMetaObject},
            {"mac_keyboard", &KeyboardTestView::staticMetaObject},
            {"mac_keyboard_backlight", &KeyboardBacklightView::staticMetaObject},
            {"mac_trackpad_grid", &TrackpadGridView::staticMetaObject},
            {"multitouch", &MultitouchTestView::staticMetaObject},
            {"mac_trackpad_click", &TrackpadClickView::staticMetaObject},
            {"force_touch", &ForceTouchView::staticMetaObject},
            {"mac_haptic", &HapticView::staticMetaObject},
            {"audio_channels", &AudioChannelsView::staticMetaObject},
            {"microphone", &MicrophoneView::staticMetaObject},
            {"headphone_jack", &HeadphoneJackView::staticMetaObject},
            {"camera_front", &CameraTestView::staticMetaObject},
            {"mac_ports", &PortsTestView::staticMetaObject},
            {"mac_hdmi", &PortDetectView::staticMetaObject},
            {"mac_sd_card", &PortDetectView::staticMetaObject},
            {"touch_id", &TouchIDTestView::staticMetaObject},
            {"ambient_light", &AmbientLightView::staticMetaObject},
            {"mac_lid_sensor", &LidSensorView::staticMetaObject},
        };
        QStringList listed;
        for (const auto &[code, screen] : screens) {
            listed << QString::fromLatin1(code);
            QTest::newRow(code) << QString::fromLatin1(code) << screen;
        }
        QCOMPARE(listed, CheckCatalogue::guidedCodes());
    }

    void everyGuidedTestBuildsItsScreen()
    {
        QFETCH(QString, code);
        QFETCH(const QMetaObject *, screen);
        InstalledFakeMac mac; // the screens read the Mac they are built on
        QVERIFY(CheckModules::makeGuided(code));
        QVERIFY(CheckModules::moduleFor(code));
        const auto row = std::find_if(CheckModules::guidedRegistry().cbegin(), CheckModules::guidedRegistry().cend(),
                                      [&](const CheckModules::GuidedRow &row) { return row.code == code; });
        QVERIFY(row != CheckModules::guidedRegistry().cend());
        QVERIFY(row->content);
        const std::unique_ptr<QWidget> built(row->content({code, [](const MacTestOutcome &) {}}));
        QVERIFY(built);
        QCOMPARE(built->metaObject()->className(), screen->className());
    }
};

QTEST_MAIN(ModuleTableTest)
#include "test_module_table.moc"
