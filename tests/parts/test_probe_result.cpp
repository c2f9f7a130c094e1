#include "parts/probe_result.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <future>
#include <thread>

Q_DECLARE_METATYPE(std::optional<ProbeResult>)
Q_DECLARE_METATYPE(std::optional<SmartLog>)

namespace {

QString line(const char *json)
{
    return ProbeResult::marker + QString::fromUtf8(json);
}

RepairEntry entry(std::optional<QString> date, std::optional<QString> center, QStringList classes,
                  QStringList components)
{
    return RepairEntry{std::move(date), std::move(center), std::move(classes), std::move(components)};
}

// A SMART page with the given bytes set, the rest zero.
QByteArray smartPage(std::initializer_list<std::pair<int, int>> bytes, int size = 512)
{
    QByteArray page(size, '\0');
    for (const auto &[offset, value] : bytes)
        page[offset] = char(value);
    return page;
}

// A stand-in for our executable: a real program that counts its runs in a file
// and answers after a short pause with what the test wrote into its reply
// file.
class ProbeProgram
{
public:
    ProbeProgram()
    {
        m_path = m_folder.filePath(QStringLiteral("probe"));
        QFile script(m_path);
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "echo run >> '%1/runs'\n"
                                    "sleep 0.3\n"
                                    "[ \"$1\" = --velmyr-sonda ] && cat '%1/reply'\n")
                         .arg(m_folder.path())
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void reply(const QByteArray &text)
    {
        QFile file(m_folder.filePath(QStringLiteral("reply")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    int runs() const
    {
        QFile file(m_folder.filePath(QStringLiteral("runs")));
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }

    QString path() const { return m_path; }

private:
    QTemporaryDir m_folder;
    QString m_path;
};

} // namespace

class TestProbeResult : public QObject
{
    Q_OBJECT

private slots:
    void decodesTheMarkedLine_data()
    {
        QTest::addColumn<QString>("output");
        QTest::addColumn<std::optional<ProbeResult>>("expected");

        ProbeResult empty;
        QTest::newRow("empty object is a result") << line("{}") << std::optional(empty);
        QTest::newRow("no marked line") << QStringLiteral("dyld: warning\n") << std::optional<ProbeResult>();
        QTest::newRow("not an object") << line("[1]") << std::optional<ProbeResult>();
        QTest::newRow("broken JSON") << line("{\"repair\":") << std::optional<ProbeResult>();

        ProbeResult unavailable;
        unavailable.repair = RepairHistory{};
        QTest::newRow("lines around it; the last marked line wins")
            << QStringLiteral("%1\nwarning: something\n%2\r\n2024-01-01 log line\n")
                   .arg(line("{\"true_tone\":{}}"), line("{\"repair\":{\"available\":false}}"))
            << std::optional(unavailable);
        QTest::newRow("a marked line must start the line")
            << QStringLiteral("x%1").arg(line("{}")) << std::optional<ProbeResult>();

        ProbeResult history;
        history.repair = RepairHistory{true, true, false,
                                       {entry(QStringLiteral("2023-05-17"), QStringLiteral("Centro\u2028Assistenza"),
                                              {QStringLiteral("SrvP"), QStringLiteral("tcrt"),
                                               QStringLiteral("dCfg"), QStringLiteral("zzzz")},
                                              {QStringLiteral("scheda_logica"), QStringLiteral("schermo")}),
                                        entry({}, {}, {QStringLiteral("MSRk")}, {QStringLiteral("touch_id")})}};
        history.trueTone = TrueToneInfo{{}, true};
        QTest::newRow("history with escaped line separator in a centre")
            << line("{\"repair\":{\"available\":true,\"entries\":[{\"center\":\"Centro\\u2028Assistenza\","
                    "\"classes\":[\"SrvP\",\"tcrt\",\"dCfg\",\"zzzz\"],\"date\":\"2023-05-17T09:41:00Z\"},"
                    "{\"classes\":[\"MSRk\",7],\"center\":12,\"date\":\"2023-5-17\"}],"
                    "\"invalid\":false,\"supported\":true},\"true_tone\":{\"available\":true,\"supported\":1}}")
            << std::optional(history);

        ProbeResult badEntries;
        badEntries.repair = RepairHistory{false, {}, {}, {}};
        QTest::newRow("one entry that is no object drops all entries; available defaults to false")
            << line("{\"repair\":{\"available\":\"yes\",\"entries\":[{\"classes\":[\"SrvP\"]},3]}}")
            << std::optional(badEntries);

        ProbeResult smart;
        smart.smart = SmartLog{0, 37, 100, 10, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("storage log from hex")
            << line(QStringLiteral("{\"smart_hex\":\"%1\"}")
                        .arg(QString::fromLatin1(smartPage({{1, 310 & 0xff}, {2, 310 >> 8}, {3, 100}, {4, 10}})
                                                     .toHex()))
                        .toUtf8()
                        .constData())
            << std::optional(smart);
        QTest::newRow("storage log not hex") << line("{\"smart_hex\":\"zz\"}") << std::optional(empty);
    }

    void decodesTheMarkedLine()
    {
        QFETCH(QString, output);
        QFETCH(std::optional<ProbeResult>, expected);
        QCOMPARE(ProbeResult::parse(output), expected);
    }

    void readsRepairDays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("date") << QStringLiteral("2023-05-17") << QVariant(QStringLiteral("2023-05-17"));
        QTest::newRow("date-time") << QStringLiteral("2023-05-17T09:41:00Z") << QVariant(QStringLiteral("2023-05-17"));
        QTest::newRow("one-digit month") << QStringLiteral("2023-5-17") << QVariant();
        QTest::newRow("too short") << QStringLiteral("2023-05-1") << QVariant();
        QTest::newRow("slashes") << QStringLiteral("2023/05/17") << QVariant();
        QTest::newRow("non-ASCII digits") << QStringLiteral("\u0662\u0660\u0662\u0663-05-17") << QVariant();
        QTest::newRow("full-width digits") << QStringLiteral("２０２３-05-17") << QVariant();
        QTest::newRow("combining mark joins the tenth character")
            << QStringLiteral("2023-05-17\u0301") << QVariant();
    }

    void readsRepairDays()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, expected);
        const std::optional<QString> day = repairDay(text);
        QCOMPARE(day ? QVariant(*day) : QVariant(), expected);
    }

    void readsHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");

        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("either case") << QStringLiteral("00aBfF") << QByteArray("\x00\xab\xff", 3);
        QTest::newRow("odd digit left over") << QStringLiteral("0a1") << QByteArray("\x0a");
        QTest::newRow("one bad pair empties all") << QStringLiteral("0a0g") << QByteArray();
        QTest::newRow("odd non-ASCII character left over") << QStringLiteral("0a\U0001F600")
                                                           << QByteArray("\x0a");
    }

    void readsHex()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(bytesFromHex(text), expected);
    }

    void readsSmartLogs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<std::optional<SmartLog>>("expected");

        QTest::newRow("all zero") << QByteArray(512, '\0') << std::optional<SmartLog>();
        QTest::newRow("under 192 bytes") << smartPage({{3, 100}}, 191) << std::optional<SmartLog>();
        QTest::newRow("a late byte counts against all-zero")
            << smartPage({{511, 1}}) << std::optional(SmartLog{});

        QByteArray page = smartPage({{0, 0x04}, {1, 0x3d}, {2, 0x01}, {3, 100}, {4, 10}, {5, 130}}, 192);
        const auto put = [&page](int offset, std::uint64_t value) {
            for (int i = 0; i < 8; ++i)
                page[offset + i] = char(value >> (8 * i));
            page[offset + 8] = char(0xff); // the upper half of the 128-bit counter is ignored
        };
        put(32, 1);
        put(48, 0x0102030405060708ull);
        put(112, 1500);
        put(128, 9000);
        put(144, 42);
        put(160, 3);
        put(176, 0xffffffffffffffffull);
        QTest::newRow("every field")
            << page
            << std::optional(SmartLog{4, 317 - 273, 100, 10, 130, 1, 0x0102030405060708ull, 1500, 9000, 42, 3,
                                      0xffffffffffffffffull});
    }

    void readsSmartLogs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(std::optional<SmartLog>, expected);
        QCOMPARE(SmartLog::fromBytes(bytes), expected);
    }

    void cacheRunsOneChildForConcurrentLoads()
    {
        ProbeProgram program;
        program.reply("noise\nVELMYR-SONDA:{\"repair\":{\"available\":false}}\n");
        ProbeCache cache(systemCommandRunner(), [&program] { return program.path(); });

        std::vector<std::future<std::optional<ProbeResult>>> loads;
        for (int i = 0; i < 4; ++i)
            loads.push_back(std::async(std::launch::async, [&cache] { return cache.load(); }));
        ProbeResult expected;
        expected.repair = RepairHistory{};
        for (auto &load : loads)
            QCOMPARE(load.get(), std::optional(expected));
        QCOMPARE(program.runs(), 1);

        QCOMPARE(cache.load(), std::optional(expected));
        QCOMPARE(program.runs(), 1);

        cache.reset();
        QCOMPARE(cache.load(), std::optional(expected));
        QCOMPARE(program.runs(), 2);
    }

    void cacheKeepsNoFailure()
    {
        ProbeProgram program;
        program.reply("no marked line\n");
        ProbeCache cache(systemCommandRunner(), [&program] { return program.path(); });

        QCOMPARE(cache.load(), std::optional<ProbeResult>());
        QCOMPARE(program.runs(), 1);

        program.reply("VELMYR-SONDA:{}\n");
        QCOMPARE(cache.load(), std::optional(ProbeResult{}));
        QCOMPARE(program.runs(), 2);
        QCOMPARE(cache.load(), std::optional(ProbeResult{}));
        QCOMPARE(program.runs(), 2);
    }

    void cancelledLoadLeavesTheRunToOthers()
    {
        ProbeProgram program;
        program.reply("VELMYR-SONDA:{}\n");
        ProbeCache cache(systemCommandRunner(), [&program] { return program.path(); });

        // The first caller gives up while its child runs: it gets nothing and a
        // caller that was waiting for that run probes again.
        std::stop_source giveUp;
        auto first = std::async(std::launch::async, [&] { return cache.load(giveUp.get_token()); });
        QTRY_COMPARE(program.runs(), 1);
        auto second = std::async(std::launch::async, [&cache] { return cache.load(); });
        giveUp.request_stop();
        QCOMPARE(first.get(), std::optional<ProbeResult>());
        QCOMPARE(second.get(), std::optional(ProbeResult{}));
        QCOMPARE(program.runs(), 2);
    }

    void noExecutableNoResult()
    {
        ProbeCache cache(systemCommandRunner(), [] { return QString(); });
        QCOMPARE(cache.load(), std::optional<ProbeResult>());
    }
};

QTEST_GUILESS_MAIN(TestProbeResult)
#include "test_probe_result.moc"
