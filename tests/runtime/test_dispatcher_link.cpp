// The bench's test requests through the real link: a loopback test bench, the real
// connection and the dispatcher behind it, wired as the session wires them.
#include "support/linked_dispatcher.h"
#include "support/test_bench.h"

#include <QTest>

namespace {

const QString udid = QStringLiteral("mac-C02XK0AAJGH5");

QByteArray frameText(const JSONObject &frame)
{
    return JSONValue::jsonBytes(frame);
}

// The frames the bench received of one type, as values.
QList<JSONObject> receivedOf(const TestBench &bench, const QString &type)
{
    QList<JSONObject> frames;
    for (const QByteArray &text : bench.receivedFrames()) {
        std::optional<JSONObject> frame = JSONValue::parseObject(text);
        if (frame && frame->at("type") == JSONValue(type))
            frames.append(*frame);
    }
    return frames;
}

} // namespace

class DispatcherLinkTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestBench> bench;
    std::unique_ptr<LinkedDispatcher> linked;

private slots:
    void init()
    {
        bench = std::make_unique<TestBench>();
        linked = std::make_unique<LinkedDispatcher>(bench->socketUrl(), udid);
        QVERIFY(linked->waitUntilConnected());
    }

    void cleanup()
    {
        linked.reset();
        bench.reset();
    }

    void everyRequestGetsOneStartAndOneResult()
    {
        const QStringList codes =
            TestDispatcher::automaticCodes() + TestDispatcher::guidedCodes() + QStringList{"mac_toaster"};
        // The run identifiers come in every JSON shape the bench may use.
        const auto runIdOf = [](qsizetype index) -> JSONValue {
            switch (index % 3) {
            case 0: return std::int64_t(index);
            case 1: return QStringLiteral("run-%1").arg(index);
            default: return JSONObject{{"n", std::int64_t(index)}, {"lista", JSONValue::Array{"a/b"}}};
            }
        };

        for (qsizetype index = 0; index < codes.size(); ++index) {
            const QString &code = codes.at(index);
            const JSONValue runId = runIdOf(index);
            bench->sendText(frameText({{"type", "run_test"},
                                       {"test_code", code},
                                       {"run_id", runId},
                                       {"position", std::int64_t(index + 1)},
                                       {"total", std::int64_t(codes.size())}}));
            QTRY_COMPARE_WITH_TIMEOUT(receivedOf(*bench, "test_result").size(), index + 1, 20000);

            const JSONObject envelope{{"test_code", code}, {"udid", udid}, {"run_id", runId}};
            JSONObject expectedStart = envelope;
            expectedStart["type"] = "test_started";
            QCOMPARE(receivedOf(*bench, "test_started").size(), index + 1);
            QVERIFY(receivedOf(*bench, "test_started").last() == expectedStart);

            const JSONObject result = receivedOf(*bench, "test_result").last();
            for (const auto &[key, value] : envelope)
                QVERIFY2(result.at(key) == value, qPrintable(code + ": " + key));
            QVERIFY(testStatusFromText(result.at("status").string().value_or(QString())));
            QVERIFY(result.at("measured_value").isString() || result.at("measured_value").isNull());
            const JSONObject &raw = *result.at("raw").object();
            QVERIFY2(raw.at("esito").isString(), qPrintable(code));
            QVERIFY2(raw.at("metodo").isString(), qPrintable(code));
        }
        // Nothing but the answers: no progress, no second result.
        QCOMPARE(bench->receivedTypes().count("test_started"), codes.size());
        QCOMPARE(bench->receivedTypes().count("test_result"), codes.size());
        QCOMPARE(bench->receivedTypes().count("test_progress"), 0);
    }

    void strayCancelIsAnsweredThroughTheLink()
    {
        bench->sendText(R"({"type":"cancel_test","run_id":null})");
        QTRY_COMPARE(receivedOf(*bench, "test_result").size(), 1);
        QVERIFY(receivedOf(*bench, "test_result").first()
                == JSONObject({{"type", "test_result"},
                               {"test_code", ""},
                               {"udid", udid},
                               {"status", "skip"},
                               {"measured_value", JSONValue::null()},
                               {"raw", JSONObject{{"reason", "cancelled"},
                                                  {"esito", "*.annullato"},
                                                  {"metodo", "misurata"}}}}));
    }
};

QTEST_GUILESS_MAIN(DispatcherLinkTest)
#include "test_dispatcher_link.moc"
