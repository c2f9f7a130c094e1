#pragma once

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <vector>

// Small waiting points for the link's coroutines on the GUI thread. A waiting
// coroutine is always resumed from the event loop, never inside the call that
// woke it, so that the code that wakes it (often a socket's signal) has returned
// before the coroutine goes on and perhaps releases that socket.

// Resumes the coroutine from the event loop of the GUI thread.
void resumeLater(std::coroutine_handle<> coroutine);

// A point where coroutines wait until notify().
class WakeUp
{
public:
    WakeUp() = default;
    WakeUp(const WakeUp &) = delete;
    WakeUp &operator=(const WakeUp &) = delete;

    // Suspends until the next notify().
    auto wait()
    {
        struct Awaiter {
            WakeUp *wakeUp;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> coroutine) { wakeUp->m_waiting.push_back(coroutine); }
            void await_resume() const noexcept {}
        };
        return Awaiter{this};
    }

    // Wakes every coroutine waiting now.
    void notify();

private:
    std::vector<std::coroutine_handle<>> m_waiting;
};

// Suspends for the given time on the event loop.
QCoro::Task<> delay(std::chrono::milliseconds duration);
