#include "common/micro_date_time.h"

#include <QRegularExpression>
#include <QTimeZone>

MicroDateTime::MicroDateTime(QDateTime dateTime, int microsecond)
    : mDateTime(std::move(dateTime))
    , mMicrosecond(std::clamp(microsecond, 0, 999)) {}

MicroDateTime MicroDateTime::fromMicrosecondsSinceEpoch(qint64 microseconds, Qt::TimeSpec zone) {
    // Floor division, so instants before 1970 keep a non-negative microsecond part.
    qint64 ms = microseconds / 1000;
    qint64 us = microseconds % 1000;
    if (us < 0) {
        us += 1000;
        --ms;
    }
    return MicroDateTime(QDateTime::fromMSecsSinceEpoch(ms, zone), static_cast<int>(us));
}

MicroDateTime MicroDateTime::local(int year, int month, int day, int hour, int minute, int second,
                                   int millisecond, int microsecond) {
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, millisecond);
    if (!date.isValid() || !time.isValid() || microsecond < 0 || microsecond > 999)
        return {};
    return MicroDateTime(QDateTime(date, time, Qt::LocalTime), microsecond);
}

std::optional<MicroDateTime> MicroDateTime::fromIsoText(QStringView text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?)?(Z|[+-]\d{2}(?::?\d{2})?)?$)"));
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;

    auto number = [&m](int group) {
        return m.capturedView(group).isEmpty() ? 0 : m.capturedView(group).toInt();
    };
    const QDate date(number(1), number(2), number(3));
    QString fraction = m.captured(7);
    fraction = fraction.leftJustified(6, u'0', true);
    const int micros = fraction.toInt();
    const QTime time(number(4), number(5), number(6), micros / 1000);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;

    const QStringView zone = m.capturedView(8);
    QDateTime dateTime;
    if (zone.isEmpty()) {
        dateTime = QDateTime(date, time, Qt::LocalTime);
    } else if (zone == u"Z") {
        dateTime = QDateTime(date, time, Qt::UTC);
    } else {
        const int sign = zone.front() == u'-' ? -1 : 1;
        const QString digits = zone.mid(1).toString().remove(u':');
        const int hours = digits.left(2).toInt();
        const int minutes = digits.size() > 2 ? digits.mid(2).toInt() : 0;
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        dateTime = QDateTime(date, time, QTimeZone(sign * (hours * 3600 + minutes * 60)));
    }
    return MicroDateTime(dateTime, micros % 1000);
}

qint64 MicroDateTime::toMicrosecondsSinceEpoch() const {
    return mDateTime.toMSecsSinceEpoch() * 1000 + mMicrosecond;
}

namespace {
// Only a fixed offset is passed on: local time and UTC take none.
int offsetOf(const QDateTime& moment) {
    return moment.timeSpec() == Qt::OffsetFromUTC ? moment.offsetFromUtc() : 0;
}
} // namespace

MicroDateTime MicroDateTime::startOfDay() const {
    return MicroDateTime(mDateTime.date().startOfDay(mDateTime.timeSpec(), offsetOf(mDateTime)), 0);
}

MicroDateTime MicroDateTime::endOfDay() const {
    // The instant before the next day begins: where clocks go back at midnight, the day's last hour
    // comes twice, and the day ends at the second 23:59:59.999999.
    const QDateTime next = mDateTime.date().addDays(1).startOfDay(mDateTime.timeSpec(), offsetOf(mDateTime));
    MicroDateTime end = fromMicrosecondsSinceEpoch(next.toMSecsSinceEpoch() * 1000 - 1, mDateTime.timeSpec());
    if (mDateTime.timeSpec() == Qt::OffsetFromUTC)
        end.mDateTime.setOffsetFromUtc(mDateTime.offsetFromUtc());
    return end;
}

QString MicroDateTime::toWireText() const {
    const QDate d = mDateTime.date();
    const QTime t = mDateTime.time();
    QString text = QStringLiteral("%1-%2-%3 %4:%5:%6.%7")
                       .arg(d.year(), 4, 10, QLatin1Char('0'))
                       .arg(d.month(), 2, 10, QLatin1Char('0'))
                       .arg(d.day(), 2, 10, QLatin1Char('0'))
                       .arg(t.hour(), 2, 10, QLatin1Char('0'))
                       .arg(t.minute(), 2, 10, QLatin1Char('0'))
                       .arg(t.second(), 2, 10, QLatin1Char('0'))
                       .arg(t.msec(), 3, 10, QLatin1Char('0'));
    if (mMicrosecond != 0)
        text += QStringLiteral("%1").arg(mMicrosecond, 3, 10, QLatin1Char('0'));
    if (isUtc())
        text += u'Z';
    return text;
}
