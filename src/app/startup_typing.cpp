#include "app/startup_typing.h"

#include "app/app_model.h"
#include "app/recorded_mac_choice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

void press(QWidget *target, int key, const QString &text)
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

} // namespace

void typeStartupCodeIfAsked(AppModel &model)
{
    if (!recordedMacInUse())
        return;
    QString digits = qEnvironmentVariable("VELMYR_TYPE_CODE");
    digits.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
    if (digits.isEmpty())
        return;

    // The code screen takes the focus once it is shown, which can be a moment
    // after the model says it is the code screen: look until then.
    auto *timer = new QTimer(&model);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, digits, &model] {
        QWidget *focused = QApplication::focusWidget();
        if (model.screen().kind != AppScreen::Kind::Code || !focused || !focused->isEnabled())
            return;
        for (const QChar digit : digits)
            press(focused, Qt::Key_0 + (digit.unicode() - u'0'), QString(digit));
        press(focused, Qt::Key_Return, QStringLiteral("\r"));
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

void pressButtonWhenShownIfAsked(QObject *owner)
{
    if (!recordedMacInUse())
        return;
    const QString text = qEnvironmentVariable("VELMYR_PRESS_BUTTON");
    if (text.isEmpty())
        return;
    static const char *const pressed = "velmyrPressedAtStartUpRequest";
    auto *timer = new QTimer(owner);
    timer->setInterval(100);
    QObject::connect(timer, &QTimer::timeout, timer, [text] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
                if (button->text() != text || !button->isVisible() || !button->isEnabled()
                    || button->property(pressed).toBool())
                    continue;
                button->setProperty(pressed, true);
                button->click(); // may replace the screen: one press per look
                return;
            }
        }
    });
    timer->start();
}
