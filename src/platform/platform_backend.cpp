#include "platform/platform_backend.h"

#include "platform/local_backend.h"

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

std::shared_ptr<PlatformBackend> localBackend()
{
    static const std::shared_ptr<PlatformBackend> backend = std::make_shared<LocalPlatformBackend>();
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
    return localBackend();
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
