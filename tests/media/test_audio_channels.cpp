#include "media/audio_channels_model.h"
#include "media/audio_channels_view.h"
#include "media/mic_recorder.h"
#include "media/tone_player.h"

#include "core/async_wait.h"
#include "runtime/guided_controls.h"
#include "runtime/guided_frame.h"
#include "runtime/guided_stage.h"
#include "support/app_look.h"
#include "support/fake_mac.h"
#include "support/screenshots.h"
#include "support/task_runner.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <cmath>
#include <deque>
#include <numbers>
#include <random>

using namespace std::chrono_literals;

namespace {

// A detail's value, null when the outcome has no such key.
JSONValue detailValue(const JSONObject &raw, const char *key)
{
    const auto found = raw.find(QString::fromLatin1(key));
    return found == raw.end() ? JSONValue() : found->second;
}

using Stage = AudioChannelsModel::Stage;
using Phase = AudioChannelsModel::Phase;
using Status = MicrophonePermissionService::Status;
using Volume = FakePlatformBackend::AudioVolume;

constexpr std::uint32_t speakers = 30;
constexpr std::uint32_t microphone = 31;
constexpr std::uint32_t usbMicrophone = 32;
constexpr double rate = 48000;

// What one recording hears.
struct Recording {
    bool starts = true;
    QString forcedDevice = QStringLiteral("ok"); // when pinned
    double left = 0.05;                          // tone amplitudes as the microphone hears them
    double right = 0.05;
    double noise = 0.001; // 0: digital silence
    // When the tone really comes out, after it was asked for (an output that
    // wakes up first): seconds; the output reports nothing played until then.
    // Never, when the output does not play at all.
    double outputDelay = 0;
    bool outputPlays = true;
    bool delivers = true; // false: the input starts and never hands over any audio
    // A gap the output leaves in the tone, `gapAt` seconds into it (-1: none):
    // the rest of the tone comes that much later, and the output's account
    // does not know.
    double gapAt = -1;
    double gapLength = 0;
    // How much more the output reports as played than it has played (its
    // account puts the tone's start that much early); and how late the
    // recording reached the recorder.
    double reportedAhead = 0;
    std::chrono::milliseconds lateness{0};

    static Recording clear() { return {}; }
    static Recording silent() { return {true, QStringLiteral("ok"), 0, 0, 0}; }
    static Recording failing(const QString &forced = QStringLiteral("fallito"))
    {
        return {false, forced, 0, 0, 0};
    }
};

class FakeRecorder;

// The audio the fakes share: the recordings still to be made, the recorder
// of the one in progress, and what happened.
struct Studio {
    std::deque<Recording> recordings;
    FakeRecorder *current = nullptr;
    bool toneFails = false;
    int started = 0;
    int stopped = 0;
    int running = 0;
    std::vector<int> tonesPlayed;
    int tonesStopped = 0;
    std::mt19937 random{11};
    const std::chrono::steady_clock::time_point *clock = nullptr; // the model's
};

constexpr std::int64_t roomBlocks = 14; // recorded when the recorder has started

// A recorder that makes its recording up as the model's clock runs: 14
// blocks of room noise as soon as it starts, then a block whenever the clock
// has moved on by one, with the test tone in it from where the output really
// played it, at the amplitudes of its recording.
class FakeRecorder final : public MicRecorder
{
public:
    explicit FakeRecorder(Studio &studio) : m_studio(studio) {}
    ~FakeRecorder() override
    {
        if (m_studio.current == this)
            m_studio.current = nullptr;
        if (m_running)
            --m_studio.running;
    }

    bool start(bool forceBuiltIn) override
    {
        m_recording = m_studio.recordings.empty() ? Recording::silent() : m_studio.recordings.front();
        if (!m_studio.recordings.empty())
            m_studio.recordings.pop_front();
        if (forceBuiltIn)
            m_forcedDevice = m_recording.forcedDevice;
        if (!m_recording.starts)
            return false;
        m_sampleRate = rate;
        m_channelCount = 1;
        ++m_studio.started;
        ++m_studio.running;
        m_running = true;
        m_studio.current = this;
        m_start = *m_studio.clock;
        catchUp();
        return true;
    }
    void stop() override
    {
        if (m_running) {
            m_running = false;
            --m_studio.running;
            ++m_studio.stopped;
        }
    }

    const Recording &recording() const { return m_recording; }
    // The sample taken at `time`, by the model's clock.
    std::optional<qsizetype> sampleIndexAt(std::chrono::steady_clock::time_point time) const override
    {
        return roomBlocks * blockFrames
               + qsizetype(std::llround(std::chrono::duration<double>(time - m_start).count() * rate));
    }
    std::chrono::microseconds latenessSince(qsizetype) const override { return m_recording.lateness; }
    // When the output really started the tone, by the model's clock; none
    // before it is asked for, or when it never plays.
    std::optional<std::chrono::steady_clock::time_point> toneBegan() const { return m_toneBegan; }

    // The tone was asked for now.
    void toneStarted()
    {
        if (m_recording.outputPlays)
            m_toneBegan = *m_studio.clock
                          + std::chrono::microseconds(std::llround(m_recording.outputDelay * 1e6));
    }
    // Hands over the blocks the input has taken by now.
    void catchUp()
    {
        if (!m_running || !m_recording.delivers)
            return;
        while (sampleCount() + blockFrames <= *sampleIndexAt(*m_studio.clock))
            appendBlock(nextBlock());
    }

private:
    std::vector<float> nextBlock()
    {
        std::normal_distribution<double> gauss(0, 1);
        const qsizetype toneStart = m_toneBegan ? *sampleIndexAt(*m_toneBegan) : -1;
        std::vector<float> block;
        for (qsizetype index = sampleCount(); index < sampleCount() + blockFrames; ++index) {
            double value = m_recording.noise * gauss(m_studio.random);
            if (toneStart >= 0 && index >= toneStart) {
                double t = double(index - toneStart) / rate; // into the tone as played
                if (m_recording.gapAt >= 0 && t >= m_recording.gapAt)
                    t = t < m_recording.gapAt + m_recording.gapLength ? -1 : t - m_recording.gapLength;
                const double tone = std::sin(2 * std::numbers::pi * 1000 * double(index) / rate);
                if (t >= 0 && t < 0.8)
                    value += m_recording.left * tone;
                if (t >= 1.1 && t < 1.9)
                    value += m_recording.right * tone;
            }
            block.push_back(float(value));
        }
        return block;
    }

    Studio &m_studio;
    Recording m_recording;
    bool m_running = false;
    std::chrono::steady_clock::time_point m_start;
    std::optional<std::chrono::steady_clock::time_point> m_toneBegan;
};

class FakeTone final : public TonePlayer
{
public:
    explicit FakeTone(Studio &studio) : m_studio(studio) {}
    bool play(int side) override
    {
        if (m_studio.toneFails)
            return false;
        m_studio.tonesPlayed.push_back(side);
        if (side == 2 && m_studio.current)
            m_studio.current->toneStarted();
        return true;
    }
    void stop() override { ++m_studio.tonesStopped; }
    // Nothing until the tone really comes out; then how long it has played
    // (gaps included), and what the recording says beyond that.
    std::chrono::microseconds played() const override
    {
        const FakeRecorder *recorder = m_studio.current;
        if (!recorder || !recorder->toneBegan() || *m_studio.clock <= *recorder->toneBegan())
            return {};
        const double played = std::chrono::duration<double>(*m_studio.clock - *recorder->toneBegan()).count();
        const double seconds = std::min(1.9, played) + recorder->recording().reportedAhead;
        return std::chrono::microseconds(std::llround(std::max(0.0, seconds) * 1e6));
    }

private:
    Studio &m_studio;
};

// The model's waits: over at once, or held until the model stops. Each moves
// the model's clock on by its duration, and the recording with it.
struct Waits {
    // Which wait to hold: the nth of the lead-ins before the tone, or of the
    // looks after it (-1: none).
    int heldLeadIn = -1;
    int heldLook = -1;
    std::vector<std::chrono::milliseconds> asked;
    WakeUp never;
    std::chrono::steady_clock::time_point clock;

    bool holds(std::chrono::milliseconds duration) const
    {
        const bool leadIn = duration == AudioChannelsModel::leadIn;
        const auto earlier = std::count(asked.cbegin(), asked.cend() - 1, duration);
        return leadIn ? earlier == heldLeadIn : earlier == heldLook;
    }
};

AudioChannelsModel::Environment environment(Studio &studio, Waits &waits)
{
    AudioChannelsModel::Environment environment;
    studio.clock = &waits.clock;
    environment.makeRecorder = [&studio] { return std::make_unique<FakeRecorder>(studio); };
    environment.makeTonePlayer = [&studio] { return std::make_unique<FakeTone>(studio); };
    environment.wait = [&waits, &studio](std::chrono::milliseconds duration, std::stop_token stop) -> QCoro::Task<> {
        waits.asked.push_back(duration);
        waits.clock += duration;
        if (studio.current)
            studio.current->catchUp();
        if (waits.holds(duration))
            co_await waits.never.wait(std::move(stop));
    };
    environment.now = [&waits] { return waits.clock; };
    environment.routePollInterval = std::chrono::milliseconds(5);
    return environment;
}

// One row of the model's table.
struct Row {
    bool builtInSpeakers = true;
    bool stereoAsMono = false;
    Status permission = Status::Authorized;
    bool grant = true;
    bool defaultInputBuiltIn = true;
    bool volumeReadable = true;
    bool toneFails = false;
    std::vector<Recording> recordings;
    int tonesPlayed = -1; // -1: not checked

    // Expected: the phase where the model stops, or the outcome it hands over.
    Phase phase;
    std::optional<TestStatus> outcome;
    QString muteSide;
    int attempts = 0;
    QString path = QStringLiteral("nessuno");
    bool permissionJustGranted = false;
    int permissionRequests = 0;
    Volume volumeAfter{0.3f, 1};
    bool reading = true; // kept for the declared outcome, when the user listens
};

} // namespace

Q_DECLARE_METATYPE(Row)

class AudioChannelsTest : public QObject
{
    Q_OBJECT

    FakeMacPerCase mac;
    Studio studio;
    Waits waits;
    std::vector<MacTestOutcome> outcomes;

    GuidedContext context()
    {
        return {QStringLiteral("audio_channels"), [this](const MacTestOutcome &outcome) { outcomes.push_back(outcome); }};
    }

    // A MacBook Pro with a USB microphone too, headphones plugged in or not.
    void describeMac(bool builtInSpeakers, bool defaultInputBuiltIn)
    {
        fake_audio::fillMacBookAudio(*mac, speakers, microphone);
        if (!builtInSpeakers)
            mac->audioDevices->front() = fake_audio::builtInHeadphones(speakers);
        mac->audioDevices->push_back(fake_audio::usbMicrophone(usbMicrophone));
        mac->audioDeviceNames.insert(usbMicrophone, "USB Mic");
        if (!defaultInputBuiltIn)
            mac->defaultInputDevice = usbMicrophone;
    }

    void setStereoAsMono(bool on)
    {
        mac->preferenceValues.insert({"com.apple.universalaccess", "stereoAsMono"}, on);
    }

private slots:
    // The screens are drawn with the application's own fonts, as it draws them.
    void initTestCase() { drawLikeTheApplication(); }

    void init()
    {
        mac.install();
        describeMac(true, true);
        studio = Studio();
        waits.heldLeadIn = -1;
        waits.heldLook = -1;
        waits.asked.clear();
        outcomes.clear();
        micPermissionJustGranted() = false;
    }
    void cleanup() { mac.uninstall(); }

    void table_data()
    {
        QTest::addColumn<Row>("row");
        const auto listen = [](const char *reason) { return Phase::listen(QString::fromLatin1(reason)); };
        const Phase measuring{Stage::Measuring, {}};
        const QString pinned = QStringLiteral("integrato_forzato");
        const QString byDefault = QStringLiteral("predefinito");

        Row row;
        row.recordings = {Recording::clear()};
        row.phase = measuring;
        row.outcome = TestStatus::Pass;
        row.attempts = 1;
        row.path = pinned;
        QTest::newRow("both sides heard") << row;

        row.recordings = {{true, "ok", 0, 0.05, 0.001}};
        row.outcome = TestStatus::Fail;
        row.muteSide = QStringLiteral("sinistro");
        QTest::newRow("left side mute") << row;

        row.recordings = {{true, "ok", 0.05, 0, 0.001}};
        row.muteSide = QStringLiteral("destro");
        QTest::newRow("right side mute") << row;

        // The tone is found where the output really started it.
        Recording late = Recording::clear();
        late.outputDelay = 1.5;
        row.recordings = {late};
        row.outcome = TestStatus::Pass;
        row.muteSide.clear();
        QTest::newRow("the output wakes up 1.5 s late") << row;

        late.right = 0;
        row.recordings = {late};
        row.outcome = TestStatus::Fail;
        row.muteSide = QStringLiteral("destro");
        QTest::newRow("the output wakes up late, right side mute") << row;

        row = Row();
        row.recordings = {{true, "ok", 0.05, 0.00015, 0.001}};
        row.phase = listen("misura_incerta");
        row.attempts = 1;
        row.path = pinned;
        QTest::newRow("one side weak: the user listens") << row;

        // The tone where the recording has it, never where the output's
        // account puts it: when that cannot be told, once more, then the user
        // listens.
        Recording torn = Recording::clear();
        torn.right = 0;
        torn.gapAt = 0.3; // the left tone torn apart over both windows
        torn.gapLength = 1.0;
        row.recordings = {torn, torn};
        row.attempts = 2;
        row.reading = false;
        QTest::newRow("right side mute, the left tone torn apart twice: the user listens") << row;

        Recording misdated = Recording::clear();
        misdated.right = 0;
        misdated.outputDelay = 1.3;
        misdated.reportedAhead = 1.1; // the account puts the tone where the right one would be
        misdated.lateness = 400ms;
        row.recordings = {misdated, misdated};
        QTest::newRow("right side mute, misdated by an unsteady output twice: the user listens") << row;

        Recording steady = misdated;
        steady.reportedAhead = 0;
        steady.lateness = 0ms;
        row.recordings = {misdated, steady};
        row.phase = measuring;
        row.outcome = TestStatus::Fail;
        row.muteSide = QStringLiteral("destro");
        row.reading = true;
        QTest::newRow("right side mute, misdated, then steady: measured the second time") << row;

        torn.right = 0.05;
        row.recordings = {torn, Recording::clear()};
        row.outcome = TestStatus::Pass;
        row.muteSide.clear();
        QTest::newRow("a torn tone, then a clean one: measured the second time") << row;

        row = Row();
        row.recordings = {Recording::silent(), Recording::silent()};
        row.phase = listen("silenzio_digitale");
        row.attempts = 2;
        row.path = byDefault;
        QTest::newRow("silent pinned microphone, one retry through the default input") << row;

        row.recordings = {Recording::silent(), Recording::clear()};
        row.phase = measuring;
        row.outcome = TestStatus::Pass;
        QTest::newRow("the retry hears both sides") << row;

        row = Row();
        row.defaultInputBuiltIn = false;
        row.recordings = {Recording::silent()};
        row.phase = listen("silenzio_digitale");
        row.attempts = 1;
        row.path = pinned;
        QTest::newRow("silent, default input is a USB microphone: no retry") << row;

        row.defaultInputBuiltIn = true;
        row.permission = Status::NotDetermined;
        row.permissionRequests = 1;
        row.permissionJustGranted = true;
        QTest::newRow("silent after a permission granted now: no retry") << row;

        row = Row();
        row.permission = Status::NotDetermined;
        row.grant = false;
        row.permissionRequests = 1;
        row.phase = listen("permesso_microfono_negato");
        QTest::newRow("permission refused now") << row;

        row.permission = Status::Denied;
        row.permissionRequests = 0;
        QTest::newRow("permission denied before") << row;

        row.permission = Status::Restricted;
        QTest::newRow("permission restricted") << row;

        row = Row();
        row.stereoAsMono = true;
        row.phase = listen("audio_mono");
        QTest::newRow("stereo played as mono: nothing measured") << row;

        row = Row();
        row.builtInSpeakers = false;
        row.phase = {Stage::Unplug, {}};
        QTest::newRow("headphones plugged in") << row;

        row = Row();
        row.recordings = {Recording::failing(), Recording::failing()};
        row.phase = listen("registrazione_non_riuscita");
        row.attempts = 2;
        row.path = byDefault;
        QTest::newRow("no recording starts") << row;

        row.recordings = {Recording::clear(), Recording::clear()};
        row.toneFails = true;
        QTest::newRow("the tone does not play") << row;

        Recording unplayed = Recording::clear();
        unplayed.outputPlays = false;
        row.recordings = {unplayed, unplayed};
        row.toneFails = false;
        QTest::newRow("the output never plays the tone: no reading after the limit") << row;

        Recording mute = Recording::clear();
        mute.delivers = false;
        row.recordings = {mute, mute};
        row.phase = listen("silenzio_digitale");
        row.tonesPlayed = 0;
        QTest::newRow("the input never delivers: no tone, silence after the limit") << row;

        row = Row();
        row.volumeReadable = false;
        row.recordings = {Recording::clear()};
        row.phase = measuring;
        row.outcome = TestStatus::Pass;
        row.attempts = 1;
        row.path = pinned;
        row.volumeAfter = {0.75f, 0, false}; // nothing known to go back to
        QTest::newRow("volume unreadable: 75 % stays") << row;
    }
    void table()
    {
        QFETCH(Row, row);
        describeMac(row.builtInSpeakers, row.defaultInputBuiltIn);
        mac->setAudioVolume(speakers, {0.3f, 1, row.volumeReadable});
        setStereoAsMono(row.stereoAsMono);
        mac->microphoneRecord().status = row.permission;
        mac->microphoneRecord().grant = row.grant;
        studio.recordings.assign(row.recordings.begin(), row.recordings.end());
        studio.toneFails = row.toneFails;

        AudioChannelsModel model(environment(studio, waits));
        QCOMPARE(model.stereoAsMono(), row.stereoAsMono);
        model.start(context());
        QTRY_VERIFY(!model.isMeasuring());

        QCOMPARE(model.phase(), row.phase);
        QCOMPARE(outcomes.size(), std::size_t(row.outcome ? 1 : 0));
        QCOMPARE(mac->microphoneRecord().requests, row.permissionRequests);
        QCOMPARE(micPermissionJustGranted(), row.permissionJustGranted);
        QCOMPARE(studio.running, 0); // every recording stopped
        QCOMPARE(mac->audioVolume(speakers), row.volumeAfter);
        if (row.attempts == 0)
            QCOMPARE(mac->audioVolumeChanges(), 0);

        const JSONObject detail = row.outcome ? outcomes.front().raw : model.diagnostics().detail();
        QCOMPARE(detail.at("tentativi"), JSONValue(row.attempts));
        QCOMPARE(detail.at("percorso"), JSONValue(row.path));
        QCOMPARE(model.diagnostics().attempts, row.attempts);
        if (row.attempts > 0) {
            QCOMPARE(detail.at("permesso_appena_concesso"), JSONValue(row.permissionJustGranted));
            QCOMPARE(detail.at("autorizzazione"), JSONValue("concessa"));
            QCOMPARE(detail.at("frequenza_hz"), JSONValue::fromDouble(row.recordings.front().starts ? rate : 0));
        }
        if (row.outcome) {
            const MacTestOutcome &outcome = outcomes.front();
            QCOMPARE(outcome.status, *row.outcome);
            QCOMPARE(outcome.raw.at("metodo"), JSONValue("misurata"));
            QCOMPARE(detailValue(outcome.raw, "canale_muto"), row.muteSide.isEmpty() ? JSONValue() : JSONValue(row.muteSide));
            QVERIFY(outcome.raw.at("guadagno_sinistro_db").isDouble());
            QCOMPARE(outcome.raw.at("ingresso_predefinito").object()->at("nome"), JSONValue("MacBook Pro Microphone"));
            QCOMPARE(studio.tonesPlayed.back(), 2);
        }
        if (row.phase == Phase::listen("misura_incerta"))
            QCOMPARE(bool(model.reading()), row.reading); // kept for the declared outcome
        if (row.tonesPlayed >= 0)
            QCOMPARE(int(studio.tonesPlayed.size()), row.tonesPlayed);
    }

    // The waits: 0.6 s of recording before the tone, then short looks at
    // the output and the recording until the recording holds the tone (which
    // came out 50 ms after it was asked for) and the quiet after it, 2.25 s
    // from its start; the tone stops then.
    void waitsOfOneAttempt()
    {
        Recording late = Recording::clear();
        late.outputDelay = 0.05;
        studio.recordings = {late};
        AudioChannelsModel model(environment(studio, waits));
        model.start(context());
        QTRY_COMPARE(outcomes.size(), std::size_t(1));
        QCOMPARE(waits.asked.front(), AudioChannelsModel::leadIn);
        const auto looks = std::count(waits.asked.cbegin(), waits.asked.cend(), 10ms);
        QCOMPARE(qsizetype(waits.asked.size()), qsizetype(looks) + 1);
        // 2.3 s, less the 20 ms by which the tone's first sound is dated
        // early, give or take a block of recording (43 ms).
        QVERIFY2(looks >= 225 && looks <= 235, qPrintable(QString::number(looks)));
        QCOMPARE(studio.tonesStopped, 1);
        QCOMPARE(studio.running, 0);
    }

    // Leaving the screen in the middle of a wait ends the measurement at once:
    // the recording stops, the volume goes back, nothing more happens.
    void stopDuringAWait_data()
    {
        QTest::addColumn<int>("heldLeadIn");
        QTest::addColumn<int>("heldLook");
        QTest::newRow("before the tone") << 0 << -1;
        QTest::newRow("while the tone plays") << -1 << 0;
        QTest::newRow("during the retry") << 1 << -1;
    }
    void stopDuringAWait()
    {
        QFETCH(int, heldLeadIn);
        QFETCH(int, heldLook);
        studio.recordings = {Recording::silent(), Recording::clear()};
        waits.heldLeadIn = heldLeadIn;
        waits.heldLook = heldLook;
        auto model = std::make_unique<AudioChannelsModel>(environment(studio, waits));
        model->start(context());
        QVERIFY(model->isMeasuring());
        QCOMPARE(studio.running, 1);
        QCOMPARE(mac->audioVolume(speakers), (Volume{0.75f, 0}));

        model->stop();
        QVERIFY(!model->isMeasuring());
        QCOMPARE(studio.running, 0);
        QCOMPARE(mac->audioVolume(speakers), (Volume{0.3f, 1}));
        QCOMPARE(model->phase(), (Phase{Stage::Measuring, {}})); // no phase change
        QCOMPARE(model->diagnostics().attempts, heldLeadIn < 1 ? 1 : 2);
        QVERIFY(!model->reading());
        model.reset();
        QTest::qWait(20);
        QVERIFY(outcomes.empty());
    }

    void quittingGivesTheVolumeBack()
    {
        studio.recordings = {Recording::clear()};
        waits.heldLook = 0;
        AudioChannelsModel model(environment(studio, waits));
        model.start(context());
        QCOMPARE(mac->audioVolume(speakers), (Volume{0.75f, 0}));
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
        QCOMPARE(mac->audioVolume(speakers), (Volume{0.3f, 1}));
        QCOMPARE(studio.running, 0);
        QVERIFY(outcomes.empty());
    }

    void unplugPollReturnsToIntro()
    {
        describeMac(false, true);
        AudioChannelsModel model(environment(studio, waits));
        model.start(context());
        QCOMPARE(model.phase().stage, Stage::Unplug);
        QVERIFY(model.isPollingRoute());
        model.checkRoute(); // still headphones
        QCOMPARE(model.phase().stage, Stage::Unplug);
        describeMac(true, true); // unplugged
        QTRY_COMPARE(model.phase().stage, Stage::Intro);
        QVERIFY(!model.isPollingRoute());
        QCOMPARE(studio.started, 0); // the user starts the measurement again
    }

    void manualPlaySavesTheVolumeOnce()
    {
        {
            AudioChannelsModel model(environment(studio, waits));
            model.play(0);
            QCOMPARE(mac->audioVolume(speakers), (Volume{0.75f, 0}));
            mac->setAudioVolume(speakers, {0.5f, 0}); // the user turns it down meanwhile
            model.play(1);
            QCOMPARE(mac->audioVolume(speakers), (Volume{0.5f, 0}));
            QCOMPARE(studio.tonesPlayed, (std::vector<int>{0, 1}));
        } // the screen goes away
        QCOMPARE(mac->audioVolume(speakers), (Volume{0.3f, 1}));
        QCOMPARE(studio.tonesStopped, 1);
    }

    void manualPlayThenMeasurement()
    {
        studio.recordings = {{true, "ok", 0.05, 0.00015, 0.001}};
        AudioChannelsModel model(environment(studio, waits));
        model.play(0);
        model.start(context());
        QTRY_VERIFY(!model.isMeasuring());
        QCOMPARE(mac->audioVolume(speakers), (Volume{0.75f, 0})); // the manual play's volume
        model.stop();
        QCOMPARE(mac->audioVolume(speakers), (Volume{0.3f, 1}));
    }

    // --- the screen ---

    void screens()
    {
        setStereoAsMono(false);
        studio.recordings = {Recording::silent(), Recording::silent()};
        waits.heldLook = 0;
        AudioChannelsView view(context(), environment(studio, waits), {}, nullptr);
        view.resize(600, 660);
        view.show();
        QCOMPARE(view.frame()->titleLabel()->text(), QStringLiteral("Altoparlanti sinistro e destro"));
        QVERIFY(view.frame()->skipButton());
        saveScreenshot(&view, "audio_channels");

        QAbstractButton *start = button(view, "Avvia la misura");
        QVERIFY(start);
        QTest::mouseClick(start, Qt::LeftButton);
        QCOMPARE(view.model().phase().stage, Stage::Measuring);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!button(view, "Avvia la misura"));
        saveScreenshot(&view, "audio_channels-measuring");

        waits.never.notify(); // the tone wait ends: silence twice
        QTRY_COMPARE(view.model().phase(), Phase::listen("silenzio_digitale"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(view.frame()->instructionLabel()->text(),
                 QStringLiteral("Il microfono non dà audio a Velmyr: ascolta tu, oppure riapri Velmyr per Mac e "
                                "riprova dal banco."));
        QVERIFY(button(view, "Riapri Velmyr per Mac"));
        QVERIFY(!button(view, "Ripeti la misura"));
        saveScreenshot(&view, "audio_channels-silence");

        QTest::mouseClick(button(view, "Suona a destra"), Qt::LeftButton);
        QCOMPARE(studio.tonesPlayed.back(), 1);
        QTest::mouseClick(button(view, "Sì, da entrambi i lati"), Qt::LeftButton);
        QCOMPARE(outcomes.size(), std::size_t(1));
        const MacTestOutcome &outcome = outcomes.front();
        QCOMPARE(outcome.status, TestStatus::Pass);
        QCOMPARE(outcome.raw.at("motivo_conferma"), JSONValue("silenzio_digitale"));
        QCOMPARE(outcome.raw.at("metodo"), JSONValue("dichiarata"));
        QCOMPARE(outcome.raw.at("tentativi"), JSONValue(2));
        QCOMPARE(mac->audioVolume(speakers), (Volume{0.3f, 1}));
    }

    void listenReasons_data()
    {
        QTest::addColumn<bool>("stereoAsMono");
        QTest::addColumn<int>("permission");
        QTest::addColumn<QString>("instruction");
        QTest::addColumn<bool>("repeatEnabled");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("mono") << true << int(Status::Authorized)
                              << "Su questo Mac è attivo «Riproduci audio stereo come mono»: i due lati suonano "
                                 "uguali. Ascolta se il suono esce da entrambi gli altoparlanti."
                              << false << "audio_channels-mono";
        QTest::newRow("permission denied") << false << int(Status::Denied)
                                           << "Premi i due pulsanti e ascolta da che lato arriva il suono." << false
                                           << "audio_channels-listen";
    }
    void listenReasons()
    {
        QFETCH(bool, stereoAsMono);
        QFETCH(int, permission);
        QFETCH(QString, instruction);
        QFETCH(bool, repeatEnabled);
        QFETCH(QString, screenshot);
        setStereoAsMono(stereoAsMono);
        mac->microphoneRecord().status = Status(permission);
        AudioChannelsView view(context(), environment(studio, waits));
        view.resize(600, 660);
        view.show();
        QTest::mouseClick(button(view, "Avvia la misura"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(view.model().phase().stage, Stage::Listen);
        QCOMPARE(view.frame()->instructionLabel()->text(), instruction);
        QCOMPARE(button(view, "Ripeti la misura")->isEnabled(), repeatEnabled);
        saveScreenshot(&view, screenshot);
        QTest::mouseClick(button(view, "No, un lato è muto o distorto"), Qt::LeftButton);
        QCOMPARE(outcomes.size(), std::size_t(1));
        QCOMPARE(outcomes.front().status, TestStatus::Fail);
        QCOMPARE(outcomes.front().raw.at("stereo_mono"), JSONValue(stereoAsMono));
        QVERIFY(!outcomes.front().raw.contains("tentativi")); // nothing was recorded
        QCOMPARE(studio.started, 0);
    }

    void unplugScreen()
    {
        describeMac(false, true);
        AudioChannelsView view(context(), environment(studio, waits));
        view.resize(600, 660);
        view.show();
        QTest::mouseClick(button(view, "Avvia la misura"), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(view.model().phase().stage, Stage::Unplug);
        QVERIFY(view.frame()->findChild<StatusPill *>());
        QVERIFY(!view.frame()->findChildren<QAbstractButton *>().contains(button(view, "Avvia la misura")));
        saveScreenshot(&view, "audio_channels-unplug");
    }

    void relaunchEndsWithNoAudio()
    {
        mac->microphoneRecord().status = Status::NotDetermined;
        studio.recordings = {Recording::silent()};
        int relaunches = 0;
        AudioChannelsView view(context(), environment(studio, waits), [&relaunches] { ++relaunches; });
        view.show();
        QTest::mouseClick(button(view, "Avvia la misura"), Qt::LeftButton);
        QTRY_COMPARE(view.model().phase(), Phase::listen("silenzio_digitale"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::mouseClick(button(view, "Riapri Velmyr per Mac"), Qt::LeftButton);
        QCOMPARE(relaunches, 1);
        QCOMPARE(outcomes.size(), std::size_t(1));
        const MacTestOutcome &outcome = outcomes.front();
        QCOMPARE(outcome.status, TestStatus::Skip);
        QCOMPARE(outcome.raw.at("esito"), JSONValue("microphone.audio_assente"));
        QCOMPARE(outcome.raw.at("metodo"), JSONValue("misurata"));
        QCOMPARE(outcome.raw.at("permesso_appena_concesso"), JSONValue(true));
        QCOMPARE(outcome.raw.at("silenzio_digitale"), JSONValue(true));
        QCOMPARE(outcome.raw.at("tentativi"), JSONValue(1));
    }

    // The operator's skip removes the screen: the measurement stops and the
    // volume goes back at once.
    void operatorSkipDuringTheTone()
    {
        studio.recordings = {Recording::clear()};
        waits.heldLook = 0;
        GuidedStage stage(nullptr);
        QPointer<AudioChannelsView> shown;
        auto presenter = startTask(stage.present(
            "audio_channels", KioskScreen::Window, false, [&](const GuidedContext &guided) {
                shown = new AudioChannelsView(guided, environment(studio, waits), {}, nullptr, &stage);
                return shown.data();
            }));
        QVERIFY(shown);
        shown->show();
        shown->model().start(stage.active()->context);
        QCOMPARE(mac->audioVolume(speakers), (Volume{0.75f, 0}));
        QTest::mouseClick(shown->frame()->skipButton(), Qt::LeftButton);
        QTRY_VERIFY(presenter->finished);
        QTRY_VERIFY(!shown);
        QCOMPARE(presenter->value->raw.at("reason"), JSONValue("skipped_by_operator"));
        QCOMPARE(mac->audioVolume(speakers), (Volume{0.3f, 1}));
        QCOMPARE(studio.running, 0);
    }

private:
    static QAbstractButton *button(AudioChannelsView &view, const char *text)
    {
        for (QAbstractButton *candidate : view.frame()->findChildren<QAbstractButton *>()) {
            if (candidate->text() == QString::fromUtf8(text) && candidate->isVisible())
                return candidate;
        }
        return nullptr;
    }
};

QTEST_MAIN(AudioChannelsTest)
#include "test_audio_channels.moc"
