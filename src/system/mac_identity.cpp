#include "system/mac_identity.h"

#include "core/check_catalogue.h"
#include "system/hardware_info.h"
#include "system/hardware_probes.h"
#include "system/mac_model_traits.h"
#include "system/platform_info.h"
#include "system/port_registry.h"
#include "system/power_info.h"
#include "system/storage_device.h"

#include <chrono>

using namespace std::chrono_literals;

namespace {

template<typename T, typename... Rest>
std::optional<T> firstPresent(const std::optional<T> &first, const Rest &...rest)
{
    if (first)
        return first;
    if constexpr (sizeof...(rest) > 0)
        return firstPresent(rest...);
    else
        return std::nullopt;
}

} // namespace

JSONObject MacIdentity::jsonObject() const
{
    JSONValue::Array capabilityArray;
    for (const QString &code : capabilities)
        capabilityArray.emplace_back(code);
    return {
        {QStringLiteral("model_name"), JSONValue::fromOptional(modelName)},
        {QStringLiteral("model_identifier"), JSONValue::fromOptional(modelIdentifier)},
        {QStringLiteral("model_number"), JSONValue::fromOptional(modelNumber)},
        {QStringLiteral("chip"), JSONValue::fromOptional(chip)},
        {QStringLiteral("cores"), JSONValue::fromOptional(cores)},
        {QStringLiteral("ram_gb"), JSONValue::fromOptional(ramGB)},
        {QStringLiteral("ssd_gb"), JSONValue::fromOptional(ssdGB)},
        {QStringLiteral("macos_version"), macOSVersion},
        {QStringLiteral("serial"), serial},
        {QStringLiteral("mlb_serial"), JSONValue::fromOptional(mlbSerial)},
        {QStringLiteral("arch"), arch},
        {QStringLiteral("capabilities"), JSONValue(std::move(capabilityArray))},
    };
}

MacIdentity MacIdentity::collect(const CommandRunner &runner, std::stop_token stop)
{
    return withCameraAndMicrophone(collectBeforeCameraAndMicrophone(runner, stop));
}

MacIdentity MacIdentity::withCameraAndMicrophone(MacIdentity identity, const PresenceProbes &probes)
{
    const ExpectedParts expected = ExpectedParts::forModel(identity.modelIdentifier, identity.modelName, identity.arch);
    HardwarePresence found;
    found.camera = probes.builtInCamera().value_or(true);
    found.microphone = probes.builtInMicrophone().value_or(true);
    const HardwarePresence merged = mergePresence(found, expected);
    if (!merged.camera)
        identity.capabilities.removeAll(QStringLiteral("camera_front"));
    if (!merged.microphone)
        identity.capabilities.removeAll(QStringLiteral("microphone"));
    return identity;
}

MacIdentity MacIdentity::collectBeforeCameraAndMicrophone(const CommandRunner &runner, std::stop_token stop)
{
    const auto run = [&](const QString &path, const QStringList &arguments) {
        return runner(path, arguments, 30s, stop).value_or(QString());
    };
    const QString profiler = QStringLiteral("/usr/sbin/system_profiler");
    const QString ioreg = QStringLiteral("/usr/sbin/ioreg");

    const HardwareInfo hardware = HardwareInfo::parse(run(profiler, {QStringLiteral("SPHardwareDataType")}));
    const auto platform = PlatformInfo::parse(
        run(ioreg, {QStringLiteral("-a"), QStringLiteral("-rd1"), QStringLiteral("-c"),
                    QStringLiteral("IOPlatformExpertDevice")}));
    const auto storage = StorageDevice::parse(run(profiler, {QStringLiteral("SPNVMeDataType")}));
    const PowerInfo power = PowerInfo::parse(run(profiler, {QStringLiteral("SPPowerDataType")}));
    const VolumeCapacity volume = diskCapacity();

    MacIdentity identity;
    identity.macOSVersion = macOSVersionString();
    identity.arch = sysctlInt32(QStringLiteral("hw.optional.arm64")) == 1 ? QStringLiteral("arm64")
                                                                          : QStringLiteral("x86_64");

    const auto capacityBytes = firstPresent(storage ? storage->capacityBytes : std::nullopt, volume.totalBytes);
    if (capacityBytes)
        identity.ssdGB = nominalCapacityGB(*capacityBytes);

    identity.modelName = hardware.modelName;
    identity.modelIdentifier = firstPresent(hardware.modelIdentifier, platform ? platform->model : std::nullopt);
    identity.modelNumber = firstPresent(hardware.modelNumber, platform ? platform->modelNumber : std::nullopt);
    identity.chip = hardware.chip;
    identity.cores = hardware.cores;
    identity.ramGB = hardware.ramGB;

    if (hardware.serial)
        identity.serial = *hardware.serial;
    else if (platform)
        identity.serial = firstPresent(platform->serial, platform->mlbSerial).value_or(QString());
    if (platform)
        identity.mlbSerial = platform->mlbSerial;

    const auto traits = MacModelTraits::lookup(identity.modelIdentifier);
    const ExpectedPorts ports = expectedPorts(traits, PortSnapshot::readRegistry(runner, stop));

    // A stopped run, or one that could not tell the model, would otherwise turn
    // the part check off for the rest of the diagnosis.
    if (!stop.stop_requested() && (identity.modelIdentifier || identity.modelName))
        ExpectedParts::setCurrent(ExpectedParts::forModel(identity.modelIdentifier, identity.modelName, identity.arch));

    PresenceProbes probes;
    probes.runner = runner;
    probes.builtInCamera = nullptr;
    probes.builtInMicrophone = nullptr;
    const HardwarePresence presence = probeHardwarePresence(power.hasBattery, identity, probes, stop);
    identity.capabilities = capabilityCodes(identity, ports, presence, CheckCatalogue::guidedCodeSet());
    return identity;
}

std::optional<QString> modelNumberKind(const std::optional<QString> &modelNumber)
{
    if (!modelNumber || modelNumber->isEmpty())
        return std::nullopt;
    switch (modelNumber->front().unicode()) {
    case u'M':
        return QStringLiteral("nuovo");
    case u'F':
        return QStringLiteral("ricondizionato");
    case u'N':
        return QStringLiteral("sostituzione");
    case u'P':
        return QStringLiteral("personalizzato");
    case u'3':
        return QStringLiteral("demo");
    default:
        return std::nullopt;
    }
}

QStringList capabilityCodes(const MacIdentity &identity, const ExpectedPorts &ports,
                            const HardwarePresence &presence, const QSet<QString> &guidedCodes)
{
    const HardwarePresence merged = mergePresence(
        presence, ExpectedParts::forModel(identity.modelIdentifier, identity.modelName, identity.arch));

    QStringList codes;
    for (const QString &code : CheckCatalogue::automaticCodes()) {
        if (code == u"battery_health" || code == u"charging") {
            if (!merged.battery)
                continue;
        } else if (code == u"mac_display_refresh") {
            if (!merged.builtInDisplay)
                continue;
        }
        codes << code;
    }

    const int expectedUsb = ports.usbC.value_or(0) + ports.usbA.value_or(0);
    const auto keep = [&](const QString &code) {
        if (code == u"lcd_colors" || code == u"backlight")
            return merged.builtInDisplay;
        if (code == u"mac_keyboard" || code == u"mac_keyboard_backlight")
            return merged.keyboard;
        if (code == u"mac_trackpad_grid" || code == u"multitouch" || code == u"mac_trackpad_click")
            return merged.trackpad;
        if (code == u"force_touch" || code == u"mac_haptic")
            return merged.trackpad && merged.forceTouch;
        if (code == u"audio_channels")
            return merged.speakers;
        if (code == u"microphone")
            return merged.microphone;
        if (code == u"headphone_jack")
            return ports.headphoneJack != false;
        if (code == u"camera_front")
            return merged.camera;
        if (code == u"mac_ports")
            return expectedUsb > 0;
        if (code == u"mac_hdmi")
            return ports.hdmi == true;
        if (code == u"mac_sd_card")
            return ports.sdCard == true;
        if (code == u"touch_id")
            return merged.touchID;
        if (code == u"ambient_light")
            return merged.ambientLight;
        if (code == u"mac_lid_sensor")
            return merged.lidSensor;
        return false;
    };
    for (const QString &code : CheckCatalogue::guidedCodes()) {
        if (guidedCodes.contains(code) && keep(code))
            codes << code;
    }
    return codes;
}
