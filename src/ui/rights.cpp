#include "ui/rights.h"

#include "session/acesso.h"
#include "session/menus.h"
#include "session/preference_utils.h"

Rights::Rights(QObject* parent)
    : QObject(parent) {
    connect(&PreferenceUtils::notifier(), &PreferenceNotifier::changed, this, [this](SettingId id) {
        if (id == SettingId::acesso || id == SettingId::menus || id == SettingId::nivel)
            Q_EMIT changed();
    });
}

bool Rights::salesDashboard() const {
    return Menus::verificar(Menus::EDV);
}

bool Rights::costs() const {
    return Acesso::verificar(Acesso::DLC);
}
