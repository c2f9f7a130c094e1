#include "checks/auto_test_module.h"

#include "checks/check_facts.h"
#include "checks/check_outcome.h"
#include "checks/identity_checks.h"
#include "checks/panic_wireless_checks.h"
#include "checks/power_storage_checks.h"
#include "checks/thermal_check.h"
#include "core/check_catalogue.h"
#include "parts/admin_gate.h"
#include "parts/parts_snapshot.h"
#include "platform/platform_backend.h"
#include "system/battery_info.h"
#include "system/bluetooth_controller.h"
#include "system/hardware_info.h"
#include "system/hardware_probes.h"
#include "system/mac_identity.h"
#include "system/power_info.h"
#include "system/storage_device.h"

#include <QCoroFuture>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <array>

using namespace std::chrono_literals;

namespace {

const QString profiler = QStringLiteral("/usr/sbin/system_profiler");
const QString ioreg = QStringLiteral("/usr/sbin/ioreg");

// What one check reads its facts with.
struct CheckContext {
    const AutoCheckSources &sources;
    const std::optional<AdminResult> &answer;
    std::stop_token stop;

    // A tool's output; empty when it gave none.
    QString run(const QString &path, const QStringList &arguments) const
    {
        return sources.runner(path, arguments, 30s, stop).value_or(QString());
    }
    std::optional<BatteryInfo> battery() const
    {
        return BatteryInfo::parse(run(ioreg, {QStringLiteral("-a"), QStringLiteral("-r"), QStringLiteral("-c"),
                                              QStringLiteral("AppleSmartBattery")}));
    }
    HardwareInfo hardware() const { return HardwareInfo::parse(run(profiler, {QStringLiteral("SPHardwareDataType")})); }
    std::optional<StorageDevice> storage(const char *dataType) const
    {
        return StorageDevice::parse(run(profiler, {QString::fromLatin1(dataType)}));
    }
};

MacTestOutcome deviceInfoCheck(const CheckContext &facts)
{
    const MacIdentity identity = MacIdentity::collect(facts.sources.runner, facts.stop);
    const auto battery = facts.battery();
    const HardwareInfo hardware = facts.hardware();
    return deviceInfoOutcome(identity, hardware.firmware, battery ? battery->manufactureDate : std::nullopt);
}

MacTestOutcome deviceSerialCheck(const CheckContext &facts)
{
    return deviceSerialOutcome(MacIdentity::collect(facts.sources.runner, facts.stop));
}

MacTestOutcome osVersionCheck(const CheckContext &)
{
    const QString version = macOSVersionString();
    return osVersionOutcome(version, sysctlString(QStringLiteral("kern.osversion")));
}

MacTestOutcome securityCheck(const CheckContext &facts)
{
    return securityOutcome(securityFacts(facts.sources.runner, *facts.sources.files, facts.stop), facts.answer);
}

MacTestOutcome batteryHealthCheck(const CheckContext &facts)
{
    const auto battery = facts.battery();
    return batteryHealthOutcome(battery, PowerInfo::parse(facts.run(profiler, {QStringLiteral("SPPowerDataType")})));
}

MacTestOutcome storageCheck(const CheckContext &facts)
{
    const VolumeCapacity volume = diskCapacity();
    const HardwareInfo hardware = facts.hardware();
    auto device = facts.storage("SPNVMeDataType");
    if (!device)
        device = facts.storage("SPSerialATADataType");
    const auto health = facts.sources.storageHealthLog ? facts.sources.storageHealthLog(facts.stop) : std::nullopt;
    return storageMemoryOutcome(device, volume.totalBytes, volume.availableForImportantUsageBytes, hardware.ramGB,
                                health);
}

MacTestOutcome panicCheck(const CheckContext &facts)
{
    return panicLogOutcome(recentPanics(*facts.sources.files, facts.sources.now()), panicWindowDays);
}

MacTestOutcome chargingCheck(const CheckContext &facts)
{
    return chargingOutcome(facts.battery());
}

MacTestOutcome wifiCheck(const CheckContext &)
{
    const auto backend = PlatformBackend::current();
    return wifiOutcome(wifiFacts(backend->wifi()));
}

MacTestOutcome bluetoothCheck(const CheckContext &facts)
{
    return bluetoothOutcome(bluetoothController(facts.run(profiler, {QStringLiteral("SPBluetoothDataType")})));
}

MacTestOutcome thermalCheck(const CheckContext &facts)
{
    return thermalOutcome(facts.answer);
}

MacTestOutcome partsCheck(const CheckContext &facts)
{
    PartsEvidenceSources sources;
    sources.runner = facts.sources.runner;
    sources.probe = facts.sources.probeResult;
    sources.stop = facts.stop;
    return PartsSnapshot::collect(facts.answer, sources).outcome();
}

MacTestOutcome displayRefreshCheck(const CheckContext &)
{
    const auto hertz = builtInMaxRefreshRate();
    return displayRefreshOutcome(hertz ? std::optional<std::int64_t>(*hertz) : std::nullopt);
}

struct CheckRow {
    const char16_t *code;
    MacTestOutcome (*check)(const CheckContext &);
};

// Every automatic code and the check that reads its facts.
constexpr std::array checks{
    CheckRow{u"device_info", &deviceInfoCheck},
    CheckRow{u"device_serial", &deviceSerialCheck},
    CheckRow{u"mac_os_version", &osVersionCheck},
    CheckRow{u"mac_security", &securityCheck},
    CheckRow{u"battery_health", &batteryHealthCheck},
    CheckRow{u"storage_memory", &storageCheck},
    CheckRow{u"panic_log", &panicCheck},
    CheckRow{u"charging", &chargingCheck},
    CheckRow{u"wifi", &wifiCheck},
    CheckRow{u"bluetooth", &bluetoothCheck},
    CheckRow{u"mac_thermal", &thermalCheck},
    CheckRow{u"mac_display_refresh", &displayRefreshCheck},
    CheckRow{u"mac_parts", &partsCheck},
};

// A skip the run gives without a verdict of its own.
MacTestOutcome runSkip(const QString &code, const char *reason, const char *esito)
{
    return {TestStatus::Skip,
            std::nullopt,
            {{QStringLiteral("reason"), reason},
             {QStringLiteral("esito"), esito},
             {QStringLiteral("metodo"), CheckCatalogue::methodLabel(code)}}};
}

} // namespace

AutoCheckSources::AutoCheckSources()
    : gatedCodes(AdminGate::gatedCodes()),
      askAdvancedChecks([](QString code, std::stop_token stop) {
          return AdminGate::shared().resultFor(std::move(code), std::move(stop));
      }),
      // The kept report, else the preflight's answer, without taking it.
      advancedChecksAtHand([] {
          const AdminGate &gate = AdminGate::shared();
          return gate.result() ? gate.result() : gate.preflightAnswer();
      }),
      storageHealthLog([](std::stop_token stop) {
          const auto probed = ProbeResult::load(std::move(stop));
          return probed ? probed->smart : std::nullopt;
      })
{
}

AutoTestModule::AutoTestModule(AutoCheckSources sources) : m_sources(std::move(sources)) {}

QThreadPool &AutoTestModule::checkPool()
{
    static QThreadPool pool;
    return pool;
}

MacTestOutcome AutoTestModule::check(const QString &code, const std::optional<AdminResult> &answer,
                                     const AutoCheckSources &sources, std::stop_token stop)
{
    const CheckContext context{sources, answer, std::move(stop)};
    for (const CheckRow &row : checks) {
        if (code == QStringView(row.code))
            return row.check(context);
    }
    return runSkip(code, "not_implemented", "*.app_da_aggiornare");
}

QCoro::Task<MacTestOutcome> AutoTestModule::run(QString code, Progress, std::stop_token stop)
{
    // The module may be gone once this task resumes: the run keeps its own copy.
    const AutoCheckSources sources = m_sources;

    std::optional<AdminResult> answer;
    if (sources.gatedCodes.contains(code)) {
        if (sources.askAdvancedChecks) {
            QCoro::Task<std::optional<AdminResult>> asking = sources.askAdvancedChecks(code, stop);
            answer = co_await std::move(asking);
        }
        if (!answer)
            co_return runSkip(code, "cancelled", "*.annullato");
    } else if (sources.advancedChecksAtHand) {
        answer = sources.advancedChecksAtHand();
    }

    // The check gets the stop token itself: a stop reaches the running tool
    // at once, and every later tool gives nothing without starting.
    QFuture<MacTestOutcome> checked = QtConcurrent::run(&checkPool(), [sources, code, answer, stop] {
        return check(code, answer, sources, stop);
    });
    co_return co_await checked;
}
