#include "local_bench.h"

#include "core/check_catalogue.h"
#include "core/tool_text.h"
#include "support/test_bench.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTime>
#include <QTimer>
#include <QUuid>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

const QString storeName = QStringLiteral("Banco locale");
// The Mac drops a link that has been silent for 90 s; a person may take longer
// than that over a guided test.
constexpr auto pingInterval = 30s;
// How long the closed diagnosis waits for the Mac to close its link.
constexpr auto closeGrace = 5s;

QByteArray jsonText(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool isControlOrLineBreak(QChar c)
{
    return c.category() == QChar::Other_Control || isToolLineBreak(c.unicode());
}

// A text in double quotes, with quotes, backslashes, control characters and
// line breaks inside escaped as in C ("\n", "\r", "\u2028"), so that a line
// stays one line and can be read back.
QString quoted(const QString &text)
{
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            result += u'\\';
            result += c;
        } else if (c == u'\n') {
            result += QStringLiteral("\\n");
        } else if (c == u'\r') {
            result += QStringLiteral("\\r");
        } else if (c == u'\t') {
            result += QStringLiteral("\\t");
        } else if (isControlOrLineBreak(c)) {
            result += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QChar(u'0'));
        } else {
            result += c;
        }
    }
    return result + u'"';
}

// A word of a line as it came from the Mac (a test code, a status, a type): as
// it is when it is one plain word, quoted when it is empty, starts with a
// quote, or holds white space, a control character or a line break.
QString word(const QString &text)
{
    const bool plain = !text.isEmpty() && !text.startsWith(u'"')
        && std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace() || isControlOrLineBreak(c); });
    return plain ? text : quoted(text);
}

QString compact(const QJsonValue &value)
{
    if (value.isString())
        return word(value.toString());
    if (value.isObject())
        return QString::fromUtf8(jsonText(value.toObject()));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).mid(1).chopped(1));
}

} // namespace

struct LocalBench::Private {
    LocalBench *q = nullptr;
    Options options;
    std::function<void(const QString &)> print;
    TestBench bench;
    QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QTimer ping;

    qsizetype next = 0;                  // index of the next code to ask
    std::optional<QString> waitingRunId; // the request the Mac has not answered yet
    QString waitingCode;
    bool closing = false;
    bool done = false;

    Private(LocalBench *owner, Options given, std::function<void(const QString &)> printer)
        : q(owner), options(std::move(given)), print(std::move(printer)), bench(options.port)
    {
    }

    void line(QChar direction, const QString &type, const QString &detail = {})
    {
        QString text = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")) + u' ' + direction + u' ' + type;
        if (!detail.isEmpty())
            text += u' ' + detail;
        print(text);
    }

    TestBench::ClaimReply claim(const QByteArray &body);
    QList<TestBench::Step> hello(const QByteArray &frame);
    void received(const QByteArray &text);
    // The next request, or the close after the last answer; sent through `send`.
    void askNext(const std::function<void(const QByteArray &)> &send);
    void finish();
};

TestBench::ClaimReply LocalBench::Private::claim(const QByteArray &body)
{
    const QJsonObject request = QJsonDocument::fromJson(body).object();
    const QString code = request.value(QStringLiteral("code")).toString();
    const QString serial = request.value(QStringLiteral("identity")).toObject().value(QStringLiteral("serial")).toString();
    if (code != options.code) {
        line(u'<', QStringLiteral("claim"), (code.isEmpty() ? QStringLiteral("(no code)") : word(code))
                                                + QStringLiteral(" refused: not this bench's code"));
        return {404, R"({"error":"codice_non_valido"})"};
    }
    line(u'<', QStringLiteral("claim"),
         code + QStringLiteral(" accepted") + (serial.isEmpty() ? QString() : QStringLiteral(", serial ") + word(serial)));
    const QJsonObject answer{
        {QStringLiteral("diagnosis_id"), QStringLiteral("locale-1")},
        {QStringLiteral("token"), token},
        {QStringLiteral("store_name"), storeName},
        {QStringLiteral("expires_at"),
         QDateTime::currentDateTimeUtc().addDays(1).toString(Qt::ISODate)},
    };
    return {200, jsonText(answer)};
}

QList<TestBench::Step> LocalBench::Private::hello(const QByteArray &frame)
{
    const QJsonObject object = QJsonDocument::fromJson(frame).object();
    if (object.value(QStringLiteral("type")).toString() != QLatin1String("hello")
        || object.value(QStringLiteral("token")).toString() != token) {
        line(u'>', QStringLiteral("close"), QStringLiteral("4401: not this diagnosis's token"));
        return {TestBench::Step::close(4401, QStringLiteral("token non valido"))};
    }
    QList<TestBench::Step> steps{TestBench::Step::text(jsonText(
        {{QStringLiteral("type"), QStringLiteral("auth_ok")},
         {QStringLiteral("store_name"), storeName},
         {QStringLiteral("language"), QStringLiteral("it")}}))};
    line(u'>', QStringLiteral("auth_ok"), storeName);
    // The link that only says the diagnosis has ended is asked nothing. On a
    // link that came back while a test runs, its answer is on its way.
    if (object.value(QStringLiteral("intent")).toString().isEmpty() && !waitingRunId)
        askNext([&steps](const QByteArray &text) { steps.append(TestBench::Step::text(text)); });
    return steps;
}

void LocalBench::Private::askNext(const std::function<void(const QByteArray &)> &send)
{
    if (closing)
        return;
    if (next >= options.codes.size()) {
        closing = true;
        line(u'>', QStringLiteral("diagnosis_closed"), QStringLiteral("completata"));
        send(jsonText({{QStringLiteral("type"), QStringLiteral("diagnosis_closed")},
                       {QStringLiteral("reason"), QStringLiteral("completata")}}));
        QTimer::singleShot(closeGrace, q, [this] { finish(); });
        return;
    }
    const qsizetype position = next + 1;
    waitingCode = options.codes.at(next++);
    waitingRunId = QStringLiteral("run-%1").arg(position);
    line(u'>', QStringLiteral("run_test"),
         word(waitingCode) + QStringLiteral(" %1/%2").arg(position).arg(options.codes.size()));
    send(jsonText({{QStringLiteral("type"), QStringLiteral("run_test")},
                   {QStringLiteral("test_code"), waitingCode},
                   {QStringLiteral("run_id"), *waitingRunId},
                   {QStringLiteral("position"), position},
                   {QStringLiteral("total"), options.codes.size()}}));
}

void LocalBench::Private::received(const QByteArray &text)
{
    QJsonParseError error{};
    const QJsonObject frame = QJsonDocument::fromJson(text, &error).object();
    const QString type = frame.value(QStringLiteral("type")).toString();
    if (error.error != QJsonParseError::NoError || type.isEmpty()) {
        line(u'<', QStringLiteral("(unreadable)"), quoted(QString::fromUtf8(text)));
        return;
    }
    const QString code = frame.value(QStringLiteral("test_code")).toString();
    QString detail;
    if (type == QLatin1String("hello")) {
        detail = QStringLiteral("app %1, %2 capabilities")
                     .arg(word(frame.value(QStringLiteral("app_version")).toString()))
                     .arg(frame.value(QStringLiteral("capabilities")).toArray().size());
        if (frame.contains(QStringLiteral("battery_level")))
            detail += QStringLiteral(", battery %1%").arg(frame.value(QStringLiteral("battery_level")).toInt());
        if (frame.contains(QStringLiteral("intent")))
            detail += QStringLiteral(", intent ") + word(frame.value(QStringLiteral("intent")).toString());
    } else if (type == QLatin1String("test_started")) {
        detail = word(code);
    } else if (type == QLatin1String("test_progress")) {
        detail = word(code) + u' ' + compact(frame.value(QStringLiteral("progress")));
    } else if (type == QLatin1String("test_result")) {
        const QJsonObject raw = frame.value(QStringLiteral("raw")).toObject();
        detail = word(code) + u' ' + word(frame.value(QStringLiteral("status")).toString());
        if (frame.value(QStringLiteral("measured_value")).isString())
            detail += u' ' + quoted(frame.value(QStringLiteral("measured_value")).toString());
        for (const char *key : {"esito", "reason"}) {
            if (raw.contains(QLatin1String(key)))
                detail += u' ' + QLatin1String(key) + u'=' + compact(raw.value(QLatin1String(key)));
        }
    } else if (type != QLatin1String("pong") && type != QLatin1String("end_diagnosis")) {
        // Frames are written on one line; one that is not is shown escaped.
        const QString whole = QString::fromUtf8(text);
        detail = std::any_of(whole.cbegin(), whole.cend(), isControlOrLineBreak) ? quoted(whole) : whole;
    }
    line(u'<', word(type), detail);

    if (type == QLatin1String("end_diagnosis")) {
        line(u'-', QStringLiteral("end"), QStringLiteral("the Mac ended the diagnosis"));
        finish();
        return;
    }
    // Only the answer to the request in flight moves the diagnosis on; a busy
    // answer or a stray cancel does not.
    if (type == QLatin1String("test_result") && waitingRunId
        && frame.value(QStringLiteral("run_id")).toString() == *waitingRunId && code == waitingCode) {
        waitingRunId.reset();
        if (bench.isConnected())
            askNext([this](const QByteArray &next) { bench.sendText(next); });
    }
}

void LocalBench::Private::finish()
{
    if (done)
        return;
    done = true;
    ping.stop();
    emit q->finished();
}

QString LocalBench::defaultCode()
{
    return QStringLiteral("482913");
}

QStringList LocalBench::defaultCodes()
{
    return CheckCatalogue::automaticCodes() + CheckCatalogue::guidedCodes();
}

LocalBench::Parsed LocalBench::parse(const QStringList &arguments)
{
    Options options;
    options.code = defaultCode();
    options.codes = defaultCodes();
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments.at(i);
        QString value;
        if (const qsizetype equals = name.indexOf(u'='); name.startsWith(QLatin1String("--")) && equals > 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        } else if (i + 1 < arguments.size()) {
            value = arguments.at(++i);
        } else {
            return {std::nullopt, QStringLiteral("%1 needs a value").arg(name)};
        }
        if (name == QLatin1String("--port")) {
            bool ok = false;
            const uint port = value.toUInt(&ok);
            if (!ok || port > 65535)
                return {std::nullopt, QStringLiteral("--port takes a number from 0 to 65535, not \"%1\"").arg(value)};
            options.port = quint16(port);
        } else if (name == QLatin1String("--code")) {
            static const QRegularExpression sixDigits(QStringLiteral("^[0-9]{6}$"));
            if (!sixDigits.match(value).hasMatch())
                return {std::nullopt, QStringLiteral("--code takes six digits, not \"%1\"").arg(value)};
            options.code = value;
        } else if (name == QLatin1String("--codes")) {
            options.codes.clear();
            for (const QString &code : value.split(u',', Qt::SkipEmptyParts)) {
                if (!code.trimmed().isEmpty())
                    options.codes.append(code.trimmed());
            }
            if (options.codes.isEmpty())
                return {std::nullopt, QStringLiteral("--codes takes a comma-separated list of test codes")};
        } else {
            return {std::nullopt, QStringLiteral("unknown option %1").arg(name)};
        }
    }
    return {options, {}};
}

LocalBench::LocalBench(Options options, std::function<void(const QString &)> print, QObject *parent)
    : QObject(parent), d(std::make_unique<Private>(this, std::move(options), std::move(print)))
{
    d->bench.setClaimReplier([this](const QByteArray &body) { return d->claim(body); });
    d->bench.setHelloReplier([this](const QByteArray &frame) { return d->hello(frame); });
    connect(&d->bench, &TestBench::frameReceived, this, [this](const QByteArray &text) { d->received(text); });
    connect(&d->bench, &TestBench::connected, this, [this] { d->line(u'-', QStringLiteral("link"), QStringLiteral("opened")); });
    connect(&d->bench, &TestBench::disconnected, this, [this] {
        d->line(u'-', QStringLiteral("link"), QStringLiteral("closed"));
        if (d->closing)
            d->finish();
    });
    d->ping.setInterval(pingInterval);
    connect(&d->ping, &QTimer::timeout, this, [this] {
        if (d->bench.isConnected() && !d->closing) {
            d->line(u'>', QStringLiteral("ping"));
            d->bench.sendText(R"({"type":"ping"})");
        }
    });
    d->ping.start();
}

LocalBench::~LocalBench() = default;

bool LocalBench::isListening() const
{
    return d->bench.isListening();
}

QUrl LocalBench::url() const
{
    return d->bench.baseUrl();
}

void LocalBench::cancelRunning()
{
    if (!d->waitingRunId || !d->bench.isConnected()) {
        d->line(u'-', QStringLiteral("cancel"), QStringLiteral("no test is running on a connected Mac"));
        return;
    }
    d->line(u'>', QStringLiteral("cancel_test"), word(d->waitingCode));
    d->bench.sendText(jsonText({{QStringLiteral("type"), QStringLiteral("cancel_test")},
                                {QStringLiteral("test_code"), d->waitingCode},
                                {QStringLiteral("run_id"), *d->waitingRunId}}));
}
