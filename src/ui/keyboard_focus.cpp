#include "ui/keyboard_focus.h"

#include "ui/bench_button.h"
#include "ui/theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {

const char *const radiusProperty = "focusRingRadius";
const char *const returnProperty = "returnPressesFocusedButton";
constexpr double defaultRadius = 6;

// Whether `control` shows the keyboard focus: it has it, or it is where its
// window sends the keys while no window of the application is active (a
// window manager may deliver the keys to a window it never activated, as it
// can to a frameless full-screen one; the keys still go to that control).
bool showsKeyboardFocus(const QWidget *control)
{
    if (control->hasFocus())
        return true;
    const QWidget *window = control->window();
    return !QApplication::activeWindow() && window->isVisible() && window->focusWidget() == control;
}

// Repaints `control` each time the keyboard focus moves in its window, active
// or not, so that its focus ring follows. Called each time the control is
// shown: its window's native window may have been made anew meanwhile.
void repaintOnFocusMoves(QWidget *control)
{
    if (QWindow *window = control->window()->windowHandle()) {
        QObject::connect(window, &QWindow::focusObjectChanged, control, qOverload<>(&QWidget::update),
                         Qt::UniqueConnection);
    }
}

// A control is what Tab can reach inside a window.
bool isControl(const QWidget *widget)
{
    return !widget->isWindow() && (widget->focusPolicy() & Qt::TabFocus);
}

FocusRingEdge edgeOf(const QWidget *control)
{
    if (const auto *shape = dynamic_cast<const FocusRingShape *>(control))
        return shape->focusRingEdge();
    const QVariant radius = control->property(radiusProperty);
    return {QRectF(control->rect()), radius.isValid() ? radius.toDouble() : defaultRadius};
}

void paintRing(QWidget *control)
{
    const FocusRingEdge edge = edgeOf(control);
    QPainter painter(control);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!control->isEnabled())
        painter.setOpacity(BenchButtonStyle::disabledOpacity);
    const double inset = focusRingWidth / 2;
    QPainterPath ring;
    ring.addRoundedRect(edge.face.adjusted(inset, inset, -inset, -inset), std::max(0.0, edge.radius - inset),
                        std::max(0.0, edge.radius - inset));
    painter.strokePath(ring, QPen(benchHighlight(), focusRingWidth));
}

bool isPressKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool onScreenPressingOnReturn(const QWidget *control)
{
    for (const QWidget *widget = control; widget; widget = widget->parentWidget()) {
        if (widget->property(returnProperty).toBool())
            return true;
    }
    return false;
}

// Whether `key`, sent to `widget`, presses it as the space bar would.
bool pressesFocusedButton(const QWidget *widget, const QKeyEvent *key)
{
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    return isPressKey(key->key()) && button && button->isEnabled() && showsKeyboardFocus(button)
        && onScreenPressingOnReturn(button);
}

class KeyboardFocusRule final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Paint: {
            if (widget == m_painting || !isControl(widget) || !showsKeyboardFocus(widget))
                return false;
            // The control paints itself, then the ring goes on top.
            QWidget *outer = std::exchange(m_painting, widget);
            QCoreApplication::sendEvent(widget, event);
            m_painting = outer;
            paintRing(widget);
            return true;
        }
        case QEvent::Show:
            if (isControl(widget))
                repaintOnFocusMoves(widget);
            return false;
        case QEvent::Hide:
            keepFocusNearby(widget);
            return false;
        case QEvent::ShortcutOverride: {
            // The focused button takes Return before any shortcut of its screen.
            auto *key = static_cast<QKeyEvent *>(event);
            if (!pressesFocusedButton(widget, key))
                return false;
            key->accept();
            return true;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!pressesFocusedButton(widget, key))
                return false;
            // The button takes it as the space bar: down on the press, clicked
            // on the release. Straight to the button: no other filter hears a
            // space bar that nobody pressed.
            QKeyEvent space(key->type(), Qt::Key_Space, key->modifiers(), QStringLiteral(" "), key->isAutoRepeat());
            watched->event(&space);
            return true;
        }
        default:
            return false;
        }
    }

private:
    QWidget *m_painting = nullptr;

    // Told as `widget` hides itself, before Qt moves the focus on from it.
    static void keepFocusNearby(QWidget *widget)
    {
        if (widget->isWindow() || !widget->isHidden())
            return; // a window, or hidden with its parent: the focus goes as Qt sends it
        QWidget *holder = widget->parentWidget();
        const QWidget *focused = widget->window()->focusWidget();
        if (holder && holder->isVisible() && focused && (focused == widget || widget->isAncestorOf(focused)))
            holder->setFocus(Qt::OtherFocusReason);
    }
};

} // namespace

void installKeyboardFocusRule()
{
    QCoreApplication *application = QCoreApplication::instance();
    const QString name = QStringLiteral("keyboardFocusRule");
    if (application->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return; // installed already
    auto *rule = new KeyboardFocusRule(application);
    rule->setObjectName(name);
    application->installEventFilter(rule);
}

void pressFocusedButtonOnReturn(QWidget *screen)
{
    screen->setProperty(returnProperty, true);
}

void setFocusRingRadius(QWidget *control, double radius)
{
    control->setProperty(radiusProperty, radius);
}
