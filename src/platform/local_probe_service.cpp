#include "platform/probe_service.h"

// The private frameworks and the SMART plug-in exist only on macOS, whose
// backend defines systemProbeService() in macos/.
#if !defined(__APPLE__)

namespace {

class NoProbeSources final : public ProbeService
{
public:
    std::unique_ptr<RepairHistoryObject> repairHistory() override { return nullptr; }
    std::unique_ptr<FrameworkObject> trueToneClient() override { return nullptr; }
    std::vector<std::unique_ptr<SmartCapableDevice>> smartCapableDevices() override { return {}; }
};

} // namespace

std::unique_ptr<ProbeService> systemProbeService()
{
    return std::make_unique<NoProbeSources>();
}

#endif
