#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// Key-and-value lines of a section, by key.
using ProfilerFields = QMap<QString, QString>;

// One section of "/usr/sbin/system_profiler" text output: the header keys that
// enclose it (outermost first; empty for lines outside any header) and its
// key-and-value lines (the first value of a key wins).
struct ProfilerSection
{
    QStringList path;
    ProfilerFields fields;

    friend bool operator==(const ProfilerSection &, const ProfilerSection &) = default;
};

// The sections of the text in the order in which they open. Every header line
// opens a new section; a field line after a nested block opens another section
// with its parent's path.
QList<ProfilerSection> profilerSections(const QString &text);

// The fields of all sections merged; the earliest section wins for a key.
ProfilerFields profilerFields(const QString &text);

// The merged fields of the sections whose path holds `header` as a whole
// element; nothing when no section's path holds it (an empty dictionary when
// such sections exist but have no fields).
std::optional<ProfilerFields> profilerSectionFields(const QString &text, const QString &header);

// The value of `key` in `fields`, or nothing when the key is missing.
std::optional<QString> profilerField(const ProfilerFields &fields, const QString &key);

// A yes/no word: the first word of the value, in any case and with trailing
// full stops, "yes", "on" or "enabled" for true, "no", "off" or "disabled" for
// false; nothing otherwise.
std::optional<bool> onOffValue(const std::optional<QString> &value);

// The first run of numeric characters as a decimal number ("87%" gives 87,
// "1,024" gives 1); nothing without digits, for digits other than ASCII ones, or
// beyond 64 bits. A sign is never read.
std::optional<std::int64_t> firstInteger(const std::optional<QString> &value);
