#include "session/preferences.h"

#include "session/preference_store.h"
#include "session/preference_utils.h"

namespace {
PreferenceStore& store() {
    PreferenceStore* s = PreferenceUtils::store();
    Q_ASSERT_X(s, "Preferences", "used before create()");
    return *s;
}

bool hasDeclaredType(DashKeys::Key key, const QVariant& value) {
    switch (DashKeys::type(key)) {
    case DashKeys::Type::integer:
        return value.typeId() == QMetaType::Int;
    case DashKeys::Type::boolean:
        return value.typeId() == QMetaType::Bool;
    case DashKeys::Type::textList:
        return value.typeId() == QMetaType::QStringList;
    }
    return false;
}
} // namespace

QCoro::Task<PreferenceStore*> Preferences::create() {
    co_return co_await PreferenceUtils::init();
}

QVariant Preferences::get(DashKeys::Key key) {
    const QString name = DashKeys::key(key);
    std::optional<QVariant> stored;
    switch (DashKeys::type(key)) {
    case DashKeys::Type::integer:
        if (auto v = store().integer(name))
            stored = *v;
        break;
    case DashKeys::Type::boolean:
        if (auto v = store().boolean(name))
            stored = *v;
        break;
    case DashKeys::Type::textList:
        if (auto v = store().textList(name))
            stored = *v;
        break;
    }
    return stored.value_or(DashKeys::defaultValue(key));
}

QCoro::Task<bool> Preferences::set(DashKeys::Key key, const QVariant& value) {
    // Checked before the coroutine starts, so the caller gets the error at once.
    if (!hasDeclaredType(key, value))
        throw typeError(key, value.metaType());

    const QString name = DashKeys::key(key);
    switch (DashKeys::type(key)) {
    case DashKeys::Type::integer:
        return store().setInteger(name, value.toInt());
    case DashKeys::Type::boolean:
        return store().setBoolean(name, value.toBool());
    case DashKeys::Type::textList:
        return store().setTextList(name, value.toStringList());
    }
    Q_UNREACHABLE();
}

PreferenceTypeError Preferences::typeError(DashKeys::Key key, QMetaType given) {
    static const char* const declared[] = {"int", "bool", "QStringList"};
    return PreferenceTypeError(QStringLiteral("%1 guarda %2, não %3")
                                   .arg(DashKeys::key(key),
                                        QString::fromLatin1(declared[static_cast<int>(DashKeys::type(key))]),
                                        QString::fromLatin1(given.isValid() ? given.name() : "null")));
}
