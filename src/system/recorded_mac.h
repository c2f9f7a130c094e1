#pragma once

#include "platform/recorded_backend.h"
#include "system/recorded_tools.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// A Mac recorded in a description file: a JSON object whose "platform" object
// holds what the Mac's frameworks answered (RecordedPlatformBackend) and
// whose "tools" list holds what its system tools printed (RecordedTool). The
// outputs kept in files lie under the folder above the description's own
// folder as the description's path names it (a link on the way does not move
// it), as in macs/<name>.json beside system_profiler/... .
struct RecordedMac {
    std::shared_ptr<RecordedPlatformBackend> platform;
    QList<RecordedTool> tools;
};

// The names of the recorded Macs this build carries, sorted; none in a build
// for the Mac itself.
QStringList shippedRecordedMacs();

// The recorded Mac named `nameOrPath` (one of shippedRecordedMacs()) or
// described in the file at that path, its backend answering what a recording
// cannot hold from `interactive`. Nothing, and a one-line reason in `error`,
// when there is no such Mac or its description cannot be read.
std::optional<RecordedMac> loadRecordedMac(const QString &nameOrPath, std::shared_ptr<PlatformBackend> interactive,
                                           QString *error);
