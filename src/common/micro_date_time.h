#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QStringView>
#include <compare>
#include <optional>

// A date-time with microseconds: QDateTime stops at milliseconds, but the period's end is "now" to the
// microsecond and travels to the server with six fractional digits.
class MicroDateTime {
public:
    MicroDateTime() = default;
    // `microsecond` is the part below the millisecond, 0 to 999.
    explicit MicroDateTime(QDateTime dateTime, int microsecond = 0);

    static MicroDateTime fromMicrosecondsSinceEpoch(qint64 microseconds, Qt::TimeSpec zone = Qt::LocalTime);
    // A local value from its fields; invalid when the fields are.
    static MicroDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                               int millisecond = 0, int microsecond = 0);
    // ISO-8601: a date, optionally "T" or a space and a time with an optional fraction, optionally "Z" or
    // an offset. Without either, the text is local time. Empty when the text is not such a date-time.
    static std::optional<MicroDateTime> fromIsoText(QStringView text);

    bool isValid() const { return mDateTime.isValid(); }
    const QDateTime& dateTime() const { return mDateTime; }
    QDate date() const { return mDateTime.date(); }
    int microsecond() const { return mMicrosecond; }
    bool isUtc() const { return mDateTime.timeSpec() == Qt::UTC; }
    qint64 toMicrosecondsSinceEpoch() const;

    MicroDateTime toUtc() const { return MicroDateTime(mDateTime.toUTC(), mMicrosecond); }
    MicroDateTime toLocalTime() const { return MicroDateTime(mDateTime.toLocalTime(), mMicrosecond); }
    // Calendar days, keeping the local time of day across daylight-saving changes.
    MicroDateTime addDays(qint64 days) const { return MicroDateTime(mDateTime.addDays(days), mMicrosecond); }
    // The first instant of this value's day, in its own zone.
    MicroDateTime startOfDay() const;
    // The last microsecond of this value's day, in its own zone.
    MicroDateTime endOfDay() const;

    // The form the server reads in paths: "2024-10-17 17:23:45.123456Z". Three fractional digits
    // when the microsecond part is 0; "Z" only for a UTC value. Fields are written as they are.
    QString toWireText() const;

    friend bool operator==(const MicroDateTime& a, const MicroDateTime& b) {
        return a.toMicrosecondsSinceEpoch() == b.toMicrosecondsSinceEpoch() && a.isValid() == b.isValid();
    }
    friend std::strong_ordering operator<=>(const MicroDateTime& a, const MicroDateTime& b) {
        return a.toMicrosecondsSinceEpoch() <=> b.toMicrosecondsSinceEpoch();
    }

private:
    QDateTime mDateTime;
    int mMicrosecond = 0;
};

Q_DECLARE_METATYPE(MicroDateTime)
