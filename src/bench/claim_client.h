#pragma once

#include "bench/stored_session.h"
#include "system/mac_identity.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <stop_token>
#include <variant>

// Why a claim failed. The session model turns each kind into a message.
struct ClaimError {
    enum class Kind {
        Server,          // any other HTTP status, no status, or an answer that cannot be read
        CodeInvalid,     // 400, 404
        AppOutdated,     // 426
        TooManyAttempts, // 429
        DataRejected,    // 422
        Network,         // the request failed in transport: no connection, DNS, TLS, time-out
    };
    Kind kind = Kind::Server;
    // Server only: the HTTP status; 0 without a status or for an unreadable
    // answer; 200 for a success whose expiry cannot be read. 0 for the other kinds.
    int status = 0;

    static ClaimError server(int status) { return {Kind::Server, status}; }
    static ClaimError codeInvalid() { return {Kind::CodeInvalid, 0}; }
    static ClaimError appOutdated() { return {Kind::AppOutdated, 0}; }
    static ClaimError tooManyAttempts() { return {Kind::TooManyAttempts, 0}; }
    static ClaimError dataRejected() { return {Kind::DataRejected, 0}; }
    static ClaimError network() { return {Kind::Network, 0}; }

    bool operator==(const ClaimError &) const = default;
};

// What the person at the Mac reads for a failed claim, in the chosen language.
QString claimErrorMessage(const ClaimError &error);
// Whether the message comes with the link to the download page.
bool claimErrorOffersDownload(const ClaimError &error);
// The product's download page, written without a scheme ("<host>/mac"), and as a URL.
QString downloadPageAddress();
QUrl downloadPageURL();

// The claimed session, or why there is none.
using ClaimResult = std::variant<StoredSession, ClaimError>;

// Keeps, in order, the first six characters (grapheme clusters) of `text` that
// are numeric: one Unicode scalar whose Numeric_Type is not None. ASCII digits,
// other scripts' digits and vulgar fractions count; a digit with a combining mark
// does not.
QString sanitizeShopCode(const QString &text);

// The application's version as it is announced to the bench: the application
// version, "1.0" when none is set.
QString appVersion();

// Reads the claim's `expires_at`: an internet date-time with a zone designator,
// without or with a fraction of a second; a longer fraction is cut to
// milliseconds. Nothing for a date without a time, a missing zone, an instant
// outside the years 1 to 9999 in UTC and every other form.
std::optional<QDateTime> parseClaimDate(const QString &text);

// Turns a 6-digit shop code into a diagnosis session with one HTTPS request.
namespace ClaimClient {

struct Options {
    // Time the request may stay without progress before it counts as a network failure.
    std::chrono::milliseconds timeout{30000};
    // Time the whole exchange may take, however steadily bytes arrive; past it
    // the claim is a network failure.
    std::chrono::milliseconds deadline{60000};
    // The largest answer read; a larger one is cut off and, for a success,
    // counts as an unreadable answer.
    qint64 maximumAnswerBytes = 1024 * 1024;
    // Abandons the claim: the request is aborted and the claim answers a network
    // failure inside request_stop().
    std::stop_token stop;
};

// POSTs {"code", "app_version", "identity"} (the identity's twelve keys) to the
// bench's "v1/mac-diagnosis/claim" (the base URL comes from the environment at
// each call) and answers the session or exactly one ClaimError. Runs on the GUI
// thread and suspends only while the request is in flight.
QCoro::Task<ClaimResult> claim(QString code, MacIdentity identity, Options options = {});

// The session of a successful answer's body: server(0) when the body is not an
// object whose "diagnosis_id", "token", "store_name" and "expires_at" are all
// text, server(200) when "expires_at" cannot be read.
ClaimResult session(const QByteArray &body);

// The error for a status outside 200 to 299.
ClaimError errorForStatus(int status);

} // namespace ClaimClient
