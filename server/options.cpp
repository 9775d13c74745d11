#include "options.h"

#include "server_clock.h"

#include <charconv>

namespace wexo::server {

namespace {
template <class T> bool number(const std::string& text, T& out, T lo, T hi) {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi)
        return false;
    out = v;
    return true;
}
} // namespace

const char* usage() {
    return "Uso: wexo-server --port N [--bind ENDEREÇO] [--data PASTA] [--token-ttl SEGUNDOS]\n"
           "                 [--refresh-window SEGUNDOS]\n"
           "                 [--tokens ARQUIVO] [--tls-cert ARQUIVO --tls-key ARQUIVO]\n"
           "                 [--control --control-secret-file ARQUIVO] [--products-limit N] [--threads N]\n"
           "                 [--max-connections N] [--max-connections-per-address N] [--idle-seconds N]\n"
           "                 [--sign-in-attempts N] [--today DATA]\n"
           "       wexo-server --generate-only [--data PASTA] [--today DATA]\n"
           "\n"
           "  --port N            porta TCP (0 escolhe uma livre); padrão 8090\n"
           "  --bind ENDEREÇO     endereço de escuta; padrão 127.0.0.1\n"
           "  --data PASTA        pasta das bases; gerada na primeira execução; padrão wexo-server-data\n"
           "  --token-ttl S       validade dos tokens em segundos; padrão 3600\n"
           "  --refresh-window S  por quanto tempo depois de vencido um token ainda é renovável; padrão "
           "604800\n"
           "  --tokens ARQUIVO    onde guardar as sessões; padrão tokens-<porta>.sqlite na pasta das bases\n"
           "  --tls-cert/--tls-key  certificado e chave PEM: atende HTTPS\n"
           "  --control           liga o endpoint /control (só via loopback) para testes; exige um segredo\n"
           "  --control-secret-file ARQUIVO  segredo do /control na primeira linha do arquivo; cada\n"
           "                      requisição o envia no cabeçalho X-Wexo-Control\n"
           "  --control-secret TEXTO  o segredo na linha de comando (visível no ps; prefira o arquivo)\n"
           "  --products-limit N  registros do ranking de produtos; padrão 50\n"
           "  --threads N         threads de atendimento; padrão 4\n"
           "  --max-connections N  conexões abertas ao todo; padrão 512\n"
           "  --max-connections-per-address N  conexões abertas por endereço de cliente; padrão 64\n"
           "                      (no limite, a conexão ociosa mais antiga dá lugar à nova; sem\n"
           "                      nenhuma ociosa, a nova recebe 503)\n"
           "  --idle-seconds N    espera máxima por uma requisição numa conexão aberta; padrão 60\n"
           "  --sign-in-attempts N  tentativas de entrada por minuto, por conta e por endereço, antes\n"
           "                      de responder 429; padrão 5\n"
           "  --today DATA        o relógio do servidor parte deste momento local e segue dali:\n"
           "                      AAAA-MM-DD (na hora atual do dia) ou AAAA-MM-DDTHH:MM:SS[.fração];\n"
           "                      padrão: o relógio da máquina\n"
           "  --generate-only     só prepara as bases de demonstração na pasta e termina\n";
}

std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& out, bool& helpAsked) {
    helpAsked = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            helpAsked = true;
            return std::string(usage());
        }
        if (a == "--control") {
            out.control = true;
            continue;
        }
        if (a == "--generate-only") {
            out.generateOnly = true;
            continue;
        }
        if (i + 1 >= args.size())
            return "Opção sem valor ou desconhecida: " + a;
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--port")
            ok = number<unsigned short>(v, out.port, 0, 65535);
        else if (a == "--bind")
            out.bind = v;
        else if (a == "--data")
            out.data = v;
        else if (a == "--token-ttl")
            ok = number<long long>(v, out.tokenTtlSeconds, 0, 10LL * 365 * 86400);
        else if (a == "--refresh-window")
            ok = number<long long>(v, out.refreshWindowSeconds, 0, 10LL * 365 * 86400);
        else if (a == "--tokens")
            out.tokens = v;
        else if (a == "--tls-cert")
            out.tlsCert = v;
        else if (a == "--tls-key")
            out.tlsKey = v;
        else if (a == "--products-limit")
            ok = number<int>(v, out.productsLimit, 1, 100000);
        else if (a == "--threads")
            ok = number<int>(v, out.threads, 1, 256);
        else if (a == "--control-secret-file")
            out.controlSecretFile = v;
        else if (a == "--control-secret")
            out.controlSecret = v;
        else if (a == "--max-connections")
            ok = number<int>(v, out.maxConnections, 1, 1000000);
        else if (a == "--max-connections-per-address")
            ok = number<int>(v, out.maxConnectionsPerAddress, 1, 1000000);
        else if (a == "--idle-seconds")
            ok = number<int>(v, out.idleSeconds, 1, 86400);
        else if (a == "--sign-in-attempts")
            ok = number<int>(v, out.signInAttempts, 1, 1000000);
        else if (a == "--today") {
            out.today = ServerClock::parseMoment(v);
            if (!out.today)
                return "Data inválida para --today: " + v + " (use AAAA-MM-DD ou AAAA-MM-DDTHH:MM:SS)";
        } else
            return "Opção desconhecida: " + a;
        if (!ok)
            return "Valor inválido para " + a + ": " + v;
    }
    if (out.tlsCert.empty() != out.tlsKey.empty())
        return std::string("Informe --tls-cert e --tls-key juntos.");
    if (out.control && out.controlSecretFile.empty() && out.controlSecret.empty())
        return std::string("--control exige um segredo: --control-secret-file ARQUIVO (com o segredo na "
                           "primeira linha) ou --control-secret TEXTO.");
    if (!out.controlSecretFile.empty() && !out.controlSecret.empty())
        return std::string("Informe só um de --control-secret-file e --control-secret.");
    return std::nullopt;
}

} // namespace wexo::server
