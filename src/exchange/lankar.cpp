/*
 * Reads the outside addresses and the calculator's name from the installation's settings, each
 * falling back to a built-in default, and builds the route page that sends a work address to the
 * route service. fardbeskrivningens_rader turns a Fardbeskrivning into HTML lines, passing the
 * free-text values through html_text and splitting each street address into name and number with
 * utan_siffror and bara_siffror. skriv_fardbeskrivning then writes those lines, and
 * fardbeskrivningens_meddelande turns the place they went into the text shown to the user, so the
 * three are called in that order.
 */
#include "exchange/lankar.h"

#include "platform/enheter.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "platform/logg.h"
#include "platform/mappar.h"
#include "platform/plattform.h"

namespace exchange
{

namespace
{

// The value is trimmed before the empty test, so a setting of only blanks also gives the default,
// and a set value never carries outer blanks.
QString installning(const char* sektion, const char* nyckel, const char* standard)
{
    const QString v =
        platform::plattform_varde(QString::fromUtf8(sektion), QString::fromUtf8(nyckel)).trimmed();
    return v.isEmpty() ? QString::fromUtf8(standard) : v;
}

const QString Q = QStringLiteral("\"");
const QString kTeckensnitt = QStringLiteral("<font size=\"2\" face=\"helvetica,arial\">");

} // namespace

QString fardtjanstens_formular()
{
    // Trailing slashes are dropped so the host and the form path join with exactly one slash: a
    // host written with one or two slashes at its end gives the same form address as one written
    // without.
    QString vard = installning("lankar", "fardtjanst", "http://www.citynav.se");
    while (vard.endsWith(QLatin1Char('/')))
        vard.chop(1);
    return vard + QStringLiteral("/cgi-win/CityNav/CityNav.exe");
}

QString fardtjanstens_hemsida()
{
    return installning("lankar", "fardtjanst_hemsida", "http://www.citynav.se/");
}

QString uppdateringssidan()
{
    return installning("lankar", "uppdatering", "http://www.vexmora.se/uppdatering/");
}

QString supportlanken()
{
    // A value already written as a mail link loses that prefix, matched in any case, so the result
    // carries exactly one "mailto:": "MAILTO:name@host" and "name@host" both give
    // "mailto:name@host".
    QString adress = installning("lankar", "support", "support@vexmora.se");
    if (adress.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        adress = adress.mid(7);
    return QStringLiteral("mailto:") + adress;
}

QString kalkylatorn()
{
    return installning("program", "kalkylator", "gnome-calculator");
}

QString html_text(const QString& text)
{
    QString ut;
    // The loop walks code points rather than QChar units, so a character outside the Basic
    // Multilingual Plane is one unit and becomes one numeric reference instead of two surrogate
    // halves.
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case u'å':
            ut += QStringLiteral("&aring;");
            break;
        case u'ä':
            ut += QStringLiteral("&auml;");
            break;
        case u'ö':
            ut += QStringLiteral("&ouml;");
            break;
        case u'Å':
            ut += QStringLiteral("&Aring;");
            break;
        case u'Ä':
            ut += QStringLiteral("&Auml;");
            break;
        case u'Ö':
            ut += QStringLiteral("&Ouml;");
            break;
        case u'&':
            ut += QStringLiteral("&amp;");
            break;
        case u'<':
            ut += QStringLiteral("&lt;");
            break;
        case u'>':
            ut += QStringLiteral("&gt;");
            break;
        case u'"':
            ut += QStringLiteral("&quot;");
            break;
        case u'\'':
            ut += QStringLiteral("&#39;");
            break;
        default:
            // The page is written in Windows-1252 without a charset, so anything outside it would be lost.
            const QString tecken = QString::fromUcs4(&c, 1);
            // A result of "?" is taken to mean the character is missing from Windows-1252, so a
            // real question mark is excluded from that test and copied as it is. A character 1252
            // lacks, such as U+03A9, becomes "&#937;"; one it holds, such as "é", is copied
            // unchanged.
            if (c != U'?' && platform::koda_1252(tecken) == "?")
                ut += QStringLiteral("&#") + QString::number(quint32(c)) + QLatin1Char(';');
            else
                ut += tecken;
        }
    }
    return ut;
}

// Only ASCII 0-9 count as digits here and in bara_siffror; together the two split an address, so
// "Gata 1B 3" gives "Gata B " here and "13" there.
QString utan_siffror(const QString& text)
{
    QString ut;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            ut += c;
    return ut;
}

QString bara_siffror(const QString& text)
{
    QString ut;
    for (QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ut += c;
    return ut;
}

QStringList fardbeskrivningens_rader(const Fardbeskrivning& f)
{
    // An unconfirmed town is sent as a single blank, not as the unconfirmed value.
    const QString ort = f.ort_bekraftad ? html_text(f.ort) : QStringLiteral(" ");
    // The destination fills the visible fields ending in 2 and the company's own address the
    // fields ending in 1. Street numbers from bara_siffror hold only digits, so they skip
    // html_text; every other value is escaped before it is placed in an attribute. The empty
    // strings become empty lines of the page.
    return {
        QStringLiteral("<form action=") + Q + html_text(f.formular) + Q + QStringLiteral(" method=") + Q +
            QStringLiteral("POST") + Q + QStringLiteral(">"),
        QStringLiteral("<table border=0 cellpadding=0 width=540>"),
        QStringLiteral("<tr><td colspan=\"3\">") + kTeckensnitt +
            QStringLiteral(
                "<strong>S&aring; h&auml;r hittar ni till Adressen!</strong> Tryck p&aring; S&Ouml;K "
                "f&ouml;r en k&ouml;ranvisning.</td></tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td width=200 valign=top>") + kTeckensnitt + QStringLiteral("<EM>Gatunamn</EM></td>"),
        QStringLiteral("<td width=140>") + kTeckensnitt + QStringLiteral("<EM>Gatunummer</EM></td>"),
        QStringLiteral("<td width=200 valign=top>") + kTeckensnitt +
            QStringLiteral("<EM>Kommun, ort eller stadsdel</EM></td>"),
        QString(),
        QStringLiteral("</tr>"),
        QString(),
        QStringLiteral("<tr>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td width=200><input type=text size=25 maxlength=50 value=") + Q +
            html_text(utan_siffror(f.arbetsadress)) + Q + QStringLiteral(" name=gatunamn2>"),
        QStringLiteral("<td width=140><input type=text size=8  maxlength=50 value=") + Q +
            bara_siffror(f.arbetsadress) + Q + QStringLiteral(" name=gatunr2>"),
        QStringLiteral("<td width=200 nowrap><input type=text size=25 maxlength=50 value=") + Q + ort + Q +
            QStringLiteral(" name=area2>"),
        QStringLiteral("</tr>"),
        QString(),
        QStringLiteral("<input type=text value=") + Q + html_text(utan_siffror(f.fadress)) + Q +
            QStringLiteral(" name=gatunamn1>"),
        QStringLiteral("<input type=text value=") + Q + bara_siffror(f.fadress) + Q +
            QStringLiteral(" Name = gatunr1 >"),
        QStringLiteral("<input type=text value=") + Q + html_text(f.fort) + Q +
            QStringLiteral(" name=area1>"),
        QStringLiteral("<tr><td><INPUT TYPE=\"SUBMIT\" VALUE=\"SÖK\"></td><td colspan=\"2\">") +
            kTeckensnitt + QStringLiteral("<strong>&copy; <a href=") + Q + html_text(f.hemsida) + Q +
            QStringLiteral(">City Navigator</a></td></tr>"),
        QString(),
        QStringLiteral("<td>&nbsp;"),
        QStringLiteral("</td>"),
        QStringLiteral("</tr>"),
        QStringLiteral("<tr> </tr>"),
        QStringLiteral("</TABLE>"),
        QStringLiteral("</FORM>"),
    };
}

SkrivenFardbeskrivning skriv_fardbeskrivning(const QStringList& rader)
{
    // c:\ is the root of the file system unless the drive map moves it, and an ordinary user may not
    // write there; the Windows folder is the program's own.
    SkrivenFardbeskrivning ut;
    // c_mapp and reserv are filled before any write is tried, so the message can name both places
    // even when both writes fail.
    ut.c_mapp = platform::enhet_till_mapp(QLatin1Char('c'));
    ut.reserv = platform::windowsmapp() + QStringLiteral("/Citynav.html");
    // An empty path, meaning c: cannot be resolved, skips straight to the Windows folder; pa_c is
    // set only when this first write succeeds.
    const QString pa_c = platform::los_sokvag(QStringLiteral("c:\\Citynav.html"));
    if (!pa_c.isEmpty() && platform::skriv_textfil(pa_c, rader)) {
        ut.sokvag = pa_c;
        ut.pa_c = true;
        return ut;
    }
    qCWarning(lcExchange) << "The route page could not be written as" << pa_c;
    // If this write also fails, sokvag stays empty, and that is what fardbeskrivningens_meddelande
    // treats as "not written at all".
    if (platform::skriv_textfil(ut.reserv, rader)) {
        ut.sokvag = ut.reserv;
        return ut;
    }
    qCWarning(lcExchange) << "The route page could not be written as" << ut.reserv;
    return ut;
}

QString fardbeskrivningens_meddelande(const SkrivenFardbeskrivning& skriven)
{
    // An empty message means nothing needs to be shown, because the page is in its usual place.
    if (skriven.pa_c)
        return {};
    const QString inte_c =
        QStringLiteral("Färdbeskrivningen kunde inte skrivas till c:\\Citynav.html (enheten c: är "
                       "mappen ") +
        skriven.c_mapp + QStringLiteral(")");
    // Both failures name c: together with its folder and the reserve path; when only c: failed,
    // the message names the file that was actually written instead.
    if (skriven.sokvag.isEmpty())
        return inte_c + QStringLiteral(" och inte heller till ") + skriven.reserv + QStringLiteral(".");
    return inte_c + QStringLiteral(". Den har skrivits till ") + skriven.sokvag +
           QStringLiteral(" i stället.");
}

} // namespace exchange
