/*
 * Report definitions as plain data, and their use. faktrapport gives the invoice journal and the
 * month report one twelve-column layout that differs only in the title and the headings of ORDERNR
 * and DATUM. skriv_rapportfiler_om_de_saknas turns each definition into text with
 * rapportdefinition_text and writes it to the data folder. skriv_kundregister points a report
 * control at faktura.mdb and kund.rpt and runs it.
 */
#include "invoicing/rapporter.h"

#include "output/rapport.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "platform/logg.h"

namespace invoicing
{

namespace
{

using output::Kolumnslag;
using output::Rapportkolumn;

// The twelve fields of FAKT, with the headings of the report.
output::Rapportdefinition faktrapport(const QString& titel, const QString& ordernr, const QString& datum)
{
    // Each column is field, heading, width in characters, kind and a flag; the flag is set only on
    // TOTAL_EX, MOMS and TOTAL, the three summed columns.
    return {titel,
            QStringLiteral("FAKT"),
            QStringLiteral("FAKTNR"),
            {
                {QStringLiteral("ORDERNR"), ordernr, 8, Kolumnslag::Tal, false},
                {QStringLiteral("ORDER"), QStringLiteral("Arbetsadress"), 20, Kolumnslag::Text, false},
                {QStringLiteral("TID"), QStringLiteral("Tid"), 10, Kolumnslag::Belopp, false},
                {QStringLiteral("BIL"), QStringLiteral("Bil"), 9, Kolumnslag::Belopp, false},
                {QStringLiteral("MATR"), QStringLiteral("Material"), 10, Kolumnslag::Belopp, false},
                {QStringLiteral("TOTAL_EX"), QStringLiteral("Netto"), 11, Kolumnslag::Belopp, true},
                {QStringLiteral("MOMS"), QStringLiteral("Moms"), 10, Kolumnslag::Belopp, true},
                {QStringLiteral("TOTAL"), QStringLiteral("Att betala"), 11, Kolumnslag::Belopp, true},
                {QStringLiteral("FAKTNR"), QStringLiteral("Faktnr"), 7, Kolumnslag::Tal, false},
                {QStringLiteral("DATUM"), datum, 10, Kolumnslag::Datum, false},
                {QStringLiteral("BDATUM"), QStringLiteral("Förfaller"), 10, Kolumnslag::Datum, false},
                {QStringLiteral("KUND"), QStringLiteral("Kund"), 18, Kolumnslag::Text, false},
            }};
}

} // namespace

output::Rapportdefinition kundregistrets_rapport()
{
    return {QStringLiteral("Kundregister"),
            QStringLiteral("kund"),
            QStringLiteral("kundnummer"),
            {
                {QStringLiteral("kundnummer"), QStringLiteral("Kundnr"), 6, Kolumnslag::Tal, false},
                {QStringLiteral("debiteras"), QStringLiteral("Namn"), 26, Kolumnslag::Text, false},
                {QStringLiteral("co"), QStringLiteral("C/o"), 16, Kolumnslag::Text, false},
                {QStringLiteral("debadress"), QStringLiteral("Adress"), 22, Kolumnslag::Text, false},
                {QStringLiteral("debpostnummer"), QStringLiteral("Postnr"), 7, Kolumnslag::Text, false},
                {QStringLiteral("debort"), QStringLiteral("Ort"), 14, Kolumnslag::Text, false},
                {QStringLiteral("telefon"), QStringLiteral("Telefon"), 12, Kolumnslag::Text, false},
                {QStringLiteral("villkor"), QStringLiteral("Villkor"), 7, Kolumnslag::Tal, false},
            }};
}

output::Rapportdefinition journalens_rapport()
{
    return faktrapport(QStringLiteral("Fakturajournal"), QStringLiteral("Nr"), QStringLiteral("Datum"));
}

output::Rapportdefinition manadsrapporten()
{
    return faktrapport(QStringLiteral("Månadsrapport"), QStringLiteral("Ordernr"),
                       QStringLiteral("Fakturadag"));
}

bool skriv_rapportfiler_om_de_saknas(const QString& datamapp)
{
    // Each file name is paired with its definition; the definitions are built even for files that
    // already exist.
    const std::pair<const char*, output::Rapportdefinition> filer[] = {
        {"kund.rpt", kundregistrets_rapport()},
        {"faktura1.rpt", journalens_rapport()},
        {"mfakt.rpt", manadsrapporten()},
    };
    bool alla = true;
    for (const auto& [namn, def] : filer) {
        const QString fil = datamapp + QLatin1Char('\\') + QString::fromLatin1(namn);
        // An existing file is left as it is, whatever it holds.
        if (platform::fil_finns(fil))
            continue;
        if (!platform::skriv_textfil(fil, output::rapportdefinition_text(def))) {
            qCWarning(lcInvoicing) << "The report file" << fil << "could not be written";
            // A failed write does not stop the loop: the remaining files are still tried, and only
            // the result reports the failure.
            alla = false;
        }
    }
    return alla;
}

void skriv_kundregister(output::Rapportkontroll& Report1, const QString& datamapp)
{
    // The folder is lower-cased and given a trailing backslash, so datamapp with or without one
    // gives the same paths.
    QString mapp = datamapp.toLower();
    if (!mapp.endsWith(QLatin1Char('\\')))
        mapp += QLatin1Char('\\');
    // Without the database the control is not touched at all, so its destination and files stay as
    // they were.
    if (!platform::fil_finns(mapp + QStringLiteral("faktura.mdb")))
        return;
    Report1.destination = int(output::Rapportdestination::Fonster);
    Report1.datafil = mapp + QStringLiteral("faktura.mdb");
    Report1.rapportfil = mapp + QStringLiteral("kund.rpt");
    // kor returns an error text only on failure; that text goes to a message box.
    if (const auto fel = Report1.kor())
        platform::dialoger().msgbox(*fel);
}

} // namespace invoicing
