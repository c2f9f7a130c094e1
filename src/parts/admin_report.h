#pragma once

#include <QMap>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

// The report of the administrator script "verifiche-avanzate.sh".
//
// The script prints named sections: a marker line "==VELMYR <name>==" opens
// one, and every line up to the next marker belongs to it. Every reader here
// is a pure function of the text: it never fails, and what it cannot read
// stays absent.

// The thermal pressure level, from the best to the worst.
enum class ThermalPressure { Nominal = 0, Moderate = 1, Heavy = 2, Trapping = 3, Sleeping = 4 };

// The level for a raw value; nothing outside 0...4.
std::optional<ThermalPressure> thermalPressureFromRaw(int raw);
// The level the power sampler names with `word` ("Nominal", "Fair", "Serious" ...).
std::optional<ThermalPressure> thermalPressureFromWord(QStringView word);

// The maxima of one sampling of the power and thermal report; each field is
// absent when no line gave a value.
struct ThermalSample {
    std::optional<ThermalPressure> pressure;
    std::optional<double> cpuDieMaxC;
    std::optional<std::int64_t> fanMaxRPM;
    std::optional<std::int64_t> prochots;
    std::optional<double> cpuPlimitMax;
    std::optional<std::int64_t> performanceMHzMax;
    std::optional<std::int64_t> cpuPowerMaxMW;

    bool operator==(const ThermalSample &) const = default;

    // The sample of one thermal section.
    static ThermalSample parse(QStringView section);
    // The figure after the first colon of a line ("CPU die temperature: 48.2 C"
    // gives 48.2): digits and points only, so no sign and no unit.
    static std::optional<double> number(QStringView line);
};

// The device-management enrolment of the Mac.
struct AdminEnrollment {
    // False only when the system says that there is no enrolment.
    std::optional<bool> configured;
    // At most 120 characters.
    std::optional<QString> organization;
    std::optional<bool> mdmUnremovable;

    bool operator==(const AdminEnrollment &) const = default;

    static AdminEnrollment parse(QStringView section);
};

// Counts read from the repair log.
struct RepairLogCounts {
    std::int64_t lines = 0;
    std::int64_t nonAuthentic = 0;
    std::int64_t pendingRepair = 0;
    std::int64_t unknownPart = 0;

    bool operator==(const RepairLogCounts &) const = default;
};

struct AdminReport {
    // The machine architecture ("arm64", "x86_64"); an empty section gives an
    // empty text.
    std::optional<QString> arch;
    ThermalSample thermalRest;
    ThermalSample thermalLoad;
    std::optional<bool> firmwarePassword;
    AdminEnrollment enrollment;
    std::optional<RepairLogCounts> repairLog;
    // The script reached its last section.
    bool complete = false;

    bool operator==(const AdminReport &) const = default;

    // The whole output of the script.
    static AdminReport parse(QStringView output);
    // Section name to section text; a later section replaces an earlier one of
    // the same name, and lines before the first marker belong to none.
    static QMap<QString, QString> sections(QStringView output);
    // The "Password Enabled: Yes/No" answer of the firmware-password section.
    static std::optional<bool> firmwarePasswordFrom(QStringView section);
};
