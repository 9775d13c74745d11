#include "ui/settings_bridge.h"

#include "session/preference_utils.h"
#include "session/server_address.h"

#include <QMetaProperty>

SettingsBridge::SettingsBridge(QObject* parent)
    : QObject(parent) {
    // Properties are named as the table's entries, so a change is routed by name.
    for (const SettingRow& row : settingRows())
        mPropertyOf.push_back(row.reserved ? -1 : metaObject()->indexOfProperty(row.name));
    connect(&PreferenceUtils::notifier(), &PreferenceNotifier::changed, this, [this](SettingId id) {
        const QMetaProperty shown = propertyOf(id);
        if (shown.isValid())
            shown.notifySignal().invoke(this);
    });
}

QMetaProperty SettingsBridge::propertyOf(SettingId id) const {
    const int index = mPropertyOf[static_cast<std::size_t>(id)];
    return index < 0 ? QMetaProperty() : metaObject()->property(index);
}

bool SettingsBridge::accepts(const QString& name, const QVariant& value) const {
    const auto id = settingNamed(name);
    if (!id)
        return false;
    const SettingRow& row = settingRow(*id);
    QVariant typed = value;
    if (!typed.convert(row.whenAbsent.metaType()))
        return false;
    return readAs(row, typed) == typed;
}

bool SettingsBridge::isLoopbackHost(const QString& host) const {
    return ::isLoopbackHost(host);
}

// clang-format off
QString SettingsBridge::ip() const { return PreferenceUtils::get(Settings::ip); }
QString SettingsBridge::port() const { return PreferenceUtils::get(Settings::port); }
bool SettingsBridge::useSsl() const { return PreferenceUtils::get(Settings::useSsl); }
bool SettingsBridge::salvarSessao() const { return PreferenceUtils::get(Settings::salvarSessao); }
QString SettingsBridge::empresa() const { return PreferenceUtils::get(Settings::empresa); }
QString SettingsBridge::acesso() const { return PreferenceUtils::get(Settings::acesso); }
QString SettingsBridge::menus() const { return PreferenceUtils::get(Settings::menus); }
int SettingsBridge::nivel() const { return PreferenceUtils::get(Settings::nivel); }
int SettingsBridge::lojaFunc() const { return PreferenceUtils::get(Settings::lojaFunc); }
int SettingsBridge::matr() const { return PreferenceUtils::get(Settings::matr); }
int SettingsBridge::diasConsulta() const { return PreferenceUtils::get(Settings::diasConsulta); }
int SettingsBridge::lojaSelecionada() const { return PreferenceUtils::get(Settings::lojaSelecionada); }
bool SettingsBridge::produtosOtimizados() const { return PreferenceUtils::get(Settings::produtosOtimizados); }
bool SettingsBridge::tempoReal() const { return PreferenceUtils::get(Settings::tempoReal); }
int SettingsBridge::tempoAtualizar() const { return PreferenceUtils::get(Settings::tempoAtualizar); }
QStringList SettingsBridge::ordemGraficosVendas() const { return PreferenceUtils::get(Settings::ordemGraficosVendas); }
int SettingsBridge::graficoProdutos() const { return PreferenceUtils::get(Settings::graficoProdutos); }
bool SettingsBridge::exibirDescricaoDetalhada() const { return PreferenceUtils::get(Settings::exibirDescricaoDetalhada); }

// The store announces each change, which emits the property's signal.
void SettingsBridge::setIp(const QString& value) { PreferenceUtils::set(Settings::ip, value); }
void SettingsBridge::setPort(const QString& value) { PreferenceUtils::set(Settings::port, value); }
void SettingsBridge::setUseSsl(bool value) { PreferenceUtils::set(Settings::useSsl, value); }
void SettingsBridge::setSalvarSessao(bool value) { PreferenceUtils::set(Settings::salvarSessao, value); }
// clang-format on
