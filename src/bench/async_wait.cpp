#include "bench/async_wait.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

void resumeLater(std::coroutine_handle<> coroutine)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [coroutine] { coroutine.resume(); }, Qt::QueuedConnection);
}

void WakeUp::notify()
{
    std::vector<std::coroutine_handle<>> waiting;
    waiting.swap(m_waiting);
    for (std::coroutine_handle<> coroutine : waiting)
        resumeLater(coroutine);
}

QCoro::Task<> delay(std::chrono::milliseconds duration)
{
    struct Awaiter {
        std::chrono::milliseconds duration;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> coroutine)
        {
            QTimer::singleShot(duration, QCoreApplication::instance(), [coroutine] { coroutine.resume(); });
        }
        void await_resume() const noexcept {}
    };
    co_await Awaiter{duration < std::chrono::milliseconds::zero() ? std::chrono::milliseconds::zero() : duration};
}
