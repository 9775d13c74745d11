#pragma once

#include <boost/asio/thread_pool.hpp>

namespace wexo::server {

// A few threads of their own for work that holds a CPU on purpose (password hashes): the threads
// that serve connections stay free, so a burst of sign-ins does not hold back other requests.
// Few, since each Argon2id hash also takes its own tens of megabytes.
class HashingPool {
public:
    explicit HashingPool(int threads = defaultThreads());
    ~HashingPool();
    HashingPool(const HashingPool&) = delete;
    HashingPool& operator=(const HashingPool&) = delete;

    boost::asio::thread_pool::executor_type executor() { return mPool.get_executor(); }
    // Lets queued work finish, then ends the threads.
    void stop();

    // One thread fewer than the machine's cores, between 1 and 4.
    static int defaultThreads();

private:
    boost::asio::thread_pool mPool;
};

} // namespace wexo::server
