#include "session/preference_utils.h"

#include "session/preference_store.h"

#include <QCoreApplication>
#include <memory>

namespace {
std::unique_ptr<PreferenceStore>& current() {
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

PreferenceStore& opened() {
    Q_ASSERT_X(current(), "PreferenceUtils", "the preference store is used before init()");
    return *current();
}
} // namespace

QCoro::Task<PreferenceStore*> PreferenceUtils::init() {
    if (!current())
        initAt(PreferenceStore::defaultFilePath());
    co_return current().get();
}

PreferenceStore* PreferenceUtils::initAt(const QString& filePath) {
    close();
    current() = std::make_unique<PreferenceStore>(filePath);
    // Whatever was set in the last turn must reach the disk before the program ends.
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, current().get(), [] { current()->flush(); });
    return current().get();
}

void PreferenceUtils::close() {
    current().reset();
}

PreferenceStore* PreferenceUtils::store() {
    return current().get();
}

QString PreferenceUtils::getString(const QString& key) {
    return opened().text(key).value_or(QString());
}

bool PreferenceUtils::getBool(const QString& key) {
    return opened().boolean(key).value_or(false);
}

int PreferenceUtils::getInt(const QString& key) {
    return opened().integer(key).value_or(1);
}

std::optional<bool> PreferenceUtils::getBoolOrNull(const QString& key) {
    return opened().boolean(key);
}

QCoro::Task<bool> PreferenceUtils::setString(const QString& key, const QString& value) {
    return opened().setText(key, value);
}

QCoro::Task<bool> PreferenceUtils::setInt(const QString& key, int value) {
    return opened().setInteger(key, value);
}

QCoro::Task<bool> PreferenceUtils::setBool(const QString& key, bool value) {
    return opened().setBoolean(key, value);
}
