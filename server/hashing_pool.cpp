/*
 * Sizes and shuts down the thread pool that runs the password hashing.
 */
#include "hashing_pool.h"

#include <algorithm>
#include <thread>

namespace wexo::server {

HashingPool::HashingPool(int threads)
    : mPool(static_cast<std::size_t>(std::max(1, threads))) {}

HashingPool::~HashingPool() {
    stop();
}

void HashingPool::stop() {
    mPool.join();
}

int HashingPool::defaultThreads() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    // Eight cores give 4; an unknown count, reported as 0, gives 1.
    return std::clamp(cores - 1, 1, 4);
}

} // namespace wexo::server
