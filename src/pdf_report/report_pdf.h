#pragma once

#include "pdf_report/report_document.h"

#include <QByteArray>
#include <QIODevice>

// The report as a PDF: A4 landscape; page 1 holds the heading, the key figures and the six charts as
// vectors in the light theme; then the data tables, with the same columns as "Ver como tabela",
// paginated with "Página N de M". Texts are real text in the program's font, embedded. Needs a
// QGuiApplication (fonts); runs on any thread.
bool writeReportPdf(const ReportDocument& document, QIODevice& out);
QByteArray reportPdf(const ReportDocument& document);
