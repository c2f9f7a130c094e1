// printf-style formatting of the translated texts, with a locale: integers
// plainly (no grouping unless asked with the ' flag), doubles with the locale's
// decimal separator, %@ for text.
#include "ui/localization.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Conversion {
    int position = -1; // zero-based argument index
    bool leftAlign = false;
    bool plusSign = false;
    bool spaceSign = false;
    bool zeroPad = false;
    bool alternate = false;
    bool grouping = false;
    int width = 0;
    int precision = -1;
    QChar type;
};

std::int64_t asInteger(const FormatArgument &argument)
{
    if (auto *number = std::get_if<std::int64_t>(&argument))
        return *number;
    if (auto *number = std::get_if<double>(&argument))
        return std::isfinite(*number) ? static_cast<std::int64_t>(*number) : 0;
    return 0;
}

double asDouble(const FormatArgument &argument)
{
    if (auto *number = std::get_if<double>(&argument))
        return *number;
    if (auto *number = std::get_if<std::int64_t>(&argument))
        return static_cast<double>(*number);
    return 0.0;
}

QString asText(const FormatArgument &argument, const QLocale &locale)
{
    if (auto *text = std::get_if<QString>(&argument))
        return *text;
    if (auto *number = std::get_if<std::int64_t>(&argument))
        return locale.toString(qlonglong(*number));
    return locale.toString(std::get<double>(argument), 'g', QLocale::FloatingPointShortest);
}

QString applySignAndWidth(QString digits, bool negative, const Conversion &c, const QLocale &locale)
{
    QString sign;
    if (negative)
        sign = locale.negativeSign();
    else if (c.plusSign)
        sign = locale.positiveSign();
    else if (c.spaceSign)
        sign = QStringLiteral(" ");
    const qsizetype padding = c.width - (sign.size() + digits.size());
    if (padding > 0) {
        if (c.leftAlign)
            return sign + digits + QString(padding, u' ');
        if (c.zeroPad)
            return sign + QString(padding, locale.zeroDigit().at(0)) + digits;
        return QString(padding, u' ') + sign + digits;
    }
    return sign + digits;
}

QString formatOne(const Conversion &c, const FormatArgument &argument, const QLocale &base)
{
    QLocale locale = base;
    locale.setNumberOptions(c.grouping ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);

    const char16_t type = c.type.unicode();
    switch (type) {
    case u'd':
    case u'i':
    case u'u': {
        const std::int64_t value = asInteger(argument);
        // The magnitude as unsigned, so that the lowest value keeps its digits.
        const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value)
                                                  : static_cast<std::uint64_t>(value);
        QString digits = locale.toString(qulonglong(magnitude));
        if (c.precision >= 0 && digits.size() < c.precision)
            digits.prepend(QString(c.precision - digits.size(), locale.zeroDigit().at(0)));
        return applySignAndWidth(digits, value < 0, c, locale);
    }
    case u'x':
    case u'X':
    case u'o': {
        const auto value = static_cast<std::uint64_t>(asInteger(argument));
        QString digits = QString::number(qulonglong(value), type == u'o' ? 8 : 16);
        if (type == u'X')
            digits = digits.toUpper();
        return applySignAndWidth(digits, false, c, locale);
    }
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G': {
        const double value = asDouble(argument);
        if (std::isnan(value)) {
            Conversion unsigned_ = c;
            unsigned_.plusSign = unsigned_.spaceSign = unsigned_.zeroPad = false;
            return applySignAndWidth(QStringLiteral("nan"), false, unsigned_, locale);
        }
        // The C library gives printf's own rounding (ties to even on exact
        // halves); the locale gives the decimal separator and the digits' grouping.
        QString digits;
        if (std::isinf(value)) {
            digits = QStringLiteral("inf");
        } else {
            const QByteArray spec = QByteArray(c.alternate ? "%#.*" : "%.*") + char(type);
            char buffer[400];
            std::snprintf(buffer, sizeof buffer, spec.constData(), c.precision >= 0 ? c.precision : 6, std::fabs(value));
            digits = QString::fromLatin1(buffer);
            const qsizetype point = digits.indexOf(u'.');
            if (c.grouping) {
                qsizetype integerEnd = point >= 0 ? point : digits.size();
                for (qsizetype i = integerEnd - 3; i > 0 && digits.at(i - 1).isDigit(); i -= 3)
                    digits.insert(i, locale.groupSeparator());
            }
            const qsizetype localPoint = digits.indexOf(u'.');
            if (localPoint >= 0)
                digits.replace(localPoint, 1, locale.decimalPoint());
        }
        return applySignAndWidth(digits, std::signbit(value), c, locale);
    }
    case u'@':
    case u's': {
        QString text = asText(argument, locale);
        if (c.precision >= 0 && type == u's')
            text.truncate(c.precision);
        const qsizetype padding = c.width - text.size();
        if (padding > 0)
            return c.leftAlign ? text + QString(padding, u' ') : QString(padding, u' ') + text;
        return text;
    }
    case u'c': {
        const auto code = char32_t(asInteger(argument));
        return QString::fromUcs4(&code, 1);
    }
    default:
        return {};
    }
}

bool isLengthModifier(QChar c)
{
    return c == u'h' || c == u'l' || c == u'q' || c == u'L' || c == u'z' || c == u't' || c == u'j';
}

bool isConversion(QChar c)
{
    return QStringView(u"diuxXofFeEgG@sc").contains(c);
}

} // namespace

QString formatWithLocale(const QString &format, const QString &localeName,
                         std::initializer_list<FormatArgument> arguments)
{
    const QLocale locale(localeName);
    const std::vector<FormatArgument> values(arguments);
    QString result;
    result.reserve(format.size() + 16);
    int nextArgument = 0;

    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar ch = format.at(i);
        if (ch != u'%') {
            result.append(ch);
            continue;
        }
        const qsizetype start = i;
        ++i;
        if (i < format.size() && format.at(i) == u'%') {
            result.append(u'%');
            continue;
        }

        Conversion c;
        // Positional form: %n$...
        qsizetype j = i;
        int number = 0;
        while (j < format.size() && format.at(j).isDigit())
            number = number * 10 + format.at(j++).digitValue();
        if (j > i && j < format.size() && format.at(j) == u'$' && number > 0) {
            c.position = number - 1;
            i = j + 1;
        }
        for (; i < format.size(); ++i) {
            const QChar f = format.at(i);
            if (f == u'-') c.leftAlign = true;
            else if (f == u'+') c.plusSign = true;
            else if (f == u' ') c.spaceSign = true;
            else if (f == u'0') c.zeroPad = true;
            else if (f == u'#') c.alternate = true;
            else if (f == u'\'') c.grouping = true;
            else break;
        }
        while (i < format.size() && format.at(i).isDigit())
            c.width = c.width * 10 + format.at(i++).digitValue();
        if (i < format.size() && format.at(i) == u'.') {
            c.precision = 0;
            ++i;
            while (i < format.size() && format.at(i).isDigit())
                c.precision = c.precision * 10 + format.at(i++).digitValue();
        }
        while (i < format.size() && isLengthModifier(format.at(i)))
            ++i;
        if (i >= format.size() || !isConversion(format.at(i))) {
            // Not a conversion we know: keep the text as written.
            result.append(format.mid(start, (i < format.size() ? i + 1 : i) - start));
            continue;
        }
        c.type = format.at(i);
        const int index = c.position >= 0 ? c.position : nextArgument++;
        if (index < int(values.size()))
            result.append(formatOne(c, values[size_t(index)], locale));
    }
    return result;
}
