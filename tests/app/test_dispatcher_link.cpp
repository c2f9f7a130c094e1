// The bench's test requests through the real link: a loopback test bench, the real
// connection and the dispatcher behind it, wired as the session wires them.
#include "app/preflight.h"
#include "app/check_modules.h"
#include "checks/auto_test_module.h"
#include "core/check_catalogue.h"
#include "runtime/guided_module.h"
#include "runtime/guided_stage.h"
#include "runtime/part_check_module.h"
#include "support/fake_platform.h"
#include "support/fake_tool_runner.h"
#include "support/linked_dispatcher.h"
#include "support/test_bench.h"
#include "system/expected_parts.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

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

// The reason the result of a code must carry, where the outcome does not depend on
// the Mac: codes without a module and guided screens, which the test skips.
std::optional<QString> expectedReason(const QString &code)
{
    const bool hasModule = bool(CheckModules::moduleFor(code));
    if (CheckCatalogue::guidedCodeSet().contains(code))
        return hasModule ? "skipped_by_operator" : "non_ancora_disponibile";
    if (!hasModule)
        return "not_implemented";
    return std::nullopt;
}

} // namespace

class DispatcherLinkTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestBench> bench;
    std::unique_ptr<LinkedDispatcher> linked;
    bool skipScreens = true;

private slots:
    void init()
    {
        skipScreens = true;
        // The identity checks of an earlier test set what this Mac must have.
        ExpectedParts::setCurrent(ExpectedParts{});
        bench = std::make_unique<TestBench>();
        linked = std::make_unique<LinkedDispatcher>(bench->socketUrl(), udid, &CheckModules::moduleFor,
                                                    Preflight::sharedPointer());
        QVERIFY(linked->waitUntilConnected());
    }

    void cleanup()
    {
        linked.reset();
        bench.reset();
    }

    // Guided screens are skipped by the operator as soon as they are up, unless a
    // test answers them itself.
    void initTestCase()
    {
        GuidedStage &stage = GuidedStage::shared();
        QObject::connect(&stage, &GuidedStage::activeChanged, this, [this, &stage] {
            if (skipScreens && stage.active())
                QTimer::singleShot(0, &stage, [&stage] { stage.skip(); });
        });
    }

    void everyRequestGetsOneStartAndOneResult()
    {
        // The automatic checks read a recorded laptop; the advanced checks were declined.
        const ScopedPlatformBackend installed(FakePlatformBackend::forMac("m1-laptop"));
        const FakeToolRunner tools = FakeToolRunner::forMac("m1-laptop");
        QTemporaryDir emptyDisk;
        linked->dispatcher().module = [&tools, &emptyDisk](const QString &code) -> std::unique_ptr<MacTestModule> {
            if (!CheckCatalogue::automaticCodes().contains(code))
                return CheckModules::moduleFor(code);
            AutoCheckSources sources = CheckModules::automaticCheckSources();
            sources.runner = tools.runner();
            sources.files = localFileSystem(emptyDisk.path());
            sources.storageHealthLog = nullptr;
            sources.askAdvancedChecks = [](QString, std::stop_token) -> QCoro::Task<std::optional<AdminResult>> {
                co_return AdminResult(AdminDeclined{AdminDeclined::passwordNotEntered});
            };
            return std::make_unique<PartCheckModule>(std::make_unique<AutoTestModule>(std::move(sources)));
        };

        const QStringList codes =
            CheckCatalogue::automaticCodes() + CheckCatalogue::guidedCodes() + QStringList{"mac_toaster"};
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
            if (CheckCatalogue::automaticCodes().contains(code))
                QCOMPARE(raw.at("metodo"), JSONValue("automatica"));
            if (const std::optional<QString> reason = expectedReason(code))
                QCOMPARE(raw.at("reason"), JSONValue(*reason));
        }
        // Nothing but the answers: no progress, no second result.
        QCOMPARE(bench->receivedTypes().count("test_started"), codes.size());
        QCOMPARE(bench->receivedTypes().count("test_result"), codes.size());
        QCOMPARE(bench->receivedTypes().count("test_progress"), 0);
    }

    void guidedScreenIsCancelledOrAnsweredThroughTheLink()
    {
        skipScreens = false;
        linked->dispatcher().module = [](const QString &) -> std::unique_ptr<MacTestModule> {
            auto screen = std::make_unique<GuidedModule>(
                KioskScreen::Window, [](const GuidedContext &context) { return new QLabel(context.code); });
            return std::make_unique<PartCheckModule>(std::move(screen));
        };
        GuidedStage &stage = GuidedStage::shared();
        const auto screenUp = [&stage](const QString &code) { return stage.active() && stage.active()->code == code; };

        bench->sendText(R"({"type":"run_test","test_code":"lcd_colors","run_id":"g-1"})");
        QTRY_VERIFY(screenUp("lcd_colors"));
        bench->sendText(R"({"type":"cancel_test","test_code":"lcd_colors","run_id":"other"})");
        QTRY_COMPARE(receivedOf(*bench, "test_result").size(), 1);
        QTRY_VERIFY(!stage.active()); // the cancel reached the screen

        bench->sendText(R"({"type":"run_test","test_code":"mac_keyboard","run_id":"g-2"})");
        QTRY_VERIFY(screenUp("mac_keyboard"));
        stage.active()->context.finish({TestStatus::Pass, QStringLiteral("104 tasti"), {{"esito", "*.superato"}}});
        QTRY_COMPARE(receivedOf(*bench, "test_result").size(), 2);

        const auto result = [](const QString &code, const QString &runId, const QString &status,
                               const JSONValue &measured, const JSONObject &raw) {
            return JSONObject{{"type", "test_result"}, {"test_code", code},         {"udid", udid},
                              {"run_id", runId},       {"status", status},          {"measured_value", measured},
                              {"raw", raw}};
        };
        QVERIFY(receivedOf(*bench, "test_result")
                == (QList<JSONObject>{
                    result("lcd_colors", "g-1", "skip", JSONValue::null(),
                           {{"reason", "cancelled"}, {"esito", "*.annullato"}, {"metodo", "dichiarata"}}),
                    result("mac_keyboard", "g-2", "pass", "104 tasti", {{"esito", "*.superato"}, {"metodo", "misurata"}})}));
        QCOMPARE(receivedOf(*bench, "test_started").size(), 2);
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

QTEST_MAIN(DispatcherLinkTest)
#include "test_dispatcher_link.moc"
