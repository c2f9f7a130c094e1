#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <optional>

// The log of the saved session: what its file could not hold or keep.
Q_DECLARE_LOGGING_CATEGORY(sessionLog)

// A claimed diagnosis: what the claim returns, what every connection carries and
// what "diagnosi.json" keeps between runs. The JSON keys are the snake-case forms
// of the member names. Holds the link's token: never print or log it.
struct StoredSession {
    QString diagnosisId;                      // "diagnosis_id"
    QString token;                            // "token"
    QString storeName;                        // "store_name"
    QDateTime expiresAt;                      // "expires_at", UTC
    std::optional<bool> micRelaunchDone;      // "mic_relaunch_done"
    std::optional<QStringList> pendingFrames; // "pending_frames", oldest first
    std::optional<QString> language;          // "language"
    // The bench's requests (run_test, cancel_test) that came while the process
    // relaunched itself, oldest first: the next instance runs them.
    std::optional<QStringList> heldRequests; // "held_requests"
    // What the preparation of the Mac settled before a relaunch (the session
    // model's own object), for the next instance.
    std::optional<QJsonObject> preparation; // "preparation"

    bool operator==(const StoredSession &) const = default;

    // Compact JSON; absent optional members are left out, `expires_at` is written
    // as "2025-03-01T10:00:00Z" (whole seconds, UTC).
    QByteArray toJson() const;

    // Nothing when the text is not a JSON object, a required key is missing or has
    // another type, an optional key holds neither its own type nor null, or
    // `expires_at` is not in the form that toJson writes (an offset such as "+02:00"
    // is read too; a fraction of a second is not). Unknown keys are ignored. An
    // entry of "pending_frames" or "held_requests" that is not text is dropped
    // alone, with one line in the log ("velmyr.session"); the others keep their
    // order.
    static std::optional<StoredSession> fromJson(QByteArrayView json);
};
