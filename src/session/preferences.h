#pragma once

#include "common/wexo_error.h"
#include "session/dash_keys.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QVariant>

class PreferenceStore;

// A value whose type is not its key's declared type.
class PreferenceTypeError : public WexoError {
public:
    using WexoError::WexoError;
};

// The typed door of the dashboards to their settings, on the same store as PreferenceUtils.
class Preferences {
public:
    static QCoro::Task<PreferenceStore*> create();

    // The stored value of `key` as its declared type (int, bool or QStringList), or its default when
    // absent. An entry of another type (a hand-edited file) also reads as the default, so start-up
    // cannot fail on it.
    static QVariant get(DashKeys::Key key);

    // Typed read; asking with a type other than the key's declared type is refused with a type error.
    template <class T> static T get(DashKeys::Key key) {
        if (settingTypeOf<T>() != DashKeys::type(key))
            throw typeError(key, QMetaType::fromType<T>());
        return get(key).value<T>();
    }

    // Writes the entry; the new value is read back at once. A value of another type than the key's is
    // refused with a type error, before anything is written.
    static QCoro::Task<bool> set(DashKeys::Key key, const QVariant& value);

private:
    static PreferenceTypeError typeError(DashKeys::Key key, QMetaType given);
};
