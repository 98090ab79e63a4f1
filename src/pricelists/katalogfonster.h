#pragma once

#include "orders/orderrader.h"

#include <QLabel>
#include <QMenuBar>
#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;
class QHBoxLayout;

namespace orders
{
class Form1;
} // namespace orders

namespace platform
{
class Lista;
class Textruta;
} // namespace platform

namespace pricelists
{

// What the two article catalogues share: main groups on the left, the chosen group's groups on the right,
// the group's articles below with a search box that filters them, and one menu item that goes back to the
// window that opened the catalogue. An article taken with Enter goes into the material lines of the order
// on screen.
class Katalogfonster : public QWidget
{
    Q_OBJECT
public:
    platform::Lista* List1; // main groups
    QLabel* label2;         // "ProduktGrupp", then the chosen main group
    platform::Lista* List2; // the main group's groups
    platform::Textruta* Text2;
    QLabel* Label3;            // the heading of the article columns
    platform::Lista* List3;    // articles shown
    platform::Lista* List4;    // hidden: every article of the group
    platform::Textruta* Text1; // hidden
    QLabel* Label6;            // hidden: the caller code
    QMenuBar* meny;
    QAction* ga; // "Återgå"

    // The articles of List4 whose text holds the search text, into List3.
    void filtrera();
    void Text2_KeyPress(int& keyAscii);
    // Enter takes the selected article into the material lines.
    void List3_KeyPress(int& keyAscii);
    void ga_Click();

    // A file of the data folder.
    static QString datafil(const QString& namn);

protected:
    Katalogfonster(const QString& titel, const QString& meny_rubrik, const QString& kolumner);

    // Takes the article of this List3 text into the material lines of the order on screen.
    virtual void ta_artikel(const QString& artikel) = 0;

    // The window's grid: the two group lists under their headings, the row of the window's own boxes
    // (search box included), the article heading and list. Rows after 4 are the window's.
    QGridLayout* lagg_ut(QHBoxLayout* mittrad);
    // The clicked main group's groups, as the window reads them, into List2; the main group's name above
    // them. Nothing when no main group is clicked.
    void visa_grupper(const std::function<QStringList(const QString& huvudgrupp)>& grupper);
    // The group's articles into List3 and List4, after emptying both.
    void visa_artiklar(const QStringList& artiklar);
    // The quantity of the article to take; asked again while the answer is empty.
    static QString fraga_antal();
    // The material lines of the order on screen, in list order.
    static std::vector<orders::Materialrad> materialrader(const orders::Form1& material);

    void changeEvent(QEvent* e) override;
    // The close box destroys the window; the files it reads are closed after each step already.
    void closeEvent(QCloseEvent* e) override;
};

} // namespace pricelists
