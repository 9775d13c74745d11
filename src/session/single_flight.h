#pragma once

#include <QCoro/QCoroTask>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

// Runs one piece of asynchronous work at a time: callers that arrive while it runs wait for that same
// run and share its outcome, error included, instead of starting their own.
class SingleFlight {
public:
    QCoro::Task<void> run(std::function<QCoro::Task<void>()> work) {
        // Plain locals: GCC 12 ends variables declared in an if-condition too early across co_await.
        std::shared_ptr<Flight> joined = mRunning;
        if (joined) {
            co_await Join{joined.get()};
            if (joined->error)
                std::rethrow_exception(joined->error);
            co_return;
        }
        std::shared_ptr<Flight> flight = std::make_shared<Flight>();
        flight->owner = this;
        mRunning = flight;
        try {
            co_await work();
        } catch (...) {
            flight->error = std::current_exception();
        }
        // `this` may be gone by now; only the shared flight is touched until the waiters resume.
        flight->done = true;
        if (flight->owner == this)
            mRunning.reset();
        std::vector<std::coroutine_handle<>> waiters;
        waiters.swap(flight->waiters);
        for (auto waiter : waiters)
            waiter.resume();
        if (flight->error)
            std::rethrow_exception(flight->error);
    }

    bool running() const { return static_cast<bool>(mRunning); }

    ~SingleFlight() {
        if (mRunning)
            mRunning->owner = nullptr;
    }

private:
    struct Flight {
        bool done = false;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
        SingleFlight* owner = nullptr;
    };
    // Holds a plain pointer: GCC 12 may destroy a co_await operand's members twice.
    struct Join {
        Flight* flight;
        bool await_ready() const noexcept { return flight->done; }
        void await_suspend(std::coroutine_handle<> waiter) { flight->waiters.push_back(waiter); }
        void await_resume() const noexcept {}
    };

    std::shared_ptr<Flight> mRunning;
};
