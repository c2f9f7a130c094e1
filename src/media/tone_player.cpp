#include "media/tone_player.h"

#include <QBuffer>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double twoPiTimesFrequency = 6283.185307179586; // 2π·1000 Hz
constexpr double toneSeconds = 0.8;
constexpr double gapSeconds = 0.3;
constexpr double fadeSeconds = 0.01;
// No audio device runs faster; a larger rate is a fault, not a format.
constexpr double highestSampleRate = 1'000'000;

float tone(double t)
{
    return float(std::sin(twoPiTimesFrequency * t)) * 0.5f;
}

// The fade of a tone x seconds into it: 0 at its ends, 1 in between.
float envelope(double x)
{
    const double value = std::min(1.0, std::min(x, toneSeconds - x) / fadeSeconds);
    return float(std::max(0.0, value));
}

} // namespace

QByteArray ToneBuffer::interleaved(AudioSampleFormat format) const
{
    const std::size_t frames = left.size();
    QByteArray bytes;
    if (format == AudioSampleFormat::Int16) {
        bytes.resize(qsizetype(frames * 2 * sizeof(std::int16_t)));
        auto *out = reinterpret_cast<std::int16_t *>(bytes.data());
        const auto convert = [](float sample) {
            return std::int16_t(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
        };
        for (std::size_t i = 0; i < frames; ++i) {
            out[2 * i] = convert(left[i]);
            out[2 * i + 1] = convert(right[i]);
        }
    } else {
        bytes.resize(qsizetype(frames * 2 * sizeof(float)));
        auto *out = reinterpret_cast<float *>(bytes.data());
        for (std::size_t i = 0; i < frames; ++i) {
            out[2 * i] = left[i];
            out[2 * i + 1] = right[i];
        }
    }
    return bytes;
}

std::optional<ToneBuffer> toneBuffer(int side, double sampleRate)
{
    if (!(sampleRate > 0) || sampleRate > highestSampleRate)
        return std::nullopt;
    const double duration = side == 2 ? 2 * toneSeconds + gapSeconds : toneSeconds;
    const auto frames = std::uint32_t(duration * sampleRate);
    ToneBuffer buffer;
    buffer.sampleRate = sampleRate;
    buffer.left.assign(frames, 0.0f);
    buffer.right.assign(frames, 0.0f);
    constexpr double secondToneStart = 1.1; // toneSeconds + gapSeconds, as written
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / sampleRate;
        const float first = t < toneSeconds ? tone(t) * envelope(t) : 0.0f;
        switch (side) {
        case 1:
            buffer.right[i] = first;
            break;
        case 2:
            buffer.left[i] = first;
            if (t >= secondToneStart)
                buffer.right[i] = tone(t) * envelope((t - toneSeconds) - gapSeconds);
            break;
        default:
            buffer.left[i] = first;
            break;
        }
    }
    return buffer;
}

TonePlayer::TonePlayer(QObject *parent) : QObject(parent) {}

TonePlayer::~TonePlayer()
{
    stop();
}

bool TonePlayer::play(int side)
{
    MultimediaBackend *media = multimediaBackend();
    if (!media)
        return false;
    const std::optional<AudioFormat> preferred = media->preferredFormat(AudioDirection::Output, {});
    const double sampleRate = preferred ? preferred->sampleRate : 0;
    const std::optional<ToneBuffer> tone = toneBuffer(side, sampleRate);
    if (!tone)
        return false;

    AudioFormat format{int(sampleRate), 2, AudioSampleFormat::Float};
    if (!media->isFormatSupported(AudioDirection::Output, {}, format))
        format.sampleFormat = AudioSampleFormat::Int16;

    stop(); // what is still playing is dropped
    m_buffer = std::make_unique<QBuffer>();
    m_buffer->setData(tone->interleaved(format.sampleFormat));
    m_buffer->open(QIODevice::ReadOnly);
    const qsizetype bufferBytes = qsizetype(sampleRate * double(outputBuffer.count()) / 1000) * format.bytesPerFrame();
    m_sink = media->play({}, format, bufferBytes, m_buffer.get());
    if (!m_sink) {
        stop();
        return false;
    }
    return true;
}

void TonePlayer::stop()
{
    if (const std::unique_ptr<AudioStream> sink = std::move(m_sink))
        sink->stop(); // and dropped, before the buffer it reads
    m_buffer.reset();
}

std::chrono::microseconds TonePlayer::played() const
{
    return std::chrono::microseconds(m_sink ? std::max<qint64>(0, m_sink->processedUSecs()) : 0);
}
