#pragma once

// Stand-ins for the probe result's repair history and True Tone facts until
// they land; replaced by the real types.

#include <QString>
#include <QStringList>

#include <optional>
#include <stop_token>
#include <vector>

struct RepairEntry {
    std::optional<QString> date;
    std::optional<QString> center;
    QStringList dataClasses;
    QStringList components;

    bool operator==(const RepairEntry &) const = default;
};

struct RepairHistory {
    bool available = false;
    std::optional<bool> supported;
    std::optional<bool> invalid;
    std::vector<RepairEntry> entries;

    bool operator==(const RepairHistory &) const = default;
};

struct TrueToneInfo {
    std::optional<bool> supported;
    std::optional<bool> available;

    bool operator==(const TrueToneInfo &) const = default;
};

struct ProbeResult {
    std::optional<RepairHistory> repair;
    std::optional<TrueToneInfo> trueTone;

    bool operator==(const ProbeResult &) const = default;

    static std::optional<ProbeResult> load(std::stop_token = {}) { return std::nullopt; }
};

#include <cstdint>
#include <variant>

struct RepairLogCounts {
    std::int64_t lines = 0;
    std::int64_t nonAuthentic = 0;
    std::int64_t pendingRepair = 0;
    std::int64_t unknownPart = 0;

    bool operator==(const RepairLogCounts &) const = default;
};

struct AdminReport {
    std::optional<RepairLogCounts> repairLog;

    bool operator==(const AdminReport &) const = default;
};

struct AdminDeclined {
    QString reason;

    bool operator==(const AdminDeclined &) const = default;
};

using AdminResult = std::variant<AdminReport, AdminDeclined>;

inline const AdminReport *adminReport(const AdminResult &result)
{
    return std::get_if<AdminReport>(&result);
}
