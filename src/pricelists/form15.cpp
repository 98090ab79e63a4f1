/*
 * Imports price lists into the data folder and indexes them. A source file is picked in the drive,
 * folder and file lists and imported by double-click or "Importera". The file is copied in; an exe
 * or zip is then unpacked, keeping only price-list files, and Form3 opens so the user can name the
 * list. Check1 remembers an import not yet indexed, so "Återgå" indexes before the window unloads.
 * Indexing disables the controls, blocks closing and shows its progress in Label4 and Picture1. A
 * left click on the window's background copies the picked file into data\temp, unpacks all of it
 * there and prints its name on the form.
 */
#include "pricelists/form15.h"

#include "pricelists/form3.h"
#include "pricelists/prisfil.h"
#include "pricelists/prisindexering.h"
#include "pricelists/prisinstallningar.h"
#include "pricelists/uppackning.h"

#include "app/forms.h"
#include "datastore/datamapp.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "platform/handelser.h"
#include "platform/logg.h"
#include "platform/smafonster.h"
#include "platform/timglas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>

#include <cmath>
#include <functional>
#include <memory>

namespace pricelists
{

namespace
{

const QString konfigurationstext = QStringLiteral(
    "Konfigurationen för namnen på Prislistor kommer nu att visas. Skriv in det rätta namnet på prislistan i "
    "färdigt format samt vilken leverantör det hör till.");

void bli_arbetsmapp(const QString& datamapp)
{
    // A failure is only logged and the import goes on.
    if (!QDir::setCurrent(platform::los_sokvag(datamapp)))
        qCWarning(lcPricelists) << "The data folder could not become the working folder:" << datamapp;
}

bool samma_fil(const QString& a, const QString& b)
{
    // canonicalFilePath is empty for a file that does not exist, so a target not yet made never
    // counts as the source. Two spellings or links to one file do count, and that copy is skipped
    // as done.
    const QString ka = QFileInfo(a).canonicalFilePath();
    return !ka.isEmpty() && ka == QFileInfo(b).canonicalFilePath();
}

// One megabyte per read.
constexpr qsizetype kopieringsblock = 1 << 20;

// Copies the picked file into a folder under its own name. The old file of that name is replaced only by a
// complete copy, so a source that cannot be read leaves it as it was. A file that already lies there stays.
bool kopiera_in(const QString& kalla, const QString& mapp, const QString& namn)
{
    const QString mal = platform::sokvag(mapp, namn);
    const QString fran = platform::los_sokvag(kalla);
    if (samma_fil(fran, mal))
        return true;
    // Block by block: an archive of some hundred megabytes is never held in memory whole.
    QFile in(fran);
    QSaveFile ut(mal);
    // The source and target are opened one after the other, so the target is never opened when the
    // source cannot be; Unbuffered sends each block straight to the temporary file.
    bool klart = in.open(QIODevice::ReadOnly) && ut.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QByteArray block(kopieringsblock, Qt::Uninitialized);
    while (klart) {
        const qint64 n = in.read(block.data(), block.size());
        if (n <= 0) {
            // read returns 0 only at the end and -1 on an error, so only a copy read to its end is
            // committed. A 2.5 MB file takes reads of 1 MB, 1 MB, 0.5 MB and then 0 before it
            // commits.
            klart = n == 0 && ut.commit();
            break;
        }
        klart = ut.write(block.constData(), n) == n;
    }
    if (!klart) {
        qCWarning(lcPricelists) << "Price-list file could not be copied:" << kalla << "to" << mal
                                << in.errorString() << ut.errorString();
        // Drops the temporary file, so the old target keeps its content.
        ut.cancelWriting();
    }
    return klart;
}

void kopieringsfel(const QString& namn)
{
    platform::dialoger().msgbox(QStringLiteral("Filen ") + namn +
                                QStringLiteral(" kunde inte kopieras till datamappen."));
}

// Unpacks the archive that lies in the folder and tells the user what went wrong or was left out. True
// when the archive was unpacked.
bool packa_upp_i(const QString& mapp, const QString& namn, const std::function<bool(const QString&)>& tas_med)
{
    platform::Dialoger& d = platform::dialoger();
    const Uppackning u = packa_upp(platform::sokvag(mapp, namn), mapp, tas_med);
    // Only Klart goes on. Every other outcome has shown its own message and returns false. For a
    // write error, the entry that failed is named, or the archive itself when no entry is given.
    switch (u.utfall) {
    case Uppackning::Utfall::Klart:
        break;
    case Uppackning::Utfall::EjArkiv:
        qCWarning(lcPricelists) << "Nothing unpacked from" << namn;
        d.msgbox(QStringLiteral("Arkivet ") + namn +
                 QStringLiteral(" kan inte läsas. Ingen prislista har packats upp."));
        return false;
    case Uppackning::Utfall::ForStort:
        d.msgbox(
            QStringLiteral("Arkivet ") + namn +
            QStringLiteral(" packas upp till mer än 2 GB och importeras inte. Ingen fil har packats upp."));
        return false;
    case Uppackning::Utfall::Skrivfel:
        kopieringsfel(u.felaktig.isEmpty() ? namn : u.felaktig);
        return false;
    }
    // Entries left out do not count as a failure, and the archive still counts as unpacked.
    if (!u.utelamnade.isEmpty())
        d.msgbox(QStringLiteral("Dessa filer i arkivet är inga prislistor och har inte kopierats: ") +
                 u.utelamnade.join(QStringLiteral(", ")));
    return true;
}

} // namespace

Procentstapel::Procentstapel(QWidget* foralder) : QWidget(foralder)
{
    setMinimumSize(260, 22);
}

void Procentstapel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // Before the first drawing only the window colour shows. Afterwards the image made by
    // rita_procentstapel is drawn at its left top, under the frame.
    if (!bild.isNull())
        p.drawImage(0, 0, bild);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

int procentstapel_varde(double andel, bool visa_granser)
{
    // Rounds half up: 0.004 gives 0 and 0.995 gives 100. Without limits, 0 becomes 1 and 100
    // becomes 99, so the text never claims nothing or all: 0.996 gives 100.1, then 100, then 99.
    int procent = static_cast<int>(std::floor(andel * 100.0 + 0.5));
    if (!visa_granser) {
        if (procent == 0)
            procent = 1;
        else if (procent == 100)
            procent = 99;
    }
    return procent;
}

void rita_procentstapel(Procentstapel* ruta, double andel, bool visa_granser)
{
    const QColor forgrund(0, 0, 128);
    const QColor bakgrund(Qt::white);
    // At least one pixel each way, so a window not yet laid out still gets an image.
    const QSize storlek = ruta->size().expandedTo(QSize(1, 1));
    QImage bild(storlek, QImage::Format_RGB32);
    bild.fill(bakgrund);

    ruta->text = QString::number(procentstapel_varde(andel, visa_granser)) + QLatin1Char('%');
    QPainter p(&bild);
    p.setFont(ruta->font());
    const QSize textstorlek = p.fontMetrics().size(Qt::TextSingleLine, ruta->text);
    const QRect textruta(
        QPoint((storlek.width() - textstorlek.width()) / 2, (storlek.height() - textstorlek.height()) / 2),
        textstorlek);
    // The text's box is cleared before the text is drawn, so the inverting fill below turns only
    // the text white.
    p.fillRect(textruta, bakgrund);
    p.setPen(forgrund);
    p.drawText(textruta, Qt::AlignCenter, ruta->text);

    if (andel <= 0) {
        // A share of zero or less erases the centred text too, leaving a blank white bar.
        p.fillRect(bild.rect(), bakgrund);
    } else {
        // Not-exclusive-or with the fore colour: white turns dark blue and the dark blue text turns white.
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        // The share is capped at 1: a share of 0.5 on a 260-pixel bar fills 130 pixels, and 1.7
        // fills all of them.
        const int bredd = static_cast<int>(std::min(andel, 1.0) * storlek.width());
        p.fillRect(QRect(0, 0, bredd, storlek.height()), forgrund);
    }
    p.end();
    ruta->bild = bild;
    // repaint draws at once rather than waiting for the event loop, which runs only now and then
    // during indexing.
    ruta->repaint();
}

Form15::Form15()
{
    setObjectName(QStringLiteral("Form15"));
    setWindowTitle(QStringLiteral("Import av Prislistor"));
    platform::gor_till_smafonster(*this);

    Drive1 = new platform::Enhetslista(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new platform::Mapplista(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    File1 = new platform::Fillista(this);
    File1->setObjectName(QStringLiteral("File1"));
    Command3 = new QPushButton(QStringLiteral("Importera"), this);
    Command3->setObjectName(QStringLiteral("Command3"));
    // The button shows only while the file list has the focus; see eventFilter.
    Command3->hide();
    Command1 = new QPushButton(QStringLiteral("Indexera prislistor"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Återgå"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Check1 = new QCheckBox(this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Check1 stays hidden and only records that an import has not yet been indexed.
    Check1->hide();
    Label1 = new QLabel(
        QStringLiteral("R-Prislistan kräver ROR01.DAT  1 fil. Förutom detta ska även RKOD.DAT imorteras."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->hide();
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    Picture1 = new Procentstapel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(12, 40, 12, 12); // the background above the lists takes printed names
    layout->addWidget(Drive1, 0, 0);
    layout->addWidget(Dir1, 1, 0, 3, 1);
    layout->addWidget(File1, 0, 1, 4, 1);
    layout->addWidget(Command3, 0, 2);
    layout->addWidget(Command1, 1, 2);
    layout->addWidget(Command2, 2, 2);
    layout->addWidget(Label1, 4, 0, 1, 3);
    layout->addWidget(Label4, 5, 0, 1, 3);
    layout->addWidget(Picture1, 6, 0, 1, 3);
    layout->setRowStretch(3, 1);
    resize(640, 420);

    // The change handlers are set only after loading, so the paths set during loading do not run
    // them.
    Form_Load();

    Drive1->andrad = [this] { Drive1_Change(); };
    Dir1->andrad = [this] { Dir1_Change(); };
    connect(File1, &QListWidget::itemDoubleClicked, this, [this] { File1_DblClick(); });
    File1->installEventFilter(this);
    Command3->installEventFilter(this);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form15::Form_Load()
{
    const QString data = datastore::datamapp();
    // A missing filnamn.cfg starts from an empty record. Fields 1, 2 and 4 get their fixed file
    // names each time the window opens. A failed write is only logged.
    Filnamnspost post = las_filnamn_cfg(data).value_or(Filnamnspost());
    post.satt_falt(1, QStringLiteral("Ekmarkgr.dat"));
    post.satt_falt(2, QStringLiteral("Dahlpris.txt"));
    post.satt_falt(4, QStringLiteral("Ahlsell2.TXT"));
    if (!skriv_filnamn_cfg(data, post))
        qCWarning(lcPricelists) << "filnamn.cfg could not be written in" << data;

    Check1->setChecked(false);
    // The drive follows the folder only when the working folder could be shown.
    if (Dir1->satt_path(QDir::currentPath()))
        Drive1->satt_drive(Dir1->path());
    File1->satt_path(Dir1->path());
    // On loading the pattern leaves out .dat files; a change of folder lets them in.
    File1->satt_pattern(QStringLiteral("*.exe; *.zip;*.txt"));
}

void Form15::Drive1_Change()
{
    // The first two characters of the drive, as "C:", become its root "C:\".
    Dir1->satt_path(Drive1->drive().left(2) + QLatin1Char('\\'));
}

void Form15::Dir1_Change()
{
    File1->satt_path(Dir1->path());
    File1->satt_pattern(QStringLiteral("*.exe;*.zip;*.txt;*.dat"));
}

QString Form15::vald_kalla() const
{
    QString mapp = Dir1->path();
    // A root already ends in a backslash: "C:\" with a.zip gives "C:\a.zip", and "C:\pris" gives
    // "C:\pris\a.zip".
    if (!mapp.endsWith(QLatin1Char('\\')))
        mapp += QLatin1Char('\\');
    return mapp + File1->filename();
}

void Form15::File1_DblClick()
{
    platform::Dialoger& d = platform::dialoger();
    const QString data = datastore::datamapp();
    const QString namn = File1->filename();
    const QString kalla = vald_kalla();
    const QString trimmat = namn.trimmed();

    if (namn.isEmpty() || !platform::fil_finns(kalla)) {
        qCWarning(lcPricelists) << "The picked file does not exist:" << kalla;
        d.msgbox(QStringLiteral("Filen ") + kalla + QStringLiteral(" finns inte."));
        return;
    }

    bli_arbetsmapp(data);
    // Set before any copying, so leaving with "Återgå" later indexes even if the copy below fails.
    Check1->setChecked(true);

    // Only the sources' own files come out of an archive into the data folder: an entry named like the
    // order database or a settings file must not replace it.
    const auto prislista = [&data](const QString& fil) { return ar_prislistefil(data, fil); };

    // Each test stands on its own: ror01.dat is both a data file and an R price file.
    if (namn.toUpper().endsWith(QLatin1String("EXE"))) {
        if (!kopiera_in(kalla, data, namn)) {
            kopieringsfel(namn);
            return;
        }
        // The message comes before the unpacking.
        d.msgbox(QStringLiteral("Starta uppackning nu"));
        // A self-extracting price list is read as the zip archive it carries; the program is never run.
        if (!packa_upp_i(data, namn, prislista))
            return;
        d.msgbox(konfigurationstext);
    }
    if (trimmat.toUpper().endsWith(QLatin1String("ZIP"))) {
        if (!kopiera_in(kalla, data, namn)) {
            kopieringsfel(namn);
            return;
        }
        if (!packa_upp_i(data, namn, prislista))
            return;
        d.msgbox(konfigurationstext);
    }
    if (trimmat.toLower().endsWith(QLatin1String("txt"))) {
        if (!kopiera_in(kalla, data, namn)) {
            kopieringsfel(namn);
            return;
        }
        d.msgbox(QStringLiteral("Konfigurationen för namnen på Prislistor kommer nu att visas. Skriv in ") +
                 namn + QStringLiteral("  samt vilken leverantör det hör till."));
    }
    // A .dat file is only copied: no unpacking and no message.
    if (trimmat.toLower().endsWith(QLatin1String("dat")) && !kopiera_in(kalla, data, namn)) {
        kopieringsfel(namn);
        return;
    }
    if (trimmat.toLower().startsWith(QLatin1String("ror")) &&
        trimmat.toLower().endsWith(QLatin1String("dat")))
        Label1->show();

    // Every file that gets this far opens the naming window, including a .dat file.
    Form3& namnfonster = forms().form3();
    namnfonster.show();
    namnfonster.raise();
    namnfonster.activateWindow();
}

void Form15::File1_GotFocus()
{
    // The button shows while the file list has the focus and hides when it loses it.
    Command3->show();
}

void Form15::File1_LostFocus()
{
    Command3->hide();
}

void Form15::Command3_Click()
{
    File1_DblClick();
}

void Form15::Form_Click()
{
    const QString data = datastore::datamapp();
    const QString temp = platform::sokvag(data, QStringLiteral("temp"));
    // data\temp is created when missing. A failure is only logged, so the copy below then fails
    // and reports it.
    if (!platform::mapp_finns(temp) && !QDir().mkpath(temp))
        qCWarning(lcPricelists) << "Folder temp could not be created:" << temp;
    const QString namn = File1->filename();
    if (namn.isEmpty() || !platform::fil_finns(vald_kalla())) {
        platform::dialoger().msgbox(QStringLiteral("Filen ") + vald_kalla() + QStringLiteral(" finns inte."));
        return;
    }
    if (!kopiera_in(vald_kalla(), temp, namn)) {
        kopieringsfel(namn);
        return;
    }
    // The name is printed on the window even if the unpacking below fails.
    m_utskrivet << namn;
    update();
    platform::dialoger().msgbox(QStringLiteral("Starta uppackning nu"));
    // The folder temp holds nothing of the program's own, so every file of the archive may land there.
    packa_upp_i(temp, namn, [](const QString&) { return true; });
}

void Form15::Command1_Click()
{
    const QString data = datastore::datamapp();
    // Cleared first, so a run started here or from "Återgå" no longer asks for indexing.
    Check1->setChecked(false);
    skapa_artikelmapp(data);
    bli_arbetsmapp(data);

    // The run yields after every line; the controls rest and the window stays open meanwhile, so that no
    // import, second run or unload of the window starts inside it.
    const QList<QWidget*> kontroller{Drive1, Dir1, File1, Command1, Command2, Command3};
    for (QWidget* w : kontroller)
        w->setEnabled(false);
    m_indexerar = true;
    Indexeringsvisning visning;
    visning.visa = [this](const QString& text, int procent) {
        Label4->setText(text);
        gauge2(procent);
    };
    // Window events run after the first line and then every few milliseconds, not after every line: a
    // yield per line would cost more than reading the line.
    auto paus = std::make_shared<platform::Handelsepaus>();
    // The first line yields at once through doevents, so the disabled controls and the first
    // progress show without waiting for a pause.
    visning.efter_rad = [paus, forsta = true]() mutable {
        if (forsta) {
            forsta = false;
            platform::doevents();
            return;
        }
        paus->efter_rad();
    };
    indexera_prislistor(data, visning);
    // Only after the run has returned may the window close and the controls work again.
    m_indexerar = false;
    for (QWidget* w : kontroller)
        w->setEnabled(true);
}

void Form15::Command2_Click()
{
    // An import since the last indexing is indexed before the window unloads, after telling the
    // user.
    if (Check1->isChecked()) {
        platform::dialoger().msgbox(QStringLiteral("Progammet känner av att du importerat en prislista utan "
                                                   "att indexera. Detta påverkar programmets "
                                                   "funktion. Därav så startas en indexering nu!"));
        Check1->setChecked(false);
        Command1_Click();
    }
    forms().ladda_ur(this);
}

void Form15::gauge2(int pro)
{
    // A percent becomes a share, with limits hidden: gauge2(100) shows "99%" over a full bar, and
    // gauge2(0) a blank one.
    rita_procentstapel(Picture1, pro / 100.0, false);
}

void Form15::closeEvent(QCloseEvent* e)
{
    // Ignored during indexing, since the yields to window events could otherwise close the window
    // mid-run.
    if (m_indexerar) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void Form15::mousePressEvent(QMouseEvent* e)
{
    // Clicks are ignored during indexing. A left click on the background starts a copy and unpack
    // into temp; child controls take their own clicks.
    if (m_indexerar)
        return;
    if (e->button() == Qt::LeftButton)
        Form_Click();
    QWidget::mousePressEvent(e);
}

void Form15::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    QPainter p(this);
    const int hojd = p.fontMetrics().height();
    // Each line's baseline lies one font height below the last, starting one height from the top.
    // With a height of 16 the names sit at 16, 32, and so on.
    int y = hojd;
    for (const QString& rad : m_utskrivet) {
        p.drawText(4, y, rad);
        y += hojd;
    }
}

bool Form15::eventFilter(QObject* objekt, QEvent* e)
{
    // Focus into the list shows "Importera", and focus out of the list or the button hides it.
    if (e->type() == QEvent::FocusIn && objekt == File1) {
        File1_GotFocus();
    } else if (e->type() == QEvent::FocusOut && (objekt == File1 || objekt == Command3)) {
        // Moving from the list to "Importera" keeps the button, or it would vanish under the click.
        QWidget* ny = QApplication::focusWidget();
        if (ny != Command3 && ny != File1)
            File1_LostFocus();
    }
    // The base result is returned, so every event still reaches its control.
    return QWidget::eventFilter(objekt, e);
}

} // namespace pricelists
