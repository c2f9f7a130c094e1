#include "media/tone_player.h"

#include "platform/multimedia.h"

#include <QTest>

#include <cmath>
#include <limits>

class TonePlayerTest : public QObject
{
    Q_OBJECT

private slots:
    void lengths_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<double>("sampleRate");
        QTest::addColumn<int>("frames");
        QTest::newRow("left") << 0 << 48000.0 << 38400;
        QTest::newRow("right") << 1 << 48000.0 << 38400;
        QTest::newRow("left then right") << 2 << 48000.0 << 91200;
        QTest::newRow("any other side plays left") << 7 << 48000.0 << 38400;
        QTest::newRow("44.1 kHz, truncated") << 2 << 44100.0 << 83790;
        QTest::newRow("a fractional rate") << 0 << 22050.5 << 17640;
    }
    void lengths()
    {
        QFETCH(int, side);
        QFETCH(double, sampleRate);
        QFETCH(int, frames);
        const std::optional<ToneBuffer> tone = toneBuffer(side, sampleRate);
        QVERIFY(tone);
        QCOMPARE(int(tone->frameCount()), frames);
        QCOMPARE(int(tone->right.size()), frames);
        QCOMPARE(tone->sampleRate, sampleRate);
    }

    void noBufferForImpossibleRates()
    {
        QVERIFY(!toneBuffer(0, 0));
        QVERIFY(!toneBuffer(0, -48000));
        QVERIFY(!toneBuffer(2, std::numeric_limits<double>::quiet_NaN()));
        QVERIFY(!toneBuffer(2, std::numeric_limits<double>::infinity()));
        QVERIFY(!toneBuffer(2, 1e12)); // would need terabytes
    }

    void leftTone()
    {
        const ToneBuffer tone = *toneBuffer(0, 48000);
        QCOMPARE(tone.left[0], 0.0f);
        QCOMPARE(tone.left[12], 0.0125f); // a quarter period, 2.5 % into the fade
        QCOMPARE(tone.left[492], 0.5f);   // a crest after the fade
        QVERIFY(std::abs(tone.left[38399]) <= 0.5f * 0.0021f); // the last step of the fade out
        for (float sample : tone.right)
            QCOMPARE(sample, 0.0f);
        float peak = 0;
        for (float sample : tone.left)
            peak = std::max(peak, std::abs(sample));
        QCOMPARE(peak, 0.5f);
    }

    void rightTone()
    {
        const ToneBuffer tone = *toneBuffer(1, 48000);
        QCOMPARE(tone.right[12], 0.0125f);
        for (float sample : tone.left)
            QCOMPARE(sample, 0.0f);
    }

    void leftThenRight()
    {
        const ToneBuffer tone = *toneBuffer(2, 48000);
        QCOMPARE(tone.left[12], 0.0125f);
        for (int i = 0; i < 52800; ++i) // the right side waits 1.1 s
            QCOMPARE(tone.right[std::size_t(i)], 0.0f);
        for (int i = 38400; i < 91200; ++i) // the left tone ended at 0.8 s
            QCOMPARE(tone.left[std::size_t(i)], 0.0f);
        QVERIFY(std::abs(tone.right[52800]) < 1e-6f); // the fade starts from (nearly) nothing
        // The sine's phase ran on through the silence: 1.10025 s is a crest again.
        QCOMPARE(tone.right[52812], 0.0125f);
        QCOMPARE(tone.right[53292], 0.5f);
    }

    void interleaving()
    {
        ToneBuffer tone;
        tone.sampleRate = 48000;
        tone.left = {0.5f, -1.0f, 1.5f};
        tone.right = {0.25f, 0.0f, -2.0f};
        const QByteArray floats = tone.interleaved(AudioSampleFormat::Float);
        QCOMPARE(floats.size(), qsizetype(6 * sizeof(float)));
        const auto *f = reinterpret_cast<const float *>(floats.constData());
        QCOMPARE((std::vector<float>(f, f + 6)), (std::vector<float>{0.5f, 0.25f, -1.0f, 0.0f, 1.5f, -2.0f}));
        const QByteArray words = tone.interleaved(AudioSampleFormat::Int16);
        const auto *w = reinterpret_cast<const std::int16_t *>(words.constData());
        QCOMPARE((std::vector<std::int16_t>(w, w + 6)),
                 (std::vector<std::int16_t>{16384, 8192, -32767, 0, 32767, -32767})); // clipped at full scale
    }

    void playWithoutOutput()
    {
        MultimediaBackend *media = multimediaBackend();
        QVERIFY(media);
        if (!media->audioDevices().defaultOutput.isEmpty())
            QSKIP("this machine has an audio output; the loopback test plays through one");
        TonePlayer player;
        QVERIFY(!player.play(0));
        player.stop();
        player.stop();
    }
};

QTEST_MAIN(TonePlayerTest)
#include "test_tone_player.moc"
