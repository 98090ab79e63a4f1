// The order window's ways out of the program (the route page, the links, the calculator) and its opening
// of the exchange window.

#include "app/forms.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "exchange/form9.h"
#include "exchange/lankar.h"
#include "orders/form7.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/logg.h"
#include "platform/skal.h"

namespace orders
{

namespace
{

void visa_utbytesfonstret()
{
    exchange::Form9& f = forms().form9();
    f.show();
    f.raise();
    f.activateWindow();
}

// The company's own street address and town, from the first firma row in the data folder; empty values
// when the settings cannot be read, so the page is still written with an empty start.
std::pair<QString, QString> egen_adress(const QString& pah)
{
    const auto db = datastore::Databas::oppna(platform::sokvag(pah, QStringLiteral("faktura.cfg")));
    const auto firma = db ? db->oppna_tabell(QStringLiteral("firma")) : nullptr;
    if (!firma || firma->tom()) {
        qCWarning(lcExchange) << "The own-company settings could not be read for the route page";
        return {};
    }
    firma->move_first();
    return {firma->text(QStringLiteral("fadress")), firma->text(QStringLiteral("fort"))};
}

} // namespace

void Form7::exp_Click()
{
    visa_utbytesfonstret();
}

void Form7::Picture2_Click()
{
    visa_utbytesfonstret();
}

// The export database holds the order rows the last "Urklipp" handed over.
void Form7::visa_exporterad_som_fakturerad()
{
    const QString nummer = trimma(Text2->text());
    if (nummer.isEmpty())
        return;
    const auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("exp.mdb")));
    const auto rs = db ? db->oppna_tabell(QStringLiteral("FAKTURA")) : nullptr;
    if (!rs) {
        qCWarning(lcExchange) << "exp.mdb could not be read after the export";
        return;
    }
    for (rs->move_first(); !rs->eof(); rs->move_next()) {
        if (trimma(rs->text(QStringLiteral("ordernummer"))) == nummer) {
            Option3->setChecked(true);
            return;
        }
    }
}

void Form7::URL7(const QString& Din_URL)
{
    // Where nothing on this desktop opens the address (no browser, no mail program, no launcher), the user
    // is told what to open by hand: the address, or the file where it lies.
    const QString adress = Din_URL.trimmed();
    const bool webb_eller_post = adress.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
                                 adress.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ||
                                 adress.contains(QLatin1String("://"));
    if (webb_eller_post) {
        if (!platform::oppna_adress(adress))
            platform::dialoger().msgbox(QStringLiteral("Inget program kunde öppna ") + adress +
                                        QStringLiteral(". Öppna adressen i en webbläsare eller ett "
                                                       "e-postprogram."));
        return;
    }
    if (!platform::oppna_fil(adress))
        platform::dialoger().msgbox(QStringLiteral("Inget program kunde öppna filen. Den finns i ") +
                                    platform::los_sokvag(adress) +
                                    QStringLiteral("; öppna den i en webbläsare."));
}

void Form7::Fardbeskr_Click()
{
    exchange::Fardbeskrivning f;
    f.arbetsadress = Text4->text();
    f.ort = Text9->text();
    f.ort_bekraftad = platform::dialoger().msgbox(QStringLiteral("Är ") + Text9->text() +
                                                      QStringLiteral(" den ort du ska till?"),
                                                  QStringLiteral("Fakturadatum"), platform::Knappar::JaNej,
                                                  platform::Ikon::Kritisk, 1) == platform::Svar::Ja;
    std::tie(f.fadress, f.fort) = egen_adress(pah);
    f.formular = exchange::fardtjanstens_formular();
    f.hemsida = exchange::fardtjanstens_hemsida();
    const exchange::SkrivenFardbeskrivning sida =
        exchange::skriv_fardbeskrivning(exchange::fardbeskrivningens_rader(f));
    const QString meddelande = exchange::fardbeskrivningens_meddelande(sida);
    if (!meddelande.isEmpty())
        platform::dialoger().msgbox(meddelande);
    if (!sida.sokvag.isEmpty())
        URL7(sida.sokvag);
}

void Form7::mail_Click()
{
    URL7(exchange::supportlanken());
}

void Form7::internet_Click()
{
    URL7(exchange::uppdateringssidan());
}

void Form7::Kalkylatorn_Click()
{
    // A calculator that cannot be started is passed over in silence; the shell layer logs it.
    platform::starta_program(exchange::kalkylatorn(), {});
}

} // namespace orders
