#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace platform
{
class Lista;
}

namespace orders
{

// The searches compare text as stored, without regard to case: both sides upper-cased first. An empty
// part is found in every text.
bool innehaller_versalt(const QString& text, const QString& del);
bool borjar_med_versalt(const QString& text, const QString& borjan);

// A value for the order pick lists: a missing or empty value is a single blank, so that every hit still
// adds one item to each of the parallel lists.
QString eller_blank(const std::optional<QString>& varde);

// An entry of the customer list or the address suggestions: the customer number laid into 6 characters,
// then a name or a work address.
QString post_kundnummer(const QString& post);
QString post_text(const QString& post);
// The customer number of an entry as it is typed: its 6 characters without the trailing blanks.
QString kundnummer_ur_post(const QString& post);

// A stored door code worth showing: neither missing, empty nor a single blank. The save's "?" for an empty
// door code counts.
bool ar_portkod(const std::optional<QString>& portkod);

// The entries of a customer list by their customer number, for the suggestions made when the work address
// is left: a walk of every customer for each suggestion would hold the user up for most of a second with a
// large register. Made when first asked and made again after any change of the list, so it always answers
// for the list as it is.
class Kundnummerindex : public QObject
{
    Q_OBJECT
public:
    // The list's own index (a child of the list), made on first use.
    static Kundnummerindex& av(platform::Lista& lista);

    // The rows, in list order, of the entries whose first 6 characters upper-cased equal `nummer` (the
    // first 6 characters of another entry, upper-cased).
    QList<int> poster(const QString& nummer);

private:
    explicit Kundnummerindex(platform::Lista& lista);
    void bygg();

    platform::Lista& m_lista;
    QHash<QString, int> m_forsta; // the first row of each number, plus one
    std::vector<int> m_nasta;     // the next row of the same number, -1 after the last
    bool m_aktuellt = false;
};

} // namespace orders
