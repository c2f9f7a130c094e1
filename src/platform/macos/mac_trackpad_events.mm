#include "platform/macos/mac_trackpad_events.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QWindow>

#import <AppKit/AppKit.h>

namespace {

class TrackpadWatch final : public TrackpadEventService::Watch, public QAbstractNativeEventFilter
{
public:
    TrackpadWatch(NSView *view, TrackpadEventService::Handlers handlers)
        : m_view(view), m_handlers(std::move(handlers))
    {
        // Indirect (trackpad) touches, resting fingers included, and a second,
        // deeper click at higher pressure. The touch types the view already
        // accepts stay; only the one added here is taken away again.
        m_addedTouchTypes = NSTouchTypeMaskIndirect & ~view.allowedTouchTypes;
        m_previousResting = view.wantsRestingTouches;
        m_previousPressure = view.pressureConfiguration;
        view.allowedTouchTypes = view.allowedTouchTypes | NSTouchTypeMaskIndirect;
        view.wantsRestingTouches = YES;
        view.pressureConfiguration =
            [[NSPressureConfiguration alloc] initWithPressureBehavior:NSPressureBehaviorPrimaryDeepClick];
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~TrackpadWatch() override
    {
        if (QCoreApplication *application = QCoreApplication::instance())
            application->removeNativeEventFilter(this);
        m_view.allowedTouchTypes = m_view.allowedTouchTypes & ~m_addedTouchTypes;
        m_view.wantsRestingTouches = m_previousResting;
        m_view.pressureConfiguration = m_previousPressure;
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        // Qt hands every event to the filters as "mac_generic_NSEvent" when it
        // sends it on; the same event may also come as "NSEvent" when Qt's
        // event dispatcher takes it from the queue itself, and counting both
        // would see each touch, pressure change and click twice.
        if (eventType != "mac_generic_NSEvent" || !message)
            return false;
        NSEvent *event = (__bridge NSEvent *)message;
        switch (event.type) {
        // The gesture events, the only ones that carry touches.
        case NSEventTypeGesture:
        case NSEventTypeMagnify:
        case NSEventTypeRotate:
        case NSEventTypeSwipe: {
            QList<QPointF> points;
            for (NSTouch *touch in [event touchesMatchingPhase:NSTouchPhaseTouching inView:nil]) {
                if (touch.type == NSTouchTypeIndirect)
                    points.append(QPointF(touch.normalizedPosition.x, touch.normalizedPosition.y));
            }
            m_handlers.touches(points);
            break;
        }
        case NSEventTypePressure:
            m_handlers.pressure(int(event.stage), double(event.pressure), event.timestamp);
            break;
        case NSEventTypeLeftMouseDown:
            m_handlers.mouseDown(event.timestamp, event.subtype == NSEventSubtypeTouch);
            break;
        default:
            break;
        }
        return false; // Qt still delivers every event
    }

private:
    NSView *m_view;
    TrackpadEventService::Handlers m_handlers;
    NSTouchTypeMask m_addedTouchTypes = 0;
    BOOL m_previousResting = NO;
    NSPressureConfiguration *m_previousPressure = nil;
};

} // namespace

std::unique_ptr<TrackpadEventService::Watch> MacTrackpadEvents::watch(QWindow *window, Handlers handlers)
{
    if (!window || !QCoreApplication::instance())
        return nullptr;
    NSView *view = (__bridge NSView *)reinterpret_cast<void *>(window->winId());
    if (!view)
        return nullptr;
    return std::make_unique<TrackpadWatch>(view, std::move(handlers));
}
