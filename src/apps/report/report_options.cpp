/*
 * Turns the command line into a set of options or into a text saying what is wrong with it.
 * Arguments are read from left to right, each value is checked as it is met, and the first problem
 * ends the parsing. Rules that need the whole line, such as required options and the order of the
 * two dates, are applied after the loop. Checks that depend on the user's rights or on defaults
 * are left to the caller.
 */
#include "report/report_options.h"

#include <QUrl>

namespace {
// Accepts only text that starts with a digit, so "-3" and "+3" are refused although toInt would
// take them, and a result is never negative. A number too large for int, such as 3000000000, also
// gives nothing.
std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    if (!ok || text.isEmpty() || !text.at(0).isDigit())
        return std::nullopt;
    return n;
}

// A date alone means its first instant for the beginning and its last for the end of the period.
std::optional<MicroDateTime> dateTimeArgument(const QString& text, bool endOfDay) {
    const auto parsed = MicroDateTime::fromIsoText(text);
    if (!parsed)
        return std::nullopt;
    const MicroDateTime local = parsed->toLocalTime();
    // Ten characters is the length of a bare date: "2024-10-01" as the end becomes 23:59:59.999999
    // of that day, while a text with a time keeps its own.
    if (text.size() == 10 && endOfDay)
        return MicroDateTime::local(local.date().year(), local.date().month(), local.date().day(), 23, 59, 59,
                                    999, 999);
    return local;
}
} // namespace

// Printed on standard output for --help and after the message for a wrong argument. The ranges and
// defaults are written out by hand, so a change to the checks below must be repeated here.
QString reportUsage() {
    return QStringLiteral(
        "Uso: wexo-report --server URL --database NOME --user MATR [--from DATA] [--to DATA]\n"
        "                 [--store N] [--products POSIÇÃO] [--optimized] [--year ANO]\n"
        "                 [--format json|csv|pdf] [--out PASTA]\n"
        "\n"
        "Entra no servidor, carrega os sete conjuntos de dados de vendas do período e da loja,\n"
        "revoga a sessão e escreve o relatório.\n"
        "\n"
        "  --server URL        endereço do servidor, por exemplo http://127.0.0.1:8090\n"
        "  --database NOME     banco de dados da empresa\n"
        "  --user MATR         matrícula do usuário\n"
        "  --from DATA         início do período (2024-10-01 ou 2024-10-17T14:23:45.123456, hora local);\n"
        "                      padrão: o período padrão do dashboard\n"
        "  --to DATA           fim do período; uma data sem hora vale até o fim do dia; padrão: agora\n"
        "  --store N           loja (0 = todas); padrão: a loja que os acessos do usuário permitem\n"
        "  --products POSIÇÃO  variante do gráfico de produtos, 0 a 14 (padrão 0); sem o acesso\n"
        "                      a custo e lucro (DLC), 0 a 8\n"
        "  --optimized         usa a tabela de produtos otimizada\n"
        "  --year ANO          ano da variação mensal; 0 = últimos doze meses (padrão)\n"
        "  --format json|csv|pdf  json (padrão): um objeto na saída padrão, ou report.json em --out;\n"
        "                      csv: um arquivo por conjunto de dados em --out (padrão: pasta atual);\n"
        "                      pdf: o relatório do dashboard (gráficos e tabelas) na saída padrão,\n"
        "                      ou em --out como vendas-loja-N-INÍCIO-a-FIM.pdf\n"
        "  --out PASTA         pasta dos arquivos\n"
        "\n"
        "A senha vem da variável de ambiente WEXO_PASSWORD ou da entrada padrão.\n"
        "Saída: 0 sucesso, 1 falha (a mensagem vai para a saída de erro), 2 argumento inválido.\n");
}

// When an option is repeated, the last value wins.
std::variant<ReportOptions, QString> parseReportOptions(const QStringList& arguments) {
    ReportOptions options;
    bool hasServer = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments.at(i);
        if (name == u"--help" || name == u"-h") {
            // Returns before the required options are checked, so the caller must look at help
            // before using any other field.
            options.help = true;
            return options;
        }
        if (name == u"--optimized") {
            options.optimized = true;
            continue;
        }
        // A new option with a value needs an entry here and a branch below; with the entry alone
        // its value would be consumed and ignored.
        static const QStringList valued{u"--server"_qs, u"--database"_qs, u"--user"_qs,     u"--from"_qs,
                                        u"--to"_qs,     u"--store"_qs,    u"--products"_qs, u"--year"_qs,
                                        u"--format"_qs, u"--out"_qs};
        if (!valued.contains(name))
            return QStringLiteral("argumento desconhecido: %1").arg(name);
        if (i + 1 >= arguments.size())
            return QStringLiteral("%1 precisa de um valor").arg(name);
        // Steps over the value so that the loop doesn't read it as an option. The next argument is
        // taken whatever it looks like, even if it begins with "--".
        const QString value = arguments.at(++i);

        if (name == u"--server") {
            const QUrl url(value, QUrl::StrictMode);
            // Only scheme, host and port are kept, so an address with anything more is refused
            // instead of being quietly cut; a lone "/" as path is allowed.
            if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https") ||
                url.host().isEmpty() || !(url.path().isEmpty() || url.path() == u"/") || url.hasQuery() ||
                url.hasFragment() || !url.userInfo().isEmpty())
                return QStringLiteral("--server espera http://host[:porta] ou https://host[:porta]: %1")
                    .arg(value);
            options.scheme = url.scheme();
            options.host = url.host();
            // QUrl answers -1 when no port was written, and that is passed on as an empty text.
            options.port = url.port() < 0 ? QString() : QString::number(url.port());
            hasServer = true;
        } else if (name == u"--database") {
            options.database = value;
        } else if (name == u"--user") {
            // The number is only checked; the text is stored as typed, leading zeros included.
            if (!wholeNumber(value))
                return QStringLiteral("--user espera a matrícula, um número: %1").arg(value);
            options.user = value;
        } else if (name == u"--from" || name == u"--to") {
            const auto moment = dateTimeArgument(value, name == u"--to");
            if (!moment)
                return QStringLiteral(
                           "%1 espera uma data ISO-8601 (2024-10-01 ou 2024-10-17T14:23:45.123456): %2")
                    .arg(name, value);
            (name == u"--from" ? options.from : options.to) = moment;
        } else if (name == u"--store") {
            options.store = wholeNumber(value);
            // Store 0 passes, because the test is for a missing number and not for zero.
            if (!options.store)
                return QStringLiteral("--store espera um número de loja: %1").arg(value);
        } else if (name == u"--products") {
            options.products = wholeNumber(value);
            // Only the upper limit needs a test, as wholeNumber never answers a negative number.
            if (!options.products || *options.products > 14)
                return QStringLiteral("--products espera uma posição de 0 a 14: %1").arg(value);
        } else if (name == u"--year") {
            const auto year = wholeNumber(value);
            // Zero is let through as the value for the last twelve months; otherwise the year must
            // lie between 1900 and 9999.
            if (!year || (*year != 0 && (*year < 1900 || *year > 9999)))
                return QStringLiteral("--year espera 0 ou um ano de quatro dígitos: %1").arg(value);
            options.year = *year;
        } else if (name == u"--format") {
            if (value == u"json")
                options.format = ReportOptions::Format::json;
            else if (value == u"csv")
                options.format = ReportOptions::Format::csv;
            else if (value == u"pdf")
                options.format = ReportOptions::Format::pdf;
            else
                return QStringLiteral("--format espera json, csv ou pdf: %1").arg(value);
        } else if (name == u"--out") {
            if (value.isEmpty())
                return QStringLiteral("--out espera uma pasta");
            options.outDir = value;
        }
    }
    if (!hasServer)
        return QStringLiteral("falta --server");
    // An empty value given to --database is reported just like a missing option.
    if (options.database.isEmpty())
        return QStringLiteral("falta --database");
    if (options.user.isEmpty())
        return QStringLiteral("falta --user");
    // Equal moments are allowed. With only one end given there is nothing to compare yet; the
    // caller repeats the check once the default is known.
    if (options.from && options.to && *options.to < *options.from)
        return QStringLiteral("--to é anterior a --from");
    return options;
}
