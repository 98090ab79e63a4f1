#pragma once

// A save of the order on screen in progress: the order window's save steps share its one open order
// database and its one write transaction.

#include "datastore/databas.h"
#include "orders/form7.h"
#include "orders/orderlager.h"

#include <functional>
#include <memory>
#include <vector>

namespace orders
{

struct Form7::Sparning {
    std::unique_ptr<Orderlager> lager;
    // A row that could not be stored: the whole save is rolled back.
    bool misslyckad = false;
    datastore::Fel orsak = datastore::Fel::Inget;
    // What the screen shows of the stored rows (the ids of new lines), done once the save is committed.
    std::vector<std::function<void()>> efter_sparning;

    // A row was refused. One that breaks a unique index is left out and the save goes on, as a refused
    // field is; any other failure fails the save.
    void rad_misslyckades()
    {
        const datastore::Fel fel = datastore::senaste_fel();
        if (fel != datastore::Fel::Vagrad)
            misslyckades(fel == datastore::Fel::Inget ? datastore::Fel::Annat : fel);
    }
    // A step of the save ended with `fel`; Fel::Inget changes nothing. The first reason is kept.
    void misslyckades(datastore::Fel fel)
    {
        if (fel == datastore::Fel::Inget)
            return;
        if (!misslyckad)
            orsak = fel;
        misslyckad = true;
    }
};

} // namespace orders
