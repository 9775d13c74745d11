#include "options.h"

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
           "                 [--tokens ARQUIVO] [--tls-cert ARQUIVO --tls-key ARQUIVO] [--control]\n"
           "                 [--products-limit N] [--threads N] [--sign-in-attempts N]\n"
           "       wexo-server --generate-only [--data PASTA]\n"
           "\n"
           "  --port N            porta TCP (0 escolhe uma livre); padrão 8090\n"
           "  --bind ENDEREÇO     endereço de escuta; padrão 127.0.0.1\n"
           "  --data PASTA        pasta das bases; gerada na primeira execução; padrão wexo-server-data\n"
           "  --token-ttl S       validade dos tokens em segundos; padrão 3600\n"
           "  --tokens ARQUIVO    onde guardar as sessões; padrão tokens-<porta>.sqlite na pasta das bases\n"
           "  --tls-cert/--tls-key  certificado e chave PEM: atende HTTPS\n"
           "  --control           liga o endpoint /control (só via loopback) para testes\n"
           "  --products-limit N  registros do ranking de produtos; padrão 50\n"
           "  --threads N         threads de atendimento; padrão 4\n"
           "  --sign-in-attempts N  tentativas de entrada por minuto, por conta e por endereço, antes\n"
           "                      de responder 429; padrão 5\n"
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
        else if (a == "--sign-in-attempts")
            ok = number<int>(v, out.signInAttempts, 1, 1000000);
        else
            return "Opção desconhecida: " + a;
        if (!ok)
            return "Valor inválido para " + a + ": " + v;
    }
    if (out.tlsCert.empty() != out.tlsKey.empty())
        return std::string("Informe --tls-cert e --tls-key juntos.");
    return std::nullopt;
}

} // namespace wexo::server
