#include "platform/dialoger_qt.h"

#include "platform/filer.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QDialog>
#include <QPointer>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <utility>
#include <vector>

namespace platform
{

namespace
{

const QString programnamn = QStringLiteral("Vexmora");

// Opens a dialog over the active window and activates that window again when the dialog has closed.
class Overfonster
{
public:
    // Between two boxes in a row no window is active for a moment; the window that was active before the
    // first one is then still the one to return to.
    Overfonster() : fonster(QApplication::activeWindow())
    {
        static QPointer<QWidget> senast;
        if (fonster && !qobject_cast<QDialog*>(fonster.data()))
            senast = fonster;
        else if (!fonster)
            fonster = senast;
    }
    ~Overfonster()
    {
        if (fonster) {
            fonster->activateWindow();
        }
    }
    Overfonster(const Overfonster&) = delete;
    Overfonster& operator=(const Overfonster&) = delete;

    QWidget* widget() const { return fonster.data(); }

private:
    QPointer<QWidget> fonster;
};

// Stacks a box over every window of the program and paints it whole. Without a window manager nothing
// keeps a box above the window it belongs to: when that window comes up over it (it is activated, or
// raised by a timer's step), the box is covered whole, Qt sees it as hidden and never paints it, and the
// user sees no box. The step runs when the box's event loop starts, which may come before the
// box's window is on screen, and again once that window is first shown on screen, so that the box is
// raised and drawn whichever came first.
class Overstlyft : public QObject
{
public:
    explicit Overstlyft(QDialog& box) : QObject(&box), m_box(box)
    {
        // Its window exists before it is shown, so that the first exposure is seen here.
        (void)box.winId();
        if (QWindow* fonster = box.windowHandle())
            fonster->installEventFilter(this);
        QTimer::singleShot(0, &box, [this] { lyft(); });
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() == QEvent::Expose && !m_visad && m_box.windowHandle() &&
            m_box.windowHandle()->isExposed()) {
            m_visad = true;
            QTimer::singleShot(0, &m_box, [this] { lyft(); });
        }
        return QObject::eventFilter(objekt, e);
    }

private:
    void lyft()
    {
        m_box.raise();
        m_box.activateWindow();
        m_box.repaint();
    }

    QDialog& m_box;
    bool m_visad = false;
};

// Runs a box modally, stacked over every window of the program.
int kor_overst(QDialog& box)
{
    new Overstlyft(box);
    return box.exec();
}

QString titel_eller_program(const QString& titel)
{
    return titel.isEmpty() ? programnamn : titel;
}

struct Knapp {
    QMessageBox::StandardButton qt;
    Svar svar;
    const char* text;
};

std::vector<Knapp> knapparna(Knappar k)
{
    const Knapp ok{QMessageBox::Ok, Svar::Ok, "OK"};
    const Knapp avbryt{QMessageBox::Cancel, Svar::Avbryt, "Avbryt"};
    const Knapp ja{QMessageBox::Yes, Svar::Ja, "Ja"};
    const Knapp nej{QMessageBox::No, Svar::Nej, "Nej"};
    const Knapp forsok{QMessageBox::Retry, Svar::Forsok, "Försök igen"};
    const Knapp ignorera{QMessageBox::Ignore, Svar::Ignorera, "Ignorera"};
    const Knapp avbryt_helt{QMessageBox::Abort, Svar::Avbryt, "Avbryt"};
    switch (k) {
    case Knappar::Ok:
        return {ok};
    case Knappar::OkAvbryt:
        return {ok, avbryt};
    case Knappar::JaNej:
        return {ja, nej};
    case Knappar::JaNejAvbryt:
        return {ja, nej, avbryt};
    case Knappar::ForsokAvbryt:
        return {forsok, avbryt};
    case Knappar::AvbrytForsokIgnorera:
        return {avbryt_helt, forsok, ignorera};
    }
    return {ok};
}

QMessageBox::Icon qt_ikon(Ikon ikon)
{
    switch (ikon) {
    case Ikon::Ingen:
        return QMessageBox::NoIcon;
    case Ikon::Kritisk:
        return QMessageBox::Critical;
    case Ikon::Fraga:
        return QMessageBox::Question;
    case Ikon::Utrop:
        return QMessageBox::Warning;
    case Ikon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

QString pdf_val()
{
    return QStringLiteral("PDF-fil");
}

Svar QtDialoger::meddelande(const Meddelande& m)
{
    Overfonster over;
    QMessageBox box(qt_ikon(m.ikon), titel_eller_program(m.titel), m.text, QMessageBox::NoButton,
                    over.widget());
    box.setTextFormat(Qt::PlainText);

    const std::vector<Knapp> knappar = knapparna(m.knappar);
    for (const Knapp& k : knappar) {
        box.addButton(k.qt)->setText(QString::fromUtf8(k.text));
    }
    const std::size_t standard =
        m.standardknapp >= 0 && std::cmp_less(m.standardknapp, knappar.size()) ? m.standardknapp : 0;
    box.setDefaultButton(knappar[standard].qt);

    kor_overst(box);
    const auto tryckt = box.standardButton(box.clickedButton());
    for (const Knapp& k : knappar) {
        if (k.qt == tryckt) {
            return k.svar;
        }
    }
    return knappar[standard].svar;
}

QString QtDialoger::inmatning(const QString& prompt, const QString& titel, const QString& standard,
                              Inmatningsform form)
{
    Overfonster over;
    QInputDialog dialog(over.widget());
    dialog.setWindowTitle(titel_eller_program(titel));
    dialog.setLabelText(prompt);
    dialog.setTextEchoMode(form == Inmatningsform::Losenord ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setTextValue(standard);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Avbryt"));
    return kor_overst(dialog) == QDialog::Accepted ? dialog.textValue() : QString();
}

bool QtDialoger::skrivarinstallning(Skrivarval& val)
{
    Overfonster over;
    Skrivardialog dialog(val, QPrinterInfo::availablePrinterNames(), over.widget());
    if (kor_overst(dialog) != QDialog::Accepted) {
        return false;
    }
    val = dialog.val();
    return true;
}

bool QtDialoger::typsnitt(Typsnitt& val)
{
    Overfonster over;
    QFont forval(val.namn);
    if (val.storlek > 0) {
        forval.setPointSizeF(val.storlek);
    }
    forval.setBold(val.fet);
    forval.setItalic(val.kursiv);
    QFontDialog dialog(forval, over.widget());
    if (kor_overst(dialog) != QDialog::Accepted) {
        return false;
    }
    const QFont valt = dialog.selectedFont();
    val.namn = valt.family();
    val.storlek = valt.pointSizeF();
    val.fet = valt.bold();
    val.kursiv = valt.italic();
    return true;
}

QString QtDialoger::oppnaFil(const QString& mapp, const QString& filter, const QString& titel)
{
    Overfonster over;
    return QFileDialog::getOpenFileName(over.widget(), titel, los_sokvag(mapp), filter);
}

QString QtDialoger::valjMapp(const QString& mapp, const QString& titel)
{
    Overfonster over;
    return QFileDialog::getExistingDirectory(over.widget(), titel, los_sokvag(mapp));
}

Skrivardialog::Skrivardialog(const Skrivarval& val, const QStringList& skrivare, QWidget* foralder)
    : QDialog(foralder), lista(new QListWidget(this)), mappfalt(new QLineEdit(this)),
      bladdra(new QPushButton(QStringLiteral("Bläddra..."), this))
{
    setWindowTitle(QStringLiteral("Skrivarinställning"));

    lista->addItems(skrivare);
    lista->addItem(pdf_val());
    const auto hittade = lista->findItems(val.skrivare, Qt::MatchExactly);
    // A printer that has gone away since it was chosen falls back to PDF files.
    lista->setCurrentItem(!val.skrivare.isEmpty() && !hittade.isEmpty() ? hittade.first()
                                                                        : lista->item(lista->count() - 1));
    mappfalt->setText(val.pdfMapp);

    auto* knappar = new QDialogButtonBox(this);
    knappar->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    knappar->addButton(QStringLiteral("Avbryt"), QDialogButtonBox::RejectRole);

    auto* mappar = new QHBoxLayout;
    mappar->addWidget(mappfalt, 1);
    mappar->addWidget(bladdra);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Skrivare:"), this));
    layout->addWidget(lista, 1);
    layout->addWidget(new QLabel(QStringLiteral("Mapp för PDF-filer:"), this));
    layout->addLayout(mappar);
    layout->addWidget(knappar);

    connect(lista, &QListWidget::currentRowChanged, this, [this] { visa_val(); });
    connect(bladdra, &QPushButton::clicked, this, [this] { bladdra_mapp(); });
    connect(knappar, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knappar, &QDialogButtonBox::rejected, this, &QDialog::reject);
    visa_val();
}

Skrivarval Skrivardialog::val() const
{
    const QListWidgetItem* valt = lista->currentItem();
    const bool pdf = !valt || lista->row(valt) == lista->count() - 1;
    return Skrivarval{pdf ? QString() : valt->text(), mappfalt->text().trimmed()};
}

void Skrivardialog::visa_val()
{
    const bool pdf = val().skrivare.isEmpty();
    mappfalt->setEnabled(pdf);
    bladdra->setEnabled(pdf);
}

void Skrivardialog::bladdra_mapp()
{
    const QString mapp = QFileDialog::getExistingDirectory(this, QStringLiteral("Mapp för PDF-filer"),
                                                           los_sokvag(mappfalt->text()));
    if (!mapp.isEmpty()) {
        mappfalt->setText(mapp);
    }
}

} // namespace platform
