#include "common/tempo.h"

namespace {
QString twoDigits(int value) {
    return QString::number(value).rightJustified(2, u'0');
}
} // namespace

const QStringList& Tempo::months() {
    static const QStringList names{
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return names;
}

QString Tempo::day(const QDateTime& moment) {
    return twoDigits(moment.date().day());
}
QString Tempo::month(const QDateTime& moment) {
    return twoDigits(moment.date().month());
}
QString Tempo::year(const QDateTime& moment) {
    return twoDigits(moment.date().year());
}
QString Tempo::hour(const QDateTime& moment) {
    return twoDigits(moment.time().hour());
}
QString Tempo::minute(const QDateTime& moment) {
    return twoDigits(moment.time().minute());
}

QString Tempo::yearDay(const QDateTime& moment) {
    return day(moment) + u'/' + month(moment) + u'/' + year(moment);
}

QString Tempo::dayHour(const QDateTime& moment) {
    return hour(moment) + u':' + minute(moment);
}

QString Tempo::dayAndHour(const QDateTime& moment) {
    return yearDay(moment) + u' ' + dayHour(moment);
}
