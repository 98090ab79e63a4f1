/*
 * Builds the fixed layouts of the order, settings and journal databases, the fields found by a
 * trimmed or search index, and the fields that start-up adds to older databases. Each list is a
 * function-local static, built on the first call and returned by reference after that. The small
 * helpers in the anonymous namespace turn UTF-8 names into Faltdef and Indexdef values, so names
 * such as sk_göras keep their letters. skapa_index_enligt and har_index_enligt choose among
 * Databas's trimmed, search and piece index calls by the two flags of a Trimindex.
 */
#include "datastore/schema.h"

namespace datastore
{

namespace
{

// A text field of the given size, with its name read as UTF-8.
Faltdef t(const char* namn, int storlek)
{
    return text_falt(QString::fromUtf8(namn), storlek);
}

Faltdef datum(const char* namn)
{
    return falt_av_typ(QString::fromUtf8(namn), Falttyp::Date);
}

Faltdef raknare(const char* namn)
{
    return long_falt(QString::fromUtf8(namn), true);
}

// An index that only speeds up finds: neither primary nor unique.
Indexdef sokindex(const char* namn, const char* falt)
{
    return Indexdef{QString::fromUtf8(namn), QString::fromUtf8(falt), false, false};
}

Indexdef nyckel(const char* namn, const char* falt)
{
    // Both flags set, unlike sokindex, so no two rows may share the field's value; kund.kundnummer
    // and timmar.timtyp get this key.
    return Indexdef{QString::fromUtf8(namn), QString::fromUtf8(falt), true, true};
}

QList<Tabelldef> bygg_orderdatabas()
{
    // Tables and their fields are listed in creation order. fnr, knr and onr hold one text field
    // each, named like the table, in which fyll_startvarden writes the first number "1".
    return {
        {"FAKT",
         {t("forder", 30), t("fantal", 10), t("fpris", 30), t("fmoms", 30), t("fbeskr", 35), t("fartnr", 7),
          t("typ", 2), raknare("idx"), t("rabatt", 6), t("exref", 35)},
         {sokindex("order", "forder")}},
        {"FAKTURA",
         {t("kundnummer", 30),   t("ordernummer", 30),  t("arbetsadress", 36),  t("bestallare", 36),
          t("debdatum", 11),     t("fakt_lamnad", 1),   t("faktureras", 1),     t("ej_klar", 1),
          t("kontant", 1),       t("beskrivning", 200), t("overskrift", 255),   t("underskrift", 255),
          t("fnr", 30),          t("telefon", 14),      t("portkod", 14),       datum("s_bet_dat"),
          datum("fakt_dag"),     t("bet_in", 20),       t("fakt_bet", 20),      t("fakt_moms", 20),
          t("referens", 35),     datum("sk_göras"),     datum("sk_göras_diff"), datum("sk_göras_dat"),
          t("info", 200),        t("exref", 35),        t("undernr", 14),       t("pris_tid", 14),
          t("pris_bil", 14),     t("pris_matr", 14),    t("pris_moms", 14),     t("pris_total", 14),
          t("pris_totplus", 14), t("kred1", 36),        t("Kred2", 36),         t("pris_beskr", 200),
          t("pris_yn", 1),       t("monttill", 200),    t("exto", 36)},
         {sokindex("id", "ordernummer")}},
        {"fnr", {t("fnr", 20)}, {}},
        {"knr", {t("knr", 20)}, {}},
        {"onr", {t("onr", 20)}, {}},
        {"kund",
         {t("kundnummer", 6), t("debiteras", 36), t("debadress", 36), t("debpostnummer", 10), t("debort", 20),
          t("mrabb", 5), t("trabb", 5), t("brabb", 5), t("villkor", 3), t("telefon", 14), t("co", 36)},
         {nyckel("deb", "kundnummer")}},
        {"montor", {t("montor", 36), t("password", 36)}, {}},
        {"TIDOBIL",
         {t("timme", 20), t("timpris", 20), t("bilers", 20), t("bilpris", 20), t("order", 10), t("typ", 1),
          t("antal", 4), t("datum", 10), t("idx", 6), t("referens", 35), t("enhet", 3), t("typat", 20),
          t("montor", 36), datum("sk_göras"), datum("sk_göras_diff"), t("exref", 35), raknare("idx1")},
         {sokindex("order", "order")}},
        {"timmar",
         {t("timpris", 10), t("timtyp", 20), t("typtb", 1), falt_av_typ("timmpris", Falttyp::Currency),
          t("enhet", 3), t("typat", 20)},
         {nyckel("typ", "timtyp")}},
    };
}

QList<Tabelldef> bygg_installningsdatabas()
{
    // The settings tables have no index; tidobil holds a single Boolean option, the rest are text.
    return {
        {"firma",
         {t("fnamn", 255),   t("fadress", 255),   t("fpostnr", 255),   t("fort", 255),   t("ftel", 255),
          t("ffax", 255),    t("fbankgiro", 255), t("fpostgiro", 255), t("fregnr", 255), t("dranta", 2),
          t("referens", 35), t("fskatt", 1),      t("vonamn", 1),      t("funamn", 1),   t("logo", 200),
          t("logo3", 200),   t("logox", 10),      t("logoy", 10),      t("cddrive", 2),  t("acrobat", 200)},
         {}},
        {"printjust", {t("höger", 4), t("vänster", 4), t("upp", 4), t("ner", 4)}, {}},
        {"referens", {t("referens", 35)}, {}},
        {"tidobil", {falt_av_typ("tbdatum", Falttyp::Boolean)}, {}},
        {"font", {t("fontn", 25)}, {}},
    };
}

Tabelldef bygg_journaltabellen()
{
    // The six amount fields of the journal are Currency, not text as in FAKTURA.
    const auto belopp = [](const char* namn) {
        return falt_av_typ(QString::fromUtf8(namn), Falttyp::Currency);
    };
    // The layout has no index; the journal's two indexes come from journalens_trimindex and
    // journalens_talindex.
    return {"FAKT",
            {t("ORDERNR", 14), t("ORDER", 36), belopp("TID"), belopp("BIL"), belopp("MATR"),
             belopp("TOTAL_EX"), belopp("MOMS"), belopp("TOTAL"), t("FAKTNR", 14), datum("DATUM"),
             datum("BDATUM"), t("KUND", 36)},
            {}};
}

QList<Uppgraderingsfalt> bygg_uppgraderingsfalten()
{
    using enum Databasfil;
    QList<Uppgraderingsfalt> u;
    // The two defaults are empty strings, which give no start value and no table condition.
    auto lagg = [&u](int steg, Databasfil db, const char* tabell, Faltdef f, const char* varde = "",
                     const char* villkor = "") {
        u.append({steg, db, QString::fromUtf8(tabell), std::move(f), QString::fromUtf8(varde),
                  QString::fromUtf8(villkor)});
    };
    // Step 1 adds six Text 14 price fields, and then the description and the yes/no flag.
    for (const char* namn : {"pris_tid", "pris_bil", "pris_matr", "pris_moms", "pris_total", "pris_totplus"})
        lagg(1, Order, "FAKTURA", t(namn, 14));
    lagg(1, Order, "FAKTURA", t("pris_beskr", 200));
    lagg(1, Order, "FAKTURA", t("pris_yn", 1));
    lagg(2, Order, "FAKTURA", t("monttill", 200));
    lagg(3, Order, "FAKTURA", t("exto", 36));
    // Text 10 here, although a new FAKTURA makes kred1 Text 36.
    lagg(4, Order, "FAKTURA", t("kred1", 10));
    lagg(4, Order, "FAKTURA", t("kred2", 10));
    lagg(5, Order, "TIDOBIL", raknare("idx1"));
    // Step 6 adds exref to the three tables, in this order.
    for (const char* tabell : {"FAKT", "FAKTURA", "TIDOBIL"})
        lagg(6, Order, tabell, t("exref", 35));
    // Steps 7 to 11 also give the first firma row a value once the field has been added.
    lagg(7, Installning, "firma", t("logo", 200), "test.bmp");
    lagg(8, Installning, "firma", t("logox", 10), "2");
    lagg(9, Installning, "firma", t("cddrive", 2), "c:");
    lagg(10, Installning, "firma", t("acrobat", 200), "C:\\ACROBAT3\\READER\\ACRORD32.EXE");
    lagg(11, Installning, "firma", t("logoy", 10), "2");
    // These belong to order databases from before the fitters' table; one that has montor never gets them.
    for (const char* namn : {"montor", "sk_göras", "sk_göras_diff", "sk_göras_dat"})
        lagg(12, Order, "FAKTURA", t(namn, 36), "", "montor");
    lagg(14, Order, "montor", t("password", 36));
    return u;
}

} // namespace

const QList<Tabelldef>& orderdatabasens_tabeller()
{
    // Built once on the first call; every later call returns the same list, so a reference or a
    // pointer into it stays valid for the rest of the program.
    static const QList<Tabelldef> tabeller = bygg_orderdatabas();
    return tabeller;
}

const QList<Tabelldef>& installningsdatabasens_tabeller()
{
    static const QList<Tabelldef> tabeller = bygg_installningsdatabas();
    return tabeller;
}

const Tabelldef& journaltabellen()
{
    static const Tabelldef tabell = bygg_journaltabellen();
    return tabell;
}

const QList<Trimindex>& trimindexen()
{
    // The first five use the defaults (trimmed, no pieces). The work address gets a search index
    // plus a piece index, and kund.debiteras gets a plain search index only.
    static const QList<Trimindex> lista{
        {QStringLiteral("FAKTURA"), QStringLiteral("ordernummer")},
        {QStringLiteral("FAKT"), QStringLiteral("forder")},
        {QStringLiteral("TIDOBIL"), QStringLiteral("order")},
        {QStringLiteral("FAKTURA"), QStringLiteral("ej_klar")},
        {QStringLiteral("FAKTURA"), QStringLiteral("fnr")},
        {QStringLiteral("FAKTURA"), QStringLiteral("arbetsadress"), false, true},
        {QStringLiteral("kund"), QStringLiteral("debiteras"), false}};
    return lista;
}

bool skapa_index_enligt(Databas& db, const Trimindex& index, const Databas::Mellan_bitarna& mellan)
{
    // A trimmed index ignores delar. Otherwise the search index comes first, and the piece index
    // is built only when delar is set and the search index succeeded. For arbetsadress both are
    // made; for debiteras only the search index is made.
    if (index.trimmat)
        return db.skapa_trimindex(index.tabell, index.falt);
    return db.skapa_sokindex(index.tabell, index.falt) &&
           (!index.delar || db.skapa_delindex(index.tabell, index.falt, mellan));
}

bool har_index_enligt(const Databas& db, const Trimindex& index)
{
    // The same choice as in skapa_index_enligt, so the test matches what that call builds.
    if (index.trimmat)
        return db.har_trimindex(index.tabell, index.falt);
    return db.har_sokindex(index.tabell, index.falt) &&
           (!index.delar || db.har_delindex(index.tabell, index.falt));
}

const Trimindex& journalens_trimindex()
{
    // Trimmed, with no piece index, from the default flags.
    static const Trimindex index{QStringLiteral("FAKT"), QStringLiteral("ORDERNR")};
    return index;
}

const Talindex& journalens_talindex()
{
    static const Talindex index{QStringLiteral("FAKT"), QStringLiteral("FAKTNR")};
    return index;
}

const Tabelldef* hitta_tabelldef(const QList<Tabelldef>& tabeller, const QString& namn)
{
    // The first match in list order wins, ignoring case, so "faktura" finds FAKTURA. The returned
    // pointer points into the list passed in.
    for (const auto& tabell : tabeller)
        if (tabell.namn.compare(namn, Qt::CaseInsensitive) == 0)
            return &tabell;
    return nullptr;
}

const QList<Uppgraderingsfalt>& uppgraderingsfalten()
{
    static const QList<Uppgraderingsfalt> falten = bygg_uppgraderingsfalten();
    return falten;
}

} // namespace datastore
