#pragma once

#include "bench/stored_session.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

// Owns "diagnosi.json", the one file the application writes: reads it back and
// judges it, replaces it atomically with a private file in a private folder, and
// removes it. Used on the GUI thread only.
class SessionStore
{
public:
    // The file exists, decodes and has not expired.
    struct Valid {
        StoredSession session;
        bool operator==(const Valid &) const = default;
    };
    // There is no file, or it cannot be read (the file is left alone).
    struct None {
        bool operator==(const None &) const = default;
    };
    // The file did not decode, or its `expires_at` is at or before the moment of
    // reading; it has been removed.
    struct Expired {
        bool operator==(const Expired &) const = default;
    };
    using LoadState = std::variant<Valid, None, Expired>;

    // The session of a `Valid` state, nothing for the others.
    static std::optional<StoredSession> validSession(const LoadState &state);

    // The data folder named after the bundle identifier (not created here).
    static QString defaultDirectory();
    static QString defaultFile(); // defaultDirectory() + "/diagnosi.json"

    explicit SessionStore(QString file = defaultFile());

    const QString &file() const { return m_file; }

    // The moment of reading; tests set it.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

    LoadState load();
    // Replaces the file as a whole: the folder is created (mode 0700) or narrowed
    // to 0700, the new content is written to a fresh temporary file of mode 0600,
    // synced and renamed over the file; a symbolic link at the file's place is
    // replaced, never followed. On failure the previous file stays as it was.
    // Left-over temporary files of earlier saves are removed. False on failure.
    bool save(const StoredSession &session);
    // Why the last save failed: the file system is full (or the user's quota is
    // used up), or the folder cannot be written for another reason (it is not a
    // folder, it is read-only, it is not ours).
    enum class SaveProblem { NoSpace, NotWritable };
    SaveProblem lastSaveProblem() const { return m_lastSaveProblem; }
    // Removes the file and any left-over temporary file. False when there was no
    // file or it could not be removed.
    bool clear();

private:
    // Records why a save failed from `error` (an errno value); false.
    bool failed(int error);

    QString m_file;
    SaveProblem m_lastSaveProblem = SaveProblem::NotWritable;
};
