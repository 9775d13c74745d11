#pragma once

#include "session/settings_table.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

class PreferenceStore;

// Tells that a stored entry changed, whichever store is open (a store opened in place of another
// changes every entry).
class PreferenceNotifier : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void changed(SettingId id);
};

// The only door to the preference store. Reads never fail: an absent entry, one of another type or
// one its row's rule refuses (a hand-edited file) reads as its row's value when absent; one the rule
// mends reads mended. Either is logged once.
class PreferenceUtils {
public:
    // Opens the store at its default place once; later calls answer the same store.
    static QCoro::Task<PreferenceStore*> init();
    // Opens the store kept in `filePath`, replacing any store opened before (tools and tests).
    static PreferenceStore* initAt(const QString& filePath);
    // Writes what is pending and closes the store.
    static void close();
    static PreferenceStore* store();
    static PreferenceNotifier& notifier();

    // The typed accessor of every entry of the settings table.
    template <class T> static T get(Setting<T> setting) {
        return stored(setting).value_or(settingRow(setting.id).whenAbsent.template value<T>());
    }
    // The stored value under its row's rule, or nothing when the entry is absent, of another type or
    // refused.
    template <class T> static std::optional<T> stored(Setting<T> setting);
    // Visible to every read at once; completes with whether it reached the disk.
    template <class T> static QCoro::Task<bool> set(Setting<T> setting, const std::type_identity_t<T>& value);

    // The same entries as a QVariant of the row's type, for code that walks the table.
    static QVariant value(SettingId id);
    // `value` must hold the row's type.
    static QCoro::Task<bool> setValue(SettingId id, const QVariant& value);

    static QString getString(Setting<QString> setting) { return get(setting); }
    static bool getBool(Setting<bool> setting) { return get(setting); }
    static int getInt(Setting<int> setting) { return get(setting); }
    static std::optional<bool> getBoolOrNull(Setting<bool> setting) { return stored(setting); }

    static QCoro::Task<bool> setString(Setting<QString> setting, const QString& value) {
        return set(setting, value);
    }
    static QCoro::Task<bool> setInt(Setting<int> setting, int value) { return set(setting, value); }
    static QCoro::Task<bool> setBool(Setting<bool> setting, bool value) { return set(setting, value); }
};
