#include "input/port_poller.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>

namespace {

// Worker threads for the port snapshots, apart from the other blocking work.
QThreadPool &snapshotPool()
{
    static QThreadPool pool;
    return pool;
}

} // namespace

PortPoller::PortPoller(QObject *parent) : PortPoller(&PortPoller::systemCapture, period, parent)
{
}

PortPoller::PortPoller(Capture capture, std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent), m_capture(std::move(capture)), m_interval(interval)
{
}

PortPoller::~PortPoller()
{
    m_captureStop.request_stop();
}

PortSnapshot PortPoller::systemCapture(std::stop_token stop)
{
    return PortSnapshot::capture(systemCommandRunner(), std::move(stop));
}

void PortPoller::start()
{
    if (m_timer)
        return;
    if (!m_reading)
        beginCapture();
    m_timer = new QTimer(this);
    m_timer->setInterval(m_interval);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!m_reading)
            beginCapture();
    });
    m_timer->start();
}

void PortPoller::stop()
{
    delete std::exchange(m_timer, nullptr);
    m_onSnapshot = nullptr;
    // The tools of a capture under way end early; what it reads is dropped.
    m_captureStop.request_stop();
}

void PortPoller::beginCapture()
{
    m_reading = true;
    m_captureStop = std::stop_source();
    // The worker owns copies of what it uses: the poller may be gone when it ends.
    auto *watcher = new QFutureWatcher<PortSnapshot>(this);
    connect(watcher, &QFutureWatcher<PortSnapshot>::finished, this, [this, watcher, stop = m_captureStop.get_token()] {
        watcher->deleteLater();
        m_reading = false;
        if (stop.stop_requested())
            return; // stopped while it ran
        deliver(watcher->result());
    });
    watcher->setFuture(QtConcurrent::run(&snapshotPool(), [capture = m_capture, stop = m_captureStop.get_token()] {
        return capture(stop);
    }));
}

void PortPoller::deliver(const PortSnapshot &snapshot)
{
    std::optional<PortSnapshot> before = std::exchange(m_previous, snapshot);
    if (m_onSnapshot) {
        // The handler may stop (and so forget) itself: call a copy.
        const Handler handler = m_onSnapshot;
        handler(snapshot, before);
    }
}
