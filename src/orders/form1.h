#pragma once

#include "orders/orderrader.h"
#include "platform/kontroller.h"

#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QRadioButton>

#include <array>

class QAction;
class QMenu;
class QToolButton;

namespace orders
{

// The material window: the material lines of the order on screen, one list per field of a line. Item i of
// every list belongs to line i, so lines are only ever added, changed and removed through the helpers
// below, which touch all eleven lists together.
class Form1 : public QMainWindow
{
    Q_OBJECT
public:
    Form1();
    ~Form1() override;

    platform::Lista* List1;  // fartnr, column "RSK"
    platform::Lista* List2;  // fbeskr, column "Beskrivning"
    platform::Lista* List3;  // inpris
    platform::Lista* List4;  // kalla
    platform::Lista* List5;  // fantal, column "Antal"
    platform::Lista* List6;  // typ
    platform::Lista* List7;  // fpris
    platform::Lista* List8;  // idx
    platform::Lista* List9;  // rabatt
    platform::Lista* List10; // inpris_rab
    platform::Lista* List11; // flik, column "Flik"

    // --- The selected line's boxes ---
    platform::Textruta* Text_RSK; // "RSK", also the lookup's input
    platform::Textruta* Text1;    // kalla, "Ekmarkgrossistens  eget Nr"
    platform::Textruta* Text2;    // fbeskr, "Produkt beskrivning"
    platform::Textruta* Text8;    // fantal, "Antal"
    QLabel* Label10;              // the unit
    QLabel* Label_inpris;         // caption of Text3
    platform::Textruta* Text3;    // purchase price x quantity
    QLabel* Label_inpris_rab;     // "Pris in rab"
    platform::Textruta* Text10;   // discounted purchase price x quantity
    QLabel* Label_utpris;         // caption of Text5
    platform::Textruta* Text5;    // selling amount ex VAT
    QLabel* Label_utpris_moms;    // caption of Text4
    platform::Textruta* Text4;    // selling amount incl. VAT
    platform::Textruta* Text6;    // "Moms 25 %"
    platform::Textruta* Text9;    // "Rabatt %"

    // --- The sources the lookup searches, and "Rabatt per artikel" ---
    QCheckBox* Check1;     // "EkmarkGrossisten"
    QCheckBox* Check2;     // "Dahl"
    QCheckBox* Check3;     // "R-Prislistan"
    QCheckBox* Check4;     // "Ahlsell"
    QCheckBox* Check5;     // "GG Carat"
    QRadioButton* Option1; // "Ja"
    QRadioButton* Option2; // "Nej"

    // --- The totals grid: rows Netto, Moms, Total ---
    QLabel* Label19; // Netto, "Utpris"
    QLabel* Label20; // Netto, "Rabatterat"
    QLabel* Label21; // Netto, "Ej Rabatterat"
    QLabel* Label22; // Moms, "Ej Rabatterat"
    QLabel* Label23; // Total, "Ej Rabatterat"
    QLabel* Label24; // Moms, "Rabatterat"
    QLabel* Label25; // Total, "Rabatterat"
    QLabel* Label26; // Moms, "Utpris"
    QLabel* Label27; // Total, "Utpris"

    // --- Menus and toolbar ---
    QMenu* mnuKonfigurera;   // "&Konfigurera "
    QAction* paslag;         // "Påslag", Ctrl+E
    QAction* uppdat;         // "Import av prislistor", Ctrl+B
    QAction* filnamn;        // "Namn på prislistfiler", Ctrl+N
    QAction* fri;            // "Addera egna poster", Ctrl+A
    QAction* kundreg;        // "Kundregister", Ctrl+K
    QAction* avsluta;        // "Avsluta Program", Ctrl+X
    QMenu* mnuRedigera;      // "Redigera"
    QAction* kopiera_pris;   // "Kopiera Matr + Pris till Urklipp"
    QAction* kopiera_matr;   // "Kopiera Matr till Urklipp"
    QAction* rensa;          // "Rensa Samtliga Textfält o Listor", Ctrl+Z
    QMenu* mnuUtskrift;      // "&Utskrift"
    QAction* utskrift;       // "Skriv Ut Material endast (Utpris)", Ctrl+P
    QAction* rabattutskrift; // "Skriv ut material endast (Rabatterat)"
    QAction* utskr_ej_rab;   // "Skriv ut material endas(ej rabatterat)"
    QAction* configskriv;    // "Konfigurera Skrivare", Ctrl+C
    QMenu* mnuArtiklar;      // "Artiklar"
    QAction* rskbok;         // "RSK-Bok (VVS-Installatörerna, Dahl)"
    QAction* soka;           // "Söka", Ctrl+S
    QAction* nysok;          // "Ny sökning / Rensa Textfält", Shift+Del
    QAction* rakna_ut;       // "Räkna ut total Summa", Ctrl+T
    QMenu* mnuHjalp;         // "Hjälp"
    QAction* hjalp_index;    // "Hjälp Index"
    QAction* om;             // "&Om Vexmora"
    QToolButton* Picture1;   // "Kund Och Order"
    QToolButton* Picture4;   // "RSKBok (Med flikar VVS-Installatörerna, Dahl)"
    QToolButton* Picture2;   // "Avsluta Program"

    // --- Load and unload (form1_start.cpp) ---
    // Runs once, when the window is first touched: help, working folder, the source boxes.
    void Form_Load();
    void Form_Unload();

    // --- Line display and edits (form1_rader.cpp) ---
    // The line display of the selected line (the selected item of List1).
    void List1_Click();
    void List1_KeyPress(int& keyAscii);
    void List1_KeyDown(int& keyCode, int shift);
    void List5_Click();
    void List5_KeyDown(int& keyCode, int shift);
    void List2_Click();
    void List2_KeyDown(int& keyCode, int shift);
    void List2_KeyPress(int& keyAscii);
    void Text8_KeyPress(int& keyAscii);
    void Text5_KeyPress(int& keyAscii);
    void Text5_KeyDown(int& keyCode, int shift);
    void Text5_LostFocus();
    void Text9_KeyPress(int& keyAscii);
    void Text3_KeyPress(int& keyAscii);
    void Text2_KeyDown(int& keyCode, int shift);
    // The questions that take a changed quantity or unit price of the selected stored line, or its delete,
    // to table fakt as well.
    void uppdatera_antal();
    void uppdatera_apris();
    void radera_materialrad();

    // --- Menus and toolbar (form1_meny.cpp) ---
    void paslag_Click();
    void uppdat_Click();
    void filnamn_Click();
    void fri_Click();
    void kundreg_Click();
    void Picture1_Click();
    void avsluta_Click();
    void Picture2_Click();
    void kopiera_pris_Click();
    void kopiera_matr_Click();
    void rensa_Click();
    void utskrift_Click();
    void rabattutskrift_Click();
    void utskr_ej_rab_Click();
    void configskriv_Click();
    void rskbok_Click();
    void Picture4_Click();
    void rakna_ut_Click();
    void hjalp_index_Click();
    void om_Click();

    // --- The price lookup (form1_prisuppslag.cpp) ---
    // Searches own articles and the ticked sources for the boxes' key and adds or merges the hits' lines;
    // `antal` is the quantity, asked for when its prefix value is not above 0.
    void Command1_Click(const QString& antal);
    void Text_RSK_KeyPress(int& keyAscii);
    void Text_RSK_KeyDown(int& keyCode, int shift);
    void Text1_KeyPress(int& keyAscii);
    void Text1_KeyDown(int& keyCode, int shift);
    void Text2_KeyPress(int& keyAscii);
    void soka_Click();
    void nysok_Click();
    // Connects the lookup's boxes and menu items to the handlers above (called by koppla_handelser).
    void koppla_prisuppslag();

    // --- The material lines ---
    int antal_materialrader() const;
    Materialrad materialrad(int i) const;
    // Appends one whole line; returns its index.
    int lagg_till_materialrad(const Materialrad& rad);
    // Removes line i from every list (nothing when there is no such line).
    void ta_bort_materialrad(int i);
    void rensa_materialrader();
    // Replaces every line by these, in this order.
    void visa_materialrader(const QList<Materialrad>& rader);
    // The stored id of line i, after the line has been stored.
    void satt_materialrad_idx(int i, const QString& idx);

protected:
    // A close request of the window manager is the window's own exit (form1_meny.cpp).
    void closeEvent(QCloseEvent* e) override;

private:
    void bygg_falt();
    void bygg_meny();
    void koppla_handelser();
    // Selects line i in every list without running the lists' click handlers.
    void valj_i_alla_listor(int i);
    // Formats Text4, Text5 and Text6 as money, leaving a text that is no number as it is.
    void formatera_prisrutor();
    // Appends a hand-typed line after its questions. From the price box the line is added on an invoiced
    // order too, and "Rabatt per artikel" "Ja" asks for its discount first.
    void lagg_till_handskriven_rad(bool fran_prisrutan);
    // Whether the order may take line i changed to `rad` (i -1: `rad` added): the user is told why not
    // when its amounts would pass what the program can bill and store.
    bool godtar_materialrad(int i, const Materialrad& rad);
    // Delete in a list: the selected line leaves the screen, its stored row only on Yes.
    void radera_vald_rad();
    // The clipboard text of every line.
    void kopiera_till_urklipp(bool med_pris, bool st_som_enhet);
    // True while code, not the user, selects lines or fills the boxes.
    bool m_valjer = false;
    // The user has typed in the price box or the purchase box since the line display filled it.
    bool m_text5_andrad = false;
    bool m_text3_andrad = false;
    // The lists in the order of a line's fields.
    std::array<platform::Lista*, 11> listor() const;
};

} // namespace orders
