#include "media/sensor_model.h"

#include "core/localization.h"
#include "core/check_catalogue.h"

#include <QTimer>

#include <cmath>

namespace {

constexpr double lidSpanDegrees = 30;

// The verdict of a sensor test: a measured pass, or the failure the person
// declares (also when the readings never met the rule).
void judge(MacTestOutcome &outcome, bool passed, const QString &code, const QString &passMeasured,
           const QString &failMeasured)
{
    outcome.status = passed ? TestStatus::Pass : TestStatus::Fail;
    outcome.measuredValue = passed ? passMeasured : failMeasured;
    outcome.raw["esito"] = passed ? "*.superato" : "*.guasto";
    outcome.raw["metodo"] = passed ? CheckCatalogue::methodLabel(code) : QStringLiteral("dichiarata");
}

} // namespace

void RangeTracker::add(double value)
{
    if (value < min)
        min = value;
    if (value >= max)
        max = value;
    ++count;
}

bool lidSensorPassed(const RangeTracker &tracker)
{
    return tracker.count >= 1 && tracker.span() >= lidSpanDegrees;
}

bool ambientLightPassed(const RangeTracker &tracker)
{
    return tracker.count >= 2 && tracker.max > 1 && tracker.min <= tracker.max * 0.5;
}

MacTestOutcome lidSensorOutcome(int count, bool declared, double min, double max)
{
    MacTestOutcome outcome;
    QString passMeasured;
    if (count >= 1) {
        // Whole degrees, halves away from zero.
        const std::int64_t low = std::llround(min);
        const std::int64_t high = std::llround(max);
        outcome.raw["angolo_min"] = JSONValue(low);
        outcome.raw["angolo_max"] = JSONValue(high);
        passMeasured = localizedFormat("Angolo da %lld° a %lld°", {low, high});
    }
    judge(outcome, lidSensorPassed({min, max, count}) && !declared, QStringLiteral("mac_lid_sensor"),
          passMeasured, localized("L'angolo del coperchio non cambia"));
    return outcome;
}

MacTestOutcome ambientLightOutcome(int count, bool declared, double min, double max)
{
    MacTestOutcome outcome;
    if (count >= 1) {
        // Whole numbers, halves away from zero, but sent as doubles.
        outcome.raw["luce_min"] = JSONValue::fromDouble(std::round(min));
        outcome.raw["luce_max"] = JSONValue::fromDouble(std::round(max));
    }
    judge(outcome, ambientLightPassed({min, max, count}) && !declared, QStringLiteral("ambient_light"), localized("La luce letta cambia coprendo il sensore"),
          localized("La luce letta non cambia"));
    return outcome;
}

SensorModel::SensorModel(QObject *parent) : QObject(parent) {}

bool SensorModel::sampling() const
{
    return m_timer != nullptr;
}

void SensorModel::start(Reader reader)
{
    stop();
    sample(reader);
    if (passed(m_tracker))
        return; // already handed over
    m_timer = new QTimer(this);
    m_timer->setInterval(samplingInterval);
    connect(m_timer, &QTimer::timeout, this, [this, reader = std::move(reader)] { sample(reader); });
    m_timer->start();
}

void SensorModel::sample(const Reader &reader)
{
    const std::optional<double> reading = reader();
    if (!reading)
        return;
    m_current = reading;
    m_tracker.add(*reading);
    emit changed();
    if (passed(m_tracker)) {
        stop();
        if (onPassed)
            onPassed(m_tracker);
    }
}

void SensorModel::stop()
{
    // May run inside the timer's own tick: stopped now, deleted afterwards.
    if (QTimer *timer = std::exchange(m_timer, nullptr)) {
        timer->stop();
        timer->deleteLater();
    }
}
