#pragma once

#include "platform/multimedia.h"

#include <QByteArray>
#include <QObject>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QBuffer;

// A stereo test tone, one list of samples per side (0 left, 1 right).
struct ToneBuffer {
    double sampleRate = 0;
    std::vector<float> left;
    std::vector<float> right;

    std::uint32_t frameCount() const { return std::uint32_t(left.size()); }
    // The frames interleaved (left, right, ...) in a sample format of 32-bit
    // float or signed 16-bit, in this machine's byte order.
    QByteArray interleaved(AudioSampleFormat format) const;
};

// The 1 kHz test tone at half of full scale, with a 10 ms fade in and out
// around each 0.8 s tone: side 0 on the left, side 1 on the right (0.8 s
// each), side 2 on the left, 0.3 s of silence, then on the right (1.9 s in
// all; the sine's phase runs on through the silence). Any other side plays as
// side 0. Nothing for a sample rate that is not a positive, plausible rate.
std::optional<ToneBuffer> toneBuffer(int side, double sampleRate);

// Plays the test tone on the system's default output. May be replayed: each
// play drops what is still playing and starts the new tone from its start.
// GUI thread.
class TonePlayer : public QObject
{
    Q_OBJECT

public:
    // The output's buffer: big enough to ride out a busy moment of the event
    // loop that feeds it (one that outlasts it leaves a gap in the tone,
    // which the speakers test then measures again), small enough that the
    // sound comes out soon after the output takes it and what the output
    // reports as played is about what is heard. (Qt 6.4's PulseAudio output
    // plays nothing through 40 ms.)
    static constexpr std::chrono::milliseconds outputBuffer{200};

    explicit TonePlayer(QObject *parent = nullptr);
    ~TonePlayer() override;

    // Starts the tone of `side` and returns at once; false, with nothing
    // playing, when the output has no usable format or does not start. The
    // sound may come out later: an output that was asleep wakes up first.
    virtual bool play(int side);
    // Stops the tone; safe when nothing plays.
    virtual void stop();
    // How much of the tone the output has played: zero until the sound really
    // comes out, and when nothing plays.
    virtual std::chrono::microseconds played() const;

private:
    std::unique_ptr<AudioStream> m_sink;
    std::unique_ptr<QBuffer> m_buffer;
};
