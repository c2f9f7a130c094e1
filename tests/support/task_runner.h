#pragma once

#include <QCoroTask>
#include <QTest>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>

// Runs a coroutine from a test: the event loop turns until it has finished or the
// time is up, and its value or its exception is kept for the test to look at.
template<typename T>
struct TaskOutcome {
    bool finished = false;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    std::exception_ptr error;

    bool threw() const { return bool(error); }
};

namespace task_runner_detail {

template<typename T>
QCoro::Task<> collect(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome->value = true;
        } else {
            outcome->value = co_await task;
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->finished = true;
}

} // namespace task_runner_detail

// Starts the task; the outcome fills in while the event loop turns.
template<typename T>
std::shared_ptr<TaskOutcome<T>> startTask(QCoro::Task<T> task)
{
    auto outcome = std::make_shared<TaskOutcome<T>>();
    task_runner_detail::collect(std::move(task), outcome);
    return outcome;
}

// Starts the task and turns the event loop until it has finished, at most timeoutMs.
template<typename T>
std::shared_ptr<TaskOutcome<T>> runTask(QCoro::Task<T> task, int timeoutMs = 5000)
{
    auto outcome = startTask(std::move(task));
    (void)QTest::qWaitFor([&] { return outcome->finished; }, timeoutMs);
    return outcome;
}
