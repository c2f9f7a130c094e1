/*
 * Converts the answer of the advanced checks to a JSON object and back. Writing goes from the
 * result through the report to its two thermal samples, and an absent fact leaves its key out
 * instead of writing null. Reading takes the same path in reverse and is strict: a malformed
 * member at any level refuses the whole answer, while a missing optional fact simply stays absent.
 * The key strings occur once in the writer and once in the reader, so the two must change
 * together.
 */
#include "parts/admin_result_json.h"

#include "core/json_member_reader.h"

#include <algorithm>

namespace {

// An absent value adds no key, which is how the reader later tells "not read" from zero, false or
// empty text.
template<typename T>
void put(QJsonObject &object, const char *key, const std::optional<T> &value)
{
    if (!value)
        return;
    // Where std::int64_t is long, it is a different type from qint64 (long long), and building a
    // QJsonValue from it would be ambiguous; hence the explicit conversion.
    if constexpr (std::is_same_v<T, std::int64_t>)
        object.insert(QLatin1String(key), qint64(*value));
    else
        object.insert(QLatin1String(key), *value);
}

QJsonObject sampleToJson(const ThermalSample &sample)
{
    QJsonObject object;
    // Written as its raw level, Heavy as 2 for example; a scoped enum does not convert by itself,
    // so put() cannot take it.
    if (sample.pressure)
        object.insert(QStringLiteral("pressure"), int(*sample.pressure));
    put(object, "cpu_die_max_c", sample.cpuDieMaxC);
    put(object, "fan_max_rpm", sample.fanMaxRPM);
    put(object, "prochots", sample.prochots);
    put(object, "cpu_plimit_max", sample.cpuPlimitMax);
    put(object, "performance_mhz_max", sample.performanceMHzMax);
    put(object, "cpu_power_max_mw", sample.cpuPowerMaxMW);
    return object;
}

// Two kinds of nothing: no object gives an empty sample, which is valid, while an empty optional
// means that the object was malformed.
std::optional<ThermalSample> sampleFromJson(const std::optional<QJsonObject> &json)
{
    ThermalSample sample;
    if (!json)
        return sample;
    JsonMemberReader read(*json);
    // Clamped before the narrowing to int: 4294967297 could otherwise wrap to 1 and pass for
    // Moderate. Here it becomes 5, which is outside 0...4 and refuses the sample, as -1 does for
    // negative values.
    if (const std::optional<std::int64_t> pressure = read.integer(QLatin1StringView("pressure"))) {
        sample.pressure = thermalPressureFromRaw(int(std::clamp<std::int64_t>(*pressure, -1, 5)));
        if (!sample.pressure)
            return std::nullopt;
    }
    sample.cpuDieMaxC = read.number(QLatin1StringView("cpu_die_max_c"));
    sample.fanMaxRPM = read.integer(QLatin1StringView("fan_max_rpm"));
    sample.prochots = read.integer(QLatin1StringView("prochots"));
    sample.cpuPlimitMax = read.number(QLatin1StringView("cpu_plimit_max"));
    sample.performanceMHzMax = read.integer(QLatin1StringView("performance_mhz_max"));
    sample.cpuPowerMaxMW = read.integer(QLatin1StringView("cpu_power_max_mw"));
    // Asked after the last read, so that a member of the wrong type is not mistaken for an absent
    // one.
    return read.ok() ? std::optional<ThermalSample>(sample) : std::nullopt;
}

QJsonObject reportToJson(const AdminReport &report)
{
    QJsonObject object;
    put(object, "arch", report.arch);
    object.insert(QStringLiteral("thermal_rest"), sampleToJson(report.thermalRest));
    object.insert(QStringLiteral("thermal_load"), sampleToJson(report.thermalLoad));
    put(object, "firmware_password", report.firmwarePassword);
    QJsonObject enrollment;
    put(enrollment, "configured", report.enrollment.configured);
    put(enrollment, "organization", report.enrollment.organization);
    put(enrollment, "mdm_unremovable", report.enrollment.mdmUnremovable);
    object.insert(QStringLiteral("enrollment"), enrollment);
    // No log leaves the key out, whereas a log that was read and counted nothing is written with
    // its zeros.
    if (const std::optional<RepairLogCounts> &log = report.repairLog) {
        object.insert(QStringLiteral("repair_log"),
                      QJsonObject{{QStringLiteral("lines"), qint64(log->lines)},
                                  {QStringLiteral("non_authentic"), qint64(log->nonAuthentic)},
                                  {QStringLiteral("pending_repair"), qint64(log->pendingRepair)},
                                  {QStringLiteral("unknown_part"), qint64(log->unknownPart)}});
    }
    object.insert(QStringLiteral("complete"), report.complete);
    return object;
}

std::optional<AdminReport> reportFromJson(const QJsonObject &json)
{
    JsonMemberReader read(json);
    AdminReport report;
    report.arch = read.text(QLatin1StringView("arch"));
    // A missing section becomes an empty sample; only a malformed one stops the reading here.
    const std::optional<ThermalSample> rest = sampleFromJson(read.object(QLatin1StringView("thermal_rest")));
    const std::optional<ThermalSample> load = sampleFromJson(read.object(QLatin1StringView("thermal_load")));
    if (!rest || !load)
        return std::nullopt;
    report.thermalRest = *rest;
    report.thermalLoad = *load;
    report.firmwarePassword = read.boolean(QLatin1StringView("firmware_password"));
    if (const std::optional<QJsonObject> enrollment = read.object(QLatin1StringView("enrollment"))) {
        // The nested object has a reader of its own, whose errors do not show in the outer one, so
        // it needs its own ok() check.
        JsonMemberReader member(*enrollment);
        report.enrollment.configured = member.boolean(QLatin1StringView("configured"));
        report.enrollment.organization = member.text(QLatin1StringView("organization"));
        report.enrollment.mdmUnremovable = member.boolean(QLatin1StringView("mdm_unremovable"));
        if (!member.ok())
            return std::nullopt;
    }
    if (const std::optional<QJsonObject> log = read.object(QLatin1StringView("repair_log"))) {
        JsonMemberReader member(*log);
        // The line count is the one required member of a log. The other three fall back to 0, so
        // {"lines": 40} gives 40, 0, 0, 0.
        const std::optional<std::int64_t> lines = member.integer(QLatin1StringView("lines"));
        if (!lines)
            return std::nullopt;
        report.repairLog = RepairLogCounts{*lines, member.integer(QLatin1StringView("non_authentic")).value_or(0),
                                           member.integer(QLatin1StringView("pending_repair")).value_or(0),
                                           member.integer(QLatin1StringView("unknown_part")).value_or(0)};
        // Needed because value_or(0) above would turn a count of the wrong type into a plausible
        // zero.
        if (!member.ok())
            return std::nullopt;
    }
    report.complete = read.boolean(QLatin1StringView("complete")).value_or(false);
    return read.ok() ? std::optional<AdminReport>(report) : std::nullopt;
}

} // namespace

QJsonObject adminResultToJson(const AdminResult &result)
{
    if (const AdminReport *report = adminReport(result))
        return {{QStringLiteral("report"), reportToJson(*report)}};
    // The variant has just two alternatives, so a result that is not a report holds a decline and
    // the pointer is not null.
    return {{QStringLiteral("declined"), adminDeclined(result)->reason}};
}

std::optional<AdminResult> adminResultFromJson(const QJsonValue &json)
{
    if (!json.isObject())
        return std::nullopt;
    const QJsonObject answer = json.toObject();
    JsonMemberReader read(answer);
    if (const std::optional<QJsonObject> report = read.object(QLatin1StringView("report"))) {
        // A report object settles the answer: if it cannot be read, the result is nothing, even
        // when a "declined" member stands beside it.
        if (std::optional<AdminReport> parsed = reportFromJson(*report))
            return AdminResult(std::move(*parsed));
        return std::nullopt;
    }
    // The reason is taken as it stands, without comparing it with the constants of AdminDeclined.
    if (const std::optional<QString> reason = read.text(QLatin1StringView("declined")))
        return AdminResult(AdminDeclined{*reason});
    return std::nullopt;
}
