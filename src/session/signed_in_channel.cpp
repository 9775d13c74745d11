#include "session/signed_in_channel.h"

void SignedInChannel::publish(bool signedIn) {
    if (mListener)
        mListener(signedIn);
    else
        mHeld.push_back(signedIn);
}

void SignedInChannel::listen(std::function<void(bool)> listener) {
    mListener = std::move(listener);
    std::vector<bool> held;
    held.swap(mHeld);
    for (bool value : held)
        mListener(value);
}
