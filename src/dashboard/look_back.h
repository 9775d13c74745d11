#pragma once

#include "common/micro_date_time.h"

#include <QString>

// How far from now a user holding the right DUD may start a query: the "diasconsulta" days the server
// set for him. Users without DUD are not limited.
class LookBack {
public:
    static int days();
    // True without DUD; with it, when `start` lies at most days() whole days from now, in either
    // direction (a part of a day does not count).
    static bool allows(const MicroDateTime& start);
    // The refusal shown to the user: "Você só pode consultar até 30 dias atrás."
    static QString refusal();
};
