// The local bench tool's side of a diagnosis, driven by a scripted Mac over
// real HTTP and WebSocket on loopback: the claim of its one code, the token,
// one request at a time, and the close at the end.
#include "local_bench.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

namespace {

QJsonObject object(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Where the Mac's link to `bench` opens.
QUrl macSocketUrl(const LocalBench &bench)
{
    QUrl url = bench.url();
    url.setScheme(QStringLiteral("ws"));
    url.setPath(QStringLiteral("/v1/ws/mac"));
    return url;
}

// What the bench answered to a claim: the HTTP status and the session.
struct ClaimAnswer {
    int status = 0;
    QJsonObject session;
};

// Claims `code` from `bench` as the Mac does, with its serial.
ClaimAnswer claim(const LocalBench &bench, const QByteArray &code)
{
    QNetworkAccessManager network;
    QNetworkRequest request(bench.url().toString() + QStringLiteral("/v1/mac-diagnosis/claim"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(
        network.post(request, "{\"code\":\"" + code + "\",\"identity\":{\"serial\":\"K7QF2VX9LM\"}}"));
    QSignalSpy done(reply.get(), &QNetworkReply::finished);
    done.wait(10000);
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            QJsonDocument::fromJson(reply->readAll()).object()};
}

} // namespace

class TestLocalBench : public QObject
{
    Q_OBJECT

private slots:
    void options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error"); // empty: accepted
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("codes");
        const QStringList every = LocalBench::defaultCodes();
        QTest::newRow("defaults") << QStringList{} << QString() << QStringLiteral("482913") << every;
        QTest::newRow("given") << QStringList{"--port=0", "--code", "000123", "--codes", " wifi, ,lcd_colors"}
                               << QString() << QStringLiteral("000123") << QStringList{"wifi", "lcd_colors"};
        QTest::newRow("five digits") << QStringList{"--code", "12345"} << QStringLiteral("--code takes six digits, not \"12345\"")
                                     << QString() << QStringList{};
        QTest::newRow("port too big") << QStringList{"--port", "65536"}
                                      << QStringLiteral("--port takes a number from 0 to 65535, not \"65536\"") << QString()
                                      << QStringList{};
        QTest::newRow("no codes") << QStringList{"--codes", ","}
                                  << QStringLiteral("--codes takes a comma-separated list of test codes") << QString()
                                  << QStringList{};
        QTest::newRow("no value") << QStringList{"--code"} << QStringLiteral("--code needs a value") << QString()
                                  << QStringList{};
        QTest::newRow("unknown") << QStringList{"--verbose", "1"} << QStringLiteral("unknown option --verbose") << QString()
                                 << QStringList{};
    }

    void options()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        QFETCH(QString, code);
        QFETCH(QStringList, codes);
        const LocalBench::Parsed parsed = LocalBench::parse(arguments);
        QCOMPARE(parsed.error, error);
        QCOMPARE(parsed.options.has_value(), error.isEmpty());
        if (parsed.options) {
            QCOMPARE(parsed.options->code, code);
            QCOMPARE(parsed.options->codes, codes);
        }
    }

    void aDiagnosisFromClaimToClose()
    {
        QStringList printed;
        LocalBench bench({0, QStringLiteral("482913"), {QStringLiteral("wifi"), QStringLiteral("lcd_colors")}},
                         [&printed](const QString &line) { printed.append(line); });
        QVERIFY(bench.isListening());
        QSignalSpy finished(&bench, &LocalBench::finished);

        // Another code is refused as invalid; this bench's code is claimed.
        QCOMPARE(claim(bench, "111111").status, 404);
        const auto [status, session] = claim(bench, "482913");
        QCOMPARE(status, 200);
        const QString token = session.value(QStringLiteral("token")).toString();
        QVERIFY(!token.isEmpty());
        QVERIFY(QDateTime::fromString(session.value(QStringLiteral("expires_at")).toString(), Qt::ISODate)
                > QDateTime::currentDateTimeUtc());
        QVERIFY(printed.last().endsWith(QLatin1String("< claim 482913 accepted, serial K7QF2VX9LM")));

        const QUrl socketUrl = macSocketUrl(bench);
        const auto open = [&socketUrl](QWebSocket &socket, QStringList &received) {
            QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                             [&received](const QString &text) { received.append(text); });
            socket.open(socketUrl);
            QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
        };

        // A wrong token is turned away with a token-rejection close.
        {
            QWebSocket wrong;
            QStringList received;
            open(wrong, received);
            wrong.sendTextMessage(R"({"type":"hello","token":"other","app_version":"1.0","capabilities":[]})");
            QTRY_COMPARE(wrong.state(), QAbstractSocket::UnconnectedState);
            QCOMPARE(int(wrong.closeCode()), 4401);
            QVERIFY(received.isEmpty());
        }

        QWebSocket mac;
        QStringList received;
        open(mac, received);
        mac.sendTextMessage(QString::fromUtf8(json({{"type", "hello"}, {"token", token}, {"app_version", "1.0"}})));
        QTRY_COMPARE(received.size(), 2);
        QCOMPARE(object(received.at(0)),
                 QJsonObject({{"type", "auth_ok"}, {"store_name", "Banco locale"}, {"language", "it"}}));
        QCOMPARE(object(received.at(1)), QJsonObject({{"type", "run_test"}, {"test_code", "wifi"}, {"run_id", "run-1"},
                                                      {"position", 1}, {"total", 2}}));

        // Only the answer to the request in flight brings the next one.
        const auto result = [](const char *code, const char *runId) {
            return QString::fromUtf8(json({{"type", "test_result"}, {"test_code", code}, {"run_id", runId},
                                           {"status", "skip"}, {"measured_value", QJsonValue::Null},
                                           {"raw", QJsonObject{{"esito", "*.app_occupata"}, {"reason", "busy"}}}}));
        };
        mac.sendTextMessage(QString::fromUtf8(json({{"type", "test_started"}, {"test_code", "wifi"}, {"run_id", "run-1"}})));
        mac.sendTextMessage(result("lcd_colors", "run-9"));
        QTRY_VERIFY(!printed.filter(QStringLiteral("< test_result lcd_colors skip esito=*.app_occupata reason=busy")).isEmpty());
        // The operator's cancel names the test in flight: still the first.
        bench.cancelRunning();
        QTRY_COMPARE(received.size(), 3);
        QCOMPARE(object(received.at(2)), QJsonObject({{"type", "cancel_test"}, {"test_code", "wifi"}, {"run_id", "run-1"}}));

        mac.sendTextMessage(QString::fromUtf8(json({{"type", "test_result"}, {"test_code", "wifi"}, {"run_id", "run-1"},
                                                   {"status", "pass"}, {"measured_value", "-58 dBm \"forte\""},
                                                   {"raw", QJsonObject{{"esito", "*.superato"}}}})));
        QTRY_COMPARE(received.size(), 4);
        QCOMPARE(object(received.at(3)), QJsonObject({{"type", "run_test"}, {"test_code", "lcd_colors"}, {"run_id", "run-2"},
                                                      {"position", 2}, {"total", 2}}));
        QCOMPARE(printed.filter(QStringLiteral("< test_result wifi pass \"-58 dBm \\\"forte\\\"\" esito=*.superato")).size(), 1);

        // The last answer closes the diagnosis; once the Mac has closed its
        // link, the bench is done.
        mac.sendTextMessage(result("lcd_colors", "run-2"));
        QTRY_COMPARE(received.size(), 5);
        QCOMPARE(object(received.at(4)), QJsonObject({{"type", "diagnosis_closed"}, {"reason", "completata"}}));
        QCOMPARE(finished.size(), 0);
        mac.close();
        QTRY_COMPARE(finished.size(), 1);
    }

    void wordsFromTheMacStayOnTheirLine_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("shown"); // the printed line from its direction on
        QTest::newRow("plain words") << json({{"type", "test_result"}, {"test_code", "wifi"}, {"status", "pass"}})
                                     << "< test_result wifi pass";
        QTest::newRow("line break in the code")
            << json({{"type", "test_result"}, {"test_code", "wifi\n12:00:00.000 < test_result lcd pass"}, {"status", "pass"}})
            << "< test_result \"wifi\\n12:00:00.000 < test_result lcd pass\" pass";
        QTest::newRow("carriage return in the status")
            << json({{"type", "test_result"}, {"test_code", "wifi"}, {"status", "pass\rfail"}})
            << "< test_result wifi \"pass\\rfail\"";
        QTest::newRow("empty code, status with a space")
            << json({{"type", "test_result"}, {"test_code", ""}, {"status", "pass fail"}})
            << "< test_result \"\" \"pass fail\"";
        QTest::newRow("quote and backslash") << json({{"type", "test_started"}, {"test_code", "\"wifi\\"}})
                                             << "< test_started \"\\\"wifi\\\\\"";
        QTest::newRow("Unicode line separator")
            << json({{"type", "test_progress"}, {"test_code", "wifi\u2028x"}, {"progress", 0.5}})
            << "< test_progress \"wifi\\u2028x\" 0.5";
        QTest::newRow("line break in an esito")
            << json({{"type", "test_result"}, {"test_code", "wifi"}, {"status", "fail"},
                     {"raw", QJsonObject{{"esito", "a\nb"}}}})
            << "< test_result wifi fail esito=\"a\\nb\"";
        QTest::newRow("line break in the type") << json({{"type", "pong\nx"}}) << "< \"pong\\nx\" {\"type\":\"pong\\nx\"}";
        QTest::newRow("unknown frame written over lines")
            << QByteArray("{\"type\": \"other\",\r\n \"a\": 1}")
            << "< other \"{\\\"type\\\": \\\"other\\\",\\r\\n \\\"a\\\": 1}\"";
        QTest::newRow("unreadable") << QByteArray("not json\r\n") << "< (unreadable) \"not json\\r\\n\"";
    }
    void wordsFromTheMacStayOnTheirLine()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, shown);
        QStringList printed;
        LocalBench bench({0, QStringLiteral("482913"), {QStringLiteral("wifi")}},
                         [&printed](const QString &line) { printed.append(line); });
        const QString token = claim(bench, "482913").session.value(QStringLiteral("token")).toString();
        QVERIFY(!token.isEmpty());
        const QUrl socketUrl = macSocketUrl(bench);
        QWebSocket mac;
        mac.open(socketUrl);
        QTRY_COMPARE(mac.state(), QAbstractSocket::ConnectedState);
        mac.sendTextMessage(QString::fromUtf8(json({{"type", "hello"}, {"token", token}, {"intent", "end"}})));
        QTRY_VERIFY(!printed.filter(QStringLiteral("> auth_ok")).isEmpty());

        const qsizetype before = printed.size();
        mac.sendTextMessage(QString::fromUtf8(frame));
        QTRY_COMPARE(printed.size(), before + 1);
        const QString line = printed.constLast();
        for (const QChar c : line)
            QVERIFY2(c.category() != QChar::Other_Control && c != QChar(0x2028), qPrintable(line));
        // After the time of day.
        QCOMPARE(line.mid(13), shown);
    }

    void theMacEndsTheDiagnosis()
    {
        QStringList printed;
        LocalBench bench({0, QStringLiteral("482913"), {QStringLiteral("wifi")}},
                         [&printed](const QString &line) { printed.append(line); });
        QSignalSpy finished(&bench, &LocalBench::finished);
        // The token comes with the claim.
        const QString token = claim(bench, "482913").session.value(QStringLiteral("token")).toString();
        QVERIFY(!token.isEmpty());

        // The link that only says the diagnosis has ended is asked nothing.
        const QUrl socketUrl = macSocketUrl(bench);
        QWebSocket mac;
        QStringList received;
        connect(&mac, &QWebSocket::textMessageReceived, &mac, [&received](const QString &text) { received.append(text); });
        mac.open(socketUrl);
        QTRY_COMPARE(mac.state(), QAbstractSocket::ConnectedState);
        mac.sendTextMessage(QString::fromUtf8(json({{"type", "hello"}, {"token", token}, {"intent", "end"}})));
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(object(received.at(0)).value(QStringLiteral("type")).toString(), QStringLiteral("auth_ok"));
        mac.sendTextMessage(R"({"type":"end_diagnosis"})");
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(received.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestLocalBench)
#include "test_local_bench.moc"
