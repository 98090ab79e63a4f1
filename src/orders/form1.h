#pragma once

#include "orders/orderrader.h"
#include "platform/kontroller.h"

#include <QMainWindow>

#include <array>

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

    // --- The material lines ---
    int antal_materialrader() const;
    Materialrad materialrad(int i) const;
    // Appends one whole line; returns its index.
    int lagg_till_materialrad(const Materialrad& rad);
    // Removes line i from every list (nothing when there is no such line).
    void ta_bort_materialrad(int i);
    void rensa_materialrader();
    // The stored id of line i, after the line has been stored.
    void satt_materialrad_idx(int i, const QString& idx);

private:
    void bygg_falt();
    // The lists in the order of a line's fields.
    std::array<platform::Lista*, 11> listor() const;
};

} // namespace orders
