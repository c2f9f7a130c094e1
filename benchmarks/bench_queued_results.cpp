// What keeping the bench's answers durable costs. The real session model, its
// session file in a temporary folder and its link to the loopback test bench:
//
// - queuedWhileLinkDown: with the link down, the dispatcher answers `results`
//   test requests (a test_started and a test_result each, as a request for a code
//   without a module gets); beside it the minimum, the same dispatcher saving the
//   session file once per result with that result alone in it. It prints the
//   saves, fsyncs and bytes written per result and the time per result on this
//   (the GUI) thread, each with its ratio to the minimum; then the link comes
//   back and it prints the saves made until the results have left.
// - answerWithLinkUp: with the link up, the time from the bench's run_test to its
//   test_result, beside a bare WebSocket that echoes the bench's text (one socket
//   write), and the ratio.
#include "app/check_modules.h"
#include "app/preflight.h"
#include "bench/session_store.h"
#include "core/json_value.h"
#include "runtime/dispatcher.h"
#include "echo_socket.h"
#include "side_by_side.h"
#include "support/app_services.h"
#include "support/test_bench.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QWebSocket>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// What reached the disk while `counting` is set: the saves of a session file
// (renames onto "diagnosi.json"), every fsync, and the bytes of the files saved.
struct DiskCounts {
    qint64 saves = 0;
    qint64 fsyncs = 0;
    qint64 bytes = 0;
};
DiskCounts counts;
bool counting = false;

} // namespace

// This program's own fsync and renameat stand in front of the system's, count,
// and call it.
extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const auto real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    if (counting)
        ++counts.fsyncs;
    return real(fd);
}

extern "C" int renameat(int fromFolder, const char *from, int toFolder, const char *to)
{
    using Renameat = int (*)(int, const char *, int, const char *);
    static const auto real = reinterpret_cast<Renameat>(dlsym(RTLD_NEXT, "renameat"));
    const char *name = std::strrchr(to, '/');
    name = name ? name + 1 : to;
    if (counting && std::strcmp(name, "diagnosi.json") == 0) {
        struct stat info {};
        if (::fstatat(fromFolder, from, &info, AT_SYMLINK_NOFOLLOW) == 0)
            counts.bytes += info.st_size;
        ++counts.saves;
    }
    return real(fromFolder, from, toFolder, to);
}

namespace {

using namespace std::chrono_literals;

const QByteArray runTest = R"({"type":"run_test","test_code":"mac_toaster","run_id":7})";

bool turnUntil(const std::function<bool()> &done, std::chrono::milliseconds limit = 20s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

StoredSession benchSession()
{
    StoredSession session;
    session.diagnosisId = QStringLiteral("d-bench");
    session.token = QStringLiteral("token-bench");
    session.storeName = QStringLiteral("Banco");
    session.expiresAt = QDateTime::currentDateTimeUtc().addSecs(3600);
    session.micRelaunchDone = true;
    return session;
}

// The session model on a saved session, connected to the loopback bench.
struct ConnectedModel {
    QTemporaryDir folder;
    TestBench bench;
    std::unique_ptr<AppModel> model;
    int received = 0;
    QByteArray last;

    ConnectedModel()
    {
        qputenv("VELMYR_BASE_URL", bench.baseUrl().toEncoded());
        const QString file = folder.filePath(QStringLiteral("diagnosi.json"));
        SessionStore(file).save(benchSession());
        AppModelServices services = macKnownBySerial(QStringLiteral("C02BENCH0001"), file);
        services.preflight = [] {};
        model = std::make_unique<AppModel>(std::move(services));
        QObject::connect(&bench, &TestBench::frameReceived, &bench, [this](const QByteArray &text) {
            ++received;
            last = text;
        });
        model->start();
        turnUntil([this] { return model->screen().kind == AppScreen::Kind::Resume; });
        model->resumeSaved();
        turnUntil([this] { return model->screen().kind == AppScreen::Kind::Connected; });
    }

    bool connected() const { return model->screen().kind == AppScreen::Kind::Connected && model->dispatcher(); }

    // The link goes down and stays down.
    bool dropLink()
    {
        bench.setRejectWith(0);
        bench.drop();
        return turnUntil([this] { return model->screen().kind == AppScreen::Kind::Reconnecting; });
    }

    // run_test, then its test_started and test_result at the bench.
    bool answer()
    {
        const int target = received + 2;
        bench.sendText(runTest);
        const bool ok = turnUntil([&] { return received >= target; }) && last.contains("\"test_result\"");
        bench.clearReceived();
        return ok;
    }
};

struct EchoSide {
    TestBench bench;
    QWebSocket socket;
    int received = 0;
    QByteArray last;

    EchoSide()
    {
        QObject::connect(&bench, &TestBench::frameReceived, &bench, [this](const QByteArray &text) {
            ++received;
            last = text;
        });
        openEchoSocket(socket, bench);
        turnUntil([this] { return received > 0; });
    }

    bool echo()
    {
        const int target = received + 1;
        bench.sendText(runTest);
        const bool ok = turnUntil([&] { return received >= target; }) && last == runTest;
        bench.clearReceived();
        return ok;
    }
};

DiskCounts countedSince(const DiskCounts &before)
{
    return {counts.saves - before.saves, counts.fsyncs - before.fsyncs, counts.bytes - before.bytes};
}

void queuedWhileLinkDown(benchmark::State &state)
{
    const int results = int(state.range(0));
    enum Leg { Model, Minimum };
    SideBySide<2> legs;
    DiskCounts model;
    DiskCounts minimum;
    qint64 savesOnceSent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ConnectedModel side;
        if (!side.connected() || !side.dropLink()) {
            state.SkipWithError("the model did not connect, or its link did not go down");
            return;
        }
        // The minimum: the same answers, and one save per result holding it alone.
        QTemporaryDir folder;
        SessionStore store(folder.filePath(QStringLiteral("diagnosi.json")));
        StoredSession session = benchSession();
        QString started;
        TestDispatcher bare(
            QStringLiteral("mac-C02BENCH0001"),
            [&](const JSONObject &message) {
                const QString text = JSONValue::jsonText(message);
                if (!text.contains(QLatin1String("\"test_result\""))) {
                    started = text;
                    return;
                }
                session.pendingFrames = QStringList{started, text};
                store.save(session);
            },
            &CheckModules::moduleFor, Preflight::sharedPointer());
        state.ResumeTiming();

        counting = true;
        DiskCounts before = counts;
        legs.start();
        TestDispatcher *dispatcher = side.model->dispatcher();
        for (int result = 0; result < results; ++result)
            dispatcher->start(QStringLiteral("mac_toaster"), JSONValue(std::int64_t(result)));
        legs.lap(Model);
        const DiskCounts byModel = countedSince(before);
        before = counts;
        for (int result = 0; result < results; ++result)
            bare.start(QStringLiteral("mac_toaster"), JSONValue(std::int64_t(result)));
        legs.lap(Minimum);
        const DiskCounts byMinimum = countedSince(before);
        // The link comes back: the results leave, and the file lets go of them.
        before = counts;
        side.bench.setRejectWith(-1);
        const QString file = side.folder.filePath(QStringLiteral("diagnosi.json"));
        const bool sent = turnUntil(
            [&] {
                if (side.bench.received(QStringLiteral("test_result")).size() < results)
                    return false;
                const std::optional<StoredSession> stored = SessionStore::validSession(SessionStore(file).load());
                return stored && !stored->pendingFrames;
            },
            60s);
        savesOnceSent += countedSince(before).saves;
        counting = false;
        if (!sent) {
            state.SkipWithError("the results did not leave once the link was back");
            return;
        }
        model.saves += byModel.saves;
        model.fsyncs += byModel.fsyncs;
        model.bytes += byModel.bytes;
        minimum.saves += byMinimum.saves;
        minimum.fsyncs += byMinimum.fsyncs;
        minimum.bytes += byMinimum.bytes;
    }
    const double answered = double(state.iterations()) * results;
    const auto ratio = [](qint64 ours, qint64 least) { return least > 0 ? double(ours) / double(least) : 0.0; };
    state.counters["saves_per_result"] = double(model.saves) / answered;
    state.counters["minimum_saves_per_result"] = double(minimum.saves) / answered;
    state.counters["saves_ratio"] = ratio(model.saves, minimum.saves);
    state.counters["saves_once_sent"] = double(savesOnceSent) / state.iterations();
    state.counters["fsyncs_per_result"] = double(model.fsyncs) / answered;
    state.counters["minimum_fsyncs_per_result"] = double(minimum.fsyncs) / answered;
    state.counters["fsyncs_ratio"] = ratio(model.fsyncs, minimum.fsyncs);
    state.counters["bytes_per_result"] = double(model.bytes) / answered;
    state.counters["minimum_bytes_per_result"] = double(minimum.bytes) / answered;
    state.counters["bytes_ratio"] = ratio(model.bytes, minimum.bytes);
    state.counters["total_kb"] = double(model.bytes) / state.iterations() / 1000.0;
    state.counters["ms_per_result"] = 1e3 * legs.seconds(Model) / answered;
    state.counters["minimum_ms_per_result"] = 1e3 * legs.seconds(Minimum) / answered;
    state.counters["ratio"] = legs.ratio(Model, Minimum);
}
BENCHMARK(queuedWhileLinkDown)->Arg(50)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

// The answer to run_test over the live link, round trip by round trip beside a bare
// socket's echo.
void answerWithLinkUp(benchmark::State &state)
{
    ConnectedModel side;
    EchoSide echo;
    if (!side.connected()) {
        state.SkipWithError("the model did not connect");
        return;
    }
    enum Leg { Answer, Echo };
    SideBySide<2> legs;
    counting = true;
    const DiskCounts before = counts;
    for (auto _ : state) {
        legs.start();
        const bool answered = side.answer();
        legs.lap(Answer);
        const bool echoed = echo.echo();
        legs.lap(Echo);
        if (!answered || !echoed)
            state.SkipWithError("a round trip did not come back");
    }
    const DiskCounts written = countedSince(before);
    counting = false;
    const double rounds = double(state.iterations());
    state.counters["answer_us"] = 1e6 * legs.seconds(Answer) / rounds;
    state.counters["echo_us"] = 1e6 * legs.seconds(Echo) / rounds;
    state.counters["ratio"] = legs.ratio(Answer, Echo);
    state.counters["saves_per_answer"] = double(written.saves) / rounds;
}
BENCHMARK(answerWithLinkUp)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithQt(argc, argv);
}
