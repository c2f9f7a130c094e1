#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

class AudioStream;
class QIODevice;

// The level of one block: the mean of its squared samples (summed in double
// precision) in decibels, floored at 1e-20; -200 for an empty block.
double blockLevel(std::span<const float> block);

// Records channel 0 of an audio input into a growing store of samples, in
// blocks of exactly `blockFrames` frames, optionally from the Mac's built-in
// microphone whatever the system's default input is. One recorder serves one
// recording: started once, stopped by its owner, then dropped with its
// samples (they never leave memory). GUI thread, except where noted.
class MicRecorder : public QObject
{
    Q_OBJECT

public:
    static constexpr qsizetype blockFrames = 2048;

    // Outcome of pinning the input to the built-in microphone.
    static inline const QString notTried = QStringLiteral("non_provato");
    static inline const QString pinned = QStringLiteral("ok");
    static inline const QString pinFailed = QStringLiteral("fallito");

    // Called for every recorded block with its level (dB) and duration (s),
    // on the thread that delivers the audio. Set it before start().
    std::function<void(double levelDb, double seconds)> onBlock;

    explicit MicRecorder(QObject *parent = nullptr);
    ~MicRecorder() override;

    // Starts recording: from the built-in microphone when `forceBuiltIn` (the
    // device the platform lists first with input streams and a built-in
    // transport, found among the media framework's inputs by its unique
    // identifier), else from the system's default input, in the input's own
    // format. False, with nothing running, when that microphone is missing or
    // cannot be opened, the input has no usable format, or it does not start.
    virtual bool start(bool forceBuiltIn);
    // Stops the recording; the samples stay. Safe to call more than once.
    virtual void stop();

    // Every recorded sample of channel 0, in order (a copy). Any thread.
    std::vector<float> samples() const;
    // How many samples are recorded. Any thread.
    qsizetype sampleCount() const;
    // Which sample the input was taking at `time`, from when the blocks
    // arrived: each arrival shows that its samples were taken by then, and
    // the input goes on at its sample rate, so the block that came soonest
    // after it was taken dates the recording best. (An input that hands over
    // its audio in large periods lets the count lag the microphone by up to
    // a period.) Nothing before the first block. Any thread.
    virtual std::optional<qsizetype> sampleIndexAt(std::chrono::steady_clock::time_point time) const;
    // How late the recording reached this recorder, from sample `first` on:
    // the most that any arrival of samples after it came later than the
    // arrival that came soonest after its samples were taken. Samples the
    // input lost show here too, as lateness that never goes away; zero when
    // nothing arrived after `first`. Any thread.
    virtual std::chrono::microseconds latenessSince(qsizetype first) const;

    // The input's sample rate (Hz) and channel count once started, else 0.
    double sampleRate() const { return m_sampleRate; }
    int channelCount() const { return m_channelCount; }
    // notTried, pinned or pinFailed.
    QString forcedDevice() const { return m_forcedDevice; }

protected:
    // Appends one block and reports its level. Any thread.
    void appendBlock(std::span<const float> block);

    double m_sampleRate = 0;
    int m_channelCount = 0;
    QString m_forcedDevice = notTried;

private:
    // Samples that arrived together: the count they brought the recording
    // to, and when (seconds of the steady clock).
    struct Arrival {
        qsizetype count = 0;
        double time = 0;
    };

    mutable std::mutex m_lock; // guards m_samples, m_arrivalOffset and m_arrivals
    std::vector<float> m_samples;
    // The largest count of samples arrived, less the sample rate times the
    // time of their arrival (seconds of the steady clock).
    std::optional<double> m_arrivalOffset;
    std::vector<Arrival> m_arrivals;
    std::unique_ptr<AudioStream> m_source;
    std::unique_ptr<QIODevice> m_sink;
};
