// The order window as the program's start-up form: the start-up sequence, the unload and the password menu.

#include "orders/form7.h"

#include "orders/databasfel.h"
#include "orders/paminnelser.h"

#include "platform/centrera.h"
#include "app/avslut.h"
#include "app/forberedelse.h"
#include "app/form4.h"
#include "app/forms.h"
#include "app/frmsplash.h"
#include "app/hjalp.h"
#include "common/datum.h"
#include "common/klocka.h"
#include "common/text.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "datastore/prisfaktor.h"
#include "datastore/skapa_databaser.h"
#include "datastore/startvarden.h"
#include "datastore/uppgradering.h"
#include "invoicing/rapporter.h"
#include "orders/form8.h"
#include "output/qtskrivare.h"
#include "pricelists/uppackning.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/handelser.h"
#include "platform/kodning.h"
#include "platform/logg.h"
#include "platform/mappar.h"
#include "platform/timglas.h"

#include <QAction>
#include <QApplication>
#include <QFile>

namespace orders
{

namespace
{

const QString kFaktura = QStringLiteral("faktura.mdb");
const QString kInstallning = QStringLiteral("faktura.cfg");
const QString kNyfodd = QStringLiteral("newborn.zzz");
const QString kNyfodd1 = QStringLiteral("newborn.zz1");

// A wait the user begins to see, in milliseconds.
constexpr qint64 kSynligVantan = 50;

// Recent addresses come from the newest 300 orders; the reminders of the day from one more.
constexpr int kSenasteOrdrar = 300;

std::unique_ptr<datastore::Recordset> oppna(std::unique_ptr<datastore::Databas>& db, const QString& tabell)
{
    db = datastore::Databas::oppna(datastore::datafil(kFaktura));
    auto rs = db ? db->oppna_tabell(tabell) : nullptr;
    if (!rs)
        qCWarning(lcOrders) << "Start-up cannot read table" << tabell << "of" << datastore::datafil(kFaktura);
    return rs;
}

// Reads the customer list `kundlista` a piece at a time: for each customer in the order they were added,
// the number laid into 6 characters (cut, or filled with blanks) and then the name. Until it is done the
// list reads the rest itself when anything needs it.
class Kundlasning
{
public:
    explicit Kundlasning(platform::Lista& lista) : m_lista(lista)
    {
        m_lista.satt_vantande([this] { las_resten(); });
    }
    ~Kundlasning() { m_lista.satt_vantande({}); }
    Kundlasning(const Kundlasning&) = delete;
    Kundlasning& operator=(const Kundlasning&) = delete;

    bool klar() const { return m_klar; }

    // One piece; each opens the database for itself, so that nothing holds it while events run.
    void las_stycke()
    {
        if (m_klar)
            return;
        QStringList poster;
        poster.reserve(kStycke);
        qint64 sista = m_efter;
        const auto lagg_till = [&](qint64 id, const datastore::Radtexter& rad) {
            QString post;
            post.reserve(6 + (rad[1] ? rad[1]->size() : 0));
            post.append(rad[0].value_or(QString())).resize(6, u' ');
            poster << post.append(rad[1].value_or(QString()));
            sista = id;
        };
        const auto db = datastore::Databas::oppna(datastore::datafil(kFaktura));
        // A read that fails lists what it read, and no more.
        const bool last =
            db && db->las_texter_efter(QStringLiteral("kund"),
                                       {QStringLiteral("kundnummer"), QStringLiteral("debiteras")}, m_efter,
                                       kStycke, lagg_till);
        if (!last)
            qCWarning(lcOrders) << "Start-up cannot read table kund of" << datastore::datafil(kFaktura);
        m_lista.lagg_till_last(poster);
        m_efter = sista;
        if (!last || poster.size() < kStycke) {
            m_klar = true;
            m_lista.satt_vantande({});
        }
    }

    void las_resten()
    {
        while (!m_klar)
            las_stycke();
    }

private:
    // About the rows read and listed in the few milliseconds that window events may wait.
    static constexpr qsizetype kStycke = 2048;
    platform::Lista& m_lista;
    qint64 m_efter = 0;
    bool m_klar = false;
};

void skriv_markor(const QString& namn)
{
    if (!platform::skriv_textfil(datastore::datafil(namn), {QStringLiteral("x")}))
        qCWarning(lcOrders) << "Marker file could not be written:" << namn;
}

} // namespace

QAction* Form7::skapa_losen()
{
    auto* a = new QAction(QStringLiteral("Ändra Lösenord"), this);
    a->setObjectName(QStringLiteral("Losen"));
    connect(a, &QAction::triggered, this, [this] { Losen_Click(); });
    addAction(a);
    return a;
}

void Form7::Losen_Click()
{
    app::Form4& f = forms().form4();
    f.show();
    f.raise();
    f.activateWindow();
}

void Form7::Form_Unload()
{
    app::stang_hjalp();
}

void Form7::Form_Load()
{
    app::ny_korning();

    // 1. Help, tied to this window.
    app::forbered_hjalp(this);

    // 2. The login window, without its boxes and buttons until the fitters are known. It is drawn when
    // window events next run: a start slow enough for the user to see the wait lets them run between the
    // steps below; a quick one draws the window only once, with its boxes.
    app::frmSplash& splash = forms().frmsplash();
    platform::centrera(splash);
    splash.show();
    platform::Handelsepaus mellan_stegen(kSynligVantan);

    // 3. The data folder, found once for the whole run.
    datastore::las_datamapp();
    pah = datastore::datamapp();
    // Printouts without a printer become PDF files in the data folder.
    output::ange_datamapp(pah);
    mellan_stegen.efter_rad();

    // 4. The markup factor; a new installation starts at 140.
    if (!platform::fil_finns(datastore::datafil(kInstallning)))
        (void)datastore::skriv_prisfil(QStringLiteral("140"));
    const QString pris = datastore::las_forsta_prisrad();
    if (!pris.isEmpty())
        Label39->setText(pris);
    else
        qCWarning(lcOrders) << "pris.cfg is missing or empty; no markup factor";

    mellan_stegen.efter_rad();

    // 5. Agreed-price fields of older order databases; a database another program keeps in write-ahead
    // mode is named to the user, since nothing is stored in it.
    meddela_wal_vid_start({kFaktura, kInstallning});
    datastore::uppgradera_prisfalt();
    mellan_stegen.efter_rad();

    // 6. Caption and pointer.
    setWindowTitle(grundrubrik());
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // 7. First start: no settings database in the data folder.
    if (!platform::fil_finns(datastore::datafil(kInstallning))) {
        platform::dialoger().msgbox(
            QStringLiteral("Programmet känner av att dina databaser saknas Dom kommer att installeras nu. "));
        skriv_markor(kNyfodd);
        skriv_markor(kNyfodd1);
        datastore::skapa_installningsdatabas(pah);
        datastore::skapa_orderdatabas(datastore::datafil(kFaktura));
        datastore::fyll_startvarden(pah);
        datastore::lagg_in_tidobil_platshallare();
        app::skriv_hjalpfil_om_den_saknas();
        invoicing::skriv_rapportfiler_om_de_saknas(pah);
    }

    // 8.
    Label30->hide();

    // 9. Every other missing field and table. The first start of this version on a file without the work
    // address's index builds it a piece at a time, with a window that shows how far it has come.
    {
        app::Forberedelsevisning forberedelse(&splash);
        datastore::uppgradera_databaser(
            [&forberedelse](const datastore::Databas::Indexbygge& lage) { return forberedelse(lage); });
    }
    mellan_stegen.efter_rad();

    // 10. Order date, and the timer from now on.
    Text1->setText(common::datum_text(common::idag()));
    Timer1->setInterval(900);
    connect(Timer1, &QTimer::timeout, this, &Form7::Timer1_Timer, Qt::UniqueConnection);
    Timer1->start();

    // 11. Today's reminders and the recent work addresses, newest orders first.
    const QDate idag = common::idag();
    List18->lagg_till(paminnelse_dag(idag));
    // Both address lists go in in one step each: the suggestions are sorted, and finding each one's place
    // on its own costs more than the walk.
    QStringList senaste;
    {
        std::unique_ptr<datastore::Databas> db;
        auto rs = oppna(db, QStringLiteral("FAKTURA"));
        platform::Handelsepaus paus;
        if (rs && !rs->tom()) {
            QString forra;
            int antal = 0;
            for (rs->move_last(); !rs->bof(); rs->move_previous()) {
                lagg_till_paminnelse_om_idag(*List18, *rs, idag);
                if (++antal > kSenasteOrdrar)
                    break;
                // A number that cannot be read counts as the one before.
                if (!rs->ar_null(QStringLiteral("kundnummer"))) {
                    const QString kund = common::fast_bredd(rs->text(QStringLiteral("kundnummer")), 6);
                    if (kund != forra)
                        senaste << kund + rs->text(QStringLiteral("arbetsadress"));
                    forra = kund;
                }
                paus.efter_rad();
            }
        }
    }

    List26->lagg_till_alla(senaste);

    // 12. Address suggestions: the recent addresses without repeats in a row.
    {
        QStringList forslag;
        QString forra;
        for (const QString& post : std::as_const(senaste)) {
            const QString jamfor = post.trimmed().toUpper();
            if (jamfor != forra)
                forslag << post;
            forra = jamfor;
        }
        List20->lagg_till_alla(forslag);
    }

    // 14. Hour and car types.
    {
        std::unique_ptr<datastore::Databas> db;
        auto rs = oppna(db, QStringLiteral("timmar"));
        platform::Handelsepaus paus;
        if (rs) {
            for (rs->move_first(); !rs->eof(); rs->move_next()) {
                const QString typtb = rs->text(QStringLiteral("typtb"));
                const Typrad typ{rs->text(QStringLiteral("timtyp")), rs->text(QStringLiteral("timpris")),
                                 rs->text(QStringLiteral("enhet"))};
                if (typtb == QLatin1String("1"))
                    lagg_till_timtyp(typ);
                else if (typtb == QLatin1String("2"))
                    lagg_till_biltyp(typ);
                paus.efter_rad();
            }
        }
    }

    // 15. Work date; the window stays hidden until the login.
    Text10->setText(common::datum_text(common::idag()));
    QApplication::restoreOverrideCursor();

    // 16. The fitters, for the reference box and the login, each box filled in one step.
    {
        QStringList montorer;
        std::unique_ptr<datastore::Databas> db;
        auto rs = oppna(db, QStringLiteral("montor"));
        platform::Handelsepaus paus;
        if (rs) {
            for (rs->move_first(); !rs->eof(); rs->move_next()) {
                montorer << rs->text(QStringLiteral("montor"));
                paus.efter_rad();
            }
        }
        Combo4->lagg_till_alla(montorer);
        splash.Combo1->lagg_till_alla(montorer);
    }

    // 17. The login window takes input, preset to the Windows user.
    splash.Combo1->satt_text(platform::windows_anvandare());
    splash.visa_inloggning();

    // 13. The customers, read after the login takes input: tens of thousands of them must not hold it up.
    // Window events run between the pieces, and whatever needs the list before it is whole reads the rest
    // at once, so nobody ever sees it half read.
    {
        Kundlasning kunder(*List21);
        platform::doevents();
        // What a killed price-list import left half unpacked. The login waits for nothing of it, and no
        // import can have started in the one turn of window events since the login showed.
        pricelists::stada_uppackningar(pah);
        pricelists::stada_uppackningar(platform::sokvag(pah, QStringLiteral("temp")));
        platform::Handelsepaus paus;
        while (!kunder.klar() && !app::avslutas()) {
            kunder.las_stycke();
            paus.efter_rad();
        }
    }
    // Ended while the customers were read: the program ends now, and the rest of a first start waits for
    // the next start, as after one broken off.
    if (app::avslutas())
        return;

    // 18. The rest of a first start, also after one that was broken off.
    if (platform::fil_finns(datastore::datafil(kNyfodd))) {
        datastore::lagg_in_nollposter();
        Form8& typer = forms().form8();
        typer.show();
        typer.raise();
        if (!QFile::remove(datastore::datafil(kNyfodd)))
            qCWarning(lcOrders) << "Marker could not be deleted:" << kNyfodd;
    }
}

} // namespace orders
