#include "checks/power_storage_checks.h"

#include "checks/check_outcome.h"
#include "core/localization.h"

#include <cmath>

MacTestOutcome batteryHealthOutcome(const std::optional<BatteryInfo> &battery, const std::optional<PowerInfo> &power)
{
    if (!battery)
        return checkOutcome(TestStatus::Skip, localized("Batteria non letta"), QStringLiteral("battery_health.non_letta"));

    std::optional<std::int64_t> cycles = battery->cycleCount;
    if (!cycles && power)
        cycles = power->cycleCount;
    const auto condition = power ? power->condition : std::nullopt;
    JSONObject raw{
        {QStringLiteral("health_percent"), jsonOrNull(battery->healthPercent)},
        {QStringLiteral("cycle_count"), jsonOrNull(cycles)},
        {QStringLiteral("design_cycle_count"), jsonOrNull(battery->designCycleCount)},
        {QStringLiteral("design_capacity"), jsonOrNull(battery->designCapacity)},
        {QStringLiteral("raw_max_capacity"), jsonOrNull(battery->rawMaxCapacity)},
        {QStringLiteral("condition"), jsonOrNull(condition)},
        {QStringLiteral("macos_max_capacity_percent"), jsonOrNull(power ? power->maximumCapacityPercent : std::nullopt)},
        {QStringLiteral("permanent_failure"), jsonOrNull(battery->permanentFailure)},
        {QStringLiteral("max_temperature_c"), jsonOrNull(battery->maxTemperatureC)},
        {QStringLiteral("min_temperature_c"), jsonOrNull(battery->minTemperatureC)},
        {QStringLiteral("manufacture_date"), jsonOrNull(battery->manufactureDate)},
        {QStringLiteral("battery_serial"), jsonOrNull(battery->serial)},
    };

    const auto health = battery->healthPercent;
    if (!health)
        return checkOutcome(TestStatus::Skip, localized("Salute della batteria non leggibile"),
                            QStringLiteral("battery_health.da_verificare"), std::move(raw));

    QStringList measured{QStringLiteral("%1%").arg(*health)};
    if (cycles)
        measured << localizedPlural("%lld cicli", *cycles, {*cycles});

    if (battery->permanentFailure.value_or(0) != 0
        || (condition && condition->compare(QLatin1String("Normal"), Qt::CaseInsensitive) != 0))
        return checkOutcome(TestStatus::Fail, joinedItems(measured), QStringLiteral("battery_health.guasto"), std::move(raw));
    if (*health > 79)
        return checkOutcome(TestStatus::Pass, joinedItems(measured), QStringLiteral("*.superato"), std::move(raw));
    return checkOutcome(TestStatus::Skip, joinedItems(measured), QStringLiteral("battery_health.da_verificare"),
                        std::move(raw));
}

double terabytesWritten(std::uint64_t dataUnitsWritten)
{
    // In double: a product in 64-bit integers overflows above about 3.6e13 units.
    const double terabytes = double(dataUnitsWritten) * 512000.0 / 1e12;
    return std::round(terabytes * 10.0) / 10.0;
}

MacTestOutcome storageMemoryOutcome(const std::optional<StorageDevice> &device,
                                    std::optional<std::int64_t> volumeTotalBytes,
                                    std::optional<std::int64_t> volumeAvailableBytes,
                                    std::optional<std::int64_t> memoryGB, const std::optional<SmartLog> &health)
{
    const auto deviceBytes = device ? device->capacityBytes : std::nullopt;
    std::optional<std::int64_t> sizeGB;
    if (deviceBytes)
        sizeGB = nominalCapacityGB(*deviceBytes);
    else if (volumeTotalBytes)
        sizeGB = nominalCapacityGB(*volumeTotalBytes);
    const auto status = device ? device->smartStatus : std::nullopt;

    JSONObject raw{
        {QStringLiteral("ssd_gb"), jsonOrNull(sizeGB)},
        {QStringLiteral("ssd_model"), jsonOrNull(device ? device->model : std::nullopt)},
        {QStringLiteral("smart_status"), status.value_or(QStringLiteral("non_leggibile"))},
        {QStringLiteral("volume_total_bytes"), jsonOrNull(volumeTotalBytes)},
        {QStringLiteral("volume_free_bytes"), jsonOrNull(volumeAvailableBytes)},
        {QStringLiteral("ram_gb"), jsonOrNull(memoryGB)},
    };
    if (health) {
        raw.emplace(QStringLiteral("smart"), JSONObject{
            {QStringLiteral("avviso_critico"), health->criticalWarning},
            {QStringLiteral("usura_percento"), health->percentageUsed},
            {QStringLiteral("riserva_percento"), health->availableSpare},
            {QStringLiteral("soglia_riserva_percento"), health->availableSpareThreshold},
            {QStringLiteral("temperatura_c"), jsonOrNull(health->temperatureC)},
            {QStringLiteral("tb_scritti"), JSONValue::fromDouble(terabytesWritten(health->dataUnitsWritten))},
            {QStringLiteral("ore_accensione"), clampedCounter(health->powerOnHours)},
            {QStringLiteral("accensioni"), clampedCounter(health->powerCycles)},
            {QStringLiteral("spegnimenti_improvvisi"), clampedCounter(health->unsafeShutdowns)},
            {QStringLiteral("errori_supporto"), clampedCounter(health->mediaErrors)},
        });
    }

    if (!sizeGB)
        return checkOutcome(TestStatus::Skip, std::nullopt, QStringLiteral("storage_memory.non_riportata"), std::move(raw));

    QStringList measured{QStringLiteral("SSD ") + diskSizeText(*sizeGB)};
    if (memoryGB)
        measured << QStringLiteral("RAM %1 GB").arg(*memoryGB);
    if (health)
        measured << localizedFormat("usura %@", {QStringLiteral("%1%").arg(health->percentageUsed)});

    const QString lowerStatus = status.value_or(QString()).toLower();
    if (lowerStatus.contains(QLatin1String("fail")) || (health && health->criticalWarning != 0))
        return checkOutcome(TestStatus::Fail, joinedItems(measured), QStringLiteral("storage_memory.guasto"), std::move(raw));
    if (lowerStatus == QLatin1String("verified") || health)
        return checkOutcome(TestStatus::Pass, joinedItems(measured), QStringLiteral("*.superato"), std::move(raw));
    if (volumeAvailableBytes) {
        const auto gigabytes = std::int64_t(std::llround(double(*volumeAvailableBytes) / 1e9));
        measured << localizedPlural("%lld GB liberi", gigabytes, {gigabytes});
    }
    return checkOutcome(TestStatus::Skip, joinedItems(measured), QStringLiteral("*.non_verificabile_modello"),
                        std::move(raw));
}

MacTestOutcome chargingOutcome(const std::optional<BatteryInfo> &battery)
{
    if (!battery)
        return checkOutcome(TestStatus::Skip, std::nullopt, QStringLiteral("charging.lettura_non_riuscita"));

    JSONObject raw{
        {QStringLiteral("external_connected"), jsonOrNull(battery->externalConnected)},
        {QStringLiteral("is_charging"), jsonOrNull(battery->isCharging)},
        {QStringLiteral("fully_charged"), jsonOrNull(battery->fullyCharged)},
        {QStringLiteral("adapter_watts"), jsonOrNull(battery->adapterWatts)},
        {QStringLiteral("charge_percent"), jsonOrNull(battery->currentCapacityPercent)},
    };
    if (battery->externalConnected != true) {
        raw.emplace(QStringLiteral("reason"), "caricatore_non_collegato");
        return checkOutcome(TestStatus::Skip, localized("Caricatore non collegato"), QStringLiteral("*.non_completato"),
                            std::move(raw));
    }

    std::optional<QString> state;
    if (battery->isCharging == true)
        state = localized("in carica");
    else if (battery->fullyCharged == true)
        state = localized("carica completa");
    else if (battery->currentCapacityPercent && *battery->currentCapacityPercent >= 75)
        state = localized("carica in pausa");
    if (!state)
        return checkOutcome(TestStatus::Skip, localized("Collegato ma non in carica"), QStringLiteral("charging.non_carica"),
                            std::move(raw));

    QStringList measured;
    if (battery->adapterWatts)
        measured << QStringLiteral("%1 W").arg(*battery->adapterWatts);
    measured << *state;
    return checkOutcome(TestStatus::Pass, joinedItems(measured), QStringLiteral("*.superato"), std::move(raw));
}
