#include "runtime/guided_stage.h"

#include "core/async_wait.h"
#include "core/check_catalogue.h"
#include "platform/gui_thread.h"
#include "runtime/kiosk_window.h"
#include "ui/keyboard_focus.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <utility>

// The suspended presenter of one presentation and the outcome it will get.
// The presenter's frame holds it while it waits.
struct GuidedStage::Waiter {
    std::coroutine_handle<> presenter;
    std::optional<MacTestOutcome> outcome;

    auto wait()
    {
        struct Awaiter {
            Waiter *waiter;
            // The presentation may have ended before its presenter got to wait.
            bool await_ready() const noexcept { return waiter->outcome.has_value(); }
            void await_suspend(std::coroutine_handle<> coroutine) noexcept { waiter->presenter = coroutine; }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }
};

GuidedStage::GuidedStage(KioskControl *kiosk, QObject *parent) : QObject(parent), m_kiosk(kiosk) {}

GuidedStage::~GuidedStage()
{
    if (m_active)
        finish(m_active->token, cancelledOutcome(m_active->code));
}

GuidedStage &GuidedStage::shared()
{
    static GuidedStage *stage = new GuidedStage; // lives as long as the process
    return *stage;
}

KioskControl &GuidedStage::kiosk() const
{
    return m_kiosk ? *m_kiosk : KioskWindow::shared();
}

MacTestOutcome GuidedStage::cancelledOutcome(const QString &code)
{
    return {TestStatus::Skip,
            std::nullopt,
            {{"reason", "cancelled"}, {"esito", "*.annullato"}, {"metodo", CheckCatalogue::methodLabel(code)}}};
}

MacTestOutcome GuidedStage::operatorSkipOutcome(const QString &code)
{
    return {TestStatus::Skip,
            std::nullopt,
            {{"reason", "skipped_by_operator"},
             {"esito", "*.saltato_operatore"},
             {"metodo", CheckCatalogue::methodLabel(code)}}};
}

QCoro::Task<MacTestOutcome> GuidedStage::present(QString code, KioskScreen screen, bool fullScreen,
                                                 GuidedContent content, std::stop_token stop)
{
    Q_ASSERT_X(onGuiThread(), "GuidedStage::present", "the stage lives on the GUI thread");
    const QUuid token = QUuid::createUuid();

    // A presentation already up ends first; its presenter hears "cancelled".
    if (m_active)
        finish(m_active->token, cancelledOutcome(m_active->code));

    auto waiter = std::make_shared<Waiter>();
    m_waiter = waiter;

    QPointer<GuidedStage> self(this);
    GuidedContext context{code, [self, token](const MacTestOutcome &outcome) {
                              if (self)
                                  self->finish(token, outcome);
                          }};
    QWidget *view = content ? content(context) : nullptr;
    if (view)
        pressFocusedButtonOnReturn(view); // a technician drives these by keyboard as often as by trackpad
    m_active = Active{token, code, context, view};
    emit activeChanged();
    if (fullScreen) {
        kiosk().enterKiosk(screen);
        m_kioskEntered = true;
    }

    {
        // A stop, from any thread and even one already requested, ends this
        // presentation (and never a newer one) from the event loop.
        std::stop_callback onStop(stop, [self, token, code] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, token, code] {
                    if (self)
                        self->finish(token, cancelledOutcome(code));
                },
                Qt::QueuedConnection);
        });
        co_await waiter->wait();
    }
    co_return waiter->outcome.value_or(cancelledOutcome(code));
}

void GuidedStage::finish(const QUuid &token, const MacTestOutcome &outcome)
{
    if (!m_active || m_active->token != token || !m_waiter)
        return;
    const std::shared_ptr<Waiter> waiter = std::exchange(m_waiter, nullptr);
    const QPointer<QWidget> view = m_active->view;
    m_active.reset();
    emit activeChanged();

    if (m_kioskEntered) {
        KioskControl &control = kiosk();
        if (QWidget *window = control.appWindow(); window && control.hasSavedWindow()) {
            control.restoreKioskWindow(window);
            control.restoreSavedPresentationOptions();
        }
        m_kioskEntered = false;
    }
    if (view)
        view->deleteLater();

    // Woken from the event loop, never inside this call: whoever ended the
    // presentation (a button, the skip, a stop) has returned first.
    waiter->outcome = outcome;
    if (waiter->presenter)
        resumeLater(waiter->presenter);
}

void GuidedStage::finish(const QString &code, const MacTestOutcome &outcome)
{
    if (m_active && m_active->code == code)
        finish(m_active->token, outcome);
}

void GuidedStage::skip()
{
    if (m_active)
        finish(m_active->token, operatorSkipOutcome(m_active->code));
}
