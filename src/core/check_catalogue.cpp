#include "core/check_catalogue.h"

namespace CheckCatalogue {

const QStringList &automaticCodes()
{
    static const QStringList codes{
        "device_info", "device_serial", "mac_os_version", "battery_health", "storage_memory",
        "panic_log", "charging", "wifi", "bluetooth", "mac_thermal", "mac_security",
        "mac_parts", "mac_display_refresh",
    };
    return codes;
}

const QStringList &guidedCodes()
{
    static const QStringList codes{
        "lcd_colors", "backlight", "mac_keyboard", "mac_keyboard_backlight",
        "mac_trackpad_grid", "multitouch", "mac_trackpad_click", "force_touch", "mac_haptic",
        "audio_channels", "microphone", "headphone_jack", "camera_front", "mac_ports",
        "mac_hdmi", "mac_sd_card", "touch_id", "ambient_light", "mac_lid_sensor",
    };
    return codes;
}

const QSet<QString> &guidedCodeSet()
{
    static const QSet<QString> codes(guidedCodes().cbegin(), guidedCodes().cend());
    return codes;
}

QString methodLabel(const QString &code)
{
    static const QStringList declared{
        "lcd_colors", "backlight", "mac_keyboard_backlight", "mac_haptic", "camera_front",
    };
    if (automaticCodes().contains(code))
        return QStringLiteral("automatica");
    if (declared.contains(code))
        return QStringLiteral("dichiarata");
    return QStringLiteral("misurata");
}

} // namespace CheckCatalogue
