#pragma once

#include "session/settings_table.h"

#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The settings table as QML sees it: one property per entry, named as the entry, each announcing its
// own changes, whoever wrote the store. Writes are read back at once.
class SettingsBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Settings)
    QML_SINGLETON
    Q_PROPERTY(QString ip READ ip WRITE setIp NOTIFY ipChanged)
    Q_PROPERTY(QString port READ port WRITE setPort NOTIFY portChanged)
    Q_PROPERTY(bool useSsl READ useSsl WRITE setUseSsl NOTIFY useSslChanged)
    Q_PROPERTY(bool salvarSessao READ salvarSessao WRITE setSalvarSessao NOTIFY salvarSessaoChanged)
    Q_PROPERTY(QString empresa READ empresa NOTIFY empresaChanged)
    Q_PROPERTY(QString acesso READ acesso NOTIFY acessoChanged)
    Q_PROPERTY(QString menus READ menus NOTIFY menusChanged)
    Q_PROPERTY(int nivel READ nivel NOTIFY nivelChanged)
    Q_PROPERTY(int lojaFunc READ lojaFunc NOTIFY lojaFuncChanged)
    Q_PROPERTY(int matr READ matr NOTIFY matrChanged)
    Q_PROPERTY(int diasConsulta READ diasConsulta NOTIFY diasConsultaChanged)
    Q_PROPERTY(int lojaSelecionada READ lojaSelecionada NOTIFY lojaSelecionadaChanged)
    Q_PROPERTY(bool produtosOtimizados READ produtosOtimizados NOTIFY produtosOtimizadosChanged)
    Q_PROPERTY(bool tempoReal READ tempoReal NOTIFY tempoRealChanged)
    Q_PROPERTY(int tempoAtualizar READ tempoAtualizar NOTIFY tempoAtualizarChanged)
    Q_PROPERTY(QStringList ordemGraficosVendas READ ordemGraficosVendas NOTIFY ordemGraficosVendasChanged)
    Q_PROPERTY(int graficoProdutos READ graficoProdutos NOTIFY graficoProdutosChanged)
    Q_PROPERTY(
        bool exibirDescricaoDetalhada READ exibirDescricaoDetalhada NOTIFY exibirDescricaoDetalhadaChanged)
public:
    explicit SettingsBridge(QObject* parent = nullptr);

    QString ip() const;
    QString port() const;
    bool useSsl() const;
    bool salvarSessao() const;
    QString empresa() const;
    QString acesso() const;
    QString menus() const;
    int nivel() const;
    int lojaFunc() const;
    int matr() const;
    int diasConsulta() const;
    int lojaSelecionada() const;
    bool produtosOtimizados() const;
    bool tempoReal() const;
    int tempoAtualizar() const;
    QStringList ordemGraficosVendas() const;
    int graficoProdutos() const;
    bool exibirDescricaoDetalhada() const;

    void setIp(const QString& value);
    void setPort(const QString& value);
    void setUseSsl(bool value);
    void setSalvarSessao(bool value);

    // Whether the entry called `name` (as its property) would read `value` as it is, for the forms
    // that write it: the same rule as every read.
    Q_INVOKABLE bool accepts(const QString& name, const QVariant& value) const;
    // "localhost", 127.0.0.0/8 or ::1: the connection never leaves this computer.
    Q_INVOKABLE bool isLoopbackHost(const QString& host) const;

    // The property that shows `id`, if QML sees that entry.
    QMetaProperty propertyOf(SettingId id) const;

Q_SIGNALS:
    void ipChanged();
    void portChanged();
    void useSslChanged();
    void salvarSessaoChanged();
    void empresaChanged();
    void acessoChanged();
    void menusChanged();
    void nivelChanged();
    void lojaFuncChanged();
    void matrChanged();
    void diasConsultaChanged();
    void lojaSelecionadaChanged();
    void produtosOtimizadosChanged();
    void tempoRealChanged();
    void tempoAtualizarChanged();
    void ordemGraficosVendasChanged();
    void graficoProdutosChanged();
    void exibirDescricaoDetalhadaChanged();

private:
    std::vector<int> mPropertyOf; // by SettingId; -1 where QML has no property
};
