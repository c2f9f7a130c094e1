#pragma once

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdio>

// Start-up timing from outside the process. With "VELMYR_REPORT_SHOWN" in its
// environment, the process writes the line "shown" to standard output once the
// widget it names has been painted for the first time; nothing else changes.
// The start-up benchmark starts the executable with it and stops it after the
// line. Header only, so that the bare Qt window the benchmark compares against
// reports the same moment in the same way.
namespace ShownReport {

inline bool requested()
{
    return qEnvironmentVariableIsSet("VELMYR_REPORT_SHOWN");
}

namespace detail {

// Watches one widget's paint events; reports after the first has been handled.
class FirstPaint final : public QObject
{
public:
    explicit FirstPaint(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            watched->removeEventFilter(this);
            // The paint event is delivered after this filter returns: report
            // on the next turn of the event loop, once the frame is drawn.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    std::fputs("shown\n", stdout);
                    std::fflush(stdout);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace detail

// Writes "shown" after the first paint of `widget`, when requested.
inline void afterFirstPaint(QWidget *widget)
{
    if (widget && requested())
        new detail::FirstPaint(widget);
}

} // namespace ShownReport
