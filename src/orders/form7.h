#pragma once

#include "orders/orderrader.h"
#include "platform/kontroller.h"

#include <QCheckBox>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <optional>

class QMenu;
class QAction;
class QToolButton;

namespace datastore
{
class Recordset;
enum class Fel;
} // namespace datastore

namespace orders
{

struct Orderbild;

// The order window: the main window of the program, its start-up form, and the holder of the order on
// screen (header, customer, state, agreed-price choice, time and car lines, pick lists).
class Form7 : public QMainWindow
{
    Q_OBJECT
public:
    Form7();
    ~Form7() override;

    // The caption "Order Underlag ßeta <version>ß".
    static QString grundrubrik();

    // --- Order header ---
    platform::Textruta* Text1;      // debdatum, "Ordern kom in"
    platform::Textruta* Text2;      // ordernummer (30)
    platform::Textruta* Text3;      // kundnummer (6)
    platform::Textruta* Text4;      // arbetsadress (36)
    platform::Textruta* Text5;      // bestallare (36)
    platform::Textruta* Text18;     // telefon of the orderer
    platform::Textruta* Text19;     // portkod (14)
    platform::Textruta* Text15;     // fnr, invoice number (20)
    QLabel* Label43;                // fakt_dag, invoice date
    platform::Flerradsruta* Text14; // beskrivning (200)
    platform::Flerradsruta* Text24; // info (200)
    platform::Textruta* Text25;     // monttill, "Vår referens"
    platform::Kombo* Combo4;        // fitters for "Vår referens"
    QRadioButton* Option1;          // "Ej Klar"
    QRadioButton* Option2;          // "klar att fakturera"
    QRadioButton* Option3;          // "Fakturerad"
    QRadioButton* Option4;          // Prisjobb "Ja"
    QRadioButton* Option5;          // Prisjobb "Nej"

    // --- Customer (the eleven boxes of the customer-field lock, with Text3) ---
    platform::Textruta* Text6;  // debiteras (36)
    platform::Textruta* Text20; // co (36)
    platform::Textruta* Text7;  // debadress (36)
    platform::Textruta* Text8;  // debpostnummer (10)
    platform::Textruta* Text9;  // debort (20)
    platform::Textruta* Text17; // telefon of the customer (14)
    platform::Textruta* Text11; // mrabb (2)
    platform::Textruta* Text12; // trabb (2)
    platform::Textruta* Text13; // brabb (2)
    platform::Textruta* Text16; // villkor (3)

    // --- Screen state ---
    platform::Textruta* Text10; // arbetsdatum
    QLabel* Label26;            // weekday of the work date
    QLabel* Label28;            // clock
    QLabel* Label29;            // reminder line of the loaded order
    QLabel* Label30;            // fitter of the next time line
    platform::Textruta* Text21; // vald_montor (hidden)
    platform::Textruta* Text22; // senast_sokt_adress (hidden)
    platform::Textruta* Text23; // namn_vid_val (hidden)

    // --- Time lines (parallel) ---
    platform::Lista* List3;  // radtext, "Timmar"
    platform::Lista* List4;  // antal
    platform::Lista* List9;  // timpris
    platform::Lista* List11; // idx1
    platform::Lista* List16; // enhet
    platform::Lista* List19; // montor
    platform::Lista* List23; // timme (type name)

    // --- Car lines (parallel) ---
    platform::Lista* List6;  // radtext, "Bilersättning"
    platform::Lista* List5;  // antal
    platform::Lista* List10; // bilpris
    platform::Lista* List12; // idx1
    platform::Lista* List17; // enhet
    platform::Lista* List24; // bilers (type name)

    // --- Pick lists ---
    platform::Lista* List1;  // timtyper: timtyp (shown)
    platform::Lista* List7;  //           timpris
    platform::Lista* List14; //           enhet
    platform::Lista* List2;  // biltyper: timtyp (shown)
    platform::Lista* List8;  //           timpris
    platform::Lista* List15; //           enhet
    platform::Lista* List18; // paminnelser (hidden)
    platform::Lista* List21; // kundlista (hidden)
    platform::Lista* List26; // senaste_adresser (hidden)
    platform::Lista* List20; // adressforslag (hidden, sorted)
    platform::Kombo* Combo1; // kundval (sorted)
    platform::Kombo* Combo2; // orderval: work address
    platform::Kombo* Combo3; // orderval: order number
    platform::Lista* List22; // orderval: description
    platform::Lista* List13; // korlista (hidden)
    platform::Lista* List25; // work list of the document body (hidden)

    // --- Totals ---
    QLabel* Label40; // TID
    QLabel* Label41; // BIL
    QLabel* Label34; // TOTAL_EX
    QLabel* Label33; // MOMS
    QLabel* Label35; // TOTAL

    // --- Program state ---
    QString pah;       // the data folder
    QLabel* Label39;   // prisfaktor (hidden)
    QLabel* Label42;   // the logged-in fitter (hidden)
    QCheckBox* Check1; // kopia (hidden)
    QTimer* Timer1;

    // --- Caption label, toolbar and menu ---
    QLabel* Label1;        // "Ordern kom in"
    QToolButton* Picture3; // "Rensa samtliga fält"
    QMenu* mnuRegister;    // "&Register"
    QAction* las_k;        // "Lås Kundfält", F6
    QAction* Las_uk;       // "Lås upp Kundfält", F7
    QAction* Ny_order;     // "&Ny Order      ", Ctrl+N
    QAction* Ny_kund;      // "Ny &Kund", Ctrl+Y
    QAction* rensa;        // "Rensa samtliga fält och listor", Ctrl+Z
    QAction* Spara;        // "Spara", F9

    // --- The rest of the command map (form7_meny.cpp) ---
    QAction* faktura_nummer;       // "Tilldela Ordern ett faktura-nummer", Ctrl+T
    QAction* listbort;             // "Ta bort söklistor", Ctrl+L
    QAction* matr1;                // "Material", Ctrl+K
    QAction* Soka;                 // "Söka i kundregister", Ctrl+S
    QAction* skickad;              // "Sök order som är fakturerad", Ctrl+M
    QAction* klar;                 // "Sök Order klar att fakturera/skriva ut"
    QAction* ej_klar;              // "Sök pågående order ", Ctrl+E
    QAction* pris;                 // "Pris Jobb"
    QAction* portk;                // "Söka portkod för objekt"
    QAction* Avslut;               // "Avsluta", Ctrl+X
    QMenu* mnuKonfigurera;         // "&Konfigurera"
    QAction* din_egen;             // "Ditt eget företags uppgifter", Ctrl+D
    QAction* bilotim;              // "Konfigurera bil o timersättning", Ctrl+B
    QMenu* mnuUtskrift;            // "&Utskrift"
    QMenu* mnuOrderTidMaterial;    // "Order tid & Material"
    QAction* Arbetssedel;          // "Skriv ut Arbetssedel"
    QAction* kund_Skriv_ut;        // "Skriv &ut Tid och Materialspec"
    QAction* fard_order_utskr;     // "Skriv ut färdiga &ordrar"
    QAction* kvitto;               // "KontantKvitto"
    QMenu* mnuFakturor;            // "Fakturor"
    QAction* kreditfakt;           // "Kreditfaktura"
    QAction* journal;              // "Fakturajournal"
    QAction* faktra1;              // "Skriv ut aktuell order som faktura"
    QAction* fakturera;            // "Fakturera alla färdiga ordrar"
    QMenu* mnuKunder;              // "Kunder"
    QAction* kundregister;         // "Kundregister"
    QMenu* mnuUtskriftKonfig;      // "konfigurera"
    QAction* configskriv;          // "Konfigurera Skrivare", Ctrl+C
    QAction* Fonter;               // "Fonter"
    QMenu* mnuDiverse;             // "&Diverse"
    QAction* skgöras1;             // "Ska göras datum/tid"
    QAction* Tidbok;               // "Tidbok"
    QAction* exp;                  // "Import Export av uppgifter"
    QAction* kundrestkontra;       // "Betalningar"
    QAction* Kalkylatorn;          // "Kalkylator"
    QMenu* mnuLankar;              // "Länkar"
    QAction* Fardbeskr;            // "Färdbeskrivning till Arbetsadressen"
    QAction* mail;                 // "Mail Till Jomer"
    QAction* internet;             // "Updatera program via Internet"
    QAction* om;                   // "Om Vexmora"
    QToolButton* Picture2;         // "Importera uppgifter"
    QToolButton* Picture4;         // "RSKBok (Med flikar VVS-Installatörerna, Dahl)"
    QToolButton* Picture5;         // "Tidbok"
    QToolButton* Picture6;         // "Material"
    QToolButton* Picture8;         // "Prisjobb"
    QToolButton* Picture10;        // "Minimera"
    QToolButton* Picture7;         // "Avsluta Program"
    QToolButton* Image1 = nullptr; // beside "Prisjobb": the material window

    void Label1_Click();
    void Image1_Click();
    void matr1_Click();
    void Picture6_Click();
    void bilotim_Click();
    void om_Click();
    void configskriv_Click();
    void Picture4_Click();
    void Picture10_Click();
    void faktura_nummer_Click();
    void listbort_Click();
    void Soka_Click();
    void skickad_Click();
    void klar_Click();
    void ej_klar_Click();
    void pris_Click();
    void portk_Click();
    void din_egen_Click();
    void Arbetssedel_Click();
    void kund_Skriv_ut_Click();
    void fard_order_utskr_Click();
    void kvitto_Click();
    void kreditfakt_Click();
    void journal_Click();
    void faktra1_Click();
    void fakturera_Click();
    void kundregister_Click();
    void Fonter_Click();
    void skgöras1_Click();
    void Tidbok_Click();
    void exp_Click();
    // After "Urklipp": the exported orders are invoiced in the database, and the order on screen, when it is
    // one of them, shows "Fakturerad", so that the next save keeps that state.
    void visa_exporterad_som_fakturerad();
    void kundrestkontra_Click();
    void Kalkylatorn_Click();
    void Fardbeskr_Click();
    void mail_Click();
    void internet_Click();
    void Picture2_Click();
    // Opens a web address, a mail link ("mailto:...") or a file in what the desktop opens it with.
    void URL7(const QString& Din_URL);
    void Picture5_Click();
    void Picture8_Click();

    // --- Agreed-price choice and planned jobs (form7_prisjobb.cpp) ---
    // Connects the agreed-price options; run once.
    void koppla_prisjobb();
    void Option4_LostFocus();
    void Option5_Click();

    // --- Program exit (form7_avslut.cpp) ---
    void Avslut_Click();
    void Picture7_Click();
    // Both numbers of the order on screen are filled, so its unsaved material can be saved with it.
    bool har_order_och_kund() const;
    // The question whether to save the material not yet stored; true on Yes.
    bool fraga_spara_material();
    // The last question of either window's exit; on Yes the windows are unloaded and the program ends.
    void avsluta_vexmora();
    // Runs a window's exit for a close request of the window manager (Alt+F4, a close button), one request
    // at a time and never once the program is ending.
    void kor_stangningsbegaran(const std::function<void()>& avslut);

    // --- Lines and types: each kind's lists change together, one whole line at a time ---
    int antal_tidrader() const;
    Tidrad tidrad(int i) const;
    int lagg_till_tidrad(const Tidrad& rad);
    void ta_bort_tidrad(int i);
    void rensa_tidrader();
    // Replaces every time line by these, in this order.
    void visa_tidrader(const QList<Tidrad>& rader);
    // Line i is stored, as the row idx1.
    void visa_lagrad_tidrad(int i, const QString& idx1);
    // Whether the order on screen may take the new line; the user is told why not when the order's
    // amounts would pass what the program can bill and store.
    bool godtar_tidrad(const Tidrad& rad);
    bool godtar_bilrad(const Bilrad& rad);
    int antal_bilrader() const;
    Bilrad bilrad(int i) const;
    int lagg_till_bilrad(const Bilrad& rad);
    void ta_bort_bilrad(int i);
    void rensa_bilrader();
    void visa_bilrader(const QList<Bilrad>& rader);
    void visa_lagrad_bilrad(int i, const QString& idx1);
    int antal_timtyper() const;
    Typrad timtyp(int i) const;
    int lagg_till_timtyp(const Typrad& typ);
    int antal_biltyper() const;
    Typrad biltyp(int i) const;
    int lagg_till_biltyp(const Typrad& typ);

    // --- The order on screen ---
    // The order as the order window, the material window and the agreed-price window hold it now.
    Orderbild orderbild() const;
    // Only the state and agreed-price options, the price factor and the logged-in fitter of the screen: what
    // a load keeps (efter_laddning), without reading every box and line.
    Orderbild val_pa_skarmen() const;
    // Shows the value in the three windows: every box, option and list is replaced by it.
    void visa(const Orderbild& bild);
    // Only the state and agreed-price options of the value (an agreed-price choice of Behall keeps the
    // option on screen).
    void visa_val(const Orderbild& bild);
    // The options of the value as its load leaves them, with the customer boxes locked and the search pick
    // lists hidden, and nothing else: the screen of a batch run's last order.
    void visa_laddningens_val(const Orderbild& bild);
    // Shows the header and customer boxes of the value (numbers, addresses, invoice number and date,
    // terms); the lines, the state and the agreed price stay as they are.
    void visa_huvud(const Orderbild& bild);
    // Empties the order except the order number, the customer name, the state and agreed-price options and
    // the customer-field lock.
    void rensa_falt_och_listor();
    void rensa_ordernummer();
    void rensa_kundnamn();
    void las_kundfalt();
    void las_upp_kundfalt();
    // The invoiced test: the prefix value of the invoice number (Text15) is above 0.
    bool ar_fakturerad() const;
    void varna_fakturerad();
    // Replaces the order on screen with the stored order of the number in Text2. False when nothing on
    // screen was changed: another computer holds the database (the user is told, and may try again) or a
    // load or save is running already.
    bool las_order();
    // The save of the order on screen, without the save menu's closing question: the order as the screen
    // holds it is stored through the order store in one transaction (the whole order or nothing), and the
    // screen then shows what the store filled in. The reason when nothing was stored; Fel::Inget on
    // success.
    datastore::Fel spara_hela_ordern();
    // Shows what a save filled in of `fore`, the order as it was read from the screen: the fill values of
    // the boxes, and the ids of the lines stored.
    void visa_sparad(const Orderbild& fore, const Orderbild& sparad);

    // --- Event handlers ---
    void Text2_KeyPress(int& keyAscii);
    void Text3_KeyPress(int& keyAscii);
    void Text4_KeyDown(int& keyCode, int shift);
    void Text5_KeyDown(int& keyCode, int shift);
    void Combo4_Click();
    void Combo4_Change();
    void las_k_Click();
    void Las_uk_Click();
    void rensa_Click();
    void Picture3_Click();
    void Spara_Click();
    void Ny_order_Click();
    void Ny_kund_Click();

    // --- Start-up and end (form7_start.cpp) ---
    // The start-up sequence; run once, on the hidden window, when the program starts.
    void Form_Load();
    void Form_Unload();
    void Losen_Click();
    QAction* Losen = skapa_losen(); // "Ändra Lösenord"

    // --- The timer: day change, clock, totals, reminders (form7_timer.cpp) ---
    void Timer1_Timer();
    // Rebuilds List18 for today when item 0 holds another day.
    void bygg_om_paminnelser_vid_dagbyte();
    // Label28, the weekday Label26 and the caption.
    void visa_klocka_och_rubrik();
    // Every total of the order on screen into Label40, Label41, Label33 to Label35 and the material
    // window's grid; also run on demand, as the batch invoice run does after loading each order.
    void uppdatera_summor();
    // Takes every reminder whose alarm time has passed and shows its question once.
    void visa_forfallna_paminnelser();

    // --- Time and car lines, work date (form7_tidrader.cpp) ---
    QToolButton* Image2 = nullptr; // "+", work date one day later
    QToolButton* Image3 = nullptr; // "-", work date one day earlier
    // Connects the handlers of the time and car lists, the type lists and the work date; run once.
    void koppla_tid_och_bilrader();
    void List1_DblClick();
    void List1_KeyPress(int& keyAscii);
    void List2_DblClick();
    void List2_KeyPress(int& keyAscii);
    void List3_Click();
    void List3_LostFocus();
    void List3_KeyDown(int& keyCode, int shift);
    void List4_Click();
    void List5_Click();
    void List6_Click();
    void List6_KeyDown(int& keyCode, int shift);
    void Image2_Click();
    void Image3_Click();
    void Text10_Change();
    void Text10_KeyPress(int& keyAscii);
    void Text10_LostFocus();
    // A time line of the hour type selected in List1 for this fitter, stored at once when the order has a
    // number; the add-time window calls it.
    void lagg_till_tid(const QString& montor, const QString& timmar);
    // A car line of the car type selected in List2, its quantity asked for.
    void lagg_till_bil();
    // The delete questions: on Yes the selected line's stored row is deleted. True on Yes.
    bool radera_tid_i_databasen();
    bool radera_bil_i_databasen();

    // --- Searches, customer lookups and pick lists (form7_sok.cpp) ---
    // Connects the search boxes and the pick lists; run once.
    void koppla_sokningar();
    // The eleven customer boxes from the fields of a kund row, by field name (the lookups); a field not
    // given empties its box.
    using Kundrad = QHash<QString, std::optional<QString>>;
    void fyll_kundfalt(const Kundrad& kund);
    // The eleven customer boxes from the kund row whose kundnummer is the text of Text3.
    void hamta_kund_efter_nummer();
    // The eleven customer boxes from the kund row whose debiteras is the name picked in Combo1.
    void hamta_kund_efter_namn();
    // Every customer's name into Combo1.
    void lista_alla_kunder();
    // The orders of state "1", "2" or "3" into the order pick list.
    void sok_order_efter_tillstand(const QString& tillstand);
    void Text4_KeyPress(int& keyAscii);
    void Text4_LostFocus();
    void Text6_KeyPress(int& keyAscii);
    void Text6_LostFocus();
    void Text15_KeyPress(int& keyAscii);
    void Combo1_KeyPress(int& keyAscii);
    void Combo2_Click();
    void Combo2_Change();
    void Combo2_KeyDown(int& keyCode, int shift);
    void Combo2_KeyPress(int& keyAscii);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void bygg_falt();
    void bygg_layout();
    void bygg_meny();
    void koppla_handelser();
    QAction* skapa_losen();
    // The eleven boxes of the customer-field lock.
    QList<platform::Textruta*> kundfalt() const;

    void visa_fyllda_falt(const Orderbild& bild);
    // Tells the user that a save stored nothing, and why.
    static void meddela_sparfel(datastore::Fel fel);

    // A load or save is running: its record loops let events run, and a second load or save started from
    // one of them would mix two orders on screen.
    bool m_upptagen = false;
};

} // namespace orders
