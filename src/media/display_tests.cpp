#include "media/display_tests.h"

#include "core/localization.h"
#include "core/check_catalogue.h"

namespace DisplayTests {

double ScreenColor::luminance() const
{
    return 0.3 * red + 0.59 * green + 0.11 * blue;
}

bool ScreenColor::isLight() const
{
    return luminance() > 0.5;
}

const std::array<ScreenColor, 6> &lcdColors()
{
    static const std::array<ScreenColor, 6> colors{{
        {QStringLiteral("nero"), 0, 0, 0},
        {QStringLiteral("bianco"), 1, 1, 1},
        {QStringLiteral("rosso"), 1, 0, 0},
        {QStringLiteral("verde"), 0, 1, 0},
        {QStringLiteral("blu"), 0, 0, 1},
        {QStringLiteral("grigio"), 0.5, 0.5, 0.5},
    }};
    return colors;
}

} // namespace DisplayTests

void ColorSequence::advance()
{
    if (index < count - 1)
        ++index;
    else
        finished = true;
}

MacTestOutcome lcdColorsOutcome(bool defectsSeen)
{
    // Every colour of the list was offered, whatever the sequence's length.
    const auto colours = std::int64_t(DisplayTests::lcdColors().size());
    const QString method = CheckCatalogue::methodLabel(QStringLiteral("lcd_colors"));
    if (defectsSeen)
        return {TestStatus::Fail,
                localized("Difetti visti sullo schermo"),
                {{"colori", colours}, {"esito", "lcd_colors.guasto"}, {"metodo", method}}};
    return {TestStatus::Pass,
            localized("Nessun difetto visto"),
            {{"colori", colours}, {"esito", "*.superato"}, {"metodo", method}}};
}

MacTestOutcome backlightOutcome(bool ok)
{
    const QString method = CheckCatalogue::methodLabel(QStringLiteral("backlight"));
    if (ok)
        return {TestStatus::Pass, localized("Luminosità regolare e uniforme"),
                {{"esito", "*.superato"}, {"metodo", method}}};
    return {TestStatus::Fail, localized("Luminosità che non cambia o non uniforme"),
            {{"esito", "backlight.guasto"}, {"metodo", method}}};
}
