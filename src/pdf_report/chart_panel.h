#pragma once

#include "pdf_report/report_document.h"

#include <QPainter>
#include <QRectF>

// One card of the report's first page: its title, its chart painted as vectors in the light theme,
// and for the pies the legend with full names and amounts. A data set loading, failed or empty is
// written as such in the card's place.
void paintChartPanel(QPainter& p, const ReportDocument& document, const QString& key, const QRectF& box);
