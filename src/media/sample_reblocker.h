#pragma once

#include "platform/multimedia.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <span>
#include <vector>

// Turns what an audio input delivers (interleaved frames in the input's sample
// format, in chunks of any size, a chunk possibly ending inside a frame) into
// blocks of exactly `blockFrames` samples of channel 0, as 32-bit floats in
// -1...1. A block is handed on as soon as it is full; the frames of a block
// not yet full wait for the next chunk.
class SampleReblocker
{
public:
    using BlockHandler = std::function<void(std::span<const float> block)>;

    SampleReblocker(const AudioFormat &format, qsizetype blockFrames, BlockHandler onBlock);

    // A sample format it can read (unsigned 8-bit, signed 16- or 32-bit,
    // float) with at least one channel, and blocks of at least one frame.
    bool isValid() const { return m_valid; }

    // Takes the next bytes of the stream; does nothing when not valid.
    void feed(QByteArrayView bytes);

    // Frames waiting for their block to fill.
    qsizetype pendingFrames() const { return m_filled; }

private:
    float sampleAt(const char *frame) const;
    void takeFrame(const char *frame);

    AudioSampleFormat m_sampleFormat;
    qsizetype m_bytesPerFrame = 0;
    bool m_valid = false;
    BlockHandler m_onBlock;
    QByteArray m_partialFrame; // the first bytes of a frame cut by the end of a chunk
    std::vector<float> m_block;
    qsizetype m_filled = 0;
};
