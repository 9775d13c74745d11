#include "test_day.h"

// Linked into every test program: its Clock stands on the test day before main() runs. The Clock keeps
// its state in function-local statics, so the order of static initializers does not matter.
namespace {
const bool onTheTestDay = [] {
    testday::useClock();
    return true;
}();
} // namespace
