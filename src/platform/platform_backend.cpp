#include "platform/platform_backend.h"

#include <QtGlobal>

#ifdef Q_OS_MACOS
#include "platform/macos/mac_backend.h"
#else
#include "platform/local_backend.h"
#endif

#include <mutex>

namespace {

std::mutex &backendLock()
{
    static std::mutex lock;
    return lock;
}

std::shared_ptr<PlatformBackend> &installedBackend()
{
    static std::shared_ptr<PlatformBackend> backend;
    return backend;
}

// The backend of the system the application was built for.
std::shared_ptr<PlatformBackend> systemBackend()
{
#ifdef Q_OS_MACOS
    static const std::shared_ptr<PlatformBackend> backend = std::make_shared<MacPlatformBackend>();
#else
    static const std::shared_ptr<PlatformBackend> backend = std::make_shared<LocalPlatformBackend>();
#endif
    return backend;
}

} // namespace

std::shared_ptr<PlatformBackend> PlatformBackend::current()
{
    {
        std::lock_guard guard(backendLock());
        if (installedBackend())
            return installedBackend();
    }
    return systemBackend();
}

void PlatformBackend::install(std::shared_ptr<PlatformBackend> backend)
{
    std::lock_guard guard(backendLock());
    installedBackend() = std::move(backend);
}

ScopedPlatformBackend::ScopedPlatformBackend(std::shared_ptr<PlatformBackend> backend)
{
    {
        std::lock_guard guard(backendLock());
        m_previous = installedBackend();
    }
    PlatformBackend::install(std::move(backend));
}

ScopedPlatformBackend::~ScopedPlatformBackend()
{
    PlatformBackend::install(std::move(m_previous));
}
