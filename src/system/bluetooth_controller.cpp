#include "system/bluetooth_controller.h"

#include "system/profiler_parser.h"

namespace {

std::optional<QString> fieldValue(const ProfilerFields &fields, const QString &key)
{
    const auto found = fields.constFind(key);
    if (found == fields.cend())
        return std::nullopt;
    return found.value();
}

} // namespace

BluetoothController bluetoothController(const QString &profilerText)
{
    std::optional<ProfilerFields> fields =
        profilerSectionFields(profilerText, QStringLiteral("Bluetooth Controller"));
    if (!fields)
        fields = profilerSectionFields(profilerText, QStringLiteral("Hardware, Features, and Settings"));
    if (!fields)
        return {};

    BluetoothController controller;
    controller.found = true;
    // A "State" that is no yes/no word leaves the power unknown; the older
    // "Bluetooth Power" is read only when there is no "State" at all.
    if (const std::optional<QString> state = fieldValue(*fields, QStringLiteral("State")))
        controller.powerOn = onOffValue(state);
    else
        controller.powerOn = onOffValue(fieldValue(*fields, QStringLiteral("Bluetooth Power")));
    controller.chipset = fieldValue(*fields, QStringLiteral("Chipset"));
    controller.firmwareVersion = fieldValue(*fields, QStringLiteral("Firmware Version"));
    return controller;
}
