#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// System Integrity Protection from the output of "/usr/bin/csrutil status":
// enabled, disabled, or false for a custom configuration; nothing without the
// status line or for another status.
std::optional<bool> sipEnabled(const QString &csrutilStatus);

// FileVault from the output of "/usr/bin/fdesetup status": on (or encrypting),
// off (or decrypting, when it does not also say that FileVault is on); nothing
// for other text.
std::optional<bool> fileVaultOn(const QString &fdesetupStatus);

// How many configuration profiles "/usr/bin/profiles show -type configuration"
// lists: 0 when it says there are none, else the number of "profileIdentifier:"
// lines, else the number on its summary line; nothing when none of these is there.
std::optional<std::int64_t> configurationProfileCount(const QString &profilesOutput);

// The user accounts among the entry names of "/Users": every name except
// "Shared", "Guest", "Deleted Users" and those beginning with ".".
int userAccountCount(const QStringList &entryNames);

// One entry of the authenticated-parts classes of the registry.
struct AuthComponent
{
    QString name;                 // registry name, else class name, else "?"
    bool internalComponent = false;
    std::optional<bool> trusted;  // "isTrustedForUI"

    friend bool operator==(const AuthComponent &, const AuthComponent &) = default;
};

// The entries of "/usr/sbin/ioreg -a" output for the authenticated-parts
// classes, in order; an empty list for unreadable text.
QList<AuthComponent> parseAuthComponents(const QString &ioregOutput);
