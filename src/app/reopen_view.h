#pragma once

#include "app/relaunch.h"
#include "runtime/guided_frame.h"

#include <QString>

#include <functional>

class BenchButton;
class BusyIndicator;
class GuidedStage;

// What the speakers or microphone screen shows once the person has asked it to
// reopen the application ("Riapri Velmyr per Mac") and its test has ended: under
// the test's title, that Velmyr per Mac reopens; when the reopen does not
// happen, that it did not and why, with "Continua", which takes the focus.
class ReopenView final : public GuidedFrame
{
    Q_OBJECT

public:
    // `done` runs when the person presses "Continua".
    ReopenView(const QString &title, std::function<void()> done, QWidget *parent = nullptr,
               GuidedStage *stage = nullptr);

    // The reopen did not happen, for `failure`.
    void gaveUp(const RelaunchFailure &failure);

    BenchButton *continueButton() const { return m_continue; }

private:
    BusyIndicator *m_busy;
    BenchButton *m_continue;
};

// Reopens the application for the guided screen of the test `code` titled
// `title`, right after that screen ended its test: relaunchApp() with the hooks
// of the live link, while `stage` shows a ReopenView of the test's title. When
// the reopen does not happen, the view says why and the link goes on in place
// (as relaunchApp() without a failure handler); the bench's requests wait until
// the person continues, the bench cancels, or the diagnosis ends.
void reopenFromScreen(const QString &code, const QString &title, GuidedStage &stage,
                      RelaunchSystem system = RelaunchSystem::shared());
