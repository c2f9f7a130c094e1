#pragma once

#include "core/mac_test_outcome.h"
#include "input/port_poller.h"
#include "input/port_tracker.h"
#include "system/mac_model_traits.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

// The state of the ports test: the tracker of the Mac's USB connectors, fed by
// the poller's snapshots. The registry settles the connectors it describes;
// other events (a new USB device, a charger, a new display) settle the next
// open connector, but only while the registry has been quiet for more than
// two seconds, so that a device the registry already reports is not counted
// twice. GUI thread only.
class PortsModel final : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using TraitsLookup = std::function<std::optional<MacModelTraits>()>;

    static constexpr std::chrono::milliseconds quietPeriod{2000};

    // `poller` null: a poller of the real snapshots. The model owns it.
    explicit PortsModel(PortPoller *poller = nullptr, Clock clock = &std::chrono::steady_clock::now,
                        TraitsLookup traits = &PortsModel::thisMacTraits, QObject *parent = nullptr);

    // Absent until the first snapshot.
    const std::optional<PortTracker> &tracker() const { return m_tracker; }
    PortPoller &poller() const { return *m_poller; }

    // Called once, when no connector is waiting any more.
    void setOnResolved(std::function<void(const PortTracker &)> handler) { m_onResolved = std::move(handler); }
    // Called when the Mac has no USB connector to test.
    void setOnEmpty(std::function<void()> handler) { m_onEmpty = std::move(handler); }

    // Looks the model's traits up once and polls.
    void start();
    void stop();

    // One snapshot, the one before it and the model's traits.
    void handle(const PortSnapshot &snapshot, const std::optional<PortSnapshot> &previous,
                const std::optional<MacModelTraits> &traits);
    // The person declares a connector broken.
    void markFailed(qsizetype index);
    // When the test ends before every connector is settled: the fail that the
    // connectors declared broken give, or absent when none was declared.
    std::optional<MacTestOutcome> declaredOutcome() const;

    // The traits of this Mac's model ("hw.model"); absent for a model the
    // table does not know.
    static std::optional<MacModelTraits> thisMacTraits();

signals:
    // After every snapshot (also when nothing changed) and every declaration.
    void trackerChanged();

private:
    void finishIfResolved();

    PortPoller *m_poller;
    Clock m_clock;
    TraitsLookup m_traits;
    std::optional<PortTracker> m_tracker;
    std::optional<std::chrono::steady_clock::time_point> m_lastRegistryChange; // absent: long ago
    std::function<void(const PortTracker &)> m_onResolved;
    std::function<void()> m_onEmpty;
    bool m_ended = false;
};

// The outcome of a tracker: pass when every connector works, fail when some
// were declared broken. Connectors still waiting (the test ended before them)
// are listed as not verified.
MacTestOutcome portsOutcome(const PortTracker &tracker);
// The skip of a Mac without a USB connector to test.
MacTestOutcome noPortsOutcome();
