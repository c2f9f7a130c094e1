#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>

// Strict readers and the writer of the internet date-time form (RFC 3339):
// "2025-03-01T10:00:00Z" or "2025-03-01T10:00:00+02:00". Unlike Qt's ISO date
// parsing they refuse a date without a time, a time without seconds and a
// date-time without a zone designator. Results are in UTC.

enum class DateFraction {
    None,     // "...T10:00:00Z" only
    Required, // "...T10:00:00.5Z": one to three fraction digits
};

std::optional<QDateTime> parseInternetDate(QStringView text, DateFraction fraction);

// "2025-03-01T10:00:00Z": UTC, no fraction (a fraction of a second is dropped).
QString formatInternetDate(const QDateTime &instant);
