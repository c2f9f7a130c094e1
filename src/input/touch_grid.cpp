#include "input/touch_grid.h"

#include "core/localization.h"

#include <cmath>

namespace {

// The integer part of value × count, clamped to 0 … count − 1. The clamp is
// done on the floating-point product, so that no out-of-range or non-number
// value is ever converted to an integer.
int clampedSlot(double value, int count)
{
    if (count <= 1)
        return 0;
    const double scaled = value * count;
    if (!(scaled >= 1)) // below the second slot, or not a number
        return 0;
    if (scaled >= count - 1)
        return count - 1;
    return int(scaled);
}

QString methodFor(bool declared, bool external)
{
    return (declared || external) ? QStringLiteral("dichiarata") : QStringLiteral("misurata");
}

} // namespace

int TouchGrid::cellIndex(int columns, int rows, QPointF point)
{
    columns = side(columns);
    rows = side(rows);
    const int column = clampedSlot(point.x(), columns);
    const int rowFromBottom = clampedSlot(point.y(), rows);
    return column + columns * (rows - 1 - rowFromBottom);
}

bool TouchGrid::mark(const QList<QPointF> &points)
{
    const qsizetype before = touched.size();
    for (const QPointF &point : points)
        touched.insert(cellIndex(columns, rows, point));
    return touched.size() != before;
}

MacTestOutcome trackpadGridOutcome(int columns, int rows, const QSet<int> &touched, bool declared, bool external)
{
    const std::int64_t total = std::int64_t(TouchGrid::side(columns)) * TouchGrid::side(rows);
    const std::int64_t count = touched.size();
    const bool passed = count == total && !declared;
    MacTestOutcome outcome;
    outcome.status = passed ? TestStatus::Pass : TestStatus::Fail;
    outcome.measuredValue = passed ? localizedFormat("Tutte le %lld zone rispondono", {total})
                                   : localizedPlural("%lld zone su %lld non rispondono", total - count, {total - count, total});
    outcome.raw = {
        {"zone_toccate", JSONValue(count)},
        {"zone_totali", JSONValue(total)},
        {"dispositivi_esterni", external},
        {"esito", passed ? "*.superato" : "*.guasto"},
        {"metodo", methodFor(declared, external)},
    };
    return outcome;
}

void FingerTracker::record(qsizetype fingers)
{
    maxFingers = std::max(maxFingers, int(std::clamp<qsizetype>(fingers, 0, 1 << 20)));
}

MacTestOutcome multitouchOutcome(int maxFingers, bool declared, bool external)
{
    const bool passed = !declared && maxFingers >= 2;
    MacTestOutcome outcome;
    outcome.status = passed ? TestStatus::Pass : TestStatus::Fail;
    outcome.measuredValue = passed ? localizedFormat("%lld dita rilevate insieme", {std::int64_t(maxFingers)})
                                   : localized("Due dita non riconosciute");
    outcome.raw = {
        {"dita_max", maxFingers},
        {"dispositivi_esterni", external},
        {"esito", passed ? "*.superato" : "multitouch.guasto"},
        {"metodo", methodFor(declared, external)},
    };
    return outcome;
}
