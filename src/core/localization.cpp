#include "core/localization.h"

#include <QFile>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>

namespace {

constexpr char tableContext[] = "Localizable";
constexpr char compiledTables[] = ":/i18n";

// The chosen language: its code and its table are replaced together, as one
// record, so a reader on another thread never sees one without the other.
struct Language {
    QString code;
    std::shared_ptr<const QTranslator> table;
};

std::mutex languageMutex;
std::shared_ptr<const Language> chosenLanguage;

std::shared_ptr<const Language> currentLanguage()
{
    std::lock_guard lock(languageMutex);
    return chosenLanguage;
}

void setCurrentLanguage(std::shared_ptr<const Language> language)
{
    std::lock_guard lock(languageMutex);
    chosenLanguage.swap(language);
}

QString tablePath(const QString &root, const QString &code)
{
    return root + QStringLiteral("/velmyr_") + code + QStringLiteral(".qm");
}

std::shared_ptr<const QTranslator> loadTable(const QString &path)
{
    if (!QFile::exists(path))
        return nullptr;
    auto table = std::make_shared<QTranslator>();
    if (!table->load(path))
        return nullptr;
    return table;
}

// Without a chosen language, texts follow the person's own system language
// when we ship it, and stay Italian otherwise.
const Language &systemLanguage()
{
    static const Language language = [] {
        for (const QString &name : QLocale::system().uiLanguages()) {
            const std::optional<QString> code = normalizedLanguage(name);
            if (!code)
                continue;
            if (auto table = loadTable(tablePath(QString::fromLatin1(compiledTables), *code)))
                return Language{*code, std::move(table)};
        }
        return Language{};
    }();
    return language;
}

QString lookUp(const Language &language, const QString &italian)
{
    if (!language.table)
        return italian;
    const QString text = language.table->translate(tableContext, italian.toUtf8().constData());
    return text.isEmpty() ? italian : text;
}

// The Italian table: the source texts are Italian, but their counted forms
// ("Manca 1 tasto") live only in a table.
const QTranslator *italianTable()
{
    static const std::shared_ptr<const QTranslator> table =
        loadTable(tablePath(QString::fromLatin1(compiledTables), QStringLiteral("it")));
    return table.get();
}

QString lookUpPlural(const Language &language, const QString &italian, std::int64_t count)
{
    // Every plural rule of our languages treats the counts beyond an int alike.
    const int n = int(std::clamp<std::int64_t>(count, 0, std::numeric_limits<int>::max()));
    const QByteArray key = italian.toUtf8();
    for (const QTranslator *table : {language.table.get(), italianTable()}) {
        if (!table)
            continue;
        const QString text = table->translate(tableContext, key.constData(), nullptr, n);
        if (!text.isEmpty())
            return text;
    }
    return italian;
}

} // namespace

const QStringList &supportedLanguages()
{
    static const QStringList codes{"it", "en", "es", "de", "fr", "pt-PT"};
    return codes;
}

std::optional<QString> normalizedLanguage(const std::optional<QString> &code)
{
    if (!code)
        return std::nullopt;
    // Only blanks and tabs are trimmed: a line break stays part of the code.
    qsizetype begin = 0;
    qsizetype end = code->size();
    auto isBlank = [&](qsizetype i) { return code->at(i) == u' ' || code->at(i) == u'\t'; };
    while (begin < end && isBlank(begin))
        ++begin;
    while (end > begin && isBlank(end - 1))
        --end;
    if (begin == end)
        return std::nullopt;

    const QString text = code->mid(begin, end - begin).replace(u'_', u'-').toLower();
    if (text == u"pt" || text.startsWith(u"pt-"))
        return QStringLiteral("pt-PT");
    const QString language = text.section(u'-', 0, 0);
    if (supportedLanguages().contains(language))
        return language;
    return std::nullopt;
}

bool applyLanguage(const std::optional<QString> &code, const QString &translationsRoot)
{
    const std::optional<QString> normalized = normalizedLanguage(code);
    if (!normalized)
        return false;
    auto table = loadTable(tablePath(translationsRoot, *normalized));
    if (!table)
        return false;
    setCurrentLanguage(std::make_shared<const Language>(Language{*normalized, std::move(table)}));
    return true;
}

void clearLanguage()
{
    setCurrentLanguage(nullptr);
}

std::optional<QString> languageCode()
{
    if (auto language = currentLanguage())
        return language->code;
    return std::nullopt;
}

QString localized(const QString &italian)
{
    if (auto language = currentLanguage())
        return lookUp(*language, italian);
    return lookUp(systemLanguage(), italian);
}

QString localized(const char *italian)
{
    return localized(QString::fromUtf8(italian));
}

QString localizedFormat(const char *italianFormat, std::initializer_list<FormatArgument> arguments)
{
    const auto language = currentLanguage();
    const Language &effective = language ? *language : systemLanguage();
    const QString format = lookUp(effective, QString::fromUtf8(italianFormat));
    const QString localeName = language ? language->code : QLocale::system().name();
    return formatWithLocale(format, localeName, arguments);
}

QString localizedPlural(const char *italianFormat, std::int64_t count, std::initializer_list<FormatArgument> arguments)
{
    const auto language = currentLanguage();
    const Language &effective = language ? *language : systemLanguage();
    const QString format = lookUpPlural(effective, QString::fromUtf8(italianFormat), count);
    const QString localeName = language ? language->code : QLocale::system().name();
    return formatWithLocale(format, localeName, arguments);
}
