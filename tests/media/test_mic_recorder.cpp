#include "media/mic_recorder.h"
#include "media/sample_reblocker.h"

#include "platform/multimedia.h"
#include "support/fake_mac.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(AudioSampleFormat)

namespace {

// Channel 0 of frame i: values that both sample formats hold exactly.
float channelZero(int i)
{
    return float((i * 37) % 2001 - 1000) / 2048.0f;
}

// `frames` interleaved frames; the channels after the first hold -0.75, which
// must never reach a block.
QByteArray stream(AudioSampleFormat format, int channels, int frames)
{
    QByteArray bytes;
    const auto append = [&bytes, format](float value) {
        if (format == AudioSampleFormat::Int16) {
            const auto sample = std::int16_t(std::lround(value * 32768.0f));
            bytes.append(reinterpret_cast<const char *>(&sample), sizeof sample);
        } else {
            bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
        }
    };
    for (int i = 0; i < frames; ++i) {
        append(channelZero(i));
        for (int channel = 1; channel < channels; ++channel)
            append(-0.75f);
    }
    return bytes;
}

AudioFormat audioFormat(AudioSampleFormat sampleFormat, int channels)
{
    return {48000, channels, sampleFormat};
}

// A recorder whose audio the test hands over block by block.
class FedRecorder final : public MicRecorder
{
public:
    explicit FedRecorder(double sampleRate) { m_sampleRate = sampleRate; }
    using MicRecorder::appendBlock;
};

} // namespace

class MicRecorderTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt hands the input over in chunks of any size; the blocks are always
    // exactly 2048 frames of channel 0, in order.
    void reblocking_data()
    {
        QTest::addColumn<AudioSampleFormat>("sampleFormat");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("chunkBytes");
        for (const auto format : {AudioSampleFormat::Int16, AudioSampleFormat::Float}) {
            const char *formatName = format == AudioSampleFormat::Int16 ? "int16" : "float";
            for (int channels : {1, 2}) {
                const int frameBytes = channels * (format == AudioSampleFormat::Int16 ? 2 : 4);
                for (int frames : {1000, 3000, 17}) {
                    QTest::addRow("%s, %d channel(s), %d frames a chunk", formatName, channels, frames)
                        << format << channels << frames * frameBytes;
                }
                QTest::addRow("%s, %d channel(s), chunks cut inside a frame", formatName, channels)
                    << format << channels << 3 * frameBytes + 1;
            }
        }
    }
    void reblocking()
    {
        QFETCH(AudioSampleFormat, sampleFormat);
        QFETCH(int, channels);
        QFETCH(int, chunkBytes);
        constexpr int frames = 3 * 2048 + 1000;
        std::vector<std::vector<float>> blocks;
        SampleReblocker reblocker(audioFormat(sampleFormat, channels), 2048, [&blocks](std::span<const float> block) {
            blocks.emplace_back(block.begin(), block.end());
        });
        QVERIFY(reblocker.isValid());
        const QByteArray bytes = stream(sampleFormat, channels, frames);
        for (qsizetype offset = 0; offset < bytes.size(); offset += chunkBytes)
            reblocker.feed(QByteArrayView(bytes.constData() + offset, std::min<qsizetype>(chunkBytes, bytes.size() - offset)));

        QCOMPARE(blocks.size(), std::size_t(3));
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            QCOMPARE(blocks[b].size(), std::size_t(2048));
            for (int i = 0; i < 2048; ++i) {
                const int frame = int(b) * 2048 + i;
                if (blocks[b][std::size_t(i)] != channelZero(frame))
                    QFAIL(qPrintable(QStringLiteral("frame %1: %2, expected %3")
                                         .arg(frame)
                                         .arg(blocks[b][std::size_t(i)])
                                         .arg(channelZero(frame))));
            }
        }
        QCOMPARE(reblocker.pendingFrames(), 1000); // the rest waits for its block to fill
    }

    void otherSampleFormats()
    {
        std::vector<float> received;
        const auto keep = [&received](std::span<const float> block) {
            received.assign(block.begin(), block.end());
        };
        SampleReblocker bytes(audioFormat(AudioSampleFormat::UInt8, 1), 4, keep);
        bytes.feed(QByteArray::fromHex("0080ff40"));
        QCOMPARE(received, (std::vector<float>{-1.0f, 0.0f, 127.0f / 128.0f, -0.5f}));
        SampleReblocker words(audioFormat(AudioSampleFormat::Int32, 2), 1, keep);
        const std::int32_t frame[2] = {-1073741824, 2147483647};
        words.feed(QByteArrayView(reinterpret_cast<const char *>(frame), sizeof frame));
        QCOMPARE(received, (std::vector<float>{-0.5f}));

        int calls = 0;
        SampleReblocker unknown(AudioFormat(), 2048, [&calls](std::span<const float>) { ++calls; });
        QVERIFY(!unknown.isValid());
        unknown.feed(QByteArray(100000, '\1'));
        QCOMPARE(calls, 0);
    }

    void blockLevels()
    {
        QCOMPARE(blockLevel({}), -200.0);
        const std::vector<float> half(2048, 0.5f);
        QVERIFY(std::abs(blockLevel(half) - 10 * std::log10(0.25)) < 1e-9);
        const std::vector<float> silence(2048, 0.0f);
        QCOMPARE(blockLevel(silence), -200.0); // floored at 1e-20

        FedRecorder recorder(48000);
        std::vector<std::pair<double, double>> reports;
        recorder.onBlock = [&reports](double level, double seconds) { reports.emplace_back(level, seconds); };
        recorder.appendBlock(half);
        recorder.appendBlock(silence);
        QCOMPARE(recorder.sampleCount(), 4096);
        QCOMPARE(recorder.samples().front(), 0.5f);
        QCOMPARE(recorder.samples().back(), 0.0f);
        QCOMPARE(reports.size(), std::size_t(2));
        QVERIFY(std::abs(reports[0].first + 6.0206) < 1e-4);
        QCOMPARE(reports[0].second, 2048.0 / 48000.0);
        QCOMPARE(reports[1].first, -200.0);
    }

    // Blocks that arrive in a burst date the recording by the one that came
    // soonest after it was taken: a period handed over late moves nothing.
    void datingTheRecording()
    {
        using namespace std::chrono;
        FedRecorder recorder(48000);
        QCOMPARE(recorder.sampleIndexAt(steady_clock::now()), std::nullopt);
        const std::vector<float> block(2048, 0.0f);
        const auto handedOver = steady_clock::now();
        recorder.appendBlock(block);
        const auto arrived = steady_clock::now();
        // The block is dated while it is handed over, however long a busy
        // machine makes that take.
        const auto handing = qsizetype(duration<double>(arrived - handedOver).count() * 48000) + 1;
        QTest::qWait(200);
        recorder.appendBlock(block); // the period after it, 0.2 s late
        const qsizetype then = *recorder.sampleIndexAt(arrived);
        QVERIFY2(then >= 2048 && then <= 2048 + handing,
                 qPrintable(QStringLiteral("%1, handed over in %2 samples").arg(then).arg(handing)));
        const qsizetype aSecondBefore = *recorder.sampleIndexAt(arrived - seconds(1));
        QVERIFY(std::abs(aSecondBefore - (then - 48000)) <= 1);
    }

    // How late the recording came: an arrival behind the pace of the first
    // one shows, by how much it is behind, from any sample before the last
    // it brings; blocks handed over together arrive once, when the first of
    // them does.
    void latenessOfTheRecording()
    {
        using namespace std::chrono;
        FedRecorder recorder(48000);
        const std::vector<float> block(2048, 0.0f);
        QCOMPARE(recorder.latenessSince(0), microseconds(0));
        const auto firstHandedOver = steady_clock::now();
        recorder.appendBlock(block);
        const auto firstArrived = steady_clock::now();
        QCOMPARE(recorder.latenessSince(0), microseconds(0));
        QTest::qWait(200);
        const auto handedOver = steady_clock::now();
        recorder.appendBlock(block); // two periods at once, late
        recorder.appendBlock(block);
        const auto arrived = steady_clock::now();

        // The input took the two periods in 4096 ÷ 48000 s.
        const auto periods = duration<double>(4096.0 / 48000);
        const auto lateness = duration<double>(recorder.latenessSince(0));
        QVERIFY2(lateness >= handedOver - firstArrived - periods - microseconds(1),
                 qPrintable(QString::number(lateness.count())));
        if (arrived - handedOver < milliseconds(21)) { // handed over together, as a busy machine may not
            QVERIFY2(lateness <= arrived - firstHandedOver - periods + microseconds(1),
                     qPrintable(QString::number(lateness.count())));
        }
        QCOMPARE(recorder.latenessSince(2048), recorder.latenessSince(0));
        QCOMPARE(recorder.latenessSince(3 * 2048), microseconds(0)); // nothing arrived after it
    }

    // Starting fails cleanly, and pinning says how far it got.
    void pinningTheBuiltInMicrophone()
    {
        const InstalledFakeMac mac;
        mac->audioDevices = std::vector{fake_audio::builtInSpeakers(1), fake_audio::usbMicrophone(2)};
        {
            MicRecorder recorder;
            QVERIFY(!recorder.start(true)); // no built-in input at all
            QCOMPARE(recorder.forcedDevice(), MicRecorder::notTried);
            QCOMPARE(recorder.sampleRate(), 0.0);
        }
        mac->audioDevices->push_back(fake_audio::builtInMicrophone(3));
        mac->audioDeviceUIDs.insert(3, QStringLiteral("no-such-device-for-qt"));
        {
            MicRecorder recorder;
            QVERIFY(!recorder.start(true)); // the media framework does not list it
            QCOMPARE(recorder.forcedDevice(), MicRecorder::pinFailed);
        }
        mac->audioDeviceUIDs.clear();
        {
            MicRecorder recorder;
            QVERIFY(!recorder.start(true)); // its identifier cannot be read
            QCOMPARE(recorder.forcedDevice(), MicRecorder::pinFailed);
        }
    }

    void defaultInputLeavesPinningAlone()
    {
        MultimediaBackend *media = multimediaBackend();
        QVERIFY(media);
        if (!media->audioDevices().defaultInput.isEmpty())
            QSKIP("this machine has an audio input; the loopback test records from one");
        MicRecorder recorder;
        QVERIFY(!recorder.start(false)); // no default input: no usable format
        QCOMPARE(recorder.forcedDevice(), MicRecorder::notTried);
        QCOMPARE(recorder.channelCount(), 0);
    }
};

QTEST_MAIN(MicRecorderTest)
#include "test_mic_recorder.moc"
