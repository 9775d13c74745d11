// wexo-report: signs in, loads a period's seven sales data sets through the dashboard's own
// service, revokes its session and writes them as JSON, CSV or the dashboard's PDF report. Nothing
// is kept afterwards.
#include "common/clock.h"
#include "common/wexo_error.h"
#include "dashboard/dashboards_controller.h"
#include "dashboard/store_list.h"
#include "pdf_report/report_pdf.h"
#include "report/password_input.h"
#include "report/report_options.h"
#include "report/report_writer.h"
#include "sales/sales_charts_order.h"
#include "sales/sales_service.h"
#include "session/acesso.h"
#include "session/auth_controller.h"
#include "session/http_client.h"
#include "session/preference_utils.h"
#include "session/preferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <memory>

namespace {
// Messages go to standard error, which keeps standard output free for the report itself.
void printError(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
}

// Writes every file or none is left half-written; answers the failure's text, "" on success.
QString writeFiles(const QString& folder, const QList<QPair<QString, QString>>& files) {
    if (!QDir().mkpath(folder))
        return errorText(QStringLiteral("Não foi possível criar a pasta %1.").arg(folder));
    for (const auto& [name, text] : files) {
        // QSaveFile writes to a temporary file and replaces the target at commit, so a failure
        // leaves the old file in place. Files committed earlier in the loop stay.
        QSaveFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
            return errorText(
                QStringLiteral("Não foi possível gravar %1: %2").arg(file.fileName(), file.errorString()));
    }
    return {};
}

// Ends the session on the server and waits for its answer, so the token dies before the program.
QCoro::Task<void> revoke() {
    // A failed revocation is only a warning: it changes neither the exit code nor the report.
    try {
        const HttpResponse answer = co_await AuthController::instance().sendRevoke();
        if (answer.status != 200)
            printError(QStringLiteral("Aviso: a sessão não foi revogada (%1 %2).")
                           .arg(answer.status)
                           .arg(answer.reasonPhrase));
    } catch (const std::exception& error) {
        printError(QStringLiteral("Aviso: a sessão não foi revogada: ") + errorText(error));
    }
}

// Waits for one data set; a failure leaves its text.
template <class T> QCoro::Task<void> collect(QCoro::Task<T> request, T* into, QString* failure) {
    // Turning the exception into text lets load await all seven tasks. If one threw out of that
    // loop, load would end and destroy `failures` while other requests still held pointers into
    // it.
    try {
        *into = co_await std::move(request);
    } catch (const std::exception& error) {
        *failure = errorText(error);
    }
}

// Loads the data sets with the session open; answers the failure's text, "" on success.
// What the PDF's heading names besides the data.
struct Names {
    QString store;
    QString products;
};

// Checks store, period and product variant before asking for any sales data. `data` and `names`
// must outlive the coroutine and are complete only when the answer is "".
QCoro::Task<QString> load(ReportOptions options, ReportData* data, Names* names) {
    const StoresAnswer stores = co_await fetchStores();
    if (!stores.stores)
        co_return errorText(
            QStringLiteral("Não foi possível carregar a lista de lojas (%1).").arg(stores.failure));
    // The store asked for on the command line wins; otherwise the selection in the preferences is
    // used.
    const StoreChoice choice =
        chooseStore(*stores.stores, options.store.value_or(Preferences::get<int>(DashKeys::LOJA_SELECIONADA)),
                    Acesso::verificar(Acesso::DAL), PreferenceUtils::getInt(Settings::lojaFunc));
    if (!choice.stores)
        co_return errorText(QStringLiteral("Não foi possível carregar a lista de lojas."));
    // chooseStore may settle on another store than the one asked for. That ends the run, so that
    // nobody gets a different store's figures; without an explicit request its choice stands.
    if (options.store && choice.store != *options.store)
        co_return errorText(
            QStringLiteral("A loja %1 não está disponível para este usuário.").arg(*options.store));

    // Gives a heading such as "12 - Centro"; the name stays empty when no entry matches.
    for (const StoreEntry& entry : *choice.stores)
        if (entry.id == choice.store)
            names->store = QString::number(entry.id) + QStringLiteral(" - ") + entry.name;

    // The report has no real-time mode.
    const auto [defaultBegin, defaultEnd] = DashboardsController::defaultPeriod(false);
    // Each end falls back to its default on its own, so a start given alone can lie after the
    // default end and is then refused below.
    const DashboardQuery query{options.from.value_or(defaultBegin), options.to.value_or(defaultEnd),
                               choice.store};
    if (query.end < query.begin)
        co_return errorText(QStringLiteral("O fim do período é anterior ao início."));
    // Both ends must lie within the days this user may consult.
    if (!DashboardsController::verifyDate(query.begin) || !DashboardsController::verifyDate(query.end))
        co_return errorText(
            QStringLiteral("O período pedido está fora dos %1 dias que este usuário pode consultar.")
                .arg(Preferences::get<int>(DashKeys::DIAS_CONSULTA)));

    const bool costs = Acesso::verificar(Acesso::DLC);
    names->products = GraficoProdutos::at(options.products.value_or(0))
                          .value_or(GraficoProdutos::vendasPorProduto)
                          .titulo();
    // The same choice as for the title above: position 0 when none is given, and vendasPorProduto
    // when `at` knows no such position. The two must stay alike, or the PDF would name another
    // chart than the one loaded.
    const GraficoProdutos variant =
        GraficoProdutos::at(options.products.value_or(0)).value_or(GraficoProdutos::vendasPorProduto);
    // Some variants depend on the right to see costs, so this is settled before any sales request
    // goes out.
    if (!variant.offeredTo(costs))
        co_return errorText(QStringLiteral("A variante %1 do gráfico de produtos (%2) não está disponível "
                                           "para este usuário.")
                                .arg(variant.position())
                                .arg(variant.titulo()));

    // Set before the tasks are built, because getAverageTicket takes it as an argument.
    data->averageTicketYear = SalesService::averageTicketYear(query.begin, Clock::now());
    // All seven at once, as the dashboard asks for them.
    std::array<QString, 7> failures;
    // A QCoro task starts running when it is created, so building this array already sends the
    // requests. Each task writes to its own field and its own failure slot.
    QCoro::Task<void> loads[] = {
        collect(SalesService::values(query), &data->header, &failures[0]),
        collect(SalesService::getProductsData(query, variant, options.optimized), &data->products,
                &failures[1]),
        collect(SalesService::getMonthlyVariation(query, options.year), &data->monthlyVariation,
                &failures[2]),
        collect(SalesService::getSalesByStore(query), &data->salesByStore, &failures[3]),
        collect(SalesService::getSalesBySeller(query), &data->salesBySeller, &failures[4]),
        collect(SalesService::getAverageTicket(query, data->averageTicketYear), &data->averageTicket,
                &failures[5]),
        collect(SalesService::getSalesByPaymentMethod(query), &data->salesByPaymentMethod, &failures[6]),
    };
    // Awaiting in turn does not put the requests in sequence; the loop ends when the slowest has
    // finished.
    for (QCoro::Task<void>& loaded : loads)
        co_await loaded;
    // Every failure is reported, one per line, in the order of the slots. A single one is enough
    // to give up the report.
    QStringList failed;
    for (const QString& failure : failures)
        if (!failure.isEmpty())
            failed.append(failure);
    if (!failed.isEmpty())
        co_return failed.join(u'\n');

    data->begin = query.begin;
    data->end = query.end;
    data->store = query.store;
    data->costs = costs ? Costs::shown : Costs::hidden;
    co_return QString();
}

bool writeOut(const QByteArray& bytes) {
    // The flush is part of the test: buffered bytes may fail only when they are pushed out, for
    // instance on a full disk.
    return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) ==
               static_cast<std::size_t>(bytes.size()) &&
           std::fflush(stdout) == 0;
}

// The dashboard's report for the data loaded, in the default chart order; to standard output, or into
// --out under the name the dashboard would offer. Answers the failure's text, "" on success.
QString writePdf(const ReportOptions& options, const ReportData& data, const Names& names) {
    ReportDocument document;
    document.data = data;
    document.dashboard = QStringLiteral("Vendas");
    document.database = options.database;
    document.store = names.store;
    document.period = ReportTexts::period(data.begin.dateTime(), data.end.dateTime(), false);
    for (const SalesChartsOrder& chart : SalesChartsOrder::values())
        document.chartsOrder << chart.name();
    document.productsTitle = names.products;
    document.madeAt = Clock::now().dateTime();
    const QByteArray bytes = reportPdf(document);
    // Empty bytes are how a failed rendering shows itself here.
    if (bytes.isEmpty())
        return errorText(QStringLiteral("Não foi possível escrever o relatório em PDF."));
    if (!options.outDir)
        return writeOut(bytes) ? QString()
                               : errorText(QStringLiteral("Não foi possível escrever na saída padrão."));
    if (!QDir().mkpath(*options.outDir))
        return errorText(QStringLiteral("Não foi possível criar a pasta %1.").arg(*options.outDir));
    QSaveFile file(QDir(*options.outDir)
                       .filePath(ReportTexts::fileName(data.store, data.begin.toLocalTime().date(),
                                                       data.end.toLocalTime().date())));
    // A short write counts as a failure as well, and without commit an existing file of that name
    // stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return errorText(
            QStringLiteral("Não foi possível gravar %1: %2").arg(file.fileName(), file.errorString()));
    return {};
}

// Logs in, loads, revokes and only then writes, since writing needs no session. Answers the exit
// code: 0 on success, 1 when the log-in, the loading or the writing fails. The parameters are
// taken by value because the coroutine outlives the call that starts it.
QCoro::Task<int> run(ReportOptions options, QString password) {
    try {
        // A failed log-in returns at once, as there is no session to revoke.
        co_await AuthController::instance().logIn(options.user, password, options.database);
    } catch (const std::exception& error) {
        printError(errorText(error));
        co_return 1;
    }

    ReportData data;
    Names names;
    QString failure;
    // The exception becomes text so that the revocation below runs after success and failure
    // alike. It could not be awaited inside the handler, where C++ forbids co_await.
    try {
        failure = co_await load(options, &data, &names);
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    co_await revoke();
    if (!failure.isEmpty()) {
        printError(failure);
        co_return 1;
    }

    if (options.format == ReportOptions::Format::pdf) {
        failure = writePdf(options, data, names);
    } else if (options.format == ReportOptions::Format::csv) {
        // CSV makes several files, which standard output could not keep apart, so without a folder
        // they go to the current one.
        failure = writeFiles(options.outDir.value_or(QStringLiteral(".")), reportCsv(data));
    } else if (options.outDir) {
        // JSON is a single text: a file when a folder is given, standard output otherwise.
        failure = writeFiles(*options.outDir, {{QStringLiteral("report.json"), reportJson(data)}});
    } else {
        if (!writeOut(reportJson(data).toUtf8()))
            failure = errorText(QStringLiteral("Não foi possível escrever na saída padrão."));
    }
    if (!failure.isEmpty()) {
        printError(failure);
        co_return 1;
    }
    co_return 0;
}

// Links the coroutine to main. The code starts at 1, so a run that never delivers a result counts
// as failed. The event loop needs the application object to exist first.
struct Outcome {
    int code = 1;
    bool done = false;
    QEventLoop loop;
};

QCoro::Task<void> drive(ReportOptions options, QString password, Outcome* outcome) {
    outcome->code = co_await run(std::move(options), std::move(password));
    // Set before quit, which has no effect on a loop that is not running yet. If run finishes
    // without suspending, main sees this flag and does not enter a loop that nothing would end.
    outcome->done = true;
    outcome->loop.quit();
}
} // namespace

// Exit codes are 2 for a bad command line, 1 for a failure later on and 0 for success or help.
int main(int argc, char** argv) {
    QStringList arguments;
    // The arguments are read from argv because they must be parsed before the application object
    // exists: the format decides which kind is created.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto parsed = parseReportOptions(arguments);
    // The PDF needs fonts, hence Qt Gui; a scheduled job has no display, so without a platform asked
    // for it draws off-screen.
    const bool pdf = std::holds_alternative<ReportOptions>(parsed) &&
                     std::get<ReportOptions>(parsed).format == ReportOptions::Format::pdf;
    // Must come before QGuiApplication is constructed, which is when Qt picks its platform. A
    // value already set by the caller is kept.
    if (pdf && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app =
        pdf ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("wexo-report"));

    // The usage text goes to standard error here, but to standard output when help was asked for.
    if (const QString* problem = std::get_if<QString>(&parsed)) {
        printError(QStringLiteral("wexo-report: ") + *problem + QStringLiteral("\n\n") + reportUsage());
        return 2;
    }
    const ReportOptions& options = std::get<ReportOptions>(parsed);
    if (options.help) {
        std::fputs(reportUsage().toLocal8Bit().constData(), stdout);
        return 0;
    }
    // Read only once the arguments are known to be good, so a typing mistake or a call for help
    // does not prompt for a password.
    const std::optional<QString> password = readPassword();
    if (!password) {
        printError(errorText(QStringLiteral("Nenhuma senha em WEXO_PASSWORD nem na entrada padrão.")));
        return 1;
    }

    // A private, throw-away preference store and a session that never reaches the keychain.
    QTemporaryDir profile;
    if (!profile.isValid()) {
        printError(errorText(QStringLiteral("Não foi possível criar uma pasta temporária.")));
        return 1;
    }
    // The store must be open before the settings below are written, and those must be in place
    // before drive logs in.
    PreferenceUtils::initAt(profile.filePath(QStringLiteral("preferences.json")));
    PreferenceUtils::setString(Settings::ip, options.host);
    PreferenceUtils::setString(Settings::port, options.port);
    PreferenceUtils::setBool(Settings::useSsl, options.scheme == u"https");
    PreferenceUtils::setBool(Settings::salvarSessao, false);
    AuthController::setSecretsInMemory(true);
    // A refused answer is reported once, as the failure's message.
    QLoggingCategory::setFilterRules(QStringLiteral("wexo.sales.warning=false"));

    Outcome outcome;
    // The returned task is dropped, yet QCoro lets the coroutine run on. It keeps a pointer to
    // `outcome`, which therefore has to live until the loop below has ended.
    drive(options, *password, &outcome);
    if (!outcome.done)
        outcome.loop.exec();

    // The controller goes first, while the preferences and the application still exist. The
    // preferences are closed before `profile` goes out of scope and deletes the folder with their
    // file.
    AuthController::destroyInstance();
    PreferenceUtils::close();
    QCoreApplication::processEvents();
    return outcome.code;
}
