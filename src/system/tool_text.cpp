#include "system/tool_text.h"

#include <QChar>

#include <unicode/uchar.h>

#include <limits>

bool isToolWhiteSpace(char32_t ch)
{
    return ch == U'\t' || QChar::category(ch) == QChar::Separator_Space;
}

bool isToolLineBreak(char32_t ch)
{
    switch (ch) {
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

namespace {

// Every character these rules trim lies in the Basic Multilingual Plane, so
// looking at single UTF-16 units is exact.
template<typename Predicate>
QStringView trimmedBy(QStringView text, Predicate trims)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && trims(text.at(begin).unicode()))
        ++begin;
    while (end > begin && trims(text.at(end - 1).unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

} // namespace

QStringView trimmedWhiteSpace(QStringView text)
{
    return trimmedBy(text, [](char16_t ch) { return isToolWhiteSpace(ch); });
}

QString trimWhiteSpace(QStringView text)
{
    return trimmedWhiteSpace(text).toString();
}

QStringView trimmedWhiteSpaceAndLineBreaks(QStringView text)
{
    return trimmedBy(text, [](char16_t ch) { return isToolWhiteSpace(ch) || isToolLineBreak(ch); });
}

QList<QStringView> splitToolLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isToolLineBreak(text.at(i).unicode())) {
            lines.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    lines.append(text.sliced(start));
    return lines;
}

std::optional<std::int64_t> parseDecimalDigits(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (QChar ch : digits) {
        const char16_t unit = ch.unicode();
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        const int digit = unit - u'0';
        if (value > (max - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

bool isUnicodeNumeric(char32_t ch)
{
    return u_getIntPropertyValue(static_cast<UChar32>(ch), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

char32_t codePointAt(QStringView text, qsizetype index, qsizetype *next)
{
    const QChar first = text.at(index);
    if (first.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        *next = index + 2;
        return QChar::surrogateToUcs4(first, text.at(index + 1));
    }
    *next = index + 1;
    return first.unicode();
}
