#pragma once

#include <QString>

// The three texts fixed during start-up and only read afterwards.
class AppIdentity {
public:
    static const QString& appVersion();
    static const QString& appName();
    static const QString& deviceKey();

    static void setAppVersion(const QString& version);
    static void setAppName(const QString& name);
    static void setDeviceKey(const QString& key);
};
