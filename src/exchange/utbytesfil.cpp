/*
 * Reads and writes the records of exp.dat. Three field tables give each kind its columns;
 * bygg_post fills a blank record from a callback that returns each field's value, and postfalt
 * reads those columns back. dela_poster cuts a file into records, and granska_utbytesfil checks
 * the whole file first, so a file with a bad length or an unknown kind is refused before any
 * record is used.
 */
#include "exchange/utbytesfil.h"

#include "platform/kodning.h"

namespace exchange
{

namespace
{

QList<Postfalt> orderfalten()
{
    // The kinds take disjoint columns: order fields run from 2 to 591, material from 592 to 710
    // and time from 711 to 924, so the last time field ends exactly at kPostlangd.
    return {{"kundnummer", 2, 20},     {"ordernummer", 22, 20}, {"arbetsadress", 42, 36},
            {"bestallare", 78, 36},    {"debdatum", 114, 11},   {"fakt_lamnad", 125, 1},
            {"faktureras", 126, 1},    {"ej_klar", 127, 1},     {"kontant", 128, 1},
            {"beskrivning", 129, 200}, {"telefon", 329, 14},    {"portkod", 343, 14},
            {"info", 357, 200},        {"exref", 557, 35}};
}

QList<Postfalt> materialfalten()
{
    return {{"forder", 592, 10}, {"fantal", 602, 4},  {"fpris", 606, 12},
            {"fmoms", 618, 12},  {"fbeskr", 630, 35}, {"fartnr", 665, 7},
            {"typ", 672, 2},     {"rabatt", 674, 2},  {"exref", 676, 35}};
}

QList<Postfalt> tidfalten()
{
    return {{"timme", 711, 20},    {"timpris", 731, 10}, {"bilers", 741, 20}, {"bilpris", 761, 10},
            {"order", 771, 10},    {"typ", 781, 1},      {"antal", 782, 4},   {"datum", 786, 10},
            {"referens", 796, 35}, {"enhet", 831, 3},    {"typat", 834, 20},  {"montor", 854, 36},
            {"exref", 890, 35}};
}

} // namespace

const QList<Postfalt>& postfalten(Postslag slag)
{
    // Each table is built once, on the first call, and then returned by reference; Tid falls out
    // of the switch so every path returns.
    static const QList<Postfalt> order = orderfalten();
    static const QList<Postfalt> material = materialfalten();
    static const QList<Postfalt> tid = tidfalten();
    switch (slag) {
    case Postslag::Order:
        return order;
    case Postslag::Material:
        return material;
    case Postslag::Tid:
        break;
    }
    return tid;
}

QByteArray bygg_post(Postslag slag, const std::function<QString(const QString& falt)>& varde)
{
    QByteArray post(kPostlangd, ' ');
    post[0] = char(slag);
    for (const Postfalt& f : postfalten(slag)) {
        // Cut after encoding: one byte per character, and a character 1252 lacks still takes one column.
        const QByteArray bytes = platform::koda_1252(varde(QString::fromUtf8(f.falt))).left(f.bredd);
        // bytes is never longer than the field's width, so the replace keeps the record at 924
        // bytes; a shorter value leaves the blanks behind it. For example, "abc" in the one-column
        // field kontant writes only "a".
        post.replace(f.forsta - 1, bytes.size(), bytes);
    }
    return post;
}

QString postfalt(const QByteArray& post, int forsta, int bredd)
{
    return platform::avkoda_1252(post.mid(forsta - 1, bredd));
}

QString postfalt(const QByteArray& post, Postslag slag, const QString& falt)
{
    // The name is matched without regard to case, and the first matching field wins.
    for (const Postfalt& f : postfalten(slag))
        if (falt.compare(QLatin1String(f.falt), Qt::CaseInsensitive) == 0)
            return postfalt(post, f.forsta, f.bredd);
    return {};
}

QList<QByteArray> dela_poster(const QByteArray& fil)
{
    QList<QByteArray> poster;
    // The loop condition drops any trailing partial piece: 2000 bytes give 2 records covering 1848
    // bytes, and the last 152 bytes are ignored.
    for (qsizetype i = 0; i + kPostlangd <= fil.size(); i += kPostlangd)
        poster.append(fil.mid(i, kPostlangd));
    return poster;
}

Filgranskning granska_utbytesfil(const QByteArray& fil)
{
    Filgranskning g;
    if (fil.size() % kPostlangd != 0) {
        g.fel = Filgranskning::Fel::Langd;
        return g;
    }
    for (qsizetype i = 0; i < fil.size(); i += kPostlangd) {
        const char slag = fil.at(i);
        if (slag != char(Postslag::Order) && slag != char(Postslag::Material) &&
            slag != char(Postslag::Tid)) {
            g.fel = Filgranskning::Fel::Postslag;
            // The record is counted from 1, so a bad kind byte at offset 924 reports record 2.
            g.post = i / kPostlangd + 1;
            return g;
        }
    }
    return g;
}

} // namespace exchange
