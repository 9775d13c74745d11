#include "dashboard/look_back.h"

#include "common/clock.h"
#include "session/acesso.h"
#include "session/preferences.h"

#include <cstdlib>

namespace {
constexpr qint64 microsecondsPerDay = 86'400'000'000;
}

int LookBack::days() {
    return Preferences::get<int>(DashKeys::DIAS_CONSULTA);
}

bool LookBack::allows(const MicroDateTime& start) {
    if (!Acesso::somenteAcesso(Acesso::DUD))
        return true;
    const qint64 wholeDays = std::llabs(
        (Clock::now().toMicrosecondsSinceEpoch() - start.toMicrosecondsSinceEpoch()) / microsecondsPerDay);
    return wholeDays <= days();
}

QString LookBack::refusal() {
    return QStringLiteral("Você só pode consultar até %1 dias atrás.").arg(days());
}
