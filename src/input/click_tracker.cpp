#include "input/click_tracker.h"

#include "core/localization.h"
#include "core/check_catalogue.h"
#include "system/hardware_probes.h"
#include "system/mac_model_traits.h"

#include <cmath>

namespace {

// Timestamps are seconds in floating point: a gap of exactly the window, such
// as 10.00 and 10.15, must pair although its difference is a hair above 0.15.
constexpr double timestampSlack = 1e-9;

bool paired(double a, double b)
{
    return std::abs(a - b) <= ClickTracker::pairingWindow + timestampSlack;
}

QString methodText(bool declared)
{
    return declared ? QStringLiteral("dichiarata") : QStringLiteral("misurata");
}

} // namespace

ClickTracker ClickTracker::forThisMac()
{
    ClickTracker tracker;
    if (const std::optional<MacModelTraits> traits = MacModelTraits::lookup(sysctlString(QStringLiteral("hw.model"))))
        tracker.expectPressure = traits->forceTouch;
    else
        tracker.expectPressure = sysctlInt32(QStringLiteral("hw.optional.arm64")) == 1;
    tracker.tapToClick = tapToClickEnabled();
    return tracker;
}

void ClickTracker::recordClick(double timestamp, bool fromTrackpad)
{
    if (!expectPressure) {
        if (fromTrackpad)
            ++verifiedCount;
        return;
    }
    if (lastPressure && paired(timestamp, *lastPressure)) {
        // The pressure came first; whatever made the click, it is confirmed.
        lastPressure.reset();
        ++verifiedCount;
    } else if (fromTrackpad) {
        pendingDown = timestamp; // an older pending click stays counted in touchDowns
        ++touchDowns;
    }
}

void ClickTracker::recordPressure(int stage, double timestamp)
{
    if (stage <= 0)
        return; // the release of a click
    pressureSeen = true;
    if (!pendingDown) {
        lastPressure = timestamp;
    } else if (paired(timestamp, *pendingDown)) {
        pendingDown.reset();
        --touchDowns;
        ++verifiedCount;
    } else {
        lastPressure = timestamp;
    }
}

bool ClickTracker::pressureNeverCame() const
{
    return expectPressure && !pressureSeen && !tapToClick && touchDowns >= requiredClicks;
}

bool ClickTracker::complete() const
{
    return verifiedCount >= requiredClicks || pressureNeverCame();
}

int ClickTracker::shownCount() const
{
    return pressureNeverCame() && verifiedCount < requiredClicks ? touchDowns : verifiedCount;
}

MacTestOutcome trackpadClickOutcome(const ClickTracker &clicks, bool declared, bool tapNow, bool external)
{
    const bool enough = clicks.verifiedCount >= ClickTracker::requiredClicks;
    bool passed = false;
    bool declaredMethod = external || declared;
    if (clicks.expectPressure) {
        passed = !declared && clicks.complete();
        declaredMethod = declaredMethod || !enough;
    } else {
        passed = !declared && enough;
        declaredMethod = declaredMethod || tapNow;
    }
    MacTestOutcome outcome;
    outcome.status = passed ? TestStatus::Pass : TestStatus::Fail;
    outcome.measuredValue = passed ? localized("Clic regolare") : localized("Clic non rilevato");
    outcome.raw = {
        {"clic", clicks.shownCount()},
        {"clic_secondario", clicks.secondarySeen},
        {"clic_con_pressione", clicks.expectPressure && enough},
        {"pressione_vista", clicks.pressureSeen},
        {"tocco_per_clic", tapNow},
        {"dispositivi_esterni", external},
        {"esito", passed ? "*.superato" : "*.guasto"},
        {"metodo", methodText(declaredMethod)},
    };
    return outcome;
}

void PressureTracker::record(int stage, double pressure)
{
    maxStage = std::max(maxStage, stage);
    if (maxPressure <= pressure)
        maxPressure = pressure;
}

MacTestOutcome forceTouchOutcome(int maxStage, bool declared, bool external, double maxPressure)
{
    const bool passed = !declared && maxStage >= 2;
    MacTestOutcome outcome;
    outcome.status = passed ? TestStatus::Pass : TestStatus::Fail;
    outcome.measuredValue = passed ? localized("Clic forte rilevato") : localized("Pressione non rilevata");
    outcome.raw = {
        {"stadio_max", maxStage},
        {"pressione_max", JSONValue::fromDouble(maxPressure)},
        {"dispositivi_esterni", external},
        {"esito", passed ? "*.superato" : "force_touch.guasto"},
        {"metodo", methodText(declared || external)},
    };
    return outcome;
}

MacTestOutcome hapticOutcome(bool felt)
{
    MacTestOutcome outcome;
    outcome.status = felt ? TestStatus::Pass : TestStatus::Fail;
    outcome.measuredValue = felt ? localized("Colpetti sentiti") : localized("Colpetti non sentiti");
    outcome.raw = {
        {"esito", felt ? "*.superato" : "*.guasto"},
        {"metodo", CheckCatalogue::methodLabel(QStringLiteral("mac_haptic"))},
    };
    return outcome;
}
