#include "media/headphone_model.h"

#include "core/localization.h"
#include "core/check_catalogue.h"

#include <QTimer>

void JackTracker::update(bool connected)
{
    if (!initiallyConnected)
        initiallyConnected = connected;
    if (!connected)
        sawDisconnected = true;
    else if (sawDisconnected)
        passed = true;
}

HeadphoneModel::HeadphoneModel(Presence headphonesConnected, QObject *parent)
    : QObject(parent), m_connected(std::move(headphonesConnected))
{
}

MacTestOutcome HeadphoneModel::passOutcome()
{
    return {TestStatus::Pass,
            localized("Cuffie rilevate nel jack"),
            {{"esito", "*.superato"}, {"metodo", CheckCatalogue::methodLabel(QStringLiteral("headphone_jack"))}}};
}

MacTestOutcome HeadphoneModel::declaredFailure()
{
    return {TestStatus::Fail, localized("Cuffie non rilevate"), {{"esito", "*.guasto"}, {"metodo", "dichiarata"}}};
}

void HeadphoneModel::start(GuidedContext context)
{
    m_context = std::move(context);
    stopPolling();
    m_timer = new QTimer(this);
    m_timer->setInterval(pollInterval);
    connect(m_timer, &QTimer::timeout, this, &HeadphoneModel::poll);
    m_timer->start();
    poll(); // may already end the test, which stops the timer
}

void HeadphoneModel::poll()
{
    const bool connected = m_connected();
    if (m_pending) {
        if (!connected)
            deliverPending();
        return;
    }
    const bool alreadyPassed = m_tracker.passed;
    m_tracker.update(connected);
    emit changed();
    if (!alreadyPassed && m_tracker.passed)
        offer(passOutcome());
}

void HeadphoneModel::offer(const MacTestOutcome &outcome)
{
    if (m_pending)
        return;
    if (m_connected()) {
        m_pending = outcome;
        emit changed();
        return;
    }
    send(outcome);
}

void HeadphoneModel::deliverPending()
{
    if (!m_pending)
        return;
    send(*m_pending);
}

void HeadphoneModel::stopPolling()
{
    if (QTimer *timer = std::exchange(m_timer, nullptr)) {
        timer->stop();
        timer->deleteLater();
    }
}

void HeadphoneModel::send(const MacTestOutcome &outcome)
{
    stopPolling();
    if (m_context)
        m_context->finish(outcome); // a second hand-over does nothing
}
