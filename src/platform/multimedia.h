#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;
class QWidget;

// Audio and cameras through Qt Multimedia. Qt Multimedia and what it brings
// with it (the sound server's client, codecs, on some systems GStreamer) live
// in a plug-in of their own, loaded the first time a test or a probe needs
// them, so the code screen appears without them. The plug-in sees nothing of
// the application but this file.

// How an audio stream carries its samples, interleaved frame by frame.
enum class AudioSampleFormat { Unknown, UInt8, Int16, Int32, Float };

struct AudioFormat {
    int sampleRate = 0;
    int channelCount = 0;
    AudioSampleFormat sampleFormat = AudioSampleFormat::Unknown;

    // 0 for an unknown sample format.
    int bytesPerSample() const
    {
        switch (sampleFormat) {
        case AudioSampleFormat::UInt8:
            return 1;
        case AudioSampleFormat::Int16:
            return 2;
        case AudioSampleFormat::Int32:
        case AudioSampleFormat::Float:
            return 4;
        case AudioSampleFormat::Unknown:
            break;
        }
        return 0;
    }
    qsizetype bytesPerFrame() const { return qsizetype(bytesPerSample()) * channelCount; }

    bool operator==(const AudioFormat &) const = default;
};

// An audio or video device as Qt Multimedia lists it.
struct MediaDevice {
    QByteArray id;
    QString description;
};

struct AudioDeviceListing {
    QList<MediaDevice> inputs;
    QList<MediaDevice> outputs;
    QByteArray defaultInput; // empty when there is none
    QByteArray defaultOutput;
};

enum class AudioDirection { Input, Output };

// A running recording or playback. Dropping it stops it.
class AudioStream
{
public:
    virtual ~AudioStream() = default;
    // Safe to call more than once.
    virtual void stop() = 0;
    // The audio the device has processed since the stream started, in
    // microseconds: for an output what it has played, which stays 0 until the
    // sound really comes out; for an input what it has recorded.
    virtual qint64 processedUSecs() const = 0;
};

// One camera, set up for the camera test: a capture session with the camera's
// input and a preview widget that shows the live picture. GUI thread only; the
// frames may arrive on any thread.
class CameraCapture
{
public:
    virtual ~CameraCapture() = default;

    // The preview: the live picture, scaled to fit. The capture creates it
    // without a parent; whoever places it on screen owns it from then on.
    virtual QWidget *preview() const = 0;
    // Called for every frame that reaches the preview, on the thread that
    // delivers it, without the frame. Set it before start(); nothing is
    // called once the preview is gone.
    virtual void setFrameHandler(std::function<void()> onFrame) = 0;
    // Starts and stops the camera. Either returns at once: the camera itself
    // starts and stops in the background.
    virtual void start() = 0;
    virtual void stop() = 0;
};

// What the plug-in offers. GUI thread only.
class MultimediaBackend
{
public:
    virtual ~MultimediaBackend() = default;

    virtual AudioDeviceListing audioDevices() = 0;
    virtual QList<MediaDevice> cameras() = 0;

    // The format a device prefers; `id` empty for the system's default
    // device. Nothing when there is no such device.
    virtual std::optional<AudioFormat> preferredFormat(AudioDirection direction, const QByteArray &id) = 0;
    virtual bool isFormatSupported(AudioDirection direction, const QByteArray &id, const AudioFormat &format) = 0;

    // Records from an input (`id` empty: the default one) into `into`, an open
    // device that receives the frames as they come, in periods of about
    // `bufferBytes`. Plays `from` (read to its end) on an output, through a
    // buffer of about `bufferBytes` (0: the system's own size). Nothing, with
    // nothing running, when the device is missing or the stream does not
    // start. The devices passed in must outlive the stream.
    virtual std::unique_ptr<AudioStream> record(const QByteArray &id, const AudioFormat &format,
                                                qsizetype bufferBytes, QIODevice *into) = 0;
    virtual std::unique_ptr<AudioStream> play(const QByteArray &id, const AudioFormat &format, qsizetype bufferBytes,
                                              QIODevice *from) = 0;

    // The camera listed under `id`; nothing when there is none or it cannot be
    // opened.
    virtual std::unique_ptr<CameraCapture> openCamera(const QByteArray &id) = 0;
};

#define VelmyrMultimediaBackend_iid "it.hollisk.velmyr.MultimediaBackend/1.1"
Q_DECLARE_INTERFACE(MultimediaBackend, VelmyrMultimediaBackend_iid)

// The plug-in's backend, loaded on the first call; nullptr, said once in the
// log, when the plug-in cannot be loaded. GUI thread only.
MultimediaBackend *multimediaBackend();
