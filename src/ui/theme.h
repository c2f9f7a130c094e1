#pragma once

#include <QColor>
#include <QFont>
#include <QMap>
#include <QString>

#include <cstdint>

// The application's visual vocabulary: a workshop bench of warm paper, dark
// green ink and a wine-red accent. Every screen takes its colours and fonts
// from here; nothing is configurable at run time.

// --- palette (sRGB, opaque; each built once on first use, from any thread) ---
const QColor &benchPaper();       // page background
const QColor &benchGrid();        // the background's grid lines
const QColor &benchSurface();     // raised surfaces: cards, light buttons, tiles
const QColor &benchLine();        // 1-point hairline borders
const QColor &benchInk();         // primary text, the filled button's face
const QColor &benchInkMuted();    // secondary text: instructions, hints
const QColor &benchOnInk();       // text on ink (same value as the paper)
const QColor &benchHighlight();   // highlight marks, a waiting pill's dot
const QColor &benchAccent();      // the wordmark and large symbols
const QColor &benchSuccess();     // done and working marks
const QColor &benchSuccessWash(); // background of success states
const QColor &benchWarning();     // warning text
const QColor &benchWarningWash(); // background of warning boxes
const QColor &benchDanger();      // error and failure text
const QColor &benchDangerWash();  // background of failure states

// The two families the application carries in its resources.
inline const QString archivoFamily = QStringLiteral("Archivo");
inline const QString splineSansMonoFamily = QStringLiteral("Spline Sans Mono");

// OpenType variation axes: the tag's four ASCII characters as a big-endian
// 32-bit integer, mapped to a value in the axis's own units.
using FontAxes = QMap<std::uint32_t, double>;
inline constexpr std::uint32_t weightAxis = 0x77676874; // 'wght', 100 to 900
inline constexpr std::uint32_t widthAxis = 0x77647468;  // 'wdth', percent

// Registers the bundled font files (resources ":/fonts/*.ttf") for this
// process only, read in place from the executable, and notes the families the
// font database found in them; a file that fails to load leaves its family
// unavailable. Called at start, before any window exists; later calls do
// nothing.
void registerBenchFonts();

// A font of `family` with the given axis values and size. Sizes are in points
// as the Mac counts them on screen, that is logical pixels, so layouts measured
// in points look the same on every system.
//
// Qt 6.4 has no font-variation API: the weight axis becomes the font's weight
// (100 to 900, the same scale) and the width axis its stretch (percent); the
// bundled files are the static instances of the weights the screens use.
//
// A family that registerBenchFonts() did not register gives the system font
// of that size, bold when the weight is 600 or more. Never fails. The same
// arguments give the same font object each time (it is made once), so its
// glyphs are set up once for every widget that shows it. Any thread.
QFont benchFont(const QString &family, const FontAxes &axes, double pointSize);

// The common case: Archivo (or Spline Sans Mono) at a weight, width 100.
QFont archivoFont(double pointSize, int weight, int width = 100);
QFont splineSansMonoFont(double pointSize, int weight);
