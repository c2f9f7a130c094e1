// The multimedia plug-in: the application's audio and camera needs answered
// with Qt Multimedia. Built as a module of its own and loaded on first use.
#include "platform/multimedia.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QCamera>
#include <QCameraDevice>
#include <QIODevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QObject>
#include <QPointer>
#include <QVideoSink>
#include <QVideoWidget>

#include <algorithm>
#include <memory>

namespace {

QAudioFormat::SampleFormat toQt(AudioSampleFormat format)
{
    switch (format) {
    case AudioSampleFormat::UInt8:
        return QAudioFormat::UInt8;
    case AudioSampleFormat::Int16:
        return QAudioFormat::Int16;
    case AudioSampleFormat::Int32:
        return QAudioFormat::Int32;
    case AudioSampleFormat::Float:
        return QAudioFormat::Float;
    case AudioSampleFormat::Unknown:
        break;
    }
    return QAudioFormat::Unknown;
}

AudioSampleFormat fromQt(QAudioFormat::SampleFormat format)
{
    switch (format) {
    case QAudioFormat::UInt8:
        return AudioSampleFormat::UInt8;
    case QAudioFormat::Int16:
        return AudioSampleFormat::Int16;
    case QAudioFormat::Int32:
        return AudioSampleFormat::Int32;
    case QAudioFormat::Float:
        return AudioSampleFormat::Float;
    default:
        return AudioSampleFormat::Unknown;
    }
}

QAudioFormat toQt(const AudioFormat &format)
{
    QAudioFormat qtFormat;
    qtFormat.setSampleRate(format.sampleRate);
    qtFormat.setChannelCount(format.channelCount);
    qtFormat.setSampleFormat(toQt(format.sampleFormat));
    return qtFormat;
}

QList<MediaDevice> described(const QList<QAudioDevice> &devices)
{
    QList<MediaDevice> result;
    for (const QAudioDevice &device : devices)
        result.append({device.id(), device.description()});
    return result;
}

// The device listed under `id`, or the default one for an empty `id`; a null
// device when there is none.
QAudioDevice audioDevice(AudioDirection direction, const QByteArray &id)
{
    const bool input = direction == AudioDirection::Input;
    if (id.isEmpty())
        return input ? QMediaDevices::defaultAudioInput() : QMediaDevices::defaultAudioOutput();
    const QList<QAudioDevice> devices = input ? QMediaDevices::audioInputs() : QMediaDevices::audioOutputs();
    const auto found = std::find_if(devices.cbegin(), devices.cend(),
                                    [&id](const QAudioDevice &device) { return device.id() == id; });
    return found == devices.cend() ? QAudioDevice() : *found;
}

#if defined(Q_OS_LINUX)
// Qt 6.4's PulseAudio output, once its source is at its end, drains the stream
// with an operation that later calls the output back on PulseAudio's thread;
// an output stopped and deleted before that call comes is used after it was
// freed, and the process crashes. The output reads its source through this
// device, which never reports an end: at the end of the sound the output only
// goes idle, and nothing calls it back once it is gone.
class UnendingSource final : public QIODevice
{
public:
    explicit UnendingSource(QIODevice *source) : m_source(source)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    bool atEnd() const override { return false; }
    qint64 bytesAvailable() const override { return m_source ? m_source->bytesAvailable() : 0; }

protected:
    qint64 readData(char *data, qint64 size) override
    {
        return m_source ? std::max<qint64>(0, m_source->read(data, size)) : 0;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QPointer<QIODevice> m_source;
};
#endif

template<typename Stream>
class QtAudioStream final : public AudioStream
{
public:
    // `through`, when given, is the device the stream reads or writes; it
    // outlives the stream.
    explicit QtAudioStream(std::unique_ptr<Stream> stream, std::unique_ptr<QIODevice> through = nullptr)
        : m_through(std::move(through)), m_stream(std::move(stream))
    {
    }
    ~QtAudioStream() override { stop(); }

    void stop() override
    {
        // Taken out first: stopping may turn the event loop, and what runs
        // there may stop or drop this stream.
        const std::unique_ptr<Stream> stream = std::move(m_stream);
        if (stream)
            stream->stop();
    }

    qint64 processedUSecs() const override { return m_stream ? m_stream->processedUSecs() : 0; }

private:
    std::unique_ptr<QIODevice> m_through;
    std::unique_ptr<Stream> m_stream;
};

// Starts a Qt audio input or output on `io`, or on `through` (which reads or
// writes `io`) when given; nothing when it does not start.
template<typename Stream>
std::unique_ptr<AudioStream> started(std::unique_ptr<Stream> stream, QIODevice *io,
                                     std::unique_ptr<QIODevice> through = nullptr)
{
    stream->start(through ? through.get() : io);
    if (stream->error() != QAudio::NoError || stream->state() == QAudio::StoppedState) {
        stream->stop();
        return nullptr;
    }
    return std::make_unique<QtAudioStream<Stream>>(std::move(stream), std::move(through));
}

class QtCameraCapture final : public CameraCapture
{
public:
    explicit QtCameraCapture(const QCameraDevice &device) : m_camera(device), m_preview(new QVideoWidget)
    {
        m_preview->setAspectRatioMode(Qt::KeepAspectRatio);
        m_session.setCamera(&m_camera);
        m_session.setVideoOutput(m_preview.data());
    }

    ~QtCameraCapture() override
    {
        m_camera.stop();
        m_session.setCamera(nullptr);
        if (m_preview && !m_preview->parent())
            delete m_preview.data(); // never placed on screen
    }

    bool usable() const { return m_camera.error() == QCamera::NoError; }

    QWidget *preview() const override { return m_preview.data(); }

    void setFrameHandler(std::function<void()> onFrame) override
    {
        if (!m_preview)
            return;
        QVideoSink *sink = m_preview->videoSink();
        // Direct: the frame is counted where it is delivered and not touched.
        // The connection goes with the preview's sink.
        QObject::connect(
            sink, &QVideoSink::videoFrameChanged, sink, [handler = std::move(onFrame)] { handler(); },
            Qt::DirectConnection);
    }

    void start() override { m_camera.start(); }
    void stop() override { m_camera.stop(); }

private:
    QCamera m_camera;
    QMediaCaptureSession m_session;
    QPointer<QVideoWidget> m_preview;
};

} // namespace

class QtMultimediaBackend final : public QObject, public MultimediaBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VelmyrMultimediaBackend_iid)
    Q_INTERFACES(MultimediaBackend)

public:
    AudioDeviceListing audioDevices() override
    {
        return {described(QMediaDevices::audioInputs()), described(QMediaDevices::audioOutputs()),
                QMediaDevices::defaultAudioInput().id(), QMediaDevices::defaultAudioOutput().id()};
    }

    QList<MediaDevice> cameras() override
    {
        QList<MediaDevice> result;
        for (const QCameraDevice &camera : QMediaDevices::videoInputs())
            result.append({camera.id(), camera.description()});
        return result;
    }

    std::optional<AudioFormat> preferredFormat(AudioDirection direction, const QByteArray &id) override
    {
        const QAudioDevice device = audioDevice(direction, id);
        if (device.isNull())
            return std::nullopt;
        const QAudioFormat format = device.preferredFormat();
        return AudioFormat{format.sampleRate(), format.channelCount(), fromQt(format.sampleFormat())};
    }

    bool isFormatSupported(AudioDirection direction, const QByteArray &id, const AudioFormat &format) override
    {
        const QAudioDevice device = audioDevice(direction, id);
        return !device.isNull() && device.isFormatSupported(toQt(format));
    }

    std::unique_ptr<AudioStream> record(const QByteArray &id, const AudioFormat &format, qsizetype bufferBytes,
                                        QIODevice *into) override
    {
        const QAudioDevice device = audioDevice(AudioDirection::Input, id);
        if (device.isNull())
            return nullptr;
        auto source = std::make_unique<QAudioSource>(device, toQt(format));
        source->setBufferSize(bufferBytes);
        return started(std::move(source), into);
    }

    std::unique_ptr<AudioStream> play(const QByteArray &id, const AudioFormat &format, qsizetype bufferBytes,
                                      QIODevice *from) override
    {
        const QAudioDevice device = audioDevice(AudioDirection::Output, id);
        if (device.isNull())
            return nullptr;
        auto sink = std::make_unique<QAudioSink>(device, toQt(format));
        if (bufferBytes > 0)
            sink->setBufferSize(bufferBytes);
#if defined(Q_OS_LINUX)
        return started(std::move(sink), from, std::make_unique<UnendingSource>(from));
#else
        return started(std::move(sink), from);
#endif
    }

    std::unique_ptr<CameraCapture> openCamera(const QByteArray &id) override
    {
        for (const QCameraDevice &camera : QMediaDevices::videoInputs()) {
            if (camera.id() != id)
                continue;
            auto capture = std::make_unique<QtCameraCapture>(camera);
            if (!capture->usable())
                return nullptr;
            return capture;
        }
        return nullptr;
    }
};

#include "qt_multimedia_backend.moc"
