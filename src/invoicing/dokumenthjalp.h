#pragma once

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace output
{
class Skrivare;
}

namespace invoicing
{

// What every printed order document shares: the own-company row, the markup factor of the moment, the
// logo of a continuation page and a few small printing steps.

// The first row of firma in faktura.cfg of the data folder, and the printer font of the first row of the
// table font. A Null value reads as "".
struct Firmarad {
    QString fnamn;
    QString fadress;
    QString fpostnr;
    QString fort;
    QString ftel;
    QString ffax;
    QString fbankgiro;
    QString fpostgiro;
    QString fregnr;
    QString dranta;
    QString referens;
    QString fskatt;
    QString funamn;
    QString logo;
    QString logox;
    QString logoy;
    // Empty when the table font has no row or no name.
    QString fontn;
};

// Opens faktura.cfg once and reads the own-company row; nullopt when the database, the table or the row is
// missing (the caller then prints no logo, no company name and no company values).
std::optional<Firmarad> las_firmarad(const QString& datamapp);

// The logo file named in the row, read afresh at each call: a file that fails to load gives a null image.
QImage las_logo(const Firmarad& firma);

// The markup factor as printing reads it: the first value of pris.cfg by its leading number, 0 when the
// file is missing, empty or begins with no number.
double las_prisfaktor(const QString& datamapp);

// What a run of printed documents reads from the data folder, once, before its first copy: every copy of
// the run prints the same company, factor, logo, free text and date, and the documents themselves open no
// database and read or write no file.
struct Dokumentindata {
    std::optional<Firmarad> firma;
    double prisfaktor = 0;
    // The logo of a company row with funamn "2"; null otherwise or when the file fails to load.
    QImage logo;
    // The lines of os.prn; nullopt when the file is missing or unreadable.
    std::optional<QStringList> fritext;
    QDate idag;
};

// Reads the input of one run from the data folder. A missing pris.cfg is made first, with the factor a new
// file holds, so the documents and the stored totals count with the same factor; with skapa_fritext a
// missing os.prn is made empty, as the credit invoice wants it.
Dokumentindata las_dokumentindata(const QString& datamapp, bool skapa_fritext = false);

// Prints `text` at (x, y) in the current unit; the print ends the line.
void skriv_vid(output::Skrivare& skrivare, double x, double y, const QString& text);

// "Sidan:" and the page number, printed as a number on its own (a blank before it).
QString sidtext(int sida);

// The run's date as the program writes short dates, "yyyy-mm-dd".
QString dagens_datum(const Dokumentindata& indata);

// The logo of a continuation page: with funamn "2", the unit goes to inches and the logo is drawn 3.5 by 1
// inch at 0.5/0.5 inch of an 8.5 by 11 inch page through the drawing layer, on the program's printer. The
// unit is left at inches then; otherwise nothing changes.
void skriv_fortsattningslogo(output::Skrivare& skrivare, const Dokumentindata& indata);

// The company block of the material list and the time-and-material sheet: the labels "Adress", "Fax" and
// "Telefon" with the company's name, address, postcode, town, fax and telephone, in two columns at x1 and
// x2 on the five heights y. Without an own-company row the labels still print.
void skriv_firmablock(output::Skrivare& skrivare, const std::optional<Firmarad>& firma, double x1, double x2,
                      const std::array<double, 5>& y);

// The unit of a material line's quantity: the first three characters of typ, a one-character unit followed
// by a blank, "St" for an empty one.
QString enhetstext(const QString& typ);

} // namespace invoicing
