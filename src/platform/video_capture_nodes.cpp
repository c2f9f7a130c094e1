#include "platform/video_capture_nodes.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#if defined(__linux__)
#include <cerrno>

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

// The kernel's capability bits (linux/videodev2.h), kept here so that the
// decision reads the same wherever it is built.
constexpr std::uint32_t videoCapture = 0x00000001;
constexpr std::uint32_t videoOutput = 0x00000002;
constexpr std::uint32_t videoCaptureMultiPlane = 0x00001000;
constexpr std::uint32_t videoOutputMultiPlane = 0x00002000;
constexpr std::uint32_t memoryToMemoryMultiPlane = 0x00004000;
constexpr std::uint32_t memoryToMemory = 0x00008000;
constexpr std::uint32_t deviceCapabilities = 0x80000000;

#if defined(__linux__)
static_assert(videoCapture == V4L2_CAP_VIDEO_CAPTURE && videoOutput == V4L2_CAP_VIDEO_OUTPUT
              && videoCaptureMultiPlane == V4L2_CAP_VIDEO_CAPTURE_MPLANE
              && videoOutputMultiPlane == V4L2_CAP_VIDEO_OUTPUT_MPLANE
              && memoryToMemoryMultiPlane == V4L2_CAP_VIDEO_M2M_MPLANE && memoryToMemory == V4L2_CAP_VIDEO_M2M
              && deviceCapabilities == V4L2_CAP_DEVICE_CAPS);
#endif

// The N of "video<N>"; nothing for any other name ("v4l-subdev0", "vbi0",
// "radio0", "swradio0" are no cameras).
std::optional<int> videoNodeNumber(const QString &entry)
{
    static const QString prefix = QStringLiteral("video");
    if (!entry.startsWith(prefix) || entry.size() == prefix.size())
        return std::nullopt;
    bool numeric = false;
    const int number = QStringView(entry).mid(prefix.size()).toInt(&numeric);
    if (!numeric || number < 0)
        return std::nullopt;
    return number;
}

} // namespace

std::optional<std::uint32_t> videoNodeCapabilities(const QByteArray &nodePath)
{
#if defined(__linux__)
    // Non-blocking, as a media framework opens a node to ask it: a driver
    // that is busy does not hold us.
    int node = -1;
    do {
        node = ::open(nodePath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (node < 0 && errno == EINTR);
    if (node < 0)
        return std::nullopt;
    v4l2_capability capability{};
    int asked = -1;
    do {
        asked = ::ioctl(node, VIDIOC_QUERYCAP, &capability);
    } while (asked < 0 && errno == EINTR);
    ::close(node);
    if (asked < 0)
        return std::nullopt;
    return (capability.capabilities & deviceCapabilities) ? capability.device_caps : capability.capabilities;
#else
    (void)nodePath;
    return std::nullopt;
#endif
}

bool capturesVideoOnly(std::uint32_t capabilities)
{
    const bool captures = capabilities & (videoCapture | videoCaptureMultiPlane);
    const bool alsoOutputs = capabilities
        & (videoOutput | videoOutputMultiPlane | memoryToMemory | memoryToMemoryMultiPlane);
    return captures && !alsoOutputs;
}

std::vector<CaptureDeviceDescription> videoCaptureNodes(const QString &classFolder, const QString &deviceFolder,
                                                        const VideoNodeCapabilities &capabilities)
{
    struct Node {
        int number = 0;
        QString entry;
    };
    std::vector<Node> nodes;
    // The entries are links to the devices' own folders.
    for (const QString &entry : QDir(classFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        if (const std::optional<int> number = videoNodeNumber(entry))
            nodes.push_back({*number, entry});
    }
    std::sort(nodes.begin(), nodes.end(), [](const Node &a, const Node &b) { return a.number < b.number; });

    std::vector<CaptureDeviceDescription> cameras;
    for (const Node &node : nodes) {
        const QByteArray path = QFile::encodeName(QDir(deviceFolder).filePath(node.entry));
        const std::optional<std::uint32_t> reported = capabilities(path);
        if (!reported || !capturesVideoOnly(*reported))
            continue;
        QFile nameFile(QDir(classFolder).filePath(node.entry + QStringLiteral("/name")));
        QString name;
        if (nameFile.open(QIODevice::ReadOnly))
            name = QString::fromUtf8(nameFile.readAll()).trimmed();
        cameras.push_back({0, name, false, path});
    }
    return cameras;
}
