#pragma once

#include <QJsonObject>

#include <optional>

class AdminGate;
class Preflight;

// What the preparation of the Mac has settled in this diagnosis, as the session
// file carries it to a relaunched instance: whether the preflight ran to its end
// (charger and lid, then the advanced-checks question), and the advanced checks'
// answers (a report, or a decline with its reason). Nothing when nothing is
// settled yet.
std::optional<QJsonObject> settledPreparation(const Preflight &preflight, const AdminGate &gate);
// Takes up what an earlier instance of the same diagnosis settled: a preflight
// that ran does not run again, and the answers hold. What does not read as such
// is left out, and asked again.
void takeUpPreparation(const QJsonObject &settled, Preflight &preflight, AdminGate &gate);
