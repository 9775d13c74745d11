#pragma once

#include <chrono>

// How long each kind of request may wait for its answer. One table, so that the dashboard and
// wexo-report keep the same limits; tests shorten them.
struct RequestLimits {
    std::chrono::milliseconds signIn{15000};
    std::chrono::milliseconds refresh{15000};
    std::chrono::milliseconds status{3000};
    std::chrono::milliseconds access{15000};
    std::chrono::milliseconds revoke{5000};
    std::chrono::milliseconds data{30000};
    std::chrono::milliseconds stores{15000};
};

RequestLimits& requestLimits();
