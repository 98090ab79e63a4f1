#include "invoicing/ordertryck.h"

#include "common/tal.h"
#include "datastore/databas.h"
#include "output/genprint.h"
#include "output/skrivare.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "platform/logg.h"

namespace invoicing
{

using common::Belopp;

namespace
{

qint64 dela_avrundat(__int128 taljare, __int128 namnare)
{
    if (namnare < 0) {
        taljare = -taljare;
        namnare = -namnare;
    }
    __int128 kvot = taljare / namnare;
    const __int128 rest = taljare % namnare;
    if (2 * (rest < 0 ? -rest : rest) >= namnare)
        kvot += taljare < 0 ? -1 : 1;
    return static_cast<qint64>(kvot);
}

} // namespace

Belopp gange_delat(Belopp a, Belopp b, qint64 namnare)
{
    if (namnare == 0)
        return Belopp{};
    return Belopp::fran_enheter(dela_avrundat(static_cast<__int128>(a.enheter) * b.enheter,
                                              static_cast<__int128>(Belopp::enheter_per_krona) * namnare));
}

Belopp delat(Belopp a, Belopp b)
{
    if (b.enheter == 0)
        return Belopp{};
    return Belopp::fran_enheter(
        dela_avrundat(static_cast<__int128>(a.enheter) * Belopp::enheter_per_krona, b.enheter));
}

Materialpris prissatt_materialrad(const orders::Materialrad& rad, const QString& inkopspris, Belopp faktor)
{
    Materialpris p;
    const Belopp antal = Belopp::fran_text_eller_noll(rad.fantal);
    p.fpris = Belopp::fran_text_eller_noll(rad.fpris);
    p.rabatt = Belopp::fran_text_eller_noll(rad.rabatt);
    p.har_rabatt = p.rabatt.enheter != 0;
    if (p.fpris > Belopp{}) {
        p.brutto = gange_delat(p.fpris, antal, 1);
    } else {
        const Belopp inkop = gange_delat(Belopp::fran_text_eller_noll(inkopspris), antal, 1).avrunda_ore();
        p.brutto = gange_delat(inkop, faktor, 100);
    }
    p.belopp = gange_delat(p.brutto, Belopp::fran_kronor(100) - p.rabatt, 100);
    return p;
}

QString enhetstext(const QString& typ)
{
    if (typ.isEmpty())
        return QStringLiteral("St");
    if (typ.size() == 1)
        return typ + QLatin1Char(' ');
    return typ.left(3);
}

QString initialer(const QString& montor)
{
    QString ut;
    for (qsizetype i = 0; i < montor.size(); ++i) {
        if (i == 0 || (montor.at(i) != u' ' && montor.at(i - 1) == u' '))
            ut += montor.at(i);
    }
    return ut.toUpper();
}

Firmauppgifter las_firmauppgifter(const QString& datamapp)
{
    Firmauppgifter f;
    const auto db = datastore::Databas::oppna(platform::sokvag(datamapp, QStringLiteral("faktura.cfg")));
    if (!db) {
        qCWarning(lcInvoicing) << "faktura.cfg cannot be opened";
        return f;
    }
    const auto rs = db->oppna_tabell(QStringLiteral("firma"));
    if (!rs || rs->tom() || !rs->move_first()) {
        qCWarning(lcInvoicing) << "faktura.cfg has no firma row";
        return f;
    }
    const auto falt = [&rs](const char* namn) {
        const auto v = rs->varde(QLatin1String(namn));
        return v && !v->isNull() ? v->toString() : QString();
    };
    f.fnamn = falt("fnamn");
    f.fadress = falt("fadress");
    f.fpostnr = falt("fpostnr");
    f.fort = falt("fort");
    f.ftel = falt("ftel");
    f.ffax = falt("ffax");
    f.funamn = falt("funamn");
    f.logo = falt("logo");
    return f;
}

void rita_fortsattningslogo(output::Skrivare& skrivare, const Firmauppgifter& firma)
{
    if (firma.funamn != QLatin1String("2"))
        return;
    skrivare.satt_skala(output::Skala::Tum);
    if (&skrivare != &output::skrivare()) {
        qCWarning(lcInvoicing) << "the drawing layer draws on the program's printer only";
        return;
    }
    const QImage bild = output::las_bild(firma.logo);
    output::borja_utskrift(nullptr, true, 8.5, 11);
    output::rita_bild(bild, 0.5, 0.5, 3.5, 1);
}

Belopp las_prisfaktor(const QString& datamapp)
{
    const QString fil = platform::sokvag(datamapp, QStringLiteral("pris.cfg"));
    if (!platform::fil_finns(fil) && !platform::skriv_textfil(fil, {QStringLiteral("140")}))
        qCWarning(lcInvoicing) << "Cannot write" << fil;
    const auto rader = platform::las_textfil(fil);
    if (!rader || rader->isEmpty())
        return Belopp{};
    QString varde = rader->first().trimmed();
    if (varde.startsWith(u'"'))
        varde = varde.mid(1);
    return Belopp::fran_double(common::prefix_varde(varde));
}

} // namespace invoicing
