#include "system/hardware_info.h"

#include "system/profiler_parser.h"

#include <QtNumeric>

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
        // Terabytes are counted in gigabytes; a figure too large for that is
        // no figure at all.
        if (info.ramGB && memory->toUpper().contains(u"TB")) {
            std::int64_t gigabytes = 0;
            if (qMulOverflow(*info.ramGB, std::int64_t(1024), &gigabytes))
                info.ramGB.reset();
            else
                info.ramGB = gigabytes;
        }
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
