#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>

class QAbstractItemView;
class QMainWindow;
class QToolBar;
class QToolButton;

#include <functional>
#include <utility>
#include <vector>

namespace platform
{

// The controls of the program's windows, with the behaviour the windows rely on:
// - a key press handler that sees each typed character as its character code and may drop it (set it to 0)
//   or change it; Backspace is 8 and Enter 13. Keys with Ctrl, Alt or Meta are no characters.
// - a key down handler for keys without a character (F-keys, arrows, Delete).
// - a "lost focus" handler run after the focus has really moved on by Tab, Backtab, the mouse or a shortcut;
//   the focus moving to a message box or another window does not count.
// - a maximum length that limits what the user types or pastes: code may set a longer text.

struct Tangenthandelser {
    std::function<void(int& tecken)> tangent;            // KeyPress
    std::function<void(int& tangentkod, int skift)> ned; // KeyDown; set tangentkod to 0 to swallow the key
    std::function<void()> lamnad;                        // LostFocus
    std::function<void()> fokus;                         // GotFocus
};

// Qt key to the Windows key code that handlers compare with (F5 = 116, Delete = 46, Up = 38, ...); 0 when
// none.
int windows_tangentkod(int qtTangent);

// Runs the handler when the focus leaves the control, by the same rule as the boxes' "lost focus" above.
// For controls that are no box of ours, such as a button or an option button.
void vid_lamnad(QWidget* kontroll, std::function<void()> handler);

class Textruta : public QLineEdit
{
    Q_OBJECT
public:
    explicit Textruta(QWidget* foralder = nullptr);

    Tangenthandelser handelser;
    // 0: no limit. Limits what the user can type or paste, never what code sets.
    int maxLangd = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    // An edit by the user that no key press brings (a paste from the context menu or the middle button, a
    // drop, an input method) keeps to the maximum length as typing does.
    void begransa_andring(const QString& ny);
    // The text as the last two changes left it, so that an edit is measured against the text before it.
    QString m_senaste;
    QString m_innan;
};

class Flerradsruta : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit Flerradsruta(QWidget* foralder = nullptr);

    QString text() const { return toPlainText(); }
    void setText(const QString& t) { setPlainText(t); }
    void setReadOnlyText(bool ro) { setReadOnly(ro); }

    Tangenthandelser handelser;
    int maxLangd = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void insertFromMimeData(const QMimeData* source) override;
};

// A list box. A sorted list keeps its items in Swedish alphabetical order without regard to case; an
// unsorted one keeps the order of adding.
class Lista : public QListWidget
{
    Q_OBJECT
public:
    explicit Lista(QWidget* foralder = nullptr, bool sorterad = false);

    bool sorterad() const { return m_sorterad; }
    void satt_sorterad(bool s) { m_sorterad = s; }

    // A list whose items are still being read, a piece at a time while window events run: `resten` reads
    // and adds every piece not yet added (through lagg_till_last). Whatever reads or changes the list runs
    // it first, so a handler that runs between two pieces finds the list whole. Empty: nothing waits.
    void satt_vantande(std::function<void()> resten) { m_vantande = std::move(resten); }
    // Adds what still waits, now.
    void las_vantande() const;
    // Adds a piece read for the waiting list, at its end: the one change that does not first add the rest.
    void lagg_till_last(const QStringList& texter) { insertItems(count(), texter); }

    // Adds an item (at its sorted place in a sorted list) and returns its index.
    int lagg_till(const QString& text);
    // Adds the items in one step, each where lagg_till would have put it, one after the other.
    void lagg_till_alla(const QStringList& texter);
    void lagg_till_vid(int index, const QString& text);
    void ta_bort(int index);
    void rensa()
    {
        las_vantande();
        clear();
    }
    int antal() const
    {
        las_vantande();
        return count();
    }
    // The text of item i; "" when there is no such item.
    QString text(int i) const;
    // Every item's text, in list order.
    QStringList alla_texter() const;
    void satt_text(int i, const QString& t);
    // The selected index; -1 when none is selected.
    int listindex() const
    {
        las_vantande();
        return currentRow();
    }
    void satt_listindex(int i);
    qint64 itemdata(int i) const;
    void satt_itemdata(int i, qint64 data);

    Tangenthandelser handelser;
    std::function<void()> dubbelklick;
    std::function<void()> klick;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool m_sorterad;
    mutable std::function<void()> m_vantande;
};

// Replaces the items of parallel lists (one item per list and line) by columns of texts, list k taking
// kolumner[k]: each list is emptied and filled in one step per piece of lines, every list the same lines,
// so that `mellan` (window events during a long fill) runs between two pieces with the lists in step.
void fyll_parallella(const std::vector<Lista*>& listor, const std::vector<QStringList>& kolumner,
                     const std::function<void()>& mellan = {});

// A combo box; sorted as Lista. The text of an editable combo is its line's text.
class Kombo : public QComboBox
{
    Q_OBJECT
public:
    explicit Kombo(QWidget* foralder = nullptr, bool sorterad = false, bool redigerbar = true);

    int lagg_till(const QString& text);
    // Adds the items in one step, each where lagg_till would have put it, one after the other; nothing is
    // chosen and the box's text stays.
    void lagg_till_alla(const QStringList& texter);
    void ta_bort(int index) { removeItem(index); }
    void rensa();
    int antal() const { return count(); }
    QString text() const { return currentText(); }
    void satt_text(const QString& t);
    QString lista(int i) const { return itemText(i); }
    int listindex() const { return currentIndex(); }
    void satt_listindex(int i) { setCurrentIndex(i); }
    qint64 itemdata(int i) const;
    void satt_itemdata(int i, qint64 data);

    Tangenthandelser handelser;
    std::function<void()> klick;   // an entry chosen
    std::function<void()> andring; // the text typed changed

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool m_sorterad;
};

// The toolbar of a window: small pictures in a row at the top, fixed in place, each known by its tooltip.
QToolBar* skapa_verktygsrad(QMainWindow* fonster);
QToolButton* verktygsbild(QToolBar* rad, const char* namn, const char* tips, QStyle::StandardPixmap ikon);

// A picture of the style's own, made the first time it is drawn or asked for: reading the style's
// picture files costs more than making the whole window, and a window is drawn only once it is shown.
QIcon standardbild(QStyle::StandardPixmap ikon);

// The height a list row of the font needs to show capital Å, Ä and Ö whole, and a view whose rows get it
// (every list and drop-down of the program's controls has it).
int radhojd(const QFont& font);
void satt_radhojd(QAbstractItemView* vy);

// Swedish order without regard to case: ... z, å, ä, ö.
bool svensk_mindre(const QString& a, const QString& b);

// Where texts added one by one to a sorted list (each after the items equal to it) would go, for texts added
// in one step: for each new text, in Swedish order and equal texts in the order given, the place among the
// `befintliga` (already sorted) it goes before. Returned as (place, text) pairs in list order.
std::vector<std::pair<int, QString>> sorterade_platser(const std::function<QString(int)>& befintlig,
                                                       int antal_befintliga, const QStringList& texter);

} // namespace platform
