#include "system/hardware_info.h"

#include "system/profiler_parser.h"

namespace {

// The value of `key`, or of `fallback` when `key` is missing.
std::optional<QString> fieldOr(const ProfilerFields &fields, const QString &key, const QString &fallback)
{
    if (auto value = profilerField(fields, key))
        return value;
    return profilerField(fields, fallback);
}

} // namespace

HardwareInfo HardwareInfo::parse(const QString &profilerText)
{
    const ProfilerFields fields = profilerFields(profilerText);
    HardwareInfo info;

    if (const auto memory = profilerField(fields, QStringLiteral("Memory"))) {
        info.ramGB = firstInteger(memory);
        if (info.ramGB && memory->toUpper().contains(u"TB"))
            *info.ramGB *= 1024;
    }

    info.serial = fieldOr(fields, QStringLiteral("Serial Number (system)"), QStringLiteral("Serial Number"));
    if (info.serial
        && (info.serial->isEmpty() || *info.serial == u"0"
            || info.serial->toLower().contains(u"system serial")))
        info.serial.reset();

    info.modelName = profilerField(fields, QStringLiteral("Model Name"));
    info.modelIdentifier = profilerField(fields, QStringLiteral("Model Identifier"));
    info.modelNumber = profilerField(fields, QStringLiteral("Model Number"));
    info.chip = fieldOr(fields, QStringLiteral("Chip"), QStringLiteral("Processor Name"));
    info.cores = firstInteger(profilerField(fields, QStringLiteral("Total Number of Cores")));
    info.firmware = fieldOr(fields, QStringLiteral("System Firmware Version"), QStringLiteral("Boot ROM Version"));
    info.activationLockEnabled = onOffValue(profilerField(fields, QStringLiteral("Activation Lock Status")));
    return info;
}
