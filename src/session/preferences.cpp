#include "session/preferences.h"

#include "session/preference_utils.h"

namespace {
bool hasDeclaredType(DashKeys::Key key, const QVariant& value) {
    switch (DashKeys::type(key)) {
    case SettingType::text:
        return value.typeId() == QMetaType::QString;
    case SettingType::integer:
        return value.typeId() == QMetaType::Int;
    case SettingType::boolean:
        return value.typeId() == QMetaType::Bool;
    case SettingType::textList:
        return value.typeId() == QMetaType::QStringList;
    }
    return false;
}
} // namespace

QCoro::Task<PreferenceStore*> Preferences::create() {
    co_return co_await PreferenceUtils::init();
}

QVariant Preferences::get(DashKeys::Key key) {
    return PreferenceUtils::value(DashKeys::setting(key));
}

QCoro::Task<bool> Preferences::set(DashKeys::Key key, const QVariant& value) {
    // Checked before the coroutine starts, so the caller gets the error at once.
    if (!hasDeclaredType(key, value))
        throw typeError(key, value.metaType());
    return PreferenceUtils::setValue(DashKeys::setting(key), value);
}

PreferenceTypeError Preferences::typeError(DashKeys::Key key, QMetaType given) {
    static const char* const declared[] = {"QString", "int", "bool", "QStringList"};
    return PreferenceTypeError(QStringLiteral("%1 guarda %2, não %3")
                                   .arg(DashKeys::key(key),
                                        QString::fromLatin1(declared[static_cast<int>(DashKeys::type(key))]),
                                        QString::fromLatin1(given.isValid() ? given.name() : "null")));
}
