#include "ui/header_texts.h"

#include "common/tempo.h"
#include "dashboard/header_value.h"
#include "dashboard/skeleton_values.h"

QString HeaderTexts::lastUpdate(const QDateTime& moment) {
    return QStringLiteral("Última atualização: ") + Tempo::dayAndHour(moment);
}

QVariantList HeaderTexts::salesHeaderSkeletonValues() {
    return toVariantList(::salesHeaderSkeletonValues());
}
