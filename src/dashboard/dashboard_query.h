#pragma once

#include "common/micro_date_time.h"

// What a dashboard's data requests ask for: the period, in local time, and the selected store
// (0: all stores). Taken as a value when a request leaves, so a later change never reaches it.
struct DashboardQuery {
    MicroDateTime begin;
    MicroDateTime end;
    int store = 0;
};
