#pragma once

#include <QDate>
#include <QString>

namespace datastore
{
class Recordset;
}
namespace platform
{
class Lista;
}

namespace orders
{

// Today's reminders, kept in the order window's hidden list List18 (paminnelser). Item 0 is the day item
// (paminnelse_dag): "23:59:59" and the date the list holds. Every further item is one reminder
// (paminnelse) of an order whose job is due today:
//   sk_göras_diff & "  " & ordernummer & " med arbetsplatsadress " & arbetsadress & " Skall göras idag kl "
//   & sk_göras & ". Vill du ta bort påminnelsen ?"
// Characters 1 to 8 are the alarm time and the text from character 10 on is the question shown. Each item
// also carries its order number, as it was read, and a key of its own, so that answering a reminder
// finds exactly that order and that item whatever happened to the list in between.

QString paminnelse_dag(const QDate& dag);
QString paminnelse_text(const QString& sk_goras_diff, const QString& ordernummer, const QString& arbetsadress,
                        const QString& sk_goras);

// Appends one reminder item.
void lagg_till_paminnelse(platform::Lista& lista, const QString& sk_goras_diff, const QString& ordernummer,
                          const QString& arbetsadress, const QString& sk_goras);

// Appends the reminder of the current FAKTURA row when its job date sk_göras_dat is `idag`; true when it
// did. For every walk that builds the list (start-up, the day change, the planned-job window).
bool lagg_till_paminnelse_om_idag(platform::Lista& lista, const datastore::Recordset& faktura,
                                  const QDate& idag);

// True while item 0 holds today's date.
bool paminnelsedagen_ar(const platform::Lista& lista, const QDate& idag);

enum class Genomgang { SistForst, ForstForst };

// Empties the list and builds it again for today: the day item, then one reminder for every FAKTURA row
// of faktura.mdb in the data folder whose job is due today, walking the table in the given direction and
// letting pending events run after each row. A missing database leaves the day item alone. A reminder
// that is on screen while the list is rebuilt stays taken in the new list, so it is not shown twice.
// A rebuild asked for while one is walking makes that one walk again instead of mixing two lists.
void bygg_paminnelser(platform::Lista& lista, Genomgang genomgang);

// Item i (from 1 on): the alarm time as "hh:nn:ss" (the first 8 characters read as a time; left as they
// are when they are no time), the order number and the question text.
QString paminnelsens_larmtid(const platform::Lista& lista, int i);
QString paminnelsens_ordernummer(const platform::Lista& lista, int i);
QString paminnelsens_fraga(const platform::Lista& lista, int i);

// The key of item i, and whether its question is on screen. Taking a reminder marks it before its box
// opens; a taken reminder never fires again.
qint64 paminnelsens_nyckel(const platform::Lista& lista, int i);
bool paminnelsen_ar_tagen(const platform::Lista& lista, int i);
void ta_paminnelse(platform::Lista& lista, int i);

// Removes the item with this key; false when the list no longer holds it.
bool ta_bort_paminnelse(platform::Lista& lista, qint64 nyckel);

// The Yes answer: the first FAKTURA row, from the first row on, whose trimmed ordernummer is the trimmed
// order number gets sk_göras_dat 1975-01-01, so the job no longer counts as due. False when no row was
// found or the database could not be written.
bool avmarkera_paminnelse(const QString& ordernummer);

} // namespace orders
