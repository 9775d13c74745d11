#pragma once

#include "pdf_report/report_document.h"

class SalesController;

// What the sales page shows at this moment, as the report holds it: the data sets the controller has,
// the others marked loading or failed, the costs right, store, period and chart order on screen.
// Not const: the controller hands the payment records out only for writing (their colours).
ReportDocument screenDocument(SalesController& sales);
