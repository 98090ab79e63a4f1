// The time lines, car lines and type pick lists of the order window. Each kind lives in parallel lists,
// one item per list and line; these helpers are the only writers of whole lines, so the lists of a kind
// always have the same length and one index addresses one line.

#include "orders/form7.h"

#include "orders/form1_regler.h"
#include "orders/orderbild.h"
#include "platform/dialoger.h"

namespace orders
{

namespace
{

// The n-th value goes to the n-th list. Every caller in this file passes as many values as lists.
void lagg_till(std::initializer_list<platform::Lista*> listor, std::initializer_list<QString> varden)
{
    auto v = varden.begin();
    for (platform::Lista* l : listor)
        l->lagg_till(*v++);
}

// The index is checked against the first list only; the equal-length rule makes that hold for all
// of them. An index out of range, such as 3 with three lines, removes nothing anywhere.
void ta_bort(std::initializer_list<platform::Lista*> listor, int i)
{
    if (i < 0 || i >= (*listor.begin())->antal())
        return;
    for (platform::Lista* l : listor)
        l->ta_bort(i);
}

void rensa_listor(std::initializer_list<platform::Lista*> listor)
{
    for (platform::Lista* l : listor)
        l->rensa();
}

// A line not yet stored carries its work date on its id item; a stored or loaded line carries none.
constexpr int rol_osparad_datum = Qt::UserRole + 1;

// Returns nullopt for a missing item or an item with no date stored; otherwise it returns the
// stored date as text.
std::optional<QString> osparad(const platform::Lista* idlista, int i)
{
    const QListWidgetItem* item = idlista->item(i);
    if (!item)
        return std::nullopt;
    const QVariant datum = item->data(rol_osparad_datum);
    return datum.isValid() ? std::optional<QString>(datum.toString()) : std::nullopt;
}

// nullopt stores an invalid QVariant, which removes the date, so osparad then reports the line as
// stored. A missing item is ignored.
void markera(platform::Lista* idlista, int i, const std::optional<QString>& datum)
{
    if (QListWidgetItem* item = idlista->item(i))
        item->setData(rol_osparad_datum, datum ? QVariant(*datum) : QVariant());
}

// Shows the lines of a kind in its lists in one go, a list for each field, each line not yet stored
// marked on its id item.
template <typename Rad>
void visa_rader(const std::vector<platform::Lista*>& listor, platform::Lista* idlista,
                const QList<Rad>& rader, std::initializer_list<QString Rad::*> falt)
{
    // One column per field pointer, in the order given by falt, which must match the order of
    // listor. For example, two time lines give seven columns of two strings each.
    std::vector<QStringList> kolumner(falt.size());
    for (const Rad& r : rader)
        for (size_t k = 0; QString Rad::*f : falt)
            kolumner[k++] << r.*f;
    platform::fyll_parallella(listor, kolumner);
    // Marking comes after the fill, since the id items exist only then. Lines without a date get
    // no call.
    for (int i = 0; i < rader.size(); ++i)
        if (rader[i].osparad)
            markera(idlista, i, rader[i].osparad);
}

} // namespace

// The count comes from List3; the other time lists have the same length.
int Form7::antal_tidrader() const
{
    return List3->antal();
}

// Each field is read at index i of its list. The unsaved date is read from List11, the id list.
Tidrad Form7::tidrad(int i) const
{
    return Tidrad{List3->text(i),  List4->text(i),  List9->text(i),  List11->text(i),
                  List16->text(i), List19->text(i), List23->text(i), osparad(List11, i)};
}

// After the append, the new line is the last one: with four lines before, it lands at index 4,
// which is also the value returned.
int Form7::lagg_till_tidrad(const Tidrad& rad)
{
    lagg_till({List3, List4, List9, List11, List16, List19, List23},
              {rad.radtext, rad.antal, rad.timpris, rad.idx1, rad.enhet, rad.montor, rad.timme});
    const int i = List3->antal() - 1;
    markera(List11, i, rad.osparad);
    return i;
}

void Form7::visa_tidrader(const QList<Tidrad>& rader)
{
    visa_rader({List3, List4, List9, List11, List16, List19, List23}, List11, rader,
               {&Tidrad::radtext, &Tidrad::antal, &Tidrad::timpris, &Tidrad::idx1, &Tidrad::enhet,
                &Tidrad::montor, &Tidrad::timme});
}

// Once a line is stored, its id replaces the shown text and the date mark is cleared, so later
// reads give osparad as nullopt.
void Form7::visa_lagrad_tidrad(int i, const QString& idx1)
{
    List11->satt_text(i, idx1);
    markera(List11, i, std::nullopt);
}

void Form7::ta_bort_tidrad(int i)
{
    ta_bort({List3, List4, List9, List11, List16, List19, List23}, i);
}

void Form7::rensa_tidrader()
{
    rensa_listor({List3, List4, List9, List11, List16, List19, List23});
}

int Form7::antal_bilrader() const
{
    return List6->antal();
}

Bilrad Form7::bilrad(int i) const
{
    // The car id list is List12, and the unsaved mark is read from it.
    return Bilrad{List6->text(i),  List5->text(i),  List10->text(i),   List12->text(i),
                  List17->text(i), List24->text(i), osparad(List12, i)};
}

int Form7::lagg_till_bilrad(const Bilrad& rad)
{
    lagg_till({List6, List5, List10, List12, List17, List24},
              {rad.radtext, rad.antal, rad.bilpris, rad.idx1, rad.enhet, rad.bilers});
    const int i = List6->antal() - 1;
    markera(List12, i, rad.osparad);
    return i;
}

void Form7::visa_bilrader(const QList<Bilrad>& rader)
{
    visa_rader(
        {List6, List5, List10, List12, List17, List24}, List12, rader,
        {&Bilrad::radtext, &Bilrad::antal, &Bilrad::bilpris, &Bilrad::idx1, &Bilrad::enhet, &Bilrad::bilers});
}

void Form7::visa_lagrad_bilrad(int i, const QString& idx1)
{
    List12->satt_text(i, idx1);
    markera(List12, i, std::nullopt);
}

void Form7::ta_bort_bilrad(int i)
{
    ta_bort({List6, List5, List10, List12, List17, List24}, i);
}

void Form7::rensa_bilrader()
{
    rensa_listor({List6, List5, List10, List12, List17, List24});
}

int Form7::antal_timtyper() const
{
    return List1->antal();
}

// Type lines carry no unsaved mark.
Typrad Form7::timtyp(int i) const
{
    return Typrad{List1->text(i), List7->text(i), List14->text(i)};
}

int Form7::lagg_till_timtyp(const Typrad& typ)
{
    lagg_till({List1, List7, List14}, {typ.timtyp, typ.timpris, typ.enhet});
    return List1->antal() - 1;
}

int Form7::antal_biltyper() const
{
    return List2->antal();
}

Typrad Form7::biltyp(int i) const
{
    return Typrad{List2->text(i), List8->text(i), List15->text(i)};
}

int Form7::lagg_till_biltyp(const Typrad& typ)
{
    // Car types reuse Typrad's timtyp and timpris fields for their own type and price.
    lagg_till({List2, List8, List15}, {typ.timtyp, typ.timpris, typ.enhet});
    return List2->antal() - 1;
}

namespace
{

// The whole order's amounts are tested. On an error the user sees its message and the answer is
// false.
bool godtar(const Orderbild& order)
{
    const Beloppsfel fel = prova_orderbelopp(order);
    if (fel == Beloppsfel::Inget)
        return true;
    platform::dialoger().msgbox(beloppsmeddelande(fel));
    return false;
}

} // namespace

// The candidate line is appended only to a copy of the on-screen order, so nothing on screen
// changes and nothing is added here.
bool Form7::godtar_tidrad(const Tidrad& rad)
{
    Orderbild order = orderbild();
    order.tidrader.append(rad);
    return godtar(order);
}

bool Form7::godtar_bilrad(const Bilrad& rad)
{
    Orderbild order = orderbild();
    order.bilrader.append(rad);
    return godtar(order);
}

} // namespace orders
