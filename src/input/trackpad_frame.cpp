#include "input/trackpad_frame.h"

#include "input/touch_surface.h"
#include "runtime/guided_controls.h"
#include "system/hardware_probes.h"
#include "ui/fills_screen.h"

#include <QLabel>
#include <QTouchEvent>
#include <QVBoxLayout>

namespace {

QCoro::Task<> finishAfterRegistry(GuidedContext context, CommandRunner runner,
                                  std::function<MacTestOutcome(bool)> build)
{
    const ExternalInputs inputs = co_await externalInputs(std::move(runner));
    if (context.finish)
        context.finish(build(inputs.pointer));
}

QWidget *middle(QWidget *warning, QWidget *drawing)
{
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("trackpadContent"));
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(22);
    column->addWidget(warning, 0, Qt::AlignHCenter);
    column->addWidget(drawing, 1);
    return holder;
}

} // namespace

TrackpadFrame::TrackpadFrame(const QString &title, const QString &instruction, QWidget *drawing,
                             const QList<QWidget *> &actions, QWidget *parent, CommandRunner runner)
    : GuidedFrame(title, instruction, true,
                  middle(new ExternalInputWarning(false, true, nullptr, std::move(runner)), drawing), actions, parent),
      m_surface(new TouchSurface(this)), m_warning(findChild<ExternalInputWarning *>()),
      m_actions(actions.begin(), actions.end())
{
    // The surface takes the trackpad's input over the whole screen.
    markFillsScreen(this);
    // Input over the header and the drawing reaches the surface beneath.
    for (QWidget *passThrough : {static_cast<QWidget *>(wordmark()), static_cast<QWidget *>(titleLabel()),
                                 static_cast<QWidget *>(instructionLabel()), drawing}) {
        if (passThrough)
            passThrough->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The trackpad's fingers belong to the surface wherever the pointer is:
    // every other widget of the screen, buttons included, hands the touches
    // that reach it to the surface (Qt sends a touch's later events to the
    // widget that got its first one).
    setAttribute(Qt::WA_AcceptTouchEvents);
    const QList<QWidget *> widgets = findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget == m_surface)
            continue;
        widget->setAttribute(Qt::WA_AcceptTouchEvents);
        widget->installEventFilter(this);
    }
    m_surface->setGeometry(rect());
    m_surface->lower();
}

namespace {

bool isTouch(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        return true;
    default:
        return false;
    }
}

} // namespace

bool TrackpadFrame::event(QEvent *event)
{
    if (!isTouch(event))
        return GuidedFrame::event(event);
    m_surface->handleTouch(static_cast<QTouchEvent *>(event));
    return true;
}

bool TrackpadFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (!isTouch(event))
        return GuidedFrame::eventFilter(watched, event);
    m_surface->handleTouch(static_cast<QTouchEvent *>(event));
    return true;
}

void TrackpadFrame::mousePressEvent(QMouseEvent *event)
{
    m_surface->handleMousePress(event);
}

void TrackpadFrame::resizeEvent(QResizeEvent *event)
{
    GuidedFrame::resizeEvent(event);
    m_surface->setGeometry(rect());
}

QWidget *drawingColumn(const QList<QWidget *> &items)
{
    auto *holder = new QWidget;
    holder->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    const bool firstExpands = !items.isEmpty() && (items.first()->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag);
    if (!firstExpands)
        column->addStretch(1);
    for (QWidget *item : items) {
        // An item that may take any width fills the column; the others are centred.
        const bool fills = (item->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag)
                        && item->maximumWidth() == QWIDGETSIZE_MAX;
        column->addWidget(item, item == items.first() && firstExpands ? 1 : 0,
                          fills ? Qt::Alignment() : Qt::AlignHCenter);
    }
    if (!firstExpands)
        column->addStretch(1);
    return holder;
}

void TrackpadFrame::finishWithExternalPointer(GuidedContext context, CommandRunner runner,
                                             std::function<MacTestOutcome(bool externalPointer)> build)
{
    if (m_finishing)
        return;
    m_finishing = true;
    for (const QPointer<QWidget> &action : std::as_const(m_actions)) {
        if (action)
            action->setEnabled(false);
    }
    finishAfterRegistry(std::move(context), std::move(runner), std::move(build));
}
