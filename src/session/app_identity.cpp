#include "session/app_identity.h"

namespace {
struct Texts {
    QString appVersion;
    QString appName;
    QString deviceKey;
};

Texts& texts() {
    static Texts t;
    return t;
}
} // namespace

const QString& AppIdentity::appVersion() {
    return texts().appVersion;
}
const QString& AppIdentity::appName() {
    return texts().appName;
}
const QString& AppIdentity::deviceKey() {
    return texts().deviceKey;
}

void AppIdentity::setAppVersion(const QString& version) {
    texts().appVersion = version;
}
void AppIdentity::setAppName(const QString& name) {
    texts().appName = name;
}
void AppIdentity::setDeviceKey(const QString& key) {
    texts().deviceKey = key;
}
