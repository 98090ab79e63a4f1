#pragma once

#include "platform/filsystemlistor.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace pricelists
{

// The percent gauge of the indexing: a picture box that keeps what was drawn on it.
class Procentstapel : public QWidget
{
    Q_OBJECT
public:
    explicit Procentstapel(QWidget* foralder = nullptr);

    QImage bild;
    // The text drawn last ("37%"); "" before the first drawing.
    QString text;

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The percentage a gauge shows for a fraction (1 = all): the nearest whole number, halves up; without
// `visa_granser` 0 is shown as 1 and 100 as 99.
int procentstapel_varde(double andel, bool visa_granser = false);

// Draws the gauge: a box with the percentage centred, and a bar over the fraction of its width painted with
// an inverting pen, so the text shows inverted where the bar covers it.
void rita_procentstapel(Procentstapel* ruta, double andel, bool visa_granser = false);

// "Import av Prislistor": brings the wholesalers' files into the data folder and indexes them.
class Form15 : public QWidget
{
    Q_OBJECT
public:
    Form15();

    platform::Enhetslista* Drive1;
    platform::Mapplista* Dir1;
    platform::Fillista* File1;
    QPushButton* Command3; // "Importera"
    QPushButton* Command1; // "Indexera prislistor"
    QPushButton* Command2; // "Återgå"
    QCheckBox* Check1;     // a file was imported and no indexing has run since
    QLabel* Label1;        // shown by an import of an R price file
    QLabel* Label4;        // progress text of the indexing
    Procentstapel* Picture1;

    void Form_Load();
    void Drive1_Change();
    void Dir1_Change();
    void File1_DblClick();
    void File1_GotFocus();
    void File1_LostFocus();
    void Command3_Click();
    void Command1_Click();
    void Command2_Click();
    // A click on the window outside its controls.
    void Form_Click();

    void gauge2(int pro);

    // The lines printed on the window's background.
    const QStringList& utskrivet() const { return m_utskrivet; }
    // An indexing is running: the controls are disabled and the window does not close.
    bool indexerar() const { return m_indexerar; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;

private:
    QString vald_kalla() const;
    QStringList m_utskrivet;
    bool m_indexerar = false;
};

} // namespace pricelists
