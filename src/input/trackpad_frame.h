#pragma once

#include "runtime/guided_frame.h"
#include "runtime/guided_stage.h"
#include "system/command_runner.h"

#include <QList>
#include <QPointer>

#include <functional>

class ExternalInputWarning;
class TouchSurface;

// The common layout of the trackpad screens: a guided frame whose whole area
// is a touch surface. The header and the test's drawing let input through to
// the surface; the buttons and the skip button keep theirs. Under the
// instruction, the notice to unplug external mice and trackpads.
class TrackpadFrame : public GuidedFrame
{
    Q_OBJECT

public:
    // `drawing` takes all the free room; `runner` answers the question about
    // external pointing devices.
    TrackpadFrame(const QString &title, const QString &instruction, QWidget *drawing, const QList<QWidget *> &actions,
                  QWidget *parent = nullptr, CommandRunner runner = systemCommandRunner());

    TouchSurface *surface() const { return m_surface; }
    ExternalInputWarning *externalInputWarning() const { return m_warning; }

protected:
    // Ends the test, once: the screen's answers stop taking presses (a second
    // press while the registry is asked would answer again), then the registry
    // is asked on a worker thread whether an external pointing device is
    // connected, and `context` finishes with the outcome `build` makes of that
    // answer. The screen stays responsive meanwhile and may be gone by then
    // (the finish then does nothing).
    void finishWithExternalPointer(GuidedContext context, CommandRunner runner,
                                   std::function<MacTestOutcome(bool externalPointer)> build);

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    TouchSurface *m_surface;
    ExternalInputWarning *m_warning;
    QList<QPointer<QWidget>> m_actions;
    bool m_finishing = false;
};

// The drawing of a trackpad test: `items` one under the other, centred (an
// item that may take any width fills it), 18 points apart. The first item takes the free height when it expands;
// otherwise the column sits in the middle of the free height.
QWidget *drawingColumn(const QList<QWidget *> &items);
