#include "system/hardware_info.h"

#include "system/profiler_parser.h"

namespace {

std::optional<QString> field(const ProfilerFields &fields, const QString &key)
{
    const auto found = fields.constFind(key);
    if (found == fields.cend())
        return std::nullopt;
    return *found;
}

// The value of `key`, or of `fallback` when `key` is missing.
std::optional<QString> fieldOr(const ProfilerFields &fields, const QString &key, const QString &fallback)
{
    if (auto value = field(fields, key))
        return value;
    return field(fields, fallback);
}

} // namespace

HardwareInfo HardwareInfo::parse(const QString &profilerText)
{
    const ProfilerFields fields = profilerFields(profilerText);
    HardwareInfo info;

    if (const auto memory = field(fields, QStringLiteral("Memory"))) {
        info.ramGB = firstInteger(memory);
        if (info.ramGB && memory->toUpper().contains(u"TB"))
            *info.ramGB *= 1024;
    }

    info.serial = fieldOr(fields, QStringLiteral("Serial Number (system)"), QStringLiteral("Serial Number"));
    if (info.serial
        && (info.serial->isEmpty() || *info.serial == u"0"
            || info.serial->toLower().contains(u"system serial")))
        info.serial.reset();

    info.modelName = field(fields, QStringLiteral("Model Name"));
    info.modelIdentifier = field(fields, QStringLiteral("Model Identifier"));
    info.modelNumber = field(fields, QStringLiteral("Model Number"));
    info.chip = fieldOr(fields, QStringLiteral("Chip"), QStringLiteral("Processor Name"));
    info.cores = firstInteger(field(fields, QStringLiteral("Total Number of Cores")));
    info.firmware = fieldOr(fields, QStringLiteral("System Firmware Version"), QStringLiteral("Boot ROM Version"));
    info.activationLockEnabled = onOffValue(field(fields, QStringLiteral("Activation Lock Status")));
    return info;
}
