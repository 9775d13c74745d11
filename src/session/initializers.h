#pragma once

#include <QCoro/QCoroTask>
#include <functional>

// The common start-up routine: opens the preference store, computes the device key, then lets the
// UI set the look of its loading overlay. Needs the application object.
QCoro::Task<void> initWEXO(std::function<void()> configLoading = {});

// Start-up up to the window: the identity texts, initWEXO, then the dashboard preferences. Each step
// waits for the one before it.
QCoro::Task<void> startUp(std::function<void()> configLoading = {});
