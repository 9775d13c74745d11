// wexo-report: signs in, loads a period's seven sales data sets through the dashboard's own
// controllers, revokes its session and writes them as JSON or CSV. Nothing is kept afterwards.
#include "dashboard/dashboards_controller.h"
#include "dashboard/page_handle.h"
#include "report/password_input.h"
#include "report/report_options.h"
#include "report/report_writer.h"
#include "sales/sales_controller.h"
#include "session/auth_controller.h"
#include "session/http_client.h"
#include "session/preference_utils.h"
#include "session/preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace {
void printError(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

QString failureText(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const WexoError*>(&error))
        return ours->displayText();
    return QStringLiteral("Exception: ") + QString::fromLocal8Bit(error.what());
}

// Writes every file or none is left half-written; answers the failure's text, "" on success.
QString writeFiles(const QString& folder, const QList<QPair<QString, QString>>& files) {
    if (!QDir().mkpath(folder))
        return QStringLiteral("Exception: Não foi possível criar a pasta %1.").arg(folder);
    for (const auto& [name, text] : files) {
        QSaveFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
            return QStringLiteral("Exception: Não foi possível gravar %1: %2")
                .arg(file.fileName(), file.errorString());
    }
    return {};
}

// Ends the session on the server and waits for its answer, so the token dies before the program.
QCoro::Task<void> revoke() {
    const HttpHeaders headers{
        {QStringLiteral("Content-Type"), QStringLiteral("application/json")},
        {QStringLiteral("Authorization"), QStringLiteral("Bearer ") + AuthController::instance().token()}};
    try {
        const HttpResponse answer = co_await HttpClient::send(
            QStringLiteral("POST"), QUrl(AuthController::baseUrl() + QStringLiteral("/auth/revoke")),
            headers);
        if (answer.status != 200)
            printError(QStringLiteral("Aviso: a sessão não foi revogada (%1 %2).")
                           .arg(answer.status)
                           .arg(answer.reasonPhrase));
    } catch (const std::exception& error) {
        printError(QStringLiteral("Aviso: a sessão não foi revogada: ") + failureText(error));
    }
}

// Loads the data sets with the session open; answers the failure's text, "" on success.
QCoro::Task<QString> load(ReportOptions options, ReportData* data) {
    auto dashboards = std::make_unique<DashboardsController>();
    co_await dashboards->storesLoaded();
    if (!dashboards->stores())
        co_return QStringLiteral("Exception: Não foi possível carregar a lista de lojas.");
    if (options.store && dashboards->store() != *options.store)
        co_return QStringLiteral("Exception: A loja %1 não está disponível para este usuário.")
            .arg(*options.store);

    const MicroDateTime begin = options.from.value_or(dashboards->beginDate());
    const MicroDateTime end = options.to.value_or(dashboards->endDate());
    if (end < begin)
        co_return QStringLiteral("Exception: O fim do período é anterior ao início.");
    if (!dashboards->verifyDate(begin) || !dashboards->verifyDate(end))
        co_return QStringLiteral(
            "Exception: O período pedido está fora dos %1 dias que este usuário pode consultar.")
            .arg(Preferences::get<int>(DashKeys::DIAS_CONSULTA));
    dashboards->setPeriod(begin, end);

    auto failures = std::make_shared<QStringList>();
    QObject::connect(dashboards.get(), &DashboardsController::messageShown, [failures](const QString& text) {
        if (text.startsWith(QStringLiteral("Exception: ")))
            failures->append(text);
    });
    auto sales = std::make_unique<SalesController>(dashboards.get());
    sales->setMonthlyVariationYear(options.year);
    auto page = std::make_unique<PageHandle>();
    co_await sales->getInitialData(page.get());
    if (!failures->isEmpty())
        co_return failures->join(u'\n');
    if (!sales->headerValues() || !sales->productsData() || !sales->monthlyVariation() ||
        !sales->salesByStore() || !sales->salesBySeller() || !sales->averageTicket() ||
        !sales->salesByPaymentMethod())
        co_return QStringLiteral("Exception: Os dados não foram carregados.");

    data->begin = dashboards->beginDate();
    data->end = dashboards->endDate();
    data->store = dashboards->store();
    data->header = *sales->headerValues();
    data->products = *sales->productsData();
    data->monthlyVariation = *sales->monthlyVariation();
    data->salesByStore = *sales->salesByStore();
    data->salesBySeller = *sales->salesBySeller();
    data->averageTicket = *sales->averageTicket();
    data->salesByPaymentMethod = *sales->salesByPaymentMethod();
    co_return QString();
}

QCoro::Task<int> run(ReportOptions options, QString password) {
    try {
        co_await AuthController::instance().logIn(options.user, password, options.database);
    } catch (const std::exception& error) {
        printError(failureText(error));
        co_return 1;
    }

    ReportData data;
    QString failure;
    try {
        failure = co_await load(options, &data);
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    co_await revoke();
    if (!failure.isEmpty()) {
        printError(failure);
        co_return 1;
    }

    if (options.csv) {
        failure = writeFiles(options.outDir.value_or(QStringLiteral(".")), reportCsv(data));
    } else if (options.outDir) {
        failure = writeFiles(*options.outDir, {{QStringLiteral("report.json"), reportJson(data)}});
    } else {
        const QByteArray bytes = reportJson(data).toUtf8();
        if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
                static_cast<std::size_t>(bytes.size()) ||
            std::fflush(stdout) != 0)
            failure = QStringLiteral("Exception: Não foi possível escrever na saída padrão.");
    }
    if (!failure.isEmpty()) {
        printError(failure);
        co_return 1;
    }
    co_return 0;
}

struct Outcome {
    int code = 1;
    bool done = false;
    QEventLoop loop;
};

QCoro::Task<void> drive(ReportOptions options, QString password, Outcome* outcome) {
    outcome->code = co_await run(std::move(options), std::move(password));
    outcome->done = true;
    outcome->loop.quit();
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wexo-report"));

    const auto parsed = parseReportOptions(QCoreApplication::arguments().mid(1));
    if (const QString* problem = std::get_if<QString>(&parsed)) {
        printError(QStringLiteral("wexo-report: ") + *problem + QStringLiteral("\n\n") + reportUsage());
        return 2;
    }
    const ReportOptions& options = std::get<ReportOptions>(parsed);
    if (options.help) {
        std::fputs(reportUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    const std::optional<QString> password = readPassword();
    if (!password) {
        printError(QStringLiteral("Exception: Nenhuma senha em WEXO_PASSWORD nem na entrada padrão."));
        return 1;
    }

    // A private, throw-away preference store and a session that never reaches the keychain.
    QTemporaryDir profile;
    if (!profile.isValid()) {
        printError(QStringLiteral("Exception: Não foi possível criar uma pasta temporária."));
        return 1;
    }
    PreferenceUtils::initAt(profile.filePath(QStringLiteral("preferences.json")));
    PreferenceUtils::setString(Settings::ip, options.host);
    PreferenceUtils::setString(Settings::port, options.port);
    PreferenceUtils::setBool(Settings::useSsl, options.scheme == u"https");
    PreferenceUtils::setBool(Settings::salvarSessao, false);
    if (options.store)
        Preferences::set(DashKeys::LOJA_SELECIONADA, *options.store);
    if (options.products)
        Preferences::set(DashKeys::GRAFICO_PRODUTOS, *options.products);
    Preferences::set(DashKeys::USAR_PRODUTOS_OTIMIZADOS, options.optimized);
    AuthController::setSecretsInMemory(true);
    // A refused answer is reported once, as the failure's message.
    QLoggingCategory::setFilterRules(QStringLiteral("wexo.sales.warning=false"));

    Outcome outcome;
    drive(options, *password, &outcome);
    if (!outcome.done)
        outcome.loop.exec();

    AuthController::destroyInstance();
    PreferenceUtils::close();
    QCoreApplication::processEvents();
    return outcome.code;
}
