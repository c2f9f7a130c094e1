#pragma once

#include "system/port_registry.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>

class QTimer;

// Takes port snapshots for one test screen: one at once when started, then one
// on every tick, never two at a time, so a slow capture only stretches the
// period. Captures run on a worker thread; each snapshot is handed to the
// handler on the GUI thread together with the one delivered before it. After
// stop() nothing more is handed over, also from a capture that was under way.
// GUI thread only.
class PortPoller final : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds period{600};

    // Blocking; runs on a worker thread. A stop request means its result will
    // be thrown away.
    using Capture = std::function<PortSnapshot(std::stop_token stop)>;
    using Handler = std::function<void(const PortSnapshot &snapshot, const std::optional<PortSnapshot> &previous)>;

    explicit PortPoller(QObject *parent = nullptr);
    explicit PortPoller(Capture capture, std::chrono::milliseconds interval = period, QObject *parent = nullptr);
    // A capture under way is asked to stop; its result reaches nobody.
    ~PortPoller() override;

    // Set it before start().
    void setOnSnapshot(Handler handler) { m_onSnapshot = std::move(handler); }
    void start();
    // Ends polling and forgets the handler.
    void stop();

    bool polling() const { return m_timer != nullptr; }
    bool reading() const { return m_reading; }
    // The snapshot delivered last; kept for the poller's life.
    const std::optional<PortSnapshot> &previous() const { return m_previous; }

    // The real capture: the registry tool and the display and power services.
    static PortSnapshot systemCapture(std::stop_token stop);

private:
    void beginCapture();
    void deliver(const PortSnapshot &snapshot);

    Capture m_capture;
    std::chrono::milliseconds m_interval;
    QTimer *m_timer = nullptr;
    bool m_reading = false;
    std::stop_source m_captureStop; // of the capture under way
    std::optional<PortSnapshot> m_previous;
    Handler m_onSnapshot;
};
