/*
 * Takes the password from the environment if it is set there, and otherwise reads a line from
 * standard input, with echo switched off around the read on a Unix terminal.
 */
#include "report/password_input.h"

#include <QtGlobal>
#include <cstdio>
#include <iostream>
#include <string>

#if defined(Q_OS_UNIX)
#include <termios.h>
#include <unistd.h>
#endif

std::optional<QString> readPassword() {
    const QByteArray fromEnvironment = qgetenv("WEXO_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);

#if defined(Q_OS_UNIX)
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal) {
        // The prompt goes to standard error because standard output may carry the report itself.
        std::fputs("Senha: ", stderr);
        std::fflush(stderr);
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
#endif
    std::string line;
    const bool got = static_cast<bool>(std::getline(std::cin, line));
#if defined(Q_OS_UNIX)
    if (terminal) {
        // Restores the saved settings, which would otherwise outlast the program; the newline
        // replaces the unechoed Enter.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fputs("\n", stderr);
    }
#endif
    if (!got && line.empty())
        return std::nullopt;
    // Input with Windows line ends keeps its '\r' after getline: "abc\r" becomes "abc".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty())
        return std::nullopt;
    return QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
}
