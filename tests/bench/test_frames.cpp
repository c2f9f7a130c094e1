// Where the bench is, and the frames exchanged with it.
#include "bench/bench_endpoints.h"
#include "bench/bench_frames.h"

#include "build_config.h"

#include <QTest>

// Qt Test calls a slot ending in _data first, then runs the slot of the same name once for each
// row of the table it filled. The names and types in QFETCH must match the columns added there, or
// the test fails at run time.
class FramesTest : public QObject
{
    Q_OBJECT

    static QUrl builtIn() { return QUrl(QString::fromUtf8(BuildConfig::defaultBaseUrl)); }

private slots:
    // Checks the shape of the built-in address and not its value, so a build may set another host.
    // Even a single trailing slash fails here, because path() would then be "/".
    void builtInAddressIsHttpsWithoutPath()
    {
        const QUrl url = defaultBenchBaseURL();
        QVERIFY(url.isValid());
        QCOMPARE(url.scheme(), "https");
        QVERIFY(!url.host().isEmpty());
        QVERIFY(url.path().isEmpty());
    }

    // Every refused value expects the built-in address, not an empty URL or an error. The "set"
    // column tells a missing variable from one that is present but empty.
    void baseURL_data()
    {
        QTest::addColumn<bool>("set");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QUrl>("expected");
        const QUrl fallback = builtIn();
        QTest::newRow("absent") << false << QString() << fallback;
        QTest::newRow("empty") << true << "" << fallback;
        QTest::newRow("spaces only") << true << "  \t " << fallback;
        QTest::newRow("slashes only") << true << "///" << fallback;
        QTest::newRow("local http, spaces and two slashes")
            << true << "  http://127.0.0.1:8080//  " << QUrl("http://127.0.0.1:8080");
        // Only the last slash goes; the path prefix "/negozio" stays part of the base address.
        QTest::newRow("https with a path prefix")
            << true << "\thttps://banco.example.it/negozio/\t" << QUrl("https://banco.example.it/negozio");
        QTest::newRow("localhost") << true << "http://localhost:9000" << QUrl("http://localhost:9000");
        QTest::newRow("loopback range") << true << "http://127.3.2.1" << QUrl("http://127.3.2.1");
        QTest::newRow("ipv6 loopback") << true << "http://[::1]:9000" << QUrl("http://[::1]:9000");
        QTest::newRow("line break is not trimmed") << true << "https://banco.example.it\n" << fallback;
        QTest::newRow("not a url") << true << "http://exa mple.it" << fallback;
        // Plain http would carry the token, the code and the serial numbers in clear.
        QTest::newRow("http to another machine") << true << "http://banco.example.it" << fallback;
        // The host begins with the digits of the loopback address but is an ordinary DNS name.
        // Comparing only the start of the text would let it through.
        QTest::newRow("http to a name made to look local") << true << "http://127.0.0.1.example.it" << fallback;
        // A private address is still another machine, so the traffic would leave this one.
        QTest::newRow("http to a private address") << true << "http://192.168.1.20:8080" << fallback;
    }

    // The environment is passed in as an object, so a variable set in the shell that runs the
    // tests has no effect. It holds an unrelated entry even in the "absent" row.
    void baseURL()
    {
        QFETCH(bool, set);
        QFETCH(QString, value);
        QFETCH(QUrl, expected);
        QProcessEnvironment environment;
        environment.insert("OTHER", "x");
        if (set)
            environment.insert("VELMYR_BASE_URL", value);
        QCOMPARE(benchBaseURL(environment), expected);
    }

    // The socket address comes from the base: http on this machine gives ws, https gives wss, and
    // the path is replaced. A base that cannot be used gives the socket of the built-in address.
    void socketURL_data()
    {
        QTest::addColumn<QUrl>("base");
        QTest::addColumn<QUrl>("expected");
        QUrl builtInSocket = builtIn();
        builtInSocket.setScheme("wss");
        builtInSocket.setPath("/v1/ws/mac");
        QTest::newRow("local http keeps host and port")
            << QUrl("http://127.0.0.1:8080") << QUrl("ws://127.0.0.1:8080/v1/ws/mac");
        QTest::newRow("https") << QUrl("https://banco.example.it") << QUrl("wss://banco.example.it/v1/ws/mac");
        // User, host, port 8443, query and fragment pass through unchanged; "/negozio" is replaced
        // by the socket's path, not put in front of it.
        QTest::newRow("path dropped, query and fragment kept")
            << QUrl("https://u@banco.example.it:8443/negozio?sede=2#x")
            << QUrl("wss://u@banco.example.it:8443/v1/ws/mac?sede=2#x");
        // A scheme other than http or https is not refused here: the host stays and the socket is
        // encrypted.
        QTest::newRow("another scheme") << QUrl("ftp://banco.example.it") << QUrl("wss://banco.example.it/v1/ws/mac");
        // QUrl keeps schemes in lower case: "HTTP" is http.
        QTest::newRow("scheme in capitals") << QUrl("HTTP://localhost:81") << QUrl("ws://localhost:81/v1/ws/mac");
        // The loopback rule holds here too, for a base that did not come through benchBaseURL.
        QTest::newRow("http to another machine") << QUrl("http://banco.example.it") << builtInSocket;
        QTest::newRow("invalid") << QUrl() << builtInSocket;
        // QUrl reads the text before the colon as the scheme and "8080" as the path, so the host
        // is empty.
        QTest::newRow("no host: scheme left out")
            << QUrl("banco.example.it:8080", QUrl::StrictMode) << builtInSocket;
        // Without a scheme or "//" the whole name is read as a relative path, again with no host.
        QTest::newRow("no host: a bare name") << QUrl("banco.example.it", QUrl::StrictMode) << builtInSocket;
        QTest::newRow("built-in") << builtIn() << builtInSocket;
    }

    void socketURL()
    {
        QFETCH(QUrl, base);
        QFETCH(QUrl, expected);
        QCOMPARE(benchSocketURL(base), expected);
    }

    // The unknown key "extra" is ignored and does not make the frame fail.
    void decodesEveryField()
    {
        const auto frame = IncomingFrame::decode(
            R"({"type":"run_test","test_code":"wifi","run_id":{"n":[1,"a"]},"position":3,"total":12,)"
            R"("diagnosis_id":"d-1","store_name":"Negozio","language":"en","reason":"r","extra":[true]})");
        // QVERIFY returns from the slot when it fails, so the lines below never dereference an
        // empty optional.
        QVERIFY(frame);
        QCOMPARE(frame->type, "run_test");
        QCOMPARE(frame->testCode, "wifi");
        const JSONValue runId(JSONObject{{"n", JSONValue::Array{1, "a"}}});
        QCOMPARE(frame->runId, runId);
        QCOMPARE(frame->position, 3);
        QCOMPARE(frame->total, 12);
        QCOMPARE(frame->diagnosisId, "d-1");
        QCOMPARE(frame->storeName, "Negozio");
        QCOMPARE(frame->language, "en");
        QCOMPARE(frame->reason, "r");
    }

    // Only "type" is required. Other known fields may be missing or null, but one of the wrong
    // JSON type rejects the whole frame.
    void decodesStrictly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decodes");
        QTest::newRow("type only") << R"({"type":"auth_ok"})" << true;
        // A frame that decodes may still lack its test code, so code that uses testCode must
        // handle its absence.
        QTest::newRow("run_test without test_code") << R"({"type":"run_test","run_id":4})" << true;
        QTest::newRow("nulls read as absent")
            << R"({"type":"run_test","run_id":null,"position":null,"store_name":null})" << true;
        QTest::newRow("position as text") << R"({"type":"run_test","position":"3"})" << false;
        // A fraction is refused, not rounded to 3 or 4.
        QTest::newRow("position with fraction") << R"({"type":"run_test","position":3.5})" << false;
        QTest::newRow("test code as number") << R"({"type":"run_test","test_code":7})" << false;
        QTest::newRow("reason as object") << R"({"type":"diagnosis_closed","reason":{}})" << false;
        QTest::newRow("no type") << R"({"test_code":"wifi"})" << false;
        // Null reads as absent, and for the required field that means refusal.
        QTest::newRow("null type") << R"({"type":null})" << false;
        QTest::newRow("type as number") << R"({"type":1})" << false;
        QTest::newRow("array") << R"([{"type":"ping"}])" << false;
        QTest::newRow("not json") << R"({"type":"ping")" << false;
        QTest::newRow("empty") << "" << false;
    }

    void decodesStrictly()
    {
        QFETCH(QString, text);
        QFETCH(bool, decodes);
        QCOMPARE(IncomingFrame::decode(text).has_value(), decodes);
    }

    // The run identifier is echoed back as it came: its JSON type is kept.
    void runIdKeepsItsJsonType_data()
    {
        // This column holds raw JSON that is pasted into the frame, which is why the text row
        // carries its own quotes.
        QTest::addColumn<QString>("runId");
        QTest::addColumn<JSONValue>("expected");
        QTest::newRow("text") << R"("r-7")" << JSONValue("r-7");
        QTest::newRow("whole number") << "7" << JSONValue(7);
        // This is 2^53 + 1. Read through a double it would become 9007199254740992, and the echoed
        // identifier would no longer match.
        QTest::newRow("beyond a double's precision") << "9007199254740993" << JSONValue(std::int64_t{9007199254740993});
        QTest::newRow("fraction") << "2.5" << JSONValue::fromDouble(2.5);
        QTest::newRow("flag") << "false" << JSONValue(false);
        QTest::newRow("array") << R"([1,"a"])" << JSONValue(JSONValue::Array{1, "a"});
    }

    void runIdKeepsItsJsonType()
    {
        QFETCH(QString, runId);
        QFETCH(JSONValue, expected);
        const auto frame = IncomingFrame::decode(R"({"type":"run_test","run_id":)" + runId + "}");
        QVERIFY(frame);
        QCOMPARE(frame->runId, expected);
        // Kept for a later run, the request reads back the same.
        QCOMPARE(IncomingFrame::decode(frame->requestText()), frame);
    }

    // A request kept for a later run reads back as it came, and keeps nothing
    // but what a test request carries.
    void requestsReadBackAsTheyCame_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        // The kept text drops "reason" and lists its keys in alphabetical order, whatever order
        // they came in.
        QTest::newRow("run_test, every field")
            << R"({"type":"run_test","test_code":"backlight","run_id":"r-5","position":5,"total":12,"reason":"x"})"
            << R"({"position":5,"run_id":"r-5","test_code":"backlight","total":12,"type":"run_test"})";
        // Fields that are absent are left out, not written as null.
        QTest::newRow("cancel_test without a code or run")
            << R"({"type":"cancel_test"})" << R"({"type":"cancel_test"})";
    }
    void requestsReadBackAsTheyCame()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        const auto frame = IncomingFrame::decode(text);
        QVERIFY(frame);
        QCOMPARE(frame->requestText(), kept);
        const auto again = IncomingFrame::decode(kept);
        QVERIFY(again);
        // Compared field by field, since in the first row frame still has the reason "x" while
        // again has none.
        QCOMPARE(again->type, frame->type);
        QCOMPARE(again->testCode, frame->testCode);
        QCOMPARE(again->runId, frame->runId);
        QCOMPARE(again->position, frame->position);
        QCOMPARE(again->total, frame->total);
    }

    void absentAndNullRunIdReadTheSame()
    {
        const auto withNull = IncomingFrame::decode(R"({"type":"cancel_test","run_id":null})");
        const auto without = IncomingFrame::decode(R"({"type":"cancel_test"})");
        QVERIFY(withNull && without);
        // A null identifier becomes an empty optional, not a JSONValue that holds null.
        QCOMPARE(withNull->runId, std::nullopt);
        QCOMPARE(*withNull, *without);
    }

    void linkFramesText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // With no intent given the key is missing. The slash in the token must stay as it is,
        // without a backslash before it.
        QTest::newRow("hello of the ordinary link")
            << JSONValue::jsonText(LinkFrames::hello("t/1", "1.0", {"wifi", "camera_front"}, std::nullopt, 87))
            << R"({"app_version":"1.0","battery_level":87,"capabilities":["wifi","camera_front"],"token":"t/1","type":"hello"})";
        // An empty capability list is still written as [], while a battery level that is not known
        // leaves its key out.
        QTest::newRow("hello of the end connection")
            << JSONValue::jsonText(LinkFrames::hello("t", "1.0", {}, QString("end"), std::nullopt))
            << R"({"app_version":"1.0","capabilities":[],"intent":"end","token":"t","type":"hello"})";
        QTest::newRow("pong") << JSONValue::jsonText(LinkFrames::pong()) << R"({"type":"pong"})";
        QTest::newRow("end") << JSONValue::jsonText(LinkFrames::endDiagnosis()) << R"({"type":"end_diagnosis"})";
    }

    // The comparison is on exact text, so key order and spacing count as well as the values.
    void linkFramesText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// the class because its Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(FramesTest)
#include "test_frames.moc"
