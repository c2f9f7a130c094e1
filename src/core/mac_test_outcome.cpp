#include "core/mac_test_outcome.h"

#include "core/localization.h"
#include "core/check_catalogue.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<TestStatus, const char *>, 4> statusTexts{{
    {TestStatus::Pass, "pass"},
    {TestStatus::Fail, "fail"},
    {TestStatus::Skip, "skip"},
    {TestStatus::Error, "error"},
}};

} // namespace

QString testStatusText(TestStatus status)
{
    return QString::fromLatin1(statusTexts[static_cast<size_t>(status)].second);
}

std::optional<TestStatus> testStatusFromText(const QString &text)
{
    for (const auto &[status, candidate] : statusTexts) {
        if (text == QLatin1String(candidate))
            return status;
    }
    return std::nullopt;
}

MacTestOutcome MacTestOutcome::sensorNotResponding(const QString &code, const QString &measured)
{
    return {TestStatus::Skip,
            measured,
            {{"reason", "sensore_non_risponde"},
             {"esito", "*.sensore_non_risponde"},
             {"metodo", CheckCatalogue::methodLabel(code)}}};
}

MacTestOutcome MacTestOutcome::permissionDenied(const QString &code, const QString &permission)
{
    QString measured;
    if (permission == QLatin1String("microfono"))
        measured = localized("Permesso del microfono non concesso");
    else if (permission == QLatin1String("fotocamera"))
        measured = localized("Permesso della fotocamera non concesso");
    else
        measured = localized("Permesso non concesso");
    return {TestStatus::Skip,
            measured,
            {{"reason", "permesso_negato"},
             {"esito", "*.permesso_negato"},
             {"metodo", CheckCatalogue::methodLabel(code)},
             {"permesso", permission}}};
}

MacTestOutcome MacTestOutcome::noAccessory(const QString &code)
{
    return {TestStatus::Skip,
            localized("Non verificata: accessorio non disponibile"),
            {{"reason", "accessorio_assente"},
             {"esito", "*.accessorio_assente"},
             {"metodo", CheckCatalogue::methodLabel(code)}}};
}
