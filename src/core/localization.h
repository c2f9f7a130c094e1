#pragma once

#include <QString>
#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <variant>

// The languages a diagnosis can be held in, in this order: it, en, es, de, fr, pt-PT.
const QStringList &supportedLanguages();

// One of the supported codes for a bench language code ("en_US" gives "en",
// every Portuguese variant "pt-PT"), or nothing.
std::optional<QString> normalizedLanguage(const std::optional<QString> &code);

// Switches every later look-up to the given language, when it is supported and
// its table is found under `translationsRoot` (the compiled-in tables by
// default). A failed switch keeps the previous language.
bool applyLanguage(const std::optional<QString> &code,
                   const QString &translationsRoot = QStringLiteral(":/i18n"));
// Back to no chosen language: look-ups give the Italian source text.
void clearLanguage();
// The chosen language, if any.
std::optional<QString> languageCode();

// The text a person reads for an Italian source text, in the chosen language.
// Safe from any thread.
QString localized(const char *italian);
QString localized(const QString &italian);

// Marks an Italian text that is stored now and looked up with localized() only
// when it is shown, so that the translation tables list it like a direct
// look-up (as Qt's QT_TR_NOOP does).
constexpr const char *localizable(const char *italian)
{
    return italian;
}

// One value for a placeholder of a format text.
using FormatArgument = std::variant<std::int64_t, double, QString>;

// Looks the Italian format text up, then formats it with the chosen language's
// locale. Understands %lld, %ld, %d, %@, %f and the other float forms with
// flags, width and precision (such as %+.0f), %% and positional forms (%1$@),
// as C's printf writes them. A placeholder it does not know, or with a width or
// precision above 1000, is left as written.
// Outside text is passed only as an argument, never as the format.
QString localizedFormat(const char *italianFormat, std::initializer_list<FormatArgument> arguments);

// The same for a format text that counts something: the table's form that
// agrees with `count` in the chosen language is looked up (Qt's numerus
// forms: "Mancano %lld tasti" with a count of 1 reads "Manca 1 tasto"), then
// formatted. The count is usually also one of the arguments. A language
// whose table lacks the text counts in Italian.
QString localizedPlural(const char *italianFormat, std::int64_t count,
                        std::initializer_list<FormatArgument> arguments);

// The formatting itself, for a format that is already looked up.
QString formatWithLocale(const QString &format, const QString &localeName,
                         std::initializer_list<FormatArgument> arguments);
