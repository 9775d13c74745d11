#pragma once

#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

// Runs the event loop until `task` ends and hands back its value or rethrows its error. QCoro's own
// waitFor never returns when the task fails.
namespace test {

namespace detail {
template <class T> struct Outcome {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
};

template <class T> QCoro::Task<void> drive(QCoro::Task<T> task, Outcome<T>* outcome) {
    try {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            outcome->value = co_await task;
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    outcome->loop.quit();
}
} // namespace detail

template <class T> T await(QCoro::Task<T>&& task, int timeoutMs = 20000) {
    detail::Outcome<T> outcome;
    auto driver = detail::drive<T>(std::move(task), &outcome);
    if (!outcome.done) {
        QTimer::singleShot(timeoutMs, &outcome.loop, &QEventLoop::quit);
        outcome.loop.exec();
    }
    if (!outcome.done)
        std::terminate(); // the task would later write into a dead frame; a hang is a failure anyway
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome.value);
}

} // namespace test
