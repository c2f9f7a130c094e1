#pragma once

#include "runtime/guided_stage.h"
#include "system/command_runner.h"
#include "ui/bench_button.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>

class GuidedStage;
class QLabel;

// The small "Salta" capsule of the guided screens: the operator skips the
// active screen on the stage (the shared one unless another is given).
// `onDark` is the light-on-dark variant for dark or coloured backgrounds.
class SkipButton final : public QAbstractButton, public FocusRingShape
{
    Q_OBJECT

public:
    explicit SkipButton(bool onDark = false, GuidedStage *stage = nullptr, QWidget *parent = nullptr);

    bool onDark() const { return m_onDark; }
    QSize sizeHint() const override;
    // The capsule.
    FocusRingEdge focusRingEdge() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_onDark;
};

// "Non ho l'accessorio": runs `beforeFinish` (the screen stops its timers and
// monitors), then ends the test as skipped for a missing accessory, unless
// what the person already declared on the screen gives an outcome of its own.
class NoAccessoryButton final : public BenchButton
{
    Q_OBJECT

public:
    // Answers the outcome that the screen's declarations give, if any, once
    // `beforeFinish` has run.
    using DeclaredOutcome = std::function<std::optional<MacTestOutcome>()>;

    NoAccessoryButton(GuidedContext context, std::function<void()> beforeFinish, QWidget *parent = nullptr,
                      DeclaredOutcome declared = {});
};

// A line of status with a coloured dot: waiting (highlight dot on the
// surface) or done (success colours). The text is shown verbatim.
class StatusPill final : public QWidget
{
    Q_OBJECT

public:
    StatusPill(const QString &text, bool done, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    bool done() const { return m_done; }
    void setText(const QString &text);
    void setDone(bool done);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    bool m_done;
};

// The notice to unplug external keyboards and pointing devices. Each time the
// screen that holds it comes on screen it asks the registry (on a worker
// thread) which external devices are connected, and shows itself only when a
// device it warns about is there; otherwise it takes no space. It does not
// follow later plugging or unplugging.
class ExternalInputWarning final : public QWidget
{
    Q_OBJECT

public:
    ExternalInputWarning(bool keyboard, bool pointer, QWidget *parent = nullptr,
                         CommandRunner runner = systemCommandRunner());

    // Whether the notice is shown (false until an answer says otherwise).
    bool present() const { return m_present; }

signals:
    // The registry answered and present() was set from it.
    void answered();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ask();
    void watchParent();

    bool m_keyboard;
    bool m_pointer;
    bool m_present = false;
    CommandRunner m_runner;
    QLabel *m_label;
    QWidget *m_watched = nullptr;
    quint64 m_question = 0;
};
