#pragma once

namespace charts {

// Makes the chart items available to QML under `uri` (version 1.0). Their descriptions are set
// from C++, by whatever hands the page its data.
void registerChartItems(const char* uri = "Wexo.Charts");

} // namespace charts
