#pragma once

#include "platform/camera_discovery_service.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The cameras the Linux kernel lists, read without a media framework: each
// Video4Linux device node ("/sys/class/video4linux/video<N>", its node
// "/dev/video<N>") that captures video. A camera usually has more nodes than
// one (a UVC camera also has a metadata node), and some nodes capture and
// output at once (memory-to-memory codecs): only a node that captures and
// does nothing else is a camera, which is also what Qt Multimedia lists.

// The capabilities one node reports for itself (VIDIOC_QUERYCAP's
// device_caps, or the whole device's capabilities from a driver too old to
// tell them apart); nothing when the node cannot be opened or is no
// Video4Linux device. Opening it starts no capture.
using VideoNodeCapabilities = std::function<std::optional<std::uint32_t>(const QByteArray &nodePath)>;
std::optional<std::uint32_t> videoNodeCapabilities(const QByteArray &nodePath);

// Whether capabilities of that kind make a camera: video capture, single- or
// multi-planar, with no video output and no memory-to-memory processing.
bool capturesVideoOnly(std::uint32_t capabilities);

// The cameras among the entries "video<N>" of `classFolder`, in the order of
// their numbers: each named after its "name" file (the driver's name for it)
// and identified by its node's path in `deviceFolder`, the identifier Qt opens
// it by. Neither transport nor built-in type is known. A node whose
// capabilities cannot be read (gone meanwhile, not permitted) is left out, as
// Qt leaves it out. No folder: no camera.
std::vector<CaptureDeviceDescription>
videoCaptureNodes(const QString &classFolder = QStringLiteral("/sys/class/video4linux"),
                  const QString &deviceFolder = QStringLiteral("/dev"),
                  const VideoNodeCapabilities &capabilities = &videoNodeCapabilities);
