#pragma once

#include "common/micro_date_time.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>

// What the command line asks for.
struct ReportOptions {
    QString scheme; // "http" or "https"
    QString host;
    QString port; // "" when the URL names none
    QString database;
    QString user;
    std::optional<MicroDateTime> from;
    std::optional<MicroDateTime> to;
    std::optional<int> store;
    std::optional<int> products;
    bool optimized = false;
    int year = 0;
    enum class Format { json, csv, pdf };
    Format format = Format::json;
    std::optional<QString> outDir;
    bool help = false;
};

// Parses the arguments after the program name. A bad one is answered with the reason.
std::variant<ReportOptions, QString> parseReportOptions(const QStringList& arguments);

QString reportUsage();
