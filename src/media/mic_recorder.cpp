#include "media/mic_recorder.h"

#include "devices/audio_devices.h"
#include "media/sample_reblocker.h"
#include "platform/audio_hardware_service.h"
#include "platform/multimedia.h"

#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Where the audio input writes: the bytes go through a re-blocker.
class BlockSink final : public QIODevice
{
public:
    BlockSink(const AudioFormat &format, SampleReblocker::BlockHandler onBlock)
        : m_reblocker(format, MicRecorder::blockFrames, std::move(onBlock))
    {
    }

    bool isValid() const { return m_reblocker.isValid(); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        m_reblocker.feed(QByteArrayView(data, qsizetype(length)));
        return length;
    }

private:
    SampleReblocker m_reblocker;
};

// Whether the media framework lists the platform's input device, under the
// device's unique identifier (on a Mac, Core Audio's device UID is what the
// framework lists its devices under): its identifier there, if so.
std::optional<QByteArray> mediaInputFor(MultimediaBackend &media, std::uint32_t device)
{
    const std::optional<QString> uid = audioDeviceUID(device, AudioHardwareService::scopeInput);
    if (!uid || uid->isEmpty())
        return std::nullopt;
    const QByteArray id = uid->toUtf8();
    const QList<MediaDevice> inputs = media.audioDevices().inputs;
    const bool listed =
        std::any_of(inputs.cbegin(), inputs.cend(), [&id](const MediaDevice &input) { return input.id == id; });
    if (!listed)
        return std::nullopt;
    return id;
}

} // namespace

double blockLevel(std::span<const float> block)
{
    if (block.empty())
        return -200;
    double sum = 0;
    for (float sample : block)
        sum += double(sample) * double(sample);
    return 10 * std::log10(std::max(1e-20, sum / double(block.size())));
}

MicRecorder::MicRecorder(QObject *parent) : QObject(parent) {}

MicRecorder::~MicRecorder()
{
    stop();
}

bool MicRecorder::start(bool forceBuiltIn)
{
    if (m_source)
        return false; // one recording per recorder
    MultimediaBackend *media = multimediaBackend();
    QByteArray device; // empty: the default input
    if (forceBuiltIn) {
        const std::optional<std::uint32_t> builtIn = builtInInputDeviceID();
        if (!builtIn)
            return false;
        const std::optional<QByteArray> input = media ? mediaInputFor(*media, *builtIn) : std::nullopt;
        if (!input) {
            m_forcedDevice = pinFailed;
            return false;
        }
        m_forcedDevice = pinned;
        device = *input;
    }
    if (!media)
        return false;

    const std::optional<AudioFormat> format = media->preferredFormat(AudioDirection::Input, device);
    if (!format || !(format->sampleRate > 0) || format->channelCount <= 0)
        return false;
    m_sampleRate = format->sampleRate;
    m_channelCount = format->channelCount;

    auto sink = std::make_unique<BlockSink>(*format, [this](std::span<const float> block) { appendBlock(block); });
    if (!sink->isValid() || !sink->open(QIODevice::WriteOnly))
        return false;
    // Small periods keep the count of recorded samples close to what the
    // microphone heard a moment ago.
    std::unique_ptr<AudioStream> source =
        media->record(device, *format, format->bytesPerFrame() * blockFrames, sink.get());
    if (!source)
        return false;
    m_sink = std::move(sink);
    m_source = std::move(source);
    return true;
}

void MicRecorder::stop()
{
    // Taken out first: stopping the audio input may turn the event loop, and
    // what runs there may stop or delete this recorder. The input goes
    // before the device it writes into.
    const std::unique_ptr<QIODevice> sink = std::move(m_sink);
    const std::unique_ptr<AudioStream> source = std::move(m_source);
    if (source)
        source->stop();
}

std::vector<float> MicRecorder::samples() const
{
    std::lock_guard guard(m_lock);
    return m_samples;
}

qsizetype MicRecorder::sampleCount() const
{
    std::lock_guard guard(m_lock);
    return qsizetype(m_samples.size());
}

std::optional<qsizetype> MicRecorder::sampleIndexAt(std::chrono::steady_clock::time_point time) const
{
    const double seconds = std::chrono::duration<double>(time.time_since_epoch()).count();
    std::lock_guard guard(m_lock);
    if (!m_arrivalOffset)
        return std::nullopt;
    return qsizetype(std::llround(*m_arrivalOffset + m_sampleRate * seconds));
}

std::chrono::microseconds MicRecorder::latenessSince(qsizetype first) const
{
    std::lock_guard guard(m_lock);
    if (!m_arrivalOffset || !(m_sampleRate > 0))
        return {};
    double latest = 0; // samples
    for (const Arrival &arrival : m_arrivals) {
        if (arrival.count > first)
            latest = std::max(latest, *m_arrivalOffset - (double(arrival.count) - m_sampleRate * arrival.time));
    }
    return std::chrono::microseconds(std::llround(latest / m_sampleRate * 1e6));
}

void MicRecorder::appendBlock(std::span<const float> block)
{
    const double arrival =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    {
        std::lock_guard guard(m_lock);
        m_samples.insert(m_samples.end(), block.begin(), block.end());
        const double offset = double(m_samples.size()) - m_sampleRate * arrival;
        if (!m_arrivalOffset || offset > *m_arrivalOffset)
            m_arrivalOffset = offset;
        // A block that follows the one before sooner than half its own length
        // came with it, in one period of the input.
        const qsizetype count = qsizetype(m_samples.size());
        if (!m_arrivals.empty() && m_sampleRate > 0
            && arrival - m_arrivals.back().time < 0.5 * double(block.size()) / m_sampleRate)
            m_arrivals.back().count = count;
        else
            m_arrivals.push_back({count, arrival});
    }
    if (onBlock && m_sampleRate > 0)
        onBlock(blockLevel(block), double(block.size()) / m_sampleRate);
}
