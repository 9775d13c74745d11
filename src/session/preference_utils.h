#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class PreferenceStore;

// The only door of the common library to the preference store. Getters never fail: a missing entry
// reads as "" (text), false (boolean) or 1 (integer).
class PreferenceUtils {
public:
    // Opens the store at its default place once; later calls answer the same store.
    static QCoro::Task<PreferenceStore*> init();
    // Opens the store kept in `filePath`, replacing any store opened before (tools and tests).
    static PreferenceStore* initAt(const QString& filePath);
    // Writes what is pending and closes the store.
    static void close();
    static PreferenceStore* store();

    static QString getString(const QString& key);
    static bool getBool(const QString& key);
    static int getInt(const QString& key);
    static std::optional<bool> getBoolOrNull(const QString& key);

    static QCoro::Task<bool> setString(const QString& key, const QString& value);
    static QCoro::Task<bool> setInt(const QString& key, int value);
    static QCoro::Task<bool> setBool(const QString& key, bool value);
};
