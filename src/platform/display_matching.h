#pragma once

#include <QRect>
#include <QRectF>

#include <cstdint>
#include <optional>
#include <vector>

// Where the window system places one online display: its bounds in the global
// display space (points, origin at the top-left corner of the main display) and
// whether it only mirrors another display.
struct DisplayPlacement {
    std::uint32_t displayID = 0;
    QRectF bounds;
    bool mirrorsAnotherDisplay = false;

    bool operator==(const DisplayPlacement &) const = default;
};

// The display that an application screen shows. Qt places its screens in the
// same global space as the window system places the displays, so a screen shows
// the display whose bounds, rounded to whole points, equal its geometry. A
// display that mirrors another has no screen of its own (the screen belongs to
// the display it mirrors); of two equal candidates the first listed wins.
// Nothing when no display matches.
std::optional<std::uint32_t> displayShowingScreen(const QRect &screenGeometry,
                                                  const std::vector<DisplayPlacement> &displays);
