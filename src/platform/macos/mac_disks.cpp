#include "platform/macos/mac_disks.h"

#include "platform/macos/cf_owned.h"

#include <QByteArray>

#include <DiskArbitration/DiskArbitration.h>
#include <dispatch/dispatch.h>

namespace {

// The queue disk-arbitration sessions are scheduled on while they are used:
// a private serial one, made once for the process.
dispatch_queue_t sessionQueue()
{
    static const dispatch_queue_t queue = dispatch_queue_create("velmyr.disk-arbitration", DISPATCH_QUEUE_SERIAL);
    return queue;
}

// Keeps a session scheduled on the private queue for its own life, as
// Apple's guide asks of a session before it is used; the session is
// unscheduled before it is released (declare this after the session's owner).
class ScheduledSession
{
public:
    explicit ScheduledSession(DASessionRef session) : m_session(session)
    {
        DASessionSetDispatchQueue(m_session, sessionQueue());
    }
    ~ScheduledSession() { DASessionSetDispatchQueue(m_session, nullptr); }
    ScheduledSession(const ScheduledSession &) = delete;
    ScheduledSession &operator=(const ScheduledSession &) = delete;

private:
    DASessionRef m_session;
};

// A borrowed value of the description, when it is a string.
std::optional<QString> stringValue(CFDictionaryRef description, CFStringRef key)
{
    const CFTypeRef value = CFDictionaryGetValue(description, key);
    if (!value || CFGetTypeID(value) != CFStringGetTypeID())
        return std::nullopt;
    return QString::fromCFString(static_cast<CFStringRef>(value));
}

// A borrowed value of the description, when it is a boolean.
std::optional<bool> booleanValue(CFDictionaryRef description, CFStringRef key)
{
    const CFTypeRef value = CFDictionaryGetValue(description, key);
    if (!value || CFGetTypeID(value) != CFBooleanGetTypeID())
        return std::nullopt;
    return CFBooleanGetValue(static_cast<CFBooleanRef>(value)) != 0;
}

} // namespace

std::optional<DiskDescription> MacDisks::describeDisk(const QString &bsdName)
{
    const QByteArray name = bsdName.toUtf8();
    if (name.isEmpty() || name.contains('\0'))
        return std::nullopt;
    // Every object below comes from a Create or Copy function: ours to release.
    const CFOwned<DASessionRef> session(DASessionCreate(kCFAllocatorDefault));
    if (!session)
        return std::nullopt;
    // Destroyed before the session: the disk and its description go first,
    // then the session is unscheduled, then released.
    const ScheduledSession scheduled(session.get());
    const CFOwned<DADiskRef> disk(DADiskCreateFromBSDName(kCFAllocatorDefault, session.get(), name.constData()));
    if (!disk)
        return std::nullopt;
    const CFOwned<CFDictionaryRef> description(DADiskCopyDescription(disk.get()));
    if (!description)
        return std::nullopt;
    DiskDescription result;
    result.deviceProtocol = stringValue(description.get(), kDADiskDescriptionDeviceProtocolKey);
    result.deviceModel = stringValue(description.get(), kDADiskDescriptionDeviceModelKey);
    result.deviceInternal = booleanValue(description.get(), kDADiskDescriptionDeviceInternalKey);
    return result;
}
