#include "core/localization.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QXmlStreamReader>

#include <atomic>
#include <cstdio>
#include <limits>

namespace {

// The placeholders of a format text as their conversions, in argument order:
// "%2$@ %1$lld" gives {"lld", "@"}.
QStringList placeholders(const QString &format)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(%(?:(\d+)\$)?[-+ 0#']*\d*(?:\.\d*)?((?:hh|h|ll|l|q|L|z|t|j)?[diuxXofFeEgGcs@]))"));
    QMap<int, QString> byPosition;
    int next = 0;
    const QString withoutPercents = QString(format).replace(QStringLiteral("%%"), QString());
    for (auto it = pattern.globalMatch(withoutPercents); it.hasNext();) {
        const auto match = it.next();
        const int position = match.captured(1).isEmpty() ? next++ : match.captured(1).toInt() - 1;
        byPosition.insert(position, match.captured(2));
    }
    return byPosition.values();
}

struct Message {
    QString source;
    QStringList translations; // one, or one per numerus form
    bool numerus = false;
    bool finished = false;
};

QList<Message> readTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QXmlStreamReader xml(&file);
    Message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"message")
            messages.append(current);
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"message") {
            current = Message{};
            current.numerus = xml.attributes().value("numerus") == u"yes";
        } else if (xml.name() == u"source") {
            current.source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            current.finished = xml.attributes().value("type").isEmpty();
            if (!current.numerus)
                current.translations << xml.readElementText();
        } else if (xml.name() == u"numerusform") {
            current.translations << xml.readElementText();
        }
    }
    return messages;
}

// Every Italian text the sources hand to localized(), localizedFormat() or
// localizedPlural(), or mark with localizable(); or only those handed to
// localizedPlural().
QSet<QString> sourceTexts(bool countedOnly = false)
{
    static const QRegularExpression call(
        QStringLiteral(R"re(\blocali(zed(?:Format|Plural)?|zable)\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+))re"));
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QSet<QString> texts;
    QDirIterator files(QStringLiteral(VELMYR_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString code = QString::fromUtf8(file.readAll());
        for (auto it = call.globalMatch(code); it.hasNext();) {
            const auto match = it.next();
            if (countedOnly && match.captured(1) != u"zedPlural")
                continue;
            QString text;
            for (auto parts = literal.globalMatch(match.captured(2)); parts.hasNext();)
                text += parts.next().captured(1);
            text.replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
            texts.insert(text);
        }
    }
    return texts;
}

QString tablePath(const QString &code)
{
    return QStringLiteral(VELMYR_SOURCE_DIR "/resources/translations/velmyr_%1.ts").arg(code);
}

} // namespace

class LocalizationTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { clearLanguage(); }
    void cleanupTestCase() { clearLanguage(); }

    void normalizes_data()
    {
        QTest::addColumn<std::optional<QString>>("code");
        QTest::addColumn<std::optional<QString>>("expected");
        const std::optional<QString> none;
        auto text = [](const char *s) { return std::optional<QString>(QString::fromUtf8(s)); };
        QTest::newRow("upper case") << text("EN") << text("en");
        QTest::newRow("blanks") << text(" it ") << text("it");
        QTest::newRow("tab") << text("\tde") << text("de");
        QTest::newRow("underscore region") << text("en_US") << text("en");
        QTest::newRow("dash region") << text("en-GB") << text("en");
        QTest::newRow("french") << text("fr-CA") << text("fr");
        QTest::newRow("pt") << text("pt") << text("pt-PT");
        QTest::newRow("PT") << text("PT") << text("pt-PT");
        QTest::newRow("pt-BR") << text("pt-BR") << text("pt-PT");
        QTest::newRow("pt_br") << text("pt_br") << text("pt-PT");
        QTest::newRow("pt-PT") << text("pt-PT") << text("pt-PT");
        QTest::newRow("ptx") << text("ptx") << none;
        QTest::newRow("portuguese") << text("portuguese") << none;
        QTest::newRow("chinese") << text("zh-Hans") << none;
        QTest::newRow("empty") << text("") << none;
        QTest::newRow("blanks only") << text("  ") << none;
        QTest::newRow("no code") << none << none;
        QTest::newRow("leading dash") << text("-en") << none;
        QTest::newRow("line break kept") << text("en\n") << none;
    }

    void normalizes()
    {
        QFETCH(std::optional<QString>, code);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(normalizedLanguage(code), expected);
    }

    void appliesAndLooksUp()
    {
        QCOMPARE(languageCode(), std::nullopt);
        QCOMPARE(localized("Permesso non concesso"), QString("Permesso non concesso"));
        QCOMPARE(localized("Nessuna traduzione per questo testo"), QString("Nessuna traduzione per questo testo"));

        QVERIFY(applyLanguage(QString("en_US")));
        QCOMPARE(languageCode(), std::optional<QString>("en"));
        QCOMPARE(localized("Permesso non concesso"), QString("Permission not granted"));
        QCOMPARE(localized("Nessuna traduzione per questo testo"), QString("Nessuna traduzione per questo testo"));

        QVERIFY(applyLanguage(QString("pt-BR")));
        QCOMPARE(languageCode(), std::optional<QString>("pt-PT"));
        QCOMPARE(localized("Permesso non concesso"), QString("Permissão não concedida"));

        QVERIFY(applyLanguage(QString("it")));
        QCOMPARE(localized("Permesso non concesso"), QString("Permesso non concesso"));
    }

    void failedSwitchKeepsTheLanguage()
    {
        QVERIFY(applyLanguage(QString("de")));
        QVERIFY(!applyLanguage(QString("zh")));
        QVERIFY(!applyLanguage(std::nullopt));
        QTemporaryDir emptyRoot;
        QVERIFY(!applyLanguage(QString("fr"), emptyRoot.path()));
        QCOMPARE(languageCode(), std::optional<QString>("de"));
        QCOMPARE(localized("Permesso non concesso"), QString("Berechtigung nicht erteilt"));
    }

    void formats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QList<FormatArgument>>("arguments");
        QTest::addColumn<QString>("expected");
        using A = QList<FormatArgument>;
        QTest::newRow("two integers") << "Prova %lld di %lld" << "it" << A{std::int64_t{2}, std::int64_t{13}} << "Prova 2 di 13";
        QTest::newRow("no grouping") << "%lld" << "it" << A{std::int64_t{1234567}} << "1234567";
        QTest::newRow("grouping asked") << "%'lld" << "en" << A{std::int64_t{1234567}} << "1,234,567";
        QTest::newRow("negative int") << "%d" << "it" << A{std::int64_t{-5}} << "-5";
        QTest::newRow("lowest int") << "%lld" << "it" << A{std::numeric_limits<std::int64_t>::min()} << "-9223372036854775808";
        QTest::newRow("text") << "Collegato a %@" << "it" << A{QString("Riparazioni 100%")} << "Collegato a Riparazioni 100%";
        QTest::newRow("text is never a format") << "%@" << "it" << A{QString("%lld %@")} << "%lld %@";
        QTest::newRow("plus sign") << "Sinistro %+.0f dB · destro %+.0f dB" << "it" << A{2.4, -3.6} << "Sinistro +2 dB · destro -4 dB";
        QTest::newRow("plus zero") << "%+.0f" << "it" << A{0.2} << "+0";
        QTest::newRow("decimal comma") << "%.1f" << "it" << A{3.25} << "3,2";
        QTest::newRow("decimal point") << "%.1f" << "en" << A{3.75} << "3.8";
        QTest::newRow("default precision") << "%f" << "fr" << A{1.5} << "1,500000";
        QTest::newRow("g trims zeros") << "%g" << "en" << A{2.5} << "2.5";
        QTest::newRow("percent") << "%lld%%" << "it" << A{std::int64_t{87}} << "87%";
        QTest::newRow("positional") << "%2$@ %1$lld" << "it" << A{std::int64_t{3}, QString("porte")} << "porte 3";
        QTest::newRow("width") << "[%5d|%-4d|%03d]" << "it" << A{std::int64_t{42}, std::int64_t{7}, std::int64_t{5}} << "[   42|7   |005]";
        QTest::newRow("degrees") << "CPU fino a %lld °C" << "de" << A{std::int64_t{97}} << "CPU fino a 97 °C";
        QTest::newRow("missing argument") << "%lld e %lld" << "it" << A{std::int64_t{1}} << "1 e ";
        QTest::newRow("unknown conversion kept") << "100%k" << "it" << A{} << "100%k";
        // Out-of-range requests never overflow, allocate without bound or read past the buffer.
        QTest::newRow("huge width kept as written") << "[%999999999d]" << "it" << A{std::int64_t{1}} << "[%999999999d]";
        QTest::newRow("huge precision kept as written") << "%.99999999999f" << "it" << A{1.0} << "%.99999999999f";
        QTest::newRow("huge position has no argument") << "[%99999999999$d]" << "it" << A{std::int64_t{1}} << "[]";
        QTest::newRow("long fraction") << "%.420f" << "it" << A{1.0} << QString("1,") + QString(420, u'0');
        QTest::newRow("double beyond int64 saturates") << "%lld" << "it" << A{1e300} << "9223372036854775807";
    }

    void formats()
    {
        QFETCH(QString, format);
        QFETCH(QString, locale);
        QFETCH(QList<FormatArgument>, arguments);
        QFETCH(QString, expected);
        // The formatter takes an initializer list; spread the row's arguments.
        QString actual;
        switch (arguments.size()) {
        case 0: actual = formatWithLocale(format, locale, {}); break;
        case 1: actual = formatWithLocale(format, locale, {arguments[0]}); break;
        case 2: actual = formatWithLocale(format, locale, {arguments[0], arguments[1]}); break;
        default: actual = formatWithLocale(format, locale, {arguments[0], arguments[1], arguments[2]}); break;
        }
        QCOMPARE(actual, expected);
    }

    // Where the locale adds nothing of its own (English, no grouping), the
    // result is exactly what C's printf writes.
    void matchesCPrintf_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariant>("value");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        for (const char *format : {"%lld", "[%5lld]", "[%-5lld]", "[%05lld]", "%+lld", "% lld", "%.3lld",
                                   "[%05.3lld]", "[%-+6lld]"}) {
            for (qlonglong value : {0LL, 7LL, -42LL, std::numeric_limits<qlonglong>::min()})
                QTest::addRow("%s %lld", format, value) << QString(format) << QVariant(value);
        }
        QTest::addRow("zero with precision 0") << "[%.0lld]" << QVariant(0LL);
        QTest::addRow("unsigned") << "%llu" << QVariant(-1LL);
        QTest::addRow("hex ignores plus") << "[%+llx]" << QVariant(255LL);
        QTest::addRow("hex precision") << "[%06.3llX]" << QVariant(255LL);
        for (const char *format : {"%+.0f", "%.1f", "%f", "[%08.2f]", "[%-8.1f]", "%e", "%g", "%.0f", "[%05f]",
                                   "%+f", "% .3e", "%#.0f", "%G"}) {
            for (double value : {0.0, -0.0, -0.4, 0.5, 2.5, 0.05, 3.14159, -1234.5678, 1e20, 1e-5, inf, -inf, nan})
                QTest::addRow("%s %g", format, value) << QString(format) << QVariant(value);
        }
    }

    void matchesCPrintf()
    {
        QFETCH(QString, format);
        QFETCH(QVariant, value);
        char expected[512];
        FormatArgument argument;
        if (value.typeId() == QMetaType::LongLong) {
            std::snprintf(expected, sizeof expected, qPrintable(format), value.toLongLong());
            argument = std::int64_t{value.toLongLong()};
        } else {
            std::snprintf(expected, sizeof expected, qPrintable(format), value.toDouble());
            argument = value.toDouble();
        }
        QCOMPARE(formatWithLocale(format, QStringLiteral("en"), {argument}), QString::fromLatin1(expected));
    }

    void localizedFormatUsesTheChosenLanguage()
    {
        QCOMPARE(localizedFormat("Prova %lld di %lld", {std::int64_t{2}, std::int64_t{13}}), QString("Prova 2 di 13"));
        QVERIFY(applyLanguage(QString("fr")));
        QCOMPARE(localizedFormat("Valore %.1f", {0.5}), QString("Valore 0,5"));
        QVERIFY(applyLanguage(QString("en")));
        QCOMPARE(localizedFormat("Valore %.1f", {0.5}), QString("Valore 0.5"));
    }

    // A counted text agrees with its number in every language: the singular
    // for 1 (and for 0 in French), the plural otherwise. Without a chosen
    // language the Italian source text still counts.
    void countedTextsAgreeWithTheirNumber_data()
    {
        QTest::addColumn<QString>("language"); // empty: none chosen
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("total"); // the second number, 0 when the text has one
        QTest::addColumn<QString>("expected");
        struct Forms {
            const char *language;
            const char *key;
            qint64 total;
            const char *one;   // %1: the count
            const char *other;
        };
        const char *keys = "Mancano %lld tasti";
        const char *missed = "%lld tasti non rilevati";
        const char *zones = "%lld zone su %lld non rispondono";
        const char *broken = "%lld porte su %lld non funzionano";
        const char *working = "%lld porte funzionanti";
        const Forms table[] = {
            {"", keys, 0, "Manca %1 tasto", "Mancano %1 tasti"},
            {"", missed, 0, "%1 tasto non rilevato", "%1 tasti non rilevati"},
            {"", zones, 40, "%1 zona su 40 non risponde", "%1 zone su 40 non rispondono"},
            {"", broken, 3, "%1 porta su 3 non funziona", "%1 porte su 3 non funzionano"},
            {"", working, 0, "%1 porta funzionante", "%1 porte funzionanti"},
            {"", "%lld cicli", 0, "%1 ciclo", "%1 cicli"},
            {"", "%lld GB liberi", 0, "%1 GB libero", "%1 GB liberi"},
            {"", "%lld reti visibili", 0, "%1 rete visibile", "%1 reti visibili"},
            {"it", keys, 0, "Manca %1 tasto", "Mancano %1 tasti"},
            {"it", zones, 40, "%1 zona su 40 non risponde", "%1 zone su 40 non rispondono"},
            {"en", keys, 0, "%1 key to go", "%1 keys to go"},
            {"en", missed, 0, "%1 key not detected", "%1 keys not detected"},
            {"en", zones, 40, "%1 of 40 zones does not respond", "%1 of 40 zones do not respond"},
            {"en", broken, 3, "%1 of 3 ports doesn't work", "%1 of 3 ports don't work"},
            {"en", working, 0, "%1 port working", "%1 ports working"},
            {"en", "%lld reti visibili", 0, "%1 network visible", "%1 networks visible"},
            {"fr", keys, 0, "Encore %1 touche", "Encore %1 touches"},
            {"fr", missed, 0, "%1 touche non détectée", "%1 touches non détectées"},
            {"fr", zones, 40, "%1 zone sur 40 ne répond pas", "%1 zones sur 40 ne répondent pas"},
            {"fr", broken, 3, "%1 port sur 3 ne fonctionne pas", "%1 ports sur 3 ne fonctionnent pas"},
            {"fr", working, 0, "%1 port fonctionnel", "%1 ports fonctionnels"},
            {"pt-PT", keys, 0, "Falta %1 tecla", "Faltam %1 teclas"},
            {"pt-PT", missed, 0, "%1 tecla não detetada", "%1 teclas não detetadas"},
            {"pt-PT", zones, 40, "%1 de 40 zonas não responde", "%1 de 40 zonas não respondem"},
            {"pt-PT", broken, 3, "%1 de 3 portas não funciona", "%1 de 3 portas não funcionam"},
            {"pt-PT", working, 0, "%1 porta a funcionar", "%1 portas a funcionar"},
            {"de", missed, 0, "%1 Taste nicht erkannt", "%1 Tasten nicht erkannt"},
            {"es", zones, 40, "%1 de 40 zonas no responde", "%1 de 40 zonas no responden"},
        };
        for (const Forms &forms : table) {
            for (const qint64 count : {0, 1, 2, 5}) {
                const bool one = count == 1 || (count == 0 && qstrcmp(forms.language, "fr") == 0);
                QTest::addRow("%s: %s, %lld", *forms.language ? forms.language : "none", forms.key, count)
                    << QString::fromLatin1(forms.language) << QByteArray(forms.key) << count << forms.total
                    << QString::fromUtf8(one ? forms.one : forms.other).arg(count);
            }
        }
    }

    void countedTextsAgreeWithTheirNumber()
    {
        QFETCH(QString, language);
        QFETCH(QByteArray, key);
        QFETCH(qint64, count);
        QFETCH(qint64, total);
        QFETCH(QString, expected);
        if (!language.isEmpty())
            QVERIFY(applyLanguage(language));
        const QString text = total ? localizedPlural(key.constData(), count, {std::int64_t{count}, std::int64_t{total}})
                                   : localizedPlural(key.constData(), count, {std::int64_t{count}});
        QCOMPARE(text, expected);
    }

    // Readers on worker threads always see a code with its own table.
    void readersSeeAMatchingPair()
    {
        std::atomic<bool> stop = false;
        std::atomic<int> mismatches = 0;
        QThread *reader = QThread::create([&] {
            while (!stop) {
                const QString text = localized("Permesso non concesso");
                if (text != QLatin1String("Permission not granted") && text != QLatin1String("Berechtigung nicht erteilt"))
                    ++mismatches;
            }
        });
        QVERIFY(applyLanguage(QString("en")));
        reader->start();
        for (int i = 0; i < 2000; ++i)
            QVERIFY(applyLanguage(QString(i % 2 ? "en" : "de")));
        stop = true;
        reader->wait();
        delete reader;
        QCOMPARE(mismatches.load(), 0);
    }

    void everyTextIsTranslated_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &code : supportedLanguages())
            QTest::newRow(qPrintable(code)) << code;
    }

    void everyTextIsTranslated()
    {
        QFETCH(QString, language);
        const QList<Message> table = readTable(tablePath(language));
        const QSet<QString> counted = sourceTexts(true);
        QSet<QString> present;
        for (const Message &message : table) {
            present.insert(message.source);
            // A counted text has its singular and plural, and only it has forms.
            QVERIFY2(message.numerus == counted.contains(message.source), qPrintable("numerus: " + message.source));
            QCOMPARE(message.translations.size(), message.numerus ? 2 : 1);
            QVERIFY2(message.finished, qPrintable("untranslated: " + message.source));
            for (const QString &translation : message.translations) {
                QVERIFY2(!translation.isEmpty(), qPrintable("untranslated: " + message.source));
                QVERIFY2(placeholders(translation) == placeholders(message.source),
                         qPrintable("placeholders differ: " + message.source + " -> " + translation));
            }
        }
        const QSet<QString> missing = sourceTexts() - present;
        QVERIFY2(missing.isEmpty(), qPrintable("missing from " + language + ": " + QStringList(missing.values()).join(" | ")));
    }

    // Every language names the bench with one word wherever the Italian text
    // names it.
    void benchHasOneNamePerLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("word");
        QTest::newRow("en") << "en" << "bench";
        QTest::newRow("es") << "es" << "banco";
        QTest::newRow("de") << "de" << "Arbeitsplatz";
        QTest::newRow("fr") << "fr" << "atelier";
        QTest::newRow("pt-PT") << "pt-PT" << "bancada";
    }

    void benchHasOneNamePerLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, word);
        for (const Message &message : readTable(tablePath(language))) {
            if (message.source.contains(u"banco", Qt::CaseInsensitive)) {
                for (const QString &translation : message.translations)
                    QVERIFY2(translation.contains(word, Qt::CaseInsensitive), qPrintable(translation));
            }
        }
    }

    // The German table speaks to the person at the Mac in one voice: the
    // familiar imperative, as the other languages do, never an infinitive
    // request.
    void germanUsesOneVoice()
    {
        for (const Message &message : readTable(tablePath(QStringLiteral("de")))) {
            for (const QString &translation : message.translations) {
                QVERIFY2(!translation.contains(QStringLiteral("Bitte ")), qPrintable(translation));
                if (message.source.contains(u"scarica", Qt::CaseInsensitive))
                    QVERIFY2(translation.contains(u"herunter"), qPrintable(translation));
            }
        }
    }

    void placeholderComparison()
    {
        QCOMPARE(placeholders("Prova %lld di %lld"), (QStringList{"lld", "lld"}));
        QCOMPARE(placeholders("%2$@ ha %1$lld"), (QStringList{"lld", "@"}));
        QCOMPARE(placeholders("100%% di %+.0f"), (QStringList{"f"}));
        QVERIFY(placeholders("%lld %@") != placeholders("%@ %lld"));
    }
};

QTEST_GUILESS_MAIN(LocalizationTest)
#include "test_localization.moc"
