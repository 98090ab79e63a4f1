/*
 * Builds the journal window and runs its two reports through Report1. The destination list picks
 * the screen, the printer or a file, and picking the printer or a file opens the copies window or
 * the file-settings window. Before each run, stall_in_malet copies that window's accepted values
 * into Report1, and kor_rapport then runs it over a file in the data folder. The month report
 * first rebuilds the month extract for the chosen year and month through bygg_manadsutdrag.
 * Deleting a journal row hands a typed invoice number to radera_journalrad.
 */
#include "invoicing/form25.h"

#include "app/forms.h"
#include "common/klocka.h"
#include "common/tal.h"
#include "datastore/datamapp.h"
#include "invoicing/form26.h"
#include "invoicing/form27.h"
#include "invoicing/journal.h"
#include "platform/kontroller.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/logg.h"
#include "platform/smafonster.h"

#include <QFile>
#include <QGridLayout>

namespace invoicing
{

namespace
{

// In Combo1's order, so a list index is the month minus one: "Mars" sits at index 2, and
// bygg_manadsutdrag adds one to reach month 3.
const QStringList kManader = {
    QStringLiteral("Januari"), QStringLiteral("Februari"), QStringLiteral("Mars"),
    QStringLiteral("April"),   QStringLiteral("Maj"),      QStringLiteral("Juni"),
    QStringLiteral("Juli"),    QStringLiteral("Augusti"),  QStringLiteral("September"),
    QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("December"),
};

// The data folder as the reports name it: in lower case, ending in "\".
QString rapportmapp()
{
    QString mapp = datastore::datamapp().toLower();
    // Adds the separator only when it is missing, so the paths never get a doubled backslash:
    // "D:\Data" becomes "d:\data\", and "d:\data\" is kept as it stands.
    if (!mapp.endsWith(QLatin1Char('\\')))
        mapp += QLatin1Char('\\');
    return mapp;
}

} // namespace

Form25::Form25()
{
    setObjectName(QStringLiteral("Form25"));
    setWindowTitle(QStringLiteral("Fakturajournal"));
    platform::gor_till_smafonster(*this);

    const auto etikett = [this](const char* namn, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(namn));
        return l;
    };
    const auto knapp = [this](const char* namn, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(namn));
        return b;
    };
    const auto ruta = [this](const char* namn, const QString& text) {
        auto* t = new platform::Textruta(this);
        t->setObjectName(QString::fromLatin1(namn));
        t->setText(text);
        return t;
    };
    const auto kombo = [this](const char* namn) {
        auto* k = new platform::Kombo(this, false, false);
        k->setObjectName(QString::fromLatin1(namn));
        return k;
    };

    Label1 = etikett("Label1", QStringLiteral("Utskrift av faktura journal"));
    QFont rubrik = Label1->font();
    rubrik.setBold(true);
    rubrik.setPointSizeF(rubrik.pointSizeF() * 1.3);
    Label1->setFont(rubrik);
    Label2 = etikett("Label2", QStringLiteral("Skriv till"));
    OutputList = new platform::Lista(this);
    OutputList->setObjectName(QStringLiteral("OutputList"));
    OutputList->setMaximumHeight(70);
    Label3 = etikett("Label3", QStringLiteral("Order Number"));
    Label4 = etikett("Label4", QStringLiteral("From:"));
    Label5 = etikett("Label5", QStringLiteral("To:"));
    RangeStart = ruta("RangeStart", QStringLiteral("1"));
    RangeEnd = ruta("RangeEnd", QStringLiteral("999999999"));
    Text1 = ruta("Text1", QStringLiteral("Text1"));
    // These stay hidden, so the selection formula always uses "1" and "999999999". Text1 holds the
    // text "Text1" until Form26 writes an accepted copy count into it.
    for (QWidget* dold : std::initializer_list<QWidget*>{Label3, Label4, Label5, RangeStart, RangeEnd, Text1})
        dold->hide();
    Label6 = etikett("Label6", QStringLiteral("År"));
    Combo2 = kombo("Combo2");
    Label7 = etikett("Label7", QStringLiteral("Månad"));
    Combo1 = kombo("Combo1");
    Print_Report = knapp("Print_Report", QStringLiteral("Skriv ut Fakturajournalen"));
    Command2 = knapp("Command2", QStringLiteral("Skriv ut månadsrapport"));
    Command3 = knapp("Command3", QStringLiteral("Radera Faktura i journal"));
    Command1 = knapp("Command1", QStringLiteral("Återgå"));

    auto* g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0, 1, 4);
    g->addWidget(Label2, 1, 0, Qt::AlignTop);
    g->addWidget(OutputList, 1, 1, 1, 3);
    g->addWidget(Print_Report, 2, 0, 1, 4);
    g->addWidget(Label6, 3, 0);
    g->addWidget(Combo2, 3, 1);
    g->addWidget(Label7, 3, 2);
    g->addWidget(Combo1, 3, 3);
    g->addWidget(Command2, 4, 0, 1, 4);
    g->addWidget(Command3, 5, 0, 1, 4);
    g->addWidget(Command1, 6, 0, 1, 4);

    OutputList->klick = [this] { OutputList_Click(); };
    connect(Print_Report, &QPushButton::clicked, this, &Form25::Print_Report_Click);
    platform::vid_lamnad(Print_Report, [this] { Print_Report_LostFocus(); });
    connect(Command2, &QPushButton::clicked, this, &Form25::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form25::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &Form25::Command1_Click);

    Form_Load();
}

void Form25::Form_Load()
{
    OutputList->rensa();
    for (const char* mal : {"Skärmen", "Skrivare", "Fil"})
        OutputList->lagg_till(QString::fromUtf8(mal));
    // The screen is the default destination, and it needs no settings window.
    OutputList->satt_listindex(0);

    Combo2->rensa();
    const int ar = common::idag().year();
    // If today falls in year Y, the list is Y, Y-1, Y-2, Y-3, Y-4.
    for (int i = 0; i < 5; ++i)
        Combo2->lagg_till(QString::number(ar - i));
    // Index -1 leaves both boxes unchosen, so Command2_Click does nothing until the user picks a
    // year and a month.
    Combo2->satt_listindex(-1);
    Combo1->rensa();
    for (const auto& manad : kManader)
        Combo1->lagg_till(manad);
    Combo1->satt_listindex(-1);
}

void Form25::OutputList_Click()
{
    const QString mal = OutputList->text(OutputList->listindex());
    QWidget* fonster = nullptr;
    // Only the printer and the file destinations have a settings window to bring forward.
    if (mal == QLatin1String("Skrivare"))
        fonster = &forms().form26();
    else if (mal == QLatin1String("Fil"))
        fonster = &forms().form27();
    if (fonster) {
        fonster->show();
        fonster->raise();
        fonster->activateWindow();
    }
}

void Form25::stall_in_malet()
{
    // The destination is read again from the list, so the run follows the current selection even
    // if OutputList_Click never ran.
    const QString mal = OutputList->text(OutputList->listindex());
    if (mal == QLatin1String("Skrivare")) {
        Report1.destination = int(output::Rapportdestination::Skrivare);
        // The value is bounded to ±1e9 before the cast, which keeps it inside int's range. The
        // count is then shown in a message box before it is stored.
        const int kopior = int(qBound(-1e9, common::prefix_varde(Text1->text()), 1e9));
        platform::dialoger().msgbox(QString::number(kopior));
        Report1.kopior = kopior;
    } else if (mal == QLatin1String("Fil")) {
        Report1.destination = int(output::Rapportdestination::Fil);
        // If the file window does not exist, the name and the type are cleared, so an earlier
        // run's file settings in Report1 are not reused.
        if (forms().form27_finns()) {
            Report1.utskriftsfil = forms().form27().accepterat_filnamn();
            Report1.filtyp = forms().form27().accepterad_filtyp();
        } else {
            Report1.utskriftsfil.clear();
            Report1.filtyp.reset();
        }
    } else {
        Report1.destination = int(output::Rapportdestination::Fonster);
    }
    // With the hidden defaults this gives {fakt.FAKTNR} in '1' to '999999999'.
    Report1.urvalsformel = QStringLiteral("{fakt.FAKTNR} in '") + RangeStart->text().trimmed() +
                           QStringLiteral("' to '") + RangeEnd->text().trimmed() + QStringLiteral("'");
}

void Form25::kor_rapport(const QString& datafil, const QString& rapportfil)
{
    Report1.datafil = rapportmapp() + datafil;
    Report1.rapportfil = rapportmapp() + rapportfil;
    // kor returns error text only on failure, and that text is shown in a message box.
    if (const auto fel = Report1.kor())
        platform::dialoger().msgbox(*fel);
}

void Form25::Print_Report_Click()
{
    // Without rapp.mdb the click returns silently: no report and no message.
    if (!platform::fil_finns(rapportmapp() + QStringLiteral("rapp.mdb")))
        return;
    stall_in_malet();
    kor_rapport(QStringLiteral("rapp.mdb"), QStringLiteral("faktura1.rpt"));
}

void Form25::Print_Report_LostFocus()
{
    const QString fil = rapportmapp() + QStringLiteral("rapp.mdb");
    if (!platform::fil_finns(fil))
        return;
    const auto svar = platform::dialoger().msgbox(
        QStringLiteral(" Är Bokföringsjournalen färdigutskriven så att den kan tas bort ur minnet?"),
        QStringLiteral("Bokförings-Journal"), platform::Knappar::JaNej, platform::Ikon::Fraga, 1);
    // Only a Ja answer deletes the journal file. A failed delete is only logged, and the user is
    // not told.
    if (svar == platform::Svar::Ja && !QFile::remove(platform::los_sokvag(fil)))
        qCWarning(lcInvoicing) << "The journal" << fil << "could not be deleted";
}

void Form25::Command2_Click()
{
    // Both boxes must hold a selection, because the index -1 set by Form_Load means no choice yet.
    if (Combo2->listindex() < 0 || Combo1->listindex() < 0)
        return;
    // The month goes on as its index text, for example "2" for Mars, and bygg_manadsutdrag turns
    // it into a month number.
    switch (bygg_manadsutdrag(datastore::datamapp(), Combo2->text(), QString::number(Combo1->listindex()))) {
    case Manadsutdrag::Klart:
        break;
    // A report over an extract that is not the month's would pass for its invoices.
    case Manadsutdrag::OrdrarnaOlasbara:
        platform::dialoger().msgbox(QStringLiteral("Ordrarna i faktura.mdb kunde inte läsas. "
                                                   "Månadsrapporten kan inte skrivas ut."),
                                    QString(), platform::Knappar::Ok, platform::Ikon::Utrop);
        return;
    case Manadsutdrag::UtdragetOskrivbart:
        platform::dialoger().msgbox(QStringLiteral("Månadsutdraget mrapp.mdb kunde inte skrivas. "
                                                   "Månadsrapporten kan inte skrivas ut."),
                                    QString(), platform::Knappar::Ok, platform::Ikon::Utrop);
        return;
    }
    // Runs only after the extract was rebuilt, so the report reads the chosen month's rows.
    stall_in_malet();
    kor_rapport(QStringLiteral("mrapp.mdb"), QStringLiteral("mfakt.rpt"));
}

void Form25::Command3_Click()
{
    const QString svar = platform::dialoger().inmatning(
        QStringLiteral("Skriv in Fakturanummret på den faktura du vill ta bort ur  Fakturajournalen"),
        QStringLiteral("Radera"), QString());
    // An empty or cancelled answer deletes nothing, because radera_journalrad returns false for an
    // empty trimmed number. Its result is not shown to the user.
    radera_journalrad(datastore::datamapp(), svar);
}

void Form25::Command1_Click()
{
    forms().ladda_ur(this);
}

} // namespace invoicing
