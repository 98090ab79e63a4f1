#pragma once

#include "orders/prisjobb.h"
#include "platform/kontroller.h"

#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>

namespace orders
{

// The six amounts of an agreed-price job as their boxes hold them (money text, "##,#0.00").
struct Prisjobbsbelopp {
    QString tid;     // Text2, "Tid"
    QString bil;     // Text3, "Bil"
    QString matr;    // Text4, "Material"
    QString moms;    // Text5, "Moms"
    QString total;   // Text6, "Total"
    QString totplus; // Text7, "Att Betala"

    bool operator==(const Prisjobbsbelopp&) const = default;
};

// The arithmetic of the agreed-price window. Every amount is read by its full value (decimal comma, digit
// groups); a text that is no number counts as 0. VAT is 25 % of the net total.

// A box's text reformatted "##,#0.00"; a text that is no number stays as it is.
QString formatera_prisbelopp(const QString& text);

enum class Prisdel { Tid, Bil, Material };

// Leaving one of the parts: the net total is their sum, the amount to pay 1.25 times the total as shown
// and the VAT 0.25 times the sum; a sum not above 0 leaves the three as they are. The part left is
// reformatted whatever the sum.
Prisjobbsbelopp berakna_fran_delarna(Prisjobbsbelopp belopp, Prisdel lamnad);

// Leaving the total or the VAT: the total is reformatted, and VAT and amount to pay follow from it, so a
// typed VAT is overwritten.
Prisjobbsbelopp berakna_fran_total(Prisjobbsbelopp belopp);

// Leaving the amount to pay: it is reformatted, and total and VAT are taken back out of it. The parts are
// left alone.
Prisjobbsbelopp berakna_fran_att_betala(Prisjobbsbelopp belopp);

// The agreed-price window: the description and the six amounts of an agreed-price job of the order on
// screen. Created once, by the order window's first tick, and only hidden after that.
class Form23 : public QWidget
{
    Q_OBJECT
public:
    Form23();
    ~Form23() override;

    platform::Flerradsruta* Text1; // pris_beskr, "Faktura Beskrivning"
    platform::Textruta* Text2;     // pris_tid, "Tid"
    platform::Textruta* Text3;     // pris_bil, "Bil"
    platform::Textruta* Text4;     // pris_matr, "Material"
    platform::Textruta* Text5;     // pris_moms, "Moms"
    platform::Textruta* Text6;     // pris_total, "Total"
    platform::Textruta* Text7;     // pris_totplus, "Att Betala"
    QPushButton* Command1;         // "Återgå"

    // The description and the six amounts as the boxes hold them (the choice "Ja"/"Nej" is the order
    // window's: Behall), and shown all at once; a box whose text stays keeps its cursor.
    PrisjobbPaSkarm prisjobb() const;
    void visa(const PrisjobbPaSkarm& prisjobb);

    // The six amount boxes as they are now, and set all at once.
    Prisjobbsbelopp belopp() const;
    void satt_belopp(const Prisjobbsbelopp& b);
    // The six amount boxes read "0,00" (the choice "Nej"); the description stays.
    void nollstall_belopp();

    void Form_Load();
    void Text2_LostFocus();
    void Text3_LostFocus();
    void Text4_LostFocus();
    void Text5_LostFocus();
    void Text6_LostFocus();
    void Text7_LostFocus();
    // Typing a total or an amount to pay of one's own drops the parts; the key is then typed as usual.
    void Text6_KeyPress(int& keyAscii);
    void Text7_KeyPress(int& keyAscii);
    // "Återgå": back to the order window; without an amount to pay the job is no agreed-price job.
    void Command1_Click();

private:
    void bygg_falt();
    void koppla_handelser();
    void nollstall_delar();
    void rakna_inom_gransen(platform::Textruta* lamnad,
                            const std::function<Prisjobbsbelopp(const Prisjobbsbelopp&)>& rakna);
};

} // namespace orders
