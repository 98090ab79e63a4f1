#include "platform/kontroller.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QFocusEvent>
#include <QIconEngine>
#include <QPainter>
#include <QKeyEvent>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>
#include <QMimeData>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTimer>

namespace platform
{

namespace
{

const QCollator& svensk_sortering()
{
    static const QCollator c = [] {
        QCollator k(QLocale(QLocale::Swedish, QLocale::Sweden));
        k.setCaseSensitivity(Qt::CaseInsensitive);
        return k;
    }();
    return c;
}

class Standardbild : public QIconEngine
{
public:
    explicit Standardbild(QStyle::StandardPixmap ikon) : m_ikon(ikon) {}

    void paint(QPainter* malare, const QRect& yta, QIcon::Mode lage, QIcon::State tillstand) override
    {
        bild().paint(malare, yta, Qt::AlignCenter, lage, tillstand);
    }
    QSize actualSize(const QSize& storlek, QIcon::Mode lage, QIcon::State tillstand) override
    {
        return bild().actualSize(storlek, lage, tillstand);
    }
    QPixmap pixmap(const QSize& storlek, QIcon::Mode lage, QIcon::State tillstand) override
    {
        return bild().pixmap(storlek, lage, tillstand);
    }
    QList<QSize> availableSizes(QIcon::Mode lage, QIcon::State tillstand) override
    {
        return bild().availableSizes(lage, tillstand);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("Standardbild"); }
    QIconEngine* clone() const override { return new Standardbild(*this); }

private:
    const QIcon& bild()
    {
        if (m_bild.isNull())
            m_bild = QApplication::style()->standardIcon(m_ikon);
        return m_bild;
    }

    QStyle::StandardPixmap m_ikon;
    QIcon m_bild;
};

// The character code of a typed key, as a key press handler sees it; -1 when the key types nothing.
int tecken_for(const QKeyEvent* e)
{
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    switch (e->key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return -1;
    default:
        break;
    }
    const QString t = e->text();
    if (t.size() != 1 || t[0].unicode() < 32)
        return -1;
    return t[0].unicode();
}

// Alt (or the Windows key) with a printing key belongs to the menus, never to the text of a box: a box
// that let it through would type the letter when no menu takes the key.
bool ar_menytangent(const QKeyEvent* e)
{
    if (!(e->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) || (e->modifiers() & Qt::ControlModifier))
        return false;
    const QString t = e->text();
    return !t.isEmpty() && t[0].isPrint();
}

// Runs a key press handler; true when the key was handled here (dropped or replaced).
bool kor_tangent(QWidget* w, const Tangenthandelser& h, QKeyEvent* e,
                 const std::function<void(const QString&)>& infoga)
{
    if (h.ned) {
        int kod = windows_tangentkod(e->key());
        if (kod) {
            const int skift = (e->modifiers() & Qt::ShiftModifier ? 1 : 0) |
                              (e->modifiers() & Qt::ControlModifier ? 2 : 0) |
                              (e->modifiers() & Qt::AltModifier ? 4 : 0);
            h.ned(kod, skift);
            if (kod == 0)
                return true;
        }
    }
    if (ar_menytangent(e)) {
        e->ignore(); // on to the window, whose menus may take it
        return true;
    }
    const int tecken = tecken_for(e);
    if (tecken < 0 || !h.tangent)
        return false;
    QPointer<QWidget> vakt(w);
    int nytt = tecken;
    h.tangent(nytt);
    if (!vakt)
        return true;
    if (nytt == 0)
        return true;
    if (nytt != tecken) {
        if (nytt >= 32)
            infoga(QString(QChar(nytt)));
        return true;
    }
    return false;
}

bool raknas_som_lamnad(Qt::FocusReason r)
{
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::MouseFocusReason ||
           r == Qt::ShortcutFocusReason;
}

// Leaving a box runs its handler after Qt has finished moving the focus, and never while another
// leave handler of the same window is still busy (its message box would fire the next one).
void kor_lamnad(QWidget* w, const Tangenthandelser& h, QFocusEvent* e)
{
    if (!h.lamnad || !raknas_som_lamnad(e->reason()))
        return;
    QPointer<QWidget> fonster(w->window());
    QPointer<QWidget> vakt(w);
    auto handler = h.lamnad;
    QTimer::singleShot(0, w, [vakt, fonster, handler] {
        if (!vakt || !fonster)
            return;
        if (fonster->property("vx_lamnad_upptagen").toBool())
            return;
        fonster->setProperty("vx_lamnad_upptagen", true);
        handler();
        if (fonster)
            fonster->setProperty("vx_lamnad_upptagen", false);
    });
}

// The leave rule of the boxes for a control that is no box of ours (a button, an option button).
class Lamnadfilter : public QObject
{
public:
    Lamnadfilter(QWidget* kontroll, std::function<void()> handler) : QObject(kontroll)
    {
        m_handelser.lamnad = std::move(handler);
        kontroll->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut && objekt->isWidgetType())
            kor_lamnad(static_cast<QWidget*>(objekt), m_handelser, static_cast<QFocusEvent*>(e));
        return false;
    }

private:
    Tangenthandelser m_handelser;
};

} // namespace

void vid_lamnad(QWidget* kontroll, std::function<void()> handler)
{
    new Lamnadfilter(kontroll, std::move(handler));
}

int windows_tangentkod(int k)
{
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Delete:
        return 46;
    case Qt::Key_Insert:
        return 45;
    case Qt::Key_Left:
        return 37;
    case Qt::Key_Up:
        return 38;
    case Qt::Key_Right:
        return 39;
    case Qt::Key_Down:
        return 40;
    case Qt::Key_PageUp:
        return 33;
    case Qt::Key_PageDown:
        return 34;
    case Qt::Key_End:
        return 35;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Tab:
        return 9;
    default:
        break;
    }
    if (k >= Qt::Key_A && k <= Qt::Key_Z)
        return 65 + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return 48 + (k - Qt::Key_0);
    return 0;
}

QToolBar* skapa_verktygsrad(QMainWindow* fonster)
{
    auto* rad = fonster->addToolBar(QString());
    rad->setObjectName(QStringLiteral("Verktyg"));
    rad->setMovable(false);
    rad->setFloatable(false);
    rad->toggleViewAction()->setVisible(false);
    rad->setIconSize(QSize(26, 24));
    return rad;
}

QToolButton* verktygsbild(QToolBar* rad, const char* namn, const char* tips, QStyle::StandardPixmap ikon)
{
    auto* b = new QToolButton(rad);
    b->setObjectName(QString::fromLatin1(namn));
    b->setToolTip(QString::fromUtf8(tips));
    b->setIcon(standardbild(ikon));
    b->setAutoRaise(true);
    rad->addWidget(b);
    return b;
}

QIcon standardbild(QStyle::StandardPixmap ikon)
{
    return QIcon(new Standardbild(ikon));
}

bool svensk_mindre(const QString& a, const QString& b)
{
    return svensk_sortering().compare(a, b) < 0;
}

std::vector<std::pair<int, QString>> sorterade_platser(const std::function<QString(int)>& befintlig,
                                                       int antal_befintliga, const QStringList& texter)
{
    // Sort keys are made once per text; comparing them is far quicker than comparing the texts.
    const QCollator& sortering = svensk_sortering();
    std::vector<std::pair<QCollatorSortKey, int>> nycklar;
    nycklar.reserve(size_t(texter.size()));
    for (int i = 0; i < texter.size(); ++i)
        nycklar.emplace_back(sortering.sortKey(texter[i]), i);
    std::stable_sort(nycklar.begin(), nycklar.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    std::vector<std::pair<int, QString>> ut;
    ut.reserve(nycklar.size());
    for (const auto& [nyckel, i] : nycklar) {
        // The first existing item that sorts after the new one; equal items stay before it.
        int lo = 0, hi = antal_befintliga;
        while (lo < hi) {
            const int mitt = (lo + hi) / 2;
            if (sortering.compare(texter[i], befintlig(mitt)) < 0)
                hi = mitt;
            else
                lo = mitt + 1;
        }
        ut.emplace_back(lo, texter[i]);
    }
    return ut;
}

namespace
{

// Inserts the new items of sorterade_platser run by run (the items that go to one place together), back to
// front so that the places found among the existing items still hold.
void infoga_sorterade(const std::vector<std::pair<int, QString>>& platser,
                      const std::function<void(int plats, const QStringList& kor)>& infoga)
{
    size_t slut = platser.size();
    while (slut > 0) {
        size_t borjan = slut - 1;
        while (borjan > 0 && platser[borjan - 1].first == platser[slut - 1].first)
            --borjan;
        QStringList kor;
        kor.reserve(qsizetype(slut - borjan));
        for (size_t i = borjan; i < slut; ++i)
            kor << platser[i].second;
        infoga(platser[borjan].first, kor);
        slut = borjan;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------

Textruta::Textruta(QWidget* foralder) : QLineEdit(foralder)
{
    // The box's text as it is now, not the signal's: a cut made while an edit is told about leaves the
    // signals of that edit carrying the uncut text.
    connect(this, &QLineEdit::textChanged, this, [this] {
        m_innan = m_senaste;
        m_senaste = text();
    });
    connect(this, &QLineEdit::textEdited, this, &Textruta::begransa_andring);
}

void Textruta::begransa_andring(const QString& ny)
{
    if (maxLangd <= 0 || ny.size() <= maxLangd)
        return;
    // Whichever of the two signals of one edit comes first, the text before it is at hand.
    const QString fore = m_senaste == ny ? m_innan : m_senaste;
    if (ny.size() < fore.size())
        return; // shortening a text that code set longer
    const int over = int(ny.size()) - maxLangd;
    const int plats = cursorPosition();
    if (fore.size() <= maxLangd && plats >= over) {
        // What came in ends at the cursor: its end is cut off, as a paste by the keyboard cuts it.
        setText(QString(ny).remove(plats - over, over));
        setCursorPosition(plats - over);
    } else {
        setText(fore);
    }
}

void Textruta::keyPressEvent(QKeyEvent* e)
{
    auto infoga = [this](const QString& s) { insert(s); };
    if (kor_tangent(this, handelser, e, infoga))
        return;
    if (maxLangd > 0) {
        if (e->matches(QKeySequence::Paste)) {
            const int plats = maxLangd - int(text().size()) + int(selectedText().size());
            insert(QApplication::clipboard()->text().left(qMax(0, plats)));
            return;
        }
        const int tecken = tecken_for(e);
        if (tecken >= 32 && text().size() - selectedText().size() >= maxLangd)
            return;
    }
    QLineEdit::keyPressEvent(e);
}

void Textruta::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    kor_lamnad(this, handelser, e);
}

void Textruta::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    if (handelser.fokus)
        handelser.fokus();
}

// ---------------------------------------------------------------------------------------------------

Flerradsruta::Flerradsruta(QWidget* foralder) : QPlainTextEdit(foralder)
{
    setTabChangesFocus(true);
}

void Flerradsruta::keyPressEvent(QKeyEvent* e)
{
    auto infoga = [this](const QString& s) { insertPlainText(s); };
    if (kor_tangent(this, handelser, e, infoga))
        return;
    if (maxLangd > 0) {
        const int tecken = tecken_for(e);
        const int valt = int(textCursor().selectedText().size());
        if ((tecken >= 32 || tecken == 13) && toPlainText().size() - valt >= maxLangd)
            return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void Flerradsruta::insertFromMimeData(const QMimeData* source)
{
    if (maxLangd <= 0 || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    const int plats = maxLangd - int(toPlainText().size()) + int(textCursor().selectedText().size());
    insertPlainText(source->text().left(qMax(0, plats)));
}

void Flerradsruta::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    kor_lamnad(this, handelser, e);
}

void Flerradsruta::focusInEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusInEvent(e);
    if (handelser.fokus)
        handelser.fokus();
}

// ---------------------------------------------------------------------------------------------------

namespace
{

// Rows as high as their font needs: the marks of capital Å, Ä and Ö reach above the font's ascent, and a
// row only as high as the font's line cuts them off ("RORBOJ" for "RÖRBÖJ").
class Radhojd : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize storlek = QStyledItemDelegate::sizeHint(option, index);
        storlek.setHeight(qMax(storlek.height(), radhojd(option.font)));
        return storlek;
    }
};

// Stacks a drop-down's list over every other window when it opens: without a window manager nothing else
// keeps it above the window it drops from, and a covered list is never painted.
class Overst : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() == QEvent::Show && objekt->isWidgetType()) {
            auto* w = static_cast<QWidget*>(objekt);
            QTimer::singleShot(0, w, [w] {
                w->raise();
                w->update();
            });
        }
        return false;
    }
};

} // namespace

int radhojd(const QFont& font)
{
    const QFontMetrics fm(font);
    const int over = qMax(0, -fm.boundingRect(QStringLiteral("ÅÄÖ")).top() - fm.ascent());
    // The text is centred in its row: the room above it is the room below it.
    return fm.height() + 2 * over + 2;
}

void satt_radhojd(QAbstractItemView* vy)
{
    vy->setItemDelegate(new Radhojd(vy));
}

Lista::Lista(QWidget* foralder, bool sorterad) : QListWidget(foralder), m_sorterad(sorterad)
{
    satt_radhojd(this);
    connect(this, &QListWidget::itemDoubleClicked, this, [this] {
        if (dubbelklick)
            dubbelklick();
    });
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (klick)
            klick();
    });
}

void Lista::las_vantande() const
{
    // Taken out first: the reading adds through this list, and must not start itself again.
    if (const auto resten = std::exchange(m_vantande, {}))
        resten();
}

int Lista::lagg_till(const QString& t)
{
    las_vantande();
    int plats = count();
    if (m_sorterad) {
        // The first item that sorts after the new one; equal items keep the order of adding.
        int lo = 0, hi = count();
        while (lo < hi) {
            const int mitt = (lo + hi) / 2;
            if (svensk_mindre(t, item(mitt)->text()))
                hi = mitt;
            else
                lo = mitt + 1;
        }
        plats = lo;
    }
    insertItem(plats, t);
    return plats;
}

void Lista::lagg_till_alla(const QStringList& texter)
{
    las_vantande();
    if (!m_sorterad) {
        insertItems(count(), texter);
        return;
    }
    infoga_sorterade(sorterade_platser([this](int i) { return item(i)->text(); }, count(), texter),
                     [this](int plats, const QStringList& kor) { insertItems(plats, kor); });
}

void Lista::lagg_till_vid(int index, const QString& t)
{
    las_vantande();
    insertItem(qBound(0, index, count()), t);
}

void Lista::ta_bort(int index)
{
    las_vantande();
    delete takeItem(index);
}

QString Lista::text(int i) const
{
    las_vantande();
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}

QStringList Lista::alla_texter() const
{
    las_vantande();
    QStringList ut;
    ut.reserve(count());
    for (int i = 0; i < count(); ++i)
        ut << item(i)->text();
    return ut;
}

void Lista::satt_text(int i, const QString& t)
{
    las_vantande();
    if (QListWidgetItem* it = item(i))
        it->setText(t);
}

void Lista::satt_listindex(int i)
{
    las_vantande();
    setCurrentRow(i);
}

qint64 Lista::itemdata(int i) const
{
    las_vantande();
    const QListWidgetItem* it = item(i);
    return it ? it->data(Qt::UserRole).toLongLong() : 0;
}

void Lista::satt_itemdata(int i, qint64 data)
{
    las_vantande();
    if (QListWidgetItem* it = item(i))
        it->setData(Qt::UserRole, qlonglong(data));
}

void Lista::keyPressEvent(QKeyEvent* e)
{
    if (kor_tangent(this, handelser, e, [](const QString&) {}))
        return;
    QListWidget::keyPressEvent(e);
}

void Lista::focusOutEvent(QFocusEvent* e)
{
    QListWidget::focusOutEvent(e);
    kor_lamnad(this, handelser, e);
}

void fyll_parallella(const std::vector<Lista*>& listor, const std::vector<QStringList>& kolumner,
                     const std::function<void()>& mellan)
{
    // A piece is large enough that the lists take their lines in a few steps, small enough that window
    // events still run every few milliseconds.
    constexpr qsizetype kStycke = 256;
    const qsizetype rader = kolumner.empty() ? 0 : kolumner.front().size();
    for (Lista* l : listor)
        l->rensa();
    for (qsizetype fran = 0; fran < rader; fran += kStycke) {
        if (fran > 0 && mellan)
            mellan();
        for (size_t k = 0; k < listor.size(); ++k)
            listor[k]->lagg_till_alla(kolumner[k].mid(fran, kStycke));
    }
}

// ---------------------------------------------------------------------------------------------------

Kombo::Kombo(QWidget* foralder, bool sorterad, bool redigerbar) : QComboBox(foralder), m_sorterad(sorterad)
{
    setEditable(redigerbar);
    // The text is the user's as typed: Qt's completer would fill in an entry while typing, and on Enter
    // or leaving the box replace the text by an entry that matches it in another letter case.
    if (redigerbar)
        setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    satt_radhojd(view());
    view()->window()->installEventFilter(new Overst(this));
    connect(this, &QComboBox::activated, this, [this] {
        if (klick)
            klick();
    });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (andring)
            andring();
    });
}

int Kombo::lagg_till(const QString& t)
{
    const QString textNu = currentText();
    int plats = count();
    if (m_sorterad) {
        int lo = 0, hi = count();
        while (lo < hi) {
            const int mitt = (lo + hi) / 2;
            if (svensk_mindre(t, itemText(mitt)))
                hi = mitt;
            else
                lo = mitt + 1;
        }
        plats = lo;
    }
    const int valt = currentIndex();
    const QSignalBlocker tyst(this);
    insertItem(plats, t);
    // Adding an entry never chooses one, nor changes what the box shows (Qt picks the first entry of an
    // empty box by itself).
    if (valt < 0)
        setCurrentIndex(-1);
    if (isEditable())
        setEditText(textNu);
    return plats;
}

void Kombo::lagg_till_alla(const QStringList& texter)
{
    if (texter.isEmpty())
        return;
    const QString textNu = currentText();
    const int valt = currentIndex();
    const QSignalBlocker tyst(this);
    int nytt_valt = valt;
    if (!m_sorterad) {
        insertItems(count(), texter);
    } else {
        infoga_sorterade(sorterade_platser([this](int i) { return itemText(i); }, count(), texter),
                         [&](int plats, const QStringList& kor) {
                             insertItems(plats, kor);
                             if (valt >= plats)
                                 nytt_valt += int(kor.size());
                         });
    }
    setCurrentIndex(valt < 0 ? -1 : nytt_valt);
    if (isEditable())
        setEditText(textNu);
}

void Kombo::rensa()
{
    clear();
    if (isEditable())
        setEditText(QString());
}

void Kombo::satt_text(const QString& t)
{
    if (isEditable()) {
        setEditText(t);
    } else {
        const int i = findText(t);
        if (i >= 0)
            setCurrentIndex(i);
    }
}

qint64 Kombo::itemdata(int i) const
{
    return itemData(i).toLongLong();
}

void Kombo::satt_itemdata(int i, qint64 data)
{
    setItemData(i, qlonglong(data));
}

void Kombo::keyPressEvent(QKeyEvent* e)
{
    auto infoga = [this](const QString& s) {
        if (lineEdit())
            lineEdit()->insert(s);
    };
    if (kor_tangent(this, handelser, e, infoga))
        return;
    QComboBox::keyPressEvent(e);
}

void Kombo::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    kor_lamnad(this, handelser, e);
}

} // namespace platform
