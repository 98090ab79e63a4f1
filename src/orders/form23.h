#pragma once

#include "platform/kontroller.h"

#include <QWidget>

namespace orders
{

// The agreed-price window: the description and the six amounts of an agreed-price job of the order on
// screen. The amounts are money text.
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

private:
    void bygg_falt();
};

} // namespace orders
