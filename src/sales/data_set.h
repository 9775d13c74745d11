#pragma once

#include <QObject>
#include <optional>
#include <utility>

// What a load sequence needs of any data set of a controller, whatever its value's type: making it
// absent, and its busy flag. Each change is announced by the owner's own signal for this data set, so
// that a finished fetch redraws only what shows it.
template <class Owner> class DataSetHolder {
public:
    using Signal = void (Owner::*)();

    // A data set without a busy signal (the header's figures) never shows as busy.
    DataSetHolder(Owner* owner, Signal valueChanged, Signal busyChanged)
        : mOwner(owner)
        , mValueChanged(valueChanged)
        , mBusyChanged(busyChanged) {}
    virtual ~DataSetHolder() = default;
    DataSetHolder(const DataSetHolder&) = delete;
    DataSetHolder& operator=(const DataSetHolder&) = delete;

    // Absent again; announced only when it was present.
    virtual void clear() = 0;
    virtual bool hasValue() const = 0;

    bool busy() const { return mBusy; }
    void setBusy(bool busy) {
        if (!mBusyChanged || mBusy == busy)
            return;
        mBusy = busy;
        Q_EMIT(mOwner->*mBusyChanged)();
    }

protected:
    void announceValue() { Q_EMIT(mOwner->*mValueChanged)(); }

private:
    Owner* mOwner;
    Signal mValueChanged;
    Signal mBusyChanged;
    bool mBusy = false;
};

// One data set: its value, absent until loaded, and its busy flag.
template <class Owner, class T> class DataSet final : public DataSetHolder<Owner> {
public:
    using DataSetHolder<Owner>::DataSetHolder;

    const std::optional<T>& value() const { return mValue; }
    void set(T value) {
        mValue = std::move(value);
        this->announceValue();
    }

    bool hasValue() const override { return mValue.has_value(); }

    void clear() override {
        if (!mValue)
            return;
        mValue.reset();
        this->announceValue();
    }

private:
    std::optional<T> mValue;
};
