#include "app/carried_preparation.h"

#include "app/preflight.h"
#include "parts/admin_gate.h"
#include "parts/admin_result_json.h"

namespace {

const QString kPreflightDone = QStringLiteral("preflight_done");
const QString kResult = QStringLiteral("advanced_result");
const QString kPreflightAnswer = QStringLiteral("advanced_preflight_answer");
const QString kPreflightConsumed = QStringLiteral("advanced_preflight_consumed");

} // namespace

std::optional<QJsonObject> settledPreparation(const Preflight &preflight, const AdminGate &gate)
{
    QJsonObject settled;
    if (preflight.hasRun())
        settled.insert(kPreflightDone, true);
    if (gate.result())
        settled.insert(kResult, adminResultToJson(*gate.result()));
    if (gate.preflightAnswer()) {
        settled.insert(kPreflightAnswer, adminResultToJson(*gate.preflightAnswer()));
        settled.insert(kPreflightConsumed, gate.preflightConsumed());
    }
    if (settled.isEmpty())
        return std::nullopt;
    return settled;
}

void takeUpPreparation(const QJsonObject &settled, Preflight &preflight, AdminGate &gate)
{
    if (settled.value(kPreflightDone).toBool())
        preflight.markRun();
    std::optional<AdminResult> answer = adminResultFromJson(settled.value(kPreflightAnswer));
    const bool consumed = answer && settled.value(kPreflightConsumed).toBool();
    gate.restore(adminResultFromJson(settled.value(kResult)), std::move(answer), consumed);
}
