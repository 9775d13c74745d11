#pragma once

#include "common/micro_date_time.h"
#include "sales/report_data.h"

#include <QList>
#include <QPair>
#include <QString>

// Local ISO-8601 with the zone's offset: "2024-10-17T14:23:45.123456-03:00".
QString isoText(const MicroDateTime& moment);

// One JSON object, keys in a fixed order, ending with a line break. Its lists of records are the
// same tables as the CSV files, one object per row.
QString reportJson(const ReportData& data);

// File name ("header.csv", …) and its text, one per data set: RFC 4180, comma-separated, "." as the
// decimal point, a header line first.
QList<QPair<QString, QString>> reportCsv(const ReportData& data);
