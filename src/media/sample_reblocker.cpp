#include "media/sample_reblocker.h"

#include <cstdint>
#include <cstring>

SampleReblocker::SampleReblocker(const AudioFormat &format, qsizetype blockFrames, BlockHandler onBlock)
    : m_sampleFormat(format.sampleFormat), m_onBlock(std::move(onBlock))
{
    const int channels = format.channelCount;
    const int sampleBytes = format.bytesPerSample();
    m_valid = channels > 0 && sampleBytes > 0 && blockFrames > 0 && m_sampleFormat != AudioSampleFormat::Unknown;
    if (!m_valid)
        return;
    m_bytesPerFrame = qsizetype(channels) * sampleBytes;
    m_block.resize(std::size_t(blockFrames));
}

float SampleReblocker::sampleAt(const char *frame) const
{
    switch (m_sampleFormat) {
    case AudioSampleFormat::UInt8: {
        std::uint8_t value;
        std::memcpy(&value, frame, sizeof value);
        return (float(value) - 128.0f) / 128.0f;
    }
    case AudioSampleFormat::Int16: {
        std::int16_t value;
        std::memcpy(&value, frame, sizeof value);
        return float(value) / 32768.0f;
    }
    case AudioSampleFormat::Int32: {
        std::int32_t value;
        std::memcpy(&value, frame, sizeof value);
        return float(double(value) / 2147483648.0);
    }
    case AudioSampleFormat::Float: {
        float value;
        std::memcpy(&value, frame, sizeof value);
        return value;
    }
    case AudioSampleFormat::Unknown:
        break;
    }
    return 0;
}

void SampleReblocker::takeFrame(const char *frame)
{
    m_block[std::size_t(m_filled++)] = sampleAt(frame);
    if (m_filled == qsizetype(m_block.size())) {
        m_filled = 0;
        if (m_onBlock)
            m_onBlock(std::span<const float>(m_block));
    }
}

void SampleReblocker::feed(QByteArrayView bytes)
{
    if (!m_valid)
        return;
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    if (!m_partialFrame.isEmpty()) {
        const qsizetype missing = m_bytesPerFrame - m_partialFrame.size();
        const qsizetype taken = std::min(missing, left);
        m_partialFrame.append(data, taken);
        data += taken;
        left -= taken;
        if (m_partialFrame.size() < m_bytesPerFrame)
            return;
        takeFrame(m_partialFrame.constData());
        m_partialFrame.clear();
    }
    for (; left >= m_bytesPerFrame; data += m_bytesPerFrame, left -= m_bytesPerFrame)
        takeFrame(data);
    if (left > 0)
        m_partialFrame.append(data, left);
}
