#pragma once

#include "core/json_value.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// One message from the bench. Every incoming text is decoded into this one shape:
// unknown keys are ignored, null reads as absent, and a listed key with a value of
// the wrong JSON type makes the whole message undecodable.
struct IncomingFrame {
    QString type;
    std::optional<QString> testCode;        // "test_code"
    std::optional<JSONValue> runId;         // "run_id", any JSON value
    std::optional<std::int64_t> position;   // "position"
    std::optional<std::int64_t> total;      // "total"
    std::optional<QString> diagnosisId;     // "diagnosis_id"
    std::optional<QString> storeName;       // "store_name"
    std::optional<QString> language;        // "language"
    std::optional<QString> reason;          // "reason"

    bool operator==(const IncomingFrame &) const = default;

    // The frame in a received text, or nothing when the text does not decode. The
    // members are read straight from the parsed document.
    static std::optional<IncomingFrame> decode(const QString &text);
    // A test request (run_test, cancel_test) as a text that decode() reads back to
    // the same request: its type, test_code, run_id, position and total.
    QString requestText() const;
};

// The frames the link writes itself; each goes out as JSONValue::jsonText.
namespace LinkFrames {

// The first message of every connection attempt. `intent` and `batteryLevel` are
// left out when absent; `capabilities` is always there, possibly empty.
JSONObject hello(const QString &token, const QString &appVersion, const QStringList &capabilities,
                 const std::optional<QString> &intent, std::optional<std::int64_t> batteryLevel);
JSONObject pong();
JSONObject endDiagnosis();

} // namespace LinkFrames
