#include "input/touch_id_probe.h"

#include "core/localization.h"
#include "core/check_catalogue.h"
#include "platform/platform_backend.h"
#include "system/hardware_probes.h"
#include "system/mac_model_traits.h"

namespace TouchIDTest {

namespace {

const QString &code()
{
    static const QString touchID = QStringLiteral("touch_id");
    return touchID;
}

} // namespace

Probe decide(bool isTouchID, std::optional<int> errorCode, bool modelHasTouchID)
{
    if (isTouchID) {
        if (!errorCode)
            return Probe::Ready;
        switch (*errorCode) {
        case BiometryService::biometryNotEnrolled:
        case BiometryService::passcodeNotSet:
            return Probe::NotEnrolled;
        case BiometryService::biometryLockout:
            return Probe::Lockout;
        default:
            return Probe::NotResponding;
        }
    }
    if (errorCode == BiometryService::biometryLockout)
        return Probe::Lockout;
    if (errorCode == BiometryService::biometryNotEnrolled)
        return Probe::NotEnrolled;
    if (errorCode == BiometryService::passcodeNotSet)
        return modelHasTouchID ? Probe::NotEnrolled : Probe::NotVerifiable;
    return modelHasTouchID ? Probe::Missing : Probe::NotVerifiable;
}

Probe probe()
{
    const BiometryPolicyAnswer answer =
        PlatformBackend::current()->biometry().canEvaluateBiometricOwnerAuthentication();
    const std::optional<MacModelTraits> traits = MacModelTraits::lookup(sysctlString(QStringLiteral("hw.model")));
    return decide(answer.touchID, answer.errorCode, traits && traits->touchID);
}

std::optional<MacTestOutcome> outcome(Probe probe)
{
    const QString method = CheckCatalogue::methodLabel(code());
    switch (probe) {
    case Probe::Ready:
        return std::nullopt;
    case Probe::NotEnrolled:
        return MacTestOutcome{TestStatus::Pass,
                              localized("Sensore presente (nessuna impronta registrata)"),
                              {{"verifica", "presenza"},
                               {"impronte_registrate", false},
                               {"esito", "*.superato"},
                               {"metodo", method}}};
    case Probe::Lockout:
        return MacTestOutcome{TestStatus::Pass,
                              localized("Sensore presente (bloccato dopo troppi tentativi)"),
                              {{"verifica", "presenza"},
                               {"impronte_registrate", true},
                               {"bloccato", true},
                               {"esito", "*.superato"},
                               {"metodo", method}}};
    case Probe::NotResponding:
        return MacTestOutcome::sensorNotResponding(code(), localized("Touch ID presente ma non risponde"));
    case Probe::Missing:
        return MacTestOutcome{TestStatus::Fail,
                              localized("Touch ID non disponibile"),
                              {{"verifica", "presenza"}, {"esito", "touch_id.non_disponibile"}, {"metodo", method}}};
    case Probe::NotVerifiable:
        return MacTestOutcome{TestStatus::Skip,
                              localized("Touch ID non verificabile su questo modello"),
                              {{"reason", "touch_id_non_rilevato"},
                               {"esito", "*.non_verificabile_modello"},
                               {"metodo", method}}};
    }
    return std::nullopt;
}

MacTestOutcome recognitionOutcome(bool recognised)
{
    if (recognised) {
        return {TestStatus::Pass,
                localized("Impronta riconosciuta"),
                {{"verifica", "impronta"},
                 {"impronte_registrate", true},
                 {"esito", "*.superato"},
                 {"metodo", CheckCatalogue::methodLabel(code())}}};
    }
    return {TestStatus::Fail,
            localized("Il sensore non riconosce l'impronta"),
            {{"verifica", "impronta"}, {"impronte_registrate", true}, {"esito", "*.guasto"}, {"metodo", "dichiarata"}}};
}

MacTestOutcome lockedByFailedAttemptsOutcome()
{
    return {TestStatus::Fail,
            localized("Il sensore non riconosce l'impronta"),
            {{"verifica", "impronta"},
             {"impronte_registrate", true},
             {"bloccato", true},
             {"esito", "*.guasto"},
             {"metodo", CheckCatalogue::methodLabel(code())}}};
}

} // namespace TouchIDTest
