#include "session/preference_utils.h"

#include "session/preference_store.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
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

// A value as the file writes it, so that quotes and control characters come out escaped.
QString asJson(const QVariant& value) {
    const QByteArray array =
        QJsonDocument(QJsonArray{QJsonValue::fromVariant(value)}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// The stored value under its entry's rule; what the rule refuses or mends is logged once.
template <class T> std::optional<T> underRule(const SettingRow& row, std::optional<T> stored) {
    if (!stored || !row.rule)
        return stored;
    const QVariant given = QVariant::fromValue(*stored);
    const QVariant read = row.rule(given);
    if (read == given)
        return stored;
    if (!read.isValid()) {
        opened().warnOnce(
            row.key, QStringLiteral("holds %1, which cannot be used - using its default").arg(asJson(given)));
        return std::nullopt;
    }
    opened().warnOnce(row.key,
                      QStringLiteral("holds %1 - reading it as %2").arg(asJson(given), asJson(read)));
    return read.value<T>();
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
    PreferenceStore* store = current().get();
    // Whatever was set in the last turn must reach the disk before the program ends.
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, store, [] { current()->flush(); });
    QObject::connect(store, &PreferenceStore::changed, &notifier(), [](const QString& key) {
        if (const auto id = settingOfKey(key))
            Q_EMIT notifier().changed(*id);
    });
    for (const SettingRow& row : settingRows())
        Q_EMIT notifier().changed(row.id);
    return store;
}

void PreferenceUtils::close() {
    current().reset();
}

PreferenceStore* PreferenceUtils::store() {
    return current().get();
}

PreferenceNotifier& PreferenceUtils::notifier() {
    static PreferenceNotifier instance;
    return instance;
}

template <class T> std::optional<T> PreferenceUtils::stored(Setting<T> setting) {
    const SettingRow& row = settingRow(setting.id);
    if constexpr (std::is_same_v<T, QString>)
        return underRule(row, opened().text(row.key));
    else if constexpr (std::is_same_v<T, int>)
        return underRule(row, opened().integer(row.key));
    else if constexpr (std::is_same_v<T, bool>)
        return underRule(row, opened().boolean(row.key));
    else
        return underRule(row, opened().textList(row.key));
}

template <class T>
QCoro::Task<bool> PreferenceUtils::set(Setting<T> setting, const std::type_identity_t<T>& value) {
    const QString& key = settingRow(setting.id).key;
    if constexpr (std::is_same_v<T, QString>)
        return opened().setText(key, value);
    else if constexpr (std::is_same_v<T, int>)
        return opened().setInteger(key, value);
    else if constexpr (std::is_same_v<T, bool>)
        return opened().setBoolean(key, value);
    else
        return opened().setTextList(key, value);
}

template std::optional<QString> PreferenceUtils::stored(Setting<QString>);
template std::optional<int> PreferenceUtils::stored(Setting<int>);
template std::optional<bool> PreferenceUtils::stored(Setting<bool>);
template std::optional<QStringList> PreferenceUtils::stored(Setting<QStringList>);
template QCoro::Task<bool> PreferenceUtils::set(Setting<QString>, const QString&);
template QCoro::Task<bool> PreferenceUtils::set(Setting<int>, const int&);
template QCoro::Task<bool> PreferenceUtils::set(Setting<bool>, const bool&);
template QCoro::Task<bool> PreferenceUtils::set(Setting<QStringList>, const QStringList&);

QVariant PreferenceUtils::value(SettingId id) {
    switch (settingRow(id).type) {
    case SettingType::text:
        return get(Setting<QString>{id});
    case SettingType::integer:
        return get(Setting<int>{id});
    case SettingType::boolean:
        return get(Setting<bool>{id});
    case SettingType::textList:
        return get(Setting<QStringList>{id});
    }
    Q_UNREACHABLE();
}

QCoro::Task<bool> PreferenceUtils::setValue(SettingId id, const QVariant& value) {
    switch (settingRow(id).type) {
    case SettingType::text:
        return set(Setting<QString>{id}, value.toString());
    case SettingType::integer:
        return set(Setting<int>{id}, value.toInt());
    case SettingType::boolean:
        return set(Setting<bool>{id}, value.toBool());
    case SettingType::textList:
        return set(Setting<QStringList>{id}, value.toStringList());
    }
    Q_UNREACHABLE();
}
