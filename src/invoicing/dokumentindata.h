#pragma once

#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace invoicing
{

// The own-company row (the first row of firma in faktura.cfg) and the printer font (the first row of the
// table font). A Null value reads as "".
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

} // namespace invoicing
