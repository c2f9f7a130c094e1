#include "system/panic_report.h"

#include <array>

bool isPanicReportName(const QString &fileName)
{
    const QString name = fileName.toLower();
    return name.endsWith(u".panic") || name.startsWith(u"panic-full")
           || (name.startsWith(u"kernel") && name.contains(u"panic"));
}

namespace {

struct Keyword
{
    const char16_t *suspect;
    const char16_t *keyword;
};

// Suspects in order, each with its keywords in order: an earlier suspect wins
// over a later one wherever in the text they occur.
constexpr std::array<Keyword, 17> keywordTable{{
    {u"ssd", u"appleans"},
    {u"ssd", u"nvme"},
    {u"ssd", u"apfs"},
    {u"gpu", u"agx"},
    {u"gpu", u"gpu"},
    {u"gpu", u"amdradeon"},
    {u"gpu", u"nvda"},
    {u"smc", u"smc panic"},
    {u"smc", u"applesmc"},
    {u"smc", u"smc::"},
    {u"scheda_logica", u"sleep wake failure"},
    {u"scheda_logica", u"sleep/wake"},
    {u"scheda_logica", u"watchdog"},
    {u"scheda_logica", u"thermalmonitord"},
    {u"ram", u"memory corruption"},
    {u"ram", u"ecc error"},
    {u"ram", u"dram"},
}};

// Lines that open a report's list of loaded kernel extensions (in lower case).
// The list names every driver of the Mac, the storage drivers included, so
// only what comes before it tells what panicked.
constexpr std::array<const char16_t *, 3> loadedExtensionsMarkers{{
    u"last started kext at",
    u"last loaded kext at",
    u"loaded kexts:",
}};

// The panic message and the backtrace: the text before the list of loaded
// extensions, or the whole text when it has none.
QStringView partBeforeLoadedExtensions(QStringView text)
{
    qsizetype end = text.size();
    for (const char16_t *marker : loadedExtensionsMarkers) {
        const qsizetype at = text.indexOf(QStringView(marker));
        if (at >= 0 && at < end)
            end = at;
    }
    return text.first(end);
}

} // namespace

std::optional<QString> panicSuspect(const QString &reportText)
{
    const QString lowered = reportText.toLower();
    const QStringView text = partBeforeLoadedExtensions(lowered);
    for (const Keyword &entry : keywordTable) {
        if (text.contains(QStringView(entry.keyword)))
            return QString::fromUtf16(entry.suspect);
    }
    return std::nullopt;
}
