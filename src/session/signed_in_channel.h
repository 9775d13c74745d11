#pragma once

#include <functional>
#include <vector>

// The session's signed-in state as a sequence of true/false values with a single listener. Values
// published before the listener attaches are kept and handed to it, in order, when it does.
class SignedInChannel {
public:
    void publish(bool signedIn);
    // Only one listener ever attaches; a second one replaces the first.
    void listen(std::function<void(bool)> listener);
    bool hasListener() const { return static_cast<bool>(mListener); }

private:
    std::function<void(bool)> mListener;
    std::vector<bool> mHeld;
};
