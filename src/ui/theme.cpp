#include "ui/theme.h"

#include <QDir>
#include <QFontDatabase>
#include <QResource>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>
#include <utility>

// The colour is made on first use; C++ makes that once, also across threads.
#define BENCH_COLOUR(name, r, g, b)          \
    const QColor &name()                     \
    {                                        \
        static const QColor colour(r, g, b); \
        return colour;                       \
    }

BENCH_COLOUR(benchPaper, 255, 247, 232)
BENCH_COLOUR(benchGrid, 239, 228, 204)
BENCH_COLOUR(benchSurface, 255, 253, 248)
BENCH_COLOUR(benchLine, 230, 220, 198)
BENCH_COLOUR(benchInk, 36, 71, 58)
BENCH_COLOUR(benchInkMuted, 77, 106, 93)
BENCH_COLOUR(benchOnInk, 255, 247, 232)
BENCH_COLOUR(benchHighlight, 217, 122, 150)
BENCH_COLOUR(benchAccent, 168, 55, 90)
BENCH_COLOUR(benchSuccess, 23, 114, 67)
BENCH_COLOUR(benchSuccessWash, 238, 247, 240)
BENCH_COLOUR(benchWarning, 138, 90, 0)
BENCH_COLOUR(benchWarningWash, 251, 239, 210)
BENCH_COLOUR(benchDanger, 163, 42, 34)
BENCH_COLOUR(benchDangerWash, 249, 235, 232)

#undef BENCH_COLOUR

namespace {

// The bundled families, as the font database named them when their files were
// registered, and every font handed out so far. A font is made once per
// family, weight, width and size: the same QFont (and with it the font engine
// the first paint sets up) serves every widget that asks for it.
struct FontCache {
    using Key = std::tuple<QString, int, int, int>; // family, weight, stretch, pixel size (-1: not set)

    std::mutex lock;
    bool registered = false;
    QSet<QString> families;
    std::map<Key, QFont> fonts;
};

FontCache &fontCache()
{
    static FontCache cache;
    return cache;
}

QFont systemFontOfSize(double pointSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(std::max(1, int(std::lround(pointSize))));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStretch(QFont::Unstretched);
    return font;
}

} // namespace

void registerBenchFonts()
{
    FontCache &cache = fontCache();
    const std::lock_guard guard(cache.lock);
    if (std::exchange(cache.registered, true))
        return; // the files are in the database already
    // The resources live in a static library: make sure they are linked in.
    Q_INIT_RESOURCE(fonts);
    const QDir fonts(QStringLiteral(":/fonts"));
    // Picked by suffix: a name filter would start the regular-expression
    // engine for nothing.
    for (const QString &file : fonts.entryList(QDir::Files, QDir::Name)) {
        if (!file.endsWith(u".ttf"))
            continue;
        // The font files are stored uncompressed (fonts.qrc): the database
        // reads them where they lie in the executable, without a copy.
        const QResource resource(fonts.filePath(file));
        const int id = resource.compressionAlgorithm() == QResource::NoCompression
            ? QFontDatabase::addApplicationFontFromData(
                  QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size()))
            : QFontDatabase::addApplicationFontFromData(resource.uncompressedData());
        // A file that did not load names no family.
        for (const QString &family : QFontDatabase::applicationFontFamilies(id))
            cache.families.insert(family);
    }
}

QFont benchFont(const QString &family, const FontAxes &axes, double pointSize)
{
    const int pixelSize = std::max(1, int(std::lround(pointSize)));
    const auto weight = axes.constFind(weightAxis);
    const auto width = axes.constFind(widthAxis);
    const int weightValue = weight != axes.cend() ? std::clamp(int(std::lround(*weight)), 1, 1000) : -1;
    const int stretchValue = width != axes.cend() ? std::clamp(int(std::lround(*width)), 1, 4000) : -1;

    FontCache &cache = fontCache();
    const std::lock_guard guard(cache.lock);
    // Only a bundled family is ours to promise: any other name would make the
    // database fall back to some other family.
    if (!cache.families.contains(family))
        return systemFontOfSize(pointSize, weight != axes.cend() && *weight >= 600);

    const FontCache::Key key{family, weightValue, stretchValue, pixelSize};
    if (const auto found = cache.fonts.find(key); found != cache.fonts.end())
        return found->second;
    QFont font(family);
    font.setPixelSize(pixelSize);
    if (weightValue > 0)
        font.setWeight(QFont::Weight(weightValue));
    if (stretchValue > 0)
        font.setStretch(stretchValue);
    cache.fonts.emplace(key, font);
    return font;
}

QFont archivoFont(double pointSize, int weight, int width)
{
    return benchFont(archivoFamily, {{weightAxis, double(weight)}, {widthAxis, double(width)}}, pointSize);
}

QFont splineSansMonoFont(double pointSize, int weight)
{
    return benchFont(splineSansMonoFamily, {{weightAxis, double(weight)}}, pointSize);
}
