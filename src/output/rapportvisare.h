#pragma once

#include "output/rapport.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QWidget>

namespace output
{

class Rapportmodell;

// The report on screen: the title, the rows in columns with the sums last, and a button that prints the
// report on the program's printer. Rows become text only as they come into view, so the first page shows
// at once however long the report is.
class Rapportvisare : public QWidget
{
    Q_OBJECT
public:
    Rapportvisare();
    ~Rapportvisare() override;

    QLabel* Rubrik;
    QTableView* Tabell;
    QPushButton* Skriv_ut; // "Skriv ut"
    QPushButton* Stang;    // "Stäng"

    // Shows the report and brings the window to the front.
    void visa(Rapportresultat r);
    const Rapportresultat& rapport() const;

    // What the table shows: its rows (the sum row included), a cell's text and a column's heading.
    int antal_rader() const;
    QString text(int rad, int kolumn) const;
    QString rubrik(int kolumn) const;

    void Skriv_ut_Click();
    void Stang_Click();

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    // Orders a step's worth of the rows after the first ones, and asks for the next step while any remain.
    void ordna_steg();

    Rapportmodell* m_modell; // holds the report shown
    bool m_ordna_efter_malning = false;
};

} // namespace output
