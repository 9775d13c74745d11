#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>

// A store the user may pick: id 0 with the name "Todas" stands for all stores.
struct StoreEntry {
    int id = 0;
    QString name;
    friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

// The answer to GET "stores": its status (0 when none came) and its records when it is an array of
// {"loja": whole number, "lojad": text}; otherwise why there are none.
struct StoresAnswer {
    int status = 0;
    std::optional<QList<StoreEntry>> stores;
    QString failure;
};

// Never fails: a request that got no answer reads as status 0, with the reason in `failure`.
QCoro::Task<StoresAnswer> fetchStores();

// The stores offered and the one selected. A user who may change the store gets (0, "Todas") and every
// store, keeping `current` when it is one of them and all stores otherwise; any other user gets only
// his own store, or no list when the answer lacks it.
struct StoreChoice {
    std::optional<QList<StoreEntry>> stores;
    int store = 0;
};
StoreChoice chooseStore(const QList<StoreEntry>& answer, int current, bool mayChange, int ownStore);
