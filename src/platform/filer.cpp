#include "platform/filer.h"

#include "platform/enheter.h"
#include "platform/logg.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringList>

namespace platform
{

namespace
{

QString barn(const QString& mapp, const QString& namn)
{
    return mapp.endsWith(QLatin1Char('/')) ? mapp + namn : mapp + QLatin1Char('/') + namn;
}

bool finns(const QString& sokvag)
{
    const QFileInfo info(sokvag);
    return info.exists() || info.isSymLink();
}

QStringList lista_mapp(const QString& mapp)
{
    return QDir(mapp).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                QDir::Name);
}

// The folders listed while a Mappminne lives: per folder, each name folded to one case and the spelling
// that counts, the first in name order as a listing finds it.
struct Minne {
    int djup = 0;
    QHash<QString, QHash<QString, QString>> mappar;
};

thread_local Minne minne;

QHash<QString, QString>& minnets_mapp(const QString& mapp)
{
    auto it = minne.mappar.find(mapp);
    if (it == minne.mappar.end()) {
        QHash<QString, QString> namn;
        for (const QString& post : lista_mapp(mapp)) {
            const QString nyckel = post.toCaseFolded();
            if (!namn.contains(nyckel)) {
                namn.insert(nyckel, post);
            }
        }
        it = minne.mappar.insert(mapp, namn);
    }
    return *it;
}

// The spelling under which `namn` exists in `mapp`, or empty when it does not exist in any case.
QString befintligt_namn(const QString& mapp, const QString& namn)
{
    if (finns(barn(mapp, namn))) {
        return namn;
    }
    if (minne.djup > 0) {
        QHash<QString, QString>& namnen = minnets_mapp(mapp);
        const QString nyckel = namn.toCaseFolded();
        if (const auto it = namnen.constFind(nyckel); it != namnen.constEnd()) {
            return *it;
        }
        // The caller makes the file under this spelling, or leaves it absent; either way a later name that
        // differs only in case is to mean the same file.
        namnen.insert(nyckel, namn);
        return {};
    }
    for (const QString& post : lista_mapp(mapp)) {
        if (post.compare(namn, Qt::CaseInsensitive) == 0) {
            return post;
        }
    }
    return {};
}

bool ar_ascii_bokstav(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

} // namespace

QString los_sokvag(const QString& windowsSokvag)
{
    if (windowsSokvag.isEmpty()) {
        return {};
    }
    QString namn = windowsSokvag;
    namn.replace(QLatin1Char('\\'), QLatin1Char('/'));

    QString start;
    if (namn.size() >= 2 && namn.at(1) == QLatin1Char(':') && ar_ascii_bokstav(namn.at(0))) {
        start = enhet_till_mapp(namn.at(0));
        if (start.isEmpty()) {
            qCWarning(lcPlatform) << "No folder for the drive of" << windowsSokvag;
            return {};
        }
        namn = namn.mid(2);
    } else if (namn.startsWith(QLatin1Char('/'))) {
        start = QStringLiteral("/");
    } else {
        start = QDir::currentPath();
    }

    QStringList delar = start.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    delar += namn.split(QLatin1Char('/'), Qt::SkipEmptyParts);

    // A name that exists exactly as written is its own answer: each of its parts is there in that
    // spelling, and an exact match always wins. One look at the whole name then serves for all its parts,
    // which the program's own names (the data folder and its files) nearly always are.
    QStringList skrivna;
    for (const QString& del : delar) {
        if (del == QLatin1String("..")) {
            if (!skrivna.isEmpty())
                skrivna.removeLast();
        } else if (del != QLatin1String(".")) {
            skrivna.append(del);
        }
    }
    const QString skriven = QLatin1Char('/') + skrivna.join(QLatin1Char('/'));
    if (finns(skriven))
        return skriven;

    QStringList losta;
    bool finns_hittills = true;
    for (const QString& del : delar) {
        if (del == QLatin1String(".")) {
            continue;
        }
        if (del == QLatin1String("..")) {
            if (!losta.isEmpty()) {
                losta.removeLast();
            }
            finns_hittills = finns(QLatin1Char('/') + losta.join(QLatin1Char('/')));
            continue;
        }
        if (finns_hittills) {
            const QString hittat = befintligt_namn(QLatin1Char('/') + losta.join(QLatin1Char('/')), del);
            if (!hittat.isEmpty()) {
                losta.append(hittat);
                continue;
            }
            finns_hittills = false;
        }
        losta.append(del);
    }
    return QLatin1Char('/') + losta.join(QLatin1Char('/'));
}

Mappminne::Mappminne()
{
    ++minne.djup;
}

Mappminne::~Mappminne()
{
    if (--minne.djup == 0) {
        minne.mappar.clear();
    }
}

bool fil_finns(const QString& sokvag)
{
    const QString los = los_sokvag(sokvag);
    return !los.isEmpty() && QFileInfo(los).isFile();
}

bool mapp_finns(const QString& sokvag)
{
    const QString los = los_sokvag(sokvag);
    return !los.isEmpty() && QFileInfo(los).isDir();
}

QString sokvag(const QString& mapp, const QString& filnamn)
{
    return los_sokvag(mapp + QLatin1Char('\\') + filnamn);
}

Atomiskfil::Atomiskfil(const QString& sokvag) : m_sokvag(los_sokvag(sokvag))
{
    if (m_sokvag.isEmpty()) {
        qCWarning(lcPlatform) << "File has no place:" << sokvag;
        return;
    }
    m_fil = std::make_unique<QSaveFile>(m_sokvag);
    // Unbuffered, so that a short write shows in write()'s count: a buffered QSaveFile loses a short
    // write at commit and puts the cut file in place of the old one.
    m_ok = m_fil->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    if (!m_ok)
        qCWarning(lcPlatform) << "File could not be written:" << m_sokvag << m_fil->errorString();
}

Atomiskfil::~Atomiskfil() = default; // the temporary file goes with m_fil

bool Atomiskfil::skriv(const QByteArray& bytes)
{
    if (m_ok && m_fil->write(bytes) != bytes.size()) {
        qCWarning(lcPlatform) << "File could not be written:" << m_sokvag << m_fil->errorString();
        m_ok = false;
    }
    return m_ok;
}

bool Atomiskfil::klar()
{
    if (!m_ok)
        return false;
    m_ok = false;
    if (!m_fil->commit()) {
        qCWarning(lcPlatform) << "File could not be written:" << m_sokvag << m_fil->errorString();
        return false;
    }
    return true;
}

bool skriv_fil_atomiskt(const QString& sokvag, const QByteArray& bytes)
{
    Atomiskfil fil(sokvag);
    return fil.skriv(bytes) && fil.klar();
}

} // namespace platform
