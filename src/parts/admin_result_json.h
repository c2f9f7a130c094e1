#pragma once

#include "parts/admin_result.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

// The advanced checks' answer as a JSON object, and back: what the session file
// carries of it to a relaunched instance of the same diagnosis. A report keeps
// every field it read ({"report": {...}}, absent facts left out), a decline its
// reason ({"declined": "password_non_inserita"}). Nothing else is written: the
// checks never see the administrator password.
QJsonObject adminResultToJson(const AdminResult &result);
// Nothing when the value is not an answer written by adminResultToJson (an
// unknown member is ignored; a member of another type is not).
std::optional<AdminResult> adminResultFromJson(const QJsonValue &json);
