#pragma once

#include "invoicing/dokumenthjalp.h"

#include <QString>

namespace output
{
class Skrivare;
}

namespace orders
{
struct Orderbild;
}

namespace invoicing
{

// The printed order documents. Each prints one copy of the order as one print job: everything printed
// comes from the order and the run's input (las_dokumentindata), so every copy of a run prints the same;
// kopia marks copy 2 and later. The documents only print: they open no database and write no file.

void skriv_faktura(output::Skrivare& skrivare, const orders::Orderbild& order, const Dokumentindata& indata,
                   bool kopia, const QString& titel);
// krediterat_fnr is the number of the invoice being credited; order.fnr holds the credit invoice's own.
void skriv_kreditfaktura(output::Skrivare& skrivare, const orders::Orderbild& order,
                         const Dokumentindata& indata, bool kopia, const QString& krediterat_fnr);
void skriv_kvitto(output::Skrivare& skrivare, const orders::Orderbild& order, const Dokumentindata& indata,
                  bool kopia);

void skriv_arbetsorder(output::Skrivare& skrivare, const orders::Orderbild& order,
                       const Dokumentindata& indata, bool kopia);
void skriv_tid_och_materialspec(output::Skrivare& skrivare, const orders::Orderbild& order,
                                const Dokumentindata& indata, bool kopia);
// lage is 3, 10 or 11, as the material window's three print items give it.
void skriv_materiallista(output::Skrivare& skrivare, const orders::Orderbild& order,
                         const Dokumentindata& indata, bool kopia, int lage);

} // namespace invoicing
