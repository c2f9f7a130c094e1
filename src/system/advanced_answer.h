#pragma once

// PROVISIONAL: the answer of the advanced checks and the storage health log
// belong to the advanced checks; until their own headers exist, this file
// holds the fields the automatic checks read. Replace it by includes of those
// headers and keep only the two accessors below.

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

enum class ThermalPressure { Nominal, Moderate, Heavy, Trapping, Sleeping };

struct ThermalSample {
    std::optional<ThermalPressure> pressure;
    std::optional<double> cpuDieMaxC;
    std::optional<std::int64_t> fanMaxRPM;
    std::optional<std::int64_t> prochots;
    std::optional<double> cpuPlimitMax;
    std::optional<std::int64_t> performanceMHzMax;
    std::optional<std::int64_t> cpuPowerMaxMW;

    bool operator==(const ThermalSample &) const = default;
};

struct AdminEnrollment {
    std::optional<bool> configured;
    std::optional<QString> organization;

    bool operator==(const AdminEnrollment &) const = default;
};

struct AdminReport {
    std::optional<QString> arch;
    ThermalSample thermalRest;
    ThermalSample thermalLoad;
    std::optional<bool> firmwarePassword;
    AdminEnrollment enrollment;

    bool operator==(const AdminReport &) const = default;
};

struct AdminDeclined {
    QString reason;

    bool operator==(const AdminDeclined &) const = default;
};

using AdminResult = std::variant<AdminReport, AdminDeclined>;

struct SmartLog {
    std::int64_t criticalWarning = 0;
    std::optional<std::int64_t> temperatureC;
    std::int64_t availableSpare = 0;
    std::int64_t availableSpareThreshold = 0;
    std::int64_t percentageUsed = 0;
    std::uint64_t dataUnitsRead = 0;
    std::uint64_t dataUnitsWritten = 0;
    std::uint64_t powerCycles = 0;
    std::uint64_t powerOnHours = 0;
    std::uint64_t unsafeShutdowns = 0;
    std::uint64_t mediaErrors = 0;
    std::uint64_t errorLogEntries = 0;

    bool operator==(const SmartLog &) const = default;
};

// The report of an answer, when the answer is one.
inline const AdminReport *adminReport(const std::optional<AdminResult> &answer)
{
    return answer ? std::get_if<AdminReport>(&*answer) : nullptr;
}

// What the details call the advanced checks: "non_chieste" without an answer,
// the decline reason, or "fatte" for a report.
inline QString advancedChecksState(const std::optional<AdminResult> &answer)
{
    if (!answer)
        return QStringLiteral("non_chieste");
    if (const auto *declined = std::get_if<AdminDeclined>(&*answer))
        return declined->reason;
    return QStringLiteral("fatte");
}
