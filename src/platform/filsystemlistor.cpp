/*
 * Converts Linux folders back to drive-letter form and backs the three path lists with it.
 * Mapplista keeps each entry's Linux folder in Qt::UserRole and shows it in Windows form; Fillista
 * keeps the folder as it was given and resolves it through los_sokvag on every fill; Enhetslista's
 * entries begin with the drive letter that satt_drive matches on. All three read the same drive
 * map through enheter() and enhet_till_mapp, and report changes through std::function fields that
 * are checked for emptiness before each call.
 */
#include "platform/filsystemlistor.h"

#include "platform/enheter.h"
#include "platform/filer.h"
#include "platform/kontroller.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStorageInfo>

#include <algorithm>

namespace platform
{

namespace
{

// The "/" that is added keeps a sibling with a longer name out: "/data2" is not under "/data". A
// root of "/" holds every folder.
bool under(const QString& mapp, const QString& rot)
{
    return mapp == rot || rot == QLatin1String("/") || mapp.startsWith(rot + QLatin1Char('/'));
}

// The mapped folder of the drive that holds the Linux folder; "/" when no drive does.
QString enhetens_rot(const QString& linuxmapp)
{
    // The longest root wins. With c: at "/" and d: at "/home/x", the folder "/home/x/a" gives
    // "/home/x".
    QString basta;
    for (const QString& enhet : platform::enheter()) {
        const QString rot = platform::enhet_till_mapp(enhet.at(0));
        if (!rot.isEmpty() && under(linuxmapp, rot) && rot.size() > basta.size())
            basta = rot;
    }
    return basta.isEmpty() ? QStringLiteral("/") : basta;
}

QString volymnamn(const QString& mapp)
{
    const QStorageInfo volym(mapp);
    // A name is given only when the drive's folder is itself the root of a volume, so a drive
    // mapped to a subfolder of a volume, or to "/", shows none.
    if (volym.isValid() && QDir::cleanPath(volym.rootPath()) == mapp && mapp != QLatin1String("/"))
        return volym.name();
    return {};
}

} // namespace

QString windows_sokvag(const QString& linuxmapp)
{
    const QString ren = QDir::cleanPath(linuxmapp);
    QString bokstav;
    QString rot;
    for (const QString& enhet : platform::enheter()) {
        const QString m = platform::enhet_till_mapp(enhet.at(0));
        // Only a strictly longer root replaces the one found, so when two drives share a root, the
        // first in enheter() order keeps it.
        if (!m.isEmpty() && under(ren, m) && (bokstav.isEmpty() || m.size() > rot.size())) {
            bokstav = enhet;
            rot = m;
        }
    }
    if (bokstav.isEmpty())
        return ren;
    // With d: at "/mnt/d", the folder "/mnt/d/x/y" leaves "x/y" and gives "d:\x\y". The root
    // itself leaves "" and gives "d:\".
    QString rest = ren.mid(rot == QLatin1String("/") ? 1 : rot.size() + 1);
    rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return bokstav + QLatin1Char('\\') + rest;
}

// --- Enhetslista ---

Enhetslista::Enhetslista(QWidget* foralder) : QComboBox(foralder)
{
    satt_radhojd(view());
    for (const QString& enhet : platform::enheter()) {
        const QString namn = volymnamn(platform::enhet_till_mapp(enhet.at(0)));
        addItem(namn.isEmpty() ? enhet : enhet + QStringLiteral(" [") + namn + QLatin1Char(']'));
    }
    const QString aktuell = windows_sokvag(QDir::currentPath());
    // The connect comes after the filling and the first choice, so neither of them calls andrad.
    // Only a later change does.
    satt_drive(aktuell);
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (andrad)
            andrad();
    });
}

bool Enhetslista::satt_drive(const QString& enhet)
{
    if (enhet.isEmpty())
        return false;
    // Only the first character counts, which is why "e", "e:" and "E:\data" all pick the same
    // entry.
    const QChar bokstav = enhet.at(0).toLower();
    for (int i = 0; i < count(); ++i) {
        if (itemText(i).at(0) == bokstav) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// --- Mapplista ---

Mapplista::Mapplista(QWidget* foralder) : QListWidget(foralder)
{
    satt_radhojd(this);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* post) { oppna_post(post); });
    satt_path(QDir::currentPath());
}

bool Mapplista::satt_path(const QString& mapp)
{
    const QString los = platform::los_sokvag(mapp);
    if (los.isEmpty() || !QFileInfo(los).isDir())
        return false;
    // This is the Linux form that the entries store and that windows_sokvag later turns back.
    const QString mappen = QDir::cleanPath(los);

    QStringList kedja; // the drive's root down to the open folder
    const QString rot = enhetens_rot(mappen);
    // QFileInfo("/").path() is "/" again, so the test for "/" is what ends the climb for a folder
    // that reaches the top.
    for (QString m = mappen;; m = QFileInfo(m).path()) {
        kedja.prepend(m);
        if (m == rot || m == QLatin1String("/"))
            break;
    }

    clear();
    const QString indrag = QStringLiteral("   ");
    int niva = 0;
    for (const QString& m : kedja) {
        // The top entry shows the drive's Windows form ("d:\"). Deeper entries show only their own
        // name, indented one step per level.
        const QString namn = niva == 0 ? windows_sokvag(m) : QFileInfo(m).fileName();
        auto* post = new QListWidgetItem(indrag.repeated(niva) + namn, this);
        post->setData(Qt::UserRole, m);
        ++niva;
    }
    // The subfolders sit one level below the open folder, whose level is the chain's length.
    QStringList barn = QDir(mappen).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(barn.begin(), barn.end(), platform::svensk_mindre);
    for (const QString& namn : barn) {
        auto* post = new QListWidgetItem(indrag.repeated(niva) + namn, this);
        post->setData(Qt::UserRole, QDir(mappen).filePath(namn));
    }
    // The last chain entry is the open folder itself.
    setCurrentRow(int(kedja.size()) - 1);

    const QString ny = windows_sokvag(mappen);
    // andrad fires only when the Windows form changes, so opening the same folder again is silent.
    const bool byte = ny != m_path;
    m_path = ny;
    if (byte && andrad)
        andrad();
    return true;
}

QString Mapplista::vald() const
{
    const QListWidgetItem* post = currentItem();
    // When nothing is highlighted, the open folder is the answer.
    return post ? windows_sokvag(post->data(Qt::UserRole).toString()) : m_path;
}

QStringList Mapplista::poster() const
{
    QStringList lista;
    for (int i = 0; i < count(); ++i)
        lista << windows_sokvag(item(i)->data(Qt::UserRole).toString());
    return lista;
}

void Mapplista::oppna_post(QListWidgetItem* post)
{
    if (post)
        satt_path(post->data(Qt::UserRole).toString());
}

void Mapplista::keyPressEvent(QKeyEvent* e)
{
    // Enter is taken here and opens the highlighted entry. Every other key keeps the list's own
    // handling.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        oppna_post(currentItem());
        return;
    }
    QListWidget::keyPressEvent(e);
}

// --- Fillista ---

Fillista::Fillista(QWidget* foralder) : QListWidget(foralder)
{
    satt_radhojd(this);
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (klick)
            klick();
    });
}

void Fillista::satt_path(const QString& mapp)
{
    m_path = mapp;
    fyll();
}

void Fillista::satt_pattern(const QString& monster)
{
    m_monster = monster;
    fyll();
}

QString Fillista::filename() const
{
    const QListWidgetItem* post = currentItem();
    // The entry text is the bare file name, without its folder.
    return post ? post->text() : QString();
}

bool Fillista::valj_fil(const QString& namn)
{
    for (int i = 0; i < count(); ++i) {
        // The match is exact and case-sensitive, against the names as fyll listed them.
        if (item(i)->text() == namn) {
            setCurrentRow(i);
            return true;
        }
    }
    return false;
}

void Fillista::fyll()
{
    clear();
    // When the folder cannot be resolved, the list stays empty.
    const QString los = platform::los_sokvag(m_path);
    if (los.isEmpty())
        return;
    const bool program = m_monster.compare(QLatin1String("*.exe"), Qt::CaseInsensitive) == 0;
    const QDir mapp(los);
    QStringList namn;
    // Without QDir::Hidden, hidden files are left out.
    for (const QFileInfo& fil : mapp.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort)) {
        const bool passar = program ? (fil.isExecutable() ||
                                       fil.suffix().compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0)
                                    : QDir::match(m_monster, fil.fileName());
        if (passar)
            namn << fil.fileName();
    }
    // Filtering comes before sorting, so only the names that matched are put in order.
    std::sort(namn.begin(), namn.end(), platform::svensk_mindre);
    addItems(namn);
}

} // namespace platform
