#include "platform/display_matching.h"

#include <cmath>

namespace {

int roundedPoint(double value)
{
    return int(std::lround(value));
}

QRect roundedBounds(const QRectF &bounds)
{
    return QRect(roundedPoint(bounds.x()), roundedPoint(bounds.y()), roundedPoint(bounds.width()),
                 roundedPoint(bounds.height()));
}

} // namespace

std::optional<std::uint32_t> displayShowingScreen(const QRect &screenGeometry,
                                                  const std::vector<DisplayPlacement> &displays)
{
    for (const DisplayPlacement &display : displays) {
        if (!display.mirrorsAnotherDisplay && roundedBounds(display.bounds) == screenGeometry)
            return display.displayID;
    }
    return std::nullopt;
}
