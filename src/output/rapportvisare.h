#pragma once

#include "output/rapport.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

namespace output
{

// The report on screen: the title, the rows in columns with the sums last, and a button that prints the
// report on the program's printer.
class Rapportvisare : public QWidget
{
    Q_OBJECT
public:
    Rapportvisare();

    QLabel* Rubrik;
    QTableWidget* Tabell;
    QPushButton* Skriv_ut; // "Skriv ut"
    QPushButton* Stang;    // "Stäng"

    // Shows the report and brings the window to the front.
    void visa(const Rapportresultat& r);
    const Rapportresultat& rapport() const { return m_rapport; }

    void Skriv_ut_Click();
    void Stang_Click();

private:
    Rapportresultat m_rapport;
};

} // namespace output
