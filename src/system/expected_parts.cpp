#include "system/expected_parts.h"

#include "system/mac_model_traits.h"

#include <mutex>

MacFamily classifyMacFamily(const std::optional<QString> &modelIdentifier,
                            const std::optional<QString> &modelName)
{
    if (const auto traits = MacModelTraits::lookup(modelIdentifier)) {
        if (traits->laptop)
            return MacFamily::Laptop;
        return traits->allInOne ? MacFamily::AllInOne : MacFamily::Desktop;
    }

    const QString identifier = modelIdentifier.value_or(QString());
    const QString name = modelName.value_or(QString());
    if (identifier.startsWith(u"MacBook"))
        return MacFamily::Laptop;
    if (name.contains(u"MacBook"))
        return MacFamily::Laptop;
    if (identifier.startsWith(u"iMac"))
        return MacFamily::AllInOne;
    if (name.contains(u"iMac"))
        return MacFamily::AllInOne;
    if (identifier.startsWith(u"Macmini") || identifier.startsWith(u"MacPro"))
        return MacFamily::Desktop;
    if (name.contains(u"Mac mini") || name.contains(u"Mac Studio") || name.contains(u"Mac Pro"))
        return MacFamily::Desktop;
    return MacFamily::Unknown;
}

ExpectedParts ExpectedParts::forModel(const std::optional<QString> &modelIdentifier,
                                      const std::optional<QString> &modelName,
                                      const QString &arch)
{
    const auto traits = MacModelTraits::lookup(modelIdentifier);
    ExpectedParts parts;
    parts.family = classifyMacFamily(modelIdentifier, modelName);

    switch (parts.family) {
    case MacFamily::Desktop:
    case MacFamily::Unknown:
        break;
    case MacFamily::AllInOne:
        parts.builtInDisplay = true;
        parts.camera = true;
        parts.stereoSpeakers = true;
        parts.microphone = true;
        break;
    case MacFamily::Laptop:
        parts.battery = true;
        parts.builtInDisplay = true;
        parts.keyboard = true;
        parts.trackpad = true;
        parts.camera = true;
        parts.stereoSpeakers = true;
        parts.microphone = true;
        if (traits) {
            parts.forceTouch = traits->forceTouch;
            parts.touchID = traits->touchID;
        } else {
            parts.forceTouch = arch == u"arm64";
            parts.touchID = false;
        }
        break;
    }
    return parts;
}

QSet<QString> ExpectedParts::testCodes(const ExpectedParts &parts)
{
    QSet<QString> codes;
    if (parts.battery)
        codes << QStringLiteral("battery_health") << QStringLiteral("charging");
    if (parts.builtInDisplay)
        codes << QStringLiteral("mac_display_refresh") << QStringLiteral("lcd_colors")
              << QStringLiteral("backlight");
    if (parts.keyboard)
        codes << QStringLiteral("mac_keyboard") << QStringLiteral("mac_keyboard_backlight");
    if (parts.trackpad) {
        codes << QStringLiteral("mac_trackpad_grid") << QStringLiteral("multitouch")
              << QStringLiteral("mac_trackpad_click");
        if (parts.forceTouch)
            codes << QStringLiteral("force_touch") << QStringLiteral("mac_haptic");
    }
    if (parts.camera)
        codes << QStringLiteral("camera_front");
    if (parts.stereoSpeakers)
        codes << QStringLiteral("audio_channels");
    if (parts.microphone)
        codes << QStringLiteral("microphone");
    if (parts.touchID)
        codes << QStringLiteral("touch_id");
    return codes;
}

namespace {

std::mutex &currentLock()
{
    static std::mutex lock;
    return lock;
}

ExpectedParts &currentSlot()
{
    static ExpectedParts slot;
    return slot;
}

} // namespace

ExpectedParts ExpectedParts::current()
{
    std::lock_guard guard(currentLock());
    return currentSlot();
}

void ExpectedParts::setCurrent(const ExpectedParts &parts)
{
    std::lock_guard guard(currentLock());
    currentSlot() = parts;
}

HardwarePresence mergePresence(const HardwarePresence &found, const ExpectedParts &expected)
{
    HardwarePresence merged;
    merged.battery = found.battery || expected.battery;
    merged.builtInDisplay = found.builtInDisplay || expected.builtInDisplay;
    merged.keyboard = found.keyboard || expected.keyboard;
    merged.trackpad = found.trackpad || expected.trackpad;
    merged.camera = found.camera || expected.camera;
    merged.microphone = found.microphone || expected.microphone;
    merged.touchID = found.touchID || expected.touchID;
    merged.speakers = found.speakers || expected.stereoSpeakers;
    merged.forceTouch = found.forceTouch || (expected.trackpad && expected.forceTouch);
    merged.ambientLight = found.ambientLight;
    merged.lidSensor = found.lidSensor;
    return merged;
}
