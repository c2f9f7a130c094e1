#include "app/reopen_view.h"

#include "app/session_widgets.h"
#include "core/localization.h"
#include "runtime/guided_stage.h"
#include "ui/bench_button.h"
#include "ui/theme.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>
#include <stop_token>

namespace {

QWidget *busyContent(BusyIndicator *busy)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(busy, 0, Qt::AlignHCenter);
    return content;
}

// A presentation of the reopen, from the press of "Riapri Velmyr per Mac" to
// the quit, or to the end of the telling when the reopen did not happen.
struct Reopen {
    QPointer<ReopenView> view;
    std::optional<RelaunchFailure> failure;
    // Ends the presentation: the relaunch was abandoned, or the telling ended.
    std::stop_source end;
    std::shared_ptr<RelaunchWindow::Telling> telling;
    std::optional<std::stop_callback<std::function<void()>>> onAbandon;
    std::optional<std::stop_callback<std::function<void()>>> onTellingEnd;
};

QCoro::Task<> present(std::shared_ptr<Reopen> reopen, QString code, QString title, QPointer<GuidedStage> stage)
{
    const std::weak_ptr<Reopen> weak = reopen;
    GuidedContent content = [weak, title, stage](const GuidedContext &context) -> QWidget * {
        auto *view = new ReopenView(
            title,
            [context] {
                MacTestOutcome outcome;
                outcome.raw.insert_or_assign(QStringLiteral("scelta"), JSONValue(QStringLiteral("continua")));
                context.finish(outcome);
            },
            nullptr, stage.data());
        if (const std::shared_ptr<Reopen> shown = weak.lock()) {
            shown->view = view;
            if (shown->failure)
                view->gaveUp(*shown->failure);
        }
        return view;
    };
    // Named, not a temporary of the co_await: it must outlive the wait.
    QCoro::Task<MacTestOutcome> presentation =
        stage->present(code, KioskScreen::Window, false, std::move(content), reopen->end.get_token());
    co_await std::move(presentation);
    // The bench's requests that waited run now.
    reopen->telling.reset();
}

} // namespace

ReopenView::ReopenView(const QString &title, std::function<void()> done, QWidget *parent, GuidedStage *stage)
    : GuidedFrame(title, localized("Velmyr per Mac si sta riaprendo. La diagnosi resta collegata."), false,
                  busyContent(new BusyIndicator(benchInkMuted(), 20)),
                  {new BenchButton(localized("Continua"), BenchButtonStyle{true})}, parent, stage),
      m_busy(findChild<BusyIndicator *>()),
      m_continue(findChild<BenchButton *>())
{
    m_continue->hide();
    connect(m_continue, &QAbstractButton::clicked, this, [done = std::move(done)] {
        if (done)
            done();
    });
}

void ReopenView::gaveUp(const RelaunchFailure &failure)
{
    instructionLabel()->setText(failure.text());
    m_busy->hide();
    m_continue->show();
    m_continue->setFocus(Qt::OtherFocusReason);
}

void reopenFromScreen(const QString &code, const QString &title, GuidedStage &stage, RelaunchSystem system)
{
    auto reopen = std::make_shared<Reopen>();
    const std::weak_ptr<Reopen> weak = reopen;
    const std::function<void()> recover = relaunchRecover();
    const std::stop_token abandoned = relaunchApp(
        {},
        [weak, recover](const RelaunchFailure &failure) {
            if (const std::shared_ptr<Reopen> reopen = weak.lock()) {
                // The window stays open while the person reads why; the bench's
                // cancel or the end of the diagnosis ends the telling.
                reopen->telling = RelaunchWindow::shared().tell();
                reopen->onTellingEnd.emplace(reopen->telling->stopToken(), [weak] {
                    if (const std::shared_ptr<Reopen> held = weak.lock())
                        held->end.request_stop();
                });
                reopen->failure = failure;
                if (reopen->view)
                    reopen->view->gaveUp(failure);
            }
            if (recover)
                recover();
        },
        std::move(system));
    reopen->onAbandon.emplace(abandoned, [weak] {
        if (const std::shared_ptr<Reopen> held = weak.lock())
            held->end.request_stop();
    });
    present(std::move(reopen), code, title, &stage);
}
