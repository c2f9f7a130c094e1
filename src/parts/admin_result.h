#pragma once

#include "parts/admin_report.h"

#include <QString>

#include <variant>

// No report: why the advanced checks gave none.
struct AdminDeclined {
    // The script is missing, altered or not UTF-8; the password was never asked.
    static inline const QString scriptInvalid = QStringLiteral("script_non_valido");
    // The customer did not give the administrator password (or skipped).
    static inline const QString passwordNotEntered = QStringLiteral("password_non_inserita");
    // The script could not run, failed, or printed no report.
    static inline const QString checksFailed = QStringLiteral("verifiche_non_riuscite");
    // The run was stopped before or while its child ran.
    static inline const QString cancelled = QStringLiteral("annullata");

    QString reason;

    bool operator==(const AdminDeclined &) const = default;
};

// The answer of the advanced checks: a report, or a decline with its reason.
using AdminResult = std::variant<AdminReport, AdminDeclined>;

inline const AdminReport *adminReport(const AdminResult &result)
{
    return std::get_if<AdminReport>(&result);
}

inline const AdminDeclined *adminDeclined(const AdminResult &result)
{
    return std::get_if<AdminDeclined>(&result);
}
