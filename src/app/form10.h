#pragma once

#include "platform/filsystemlistor.h"
#include "platform/kontroller.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>

namespace output
{
class Forhandsruta;
}

namespace app
{

// "Ditt eget företags uppgifter": the own-company row firma and the line-text option tidobil of faktura.cfg,
// the fitters of montor and the stored values of the number counters fnr, onr and knr of faktura.mdb. It
// previews the company logo and opens the path windows and the invoice free-text window.
class Form10 : public QWidget
{
    Q_OBJECT
public:
    Form10();
    ~Form10() override;

    platform::Textruta* text1;  // fnamn, "Företags Namn"
    platform::Textruta* Text2;  // fadress
    platform::Textruta* Text3;  // fpostnr
    platform::Textruta* Text4;  // fort
    platform::Textruta* Text5;  // ftel
    platform::Textruta* Text6;  // ffax
    platform::Textruta* Text7;  // fbankgiro
    platform::Textruta* Text8;  // fpostgiro
    platform::Textruta* Text9;  // fregnr
    platform::Textruta* Text13; // dranta, at most 2 characters
    platform::Textruta* Text14; // referens, "Våran Referens (Standard)"
    platform::Textruta* Text16; // logo, the full path of the logo picture
    platform::Textruta* Text15; // logoy, "(Bild) Höjd mm"
    platform::Textruta* Text17; // logox, "(Bild) Bredd mm"
    platform::Textruta* Text10; // fnr.fnr, "Startnr för Fakturanummer"
    platform::Textruta* Text11; // onr.onr, "Startnr för ny order"
    platform::Textruta* Text12; // knr.knr, "Startnr för ny Kund"
    platform::Textruta* Text18; // the fitter last clicked in Combo1 (hidden)
    QRadioButton* Option1;      // fskatt "1", "ja"
    QRadioButton* Option2;      // fskatt "0", "Nej"
    QRadioButton* Option3;      // funamn "1", "Ja"
    QRadioButton* Option4;      // funamn "0", "Nej"
    QRadioButton* Option7;      // funamn "2", "Företagslogo (Bild)"
    QRadioButton* Option5;      // tidobil.tbdatum True, "Ja"
    QRadioButton* Option6;      // tidobil.tbdatum False, "Nej"
    platform::Kombo* Combo1;    // the fitters, sorted
    platform::Enhetslista* Drive1;
    platform::Mapplista* Dir1;
    platform::Fillista* File1; // the picture files of the logo chooser
    output::Forhandsruta* Picture1;
    QPushButton* Command1; // "&Spara"
    QPushButton* Command2; // "&Avsluta"
    QPushButton* Command6; // "Server"
    QPushButton* Command3; // "Acrobat läsare"
    QPushButton* Command4; // "cd"
    QPushButton* Command5; // "Överskrift Fakura "
    QTimer* Timer1;

    // The picture last chosen in the logo chooser, as the preview draws it.
    QImage logobild;

    void Form_Load();
    void Form_Unload();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Combo1_Click();
    void Combo1_KeyDown(int& keyCode, int shift);
    void Drive1_Change();
    void Dir1_Change();
    void File1_PathChange();
    void File1_Click();
    void File1_DblClick();
    void File1_KeyPress(int& keyAscii);
    void File1_LostFocus();
    void Picture1_Click();
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    void bygg_layout();
    void koppla_handelser();
    void visa_knappar(bool synliga);
    QString vald_fil() const;
};

} // namespace app
