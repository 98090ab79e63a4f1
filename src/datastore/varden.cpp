// The conversion of values between the fields of the databases and Qt, and the Jet type names kept in the
// schema.

#include "datastore/databas_intern.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

namespace datastore
{

namespace intern
{

QString valutatext(qint64 enheter)
{
    // Builds the whole part and the fraction from the magnitude and adds the sign at the end. With
    // 1/10000 units, 123450 gives 12 and 3450; "3450" loses its trailing zero and the result is
    // "12,345". -5000 gives "-0,5", and an exact amount has no comma at all.
    QString s = QString::number(qAbs(enheter) / kValutaSkala);
    qint64 rest = qAbs(enheter) % kValutaSkala;
    if (rest) {
        QString dec = QString::number(rest).rightJustified(4, '0');
        while (dec.endsWith('0'))
            dec.chop(1);
        s += ',' + dec;
    }
    return enheter < 0 ? '-' + s : s;
}

QVariant kolumnvarde(sqlite3_stmt* st, int col, const Faltdef& f)
{
    // Null is checked first, so the cases below always see a value.
    if (sqlite3_column_type(st, col) == SQLITE_NULL)
        return QVariant();
    switch (f.typ) {
    case Falttyp::Long:
        return QVariant(qlonglong(sqlite3_column_int64(st, col)));
    case Falttyp::Boolean:
        return QVariant(sqlite3_column_int64(st, col) != 0);
    case Falttyp::Currency:
        return QVariant(valutatext(sqlite3_column_int64(st, col)));
    case Falttyp::Text:
    case Falttyp::Date:
        break;
    }
    // The file keeps text as UTF-8; Qt's conversion is quicker than asking SQLite for UTF-16.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(st, col)));
}

std::optional<QString> normalisera_datum(const QString& text)
{
    static const QRegularExpression re(
        R"(^\s*(?:(\d{4})-(\d{1,2})-(\d{1,2}))?\s*(?:(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)");
    const auto m = re.match(text);
    // The text must hold a date, a time or both; blank text or stray characters give nullopt.
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(4).isEmpty()))
        return std::nullopt;
    QString ut;
    if (!m.captured(1).isEmpty()) {
        // QDate refuses a day or month out of range, so a date that does not exist is not stored.
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!d.isValid())
            return std::nullopt;
        ut = d.toString("yyyy-MM-dd");
    }
    if (!m.captured(4).isEmpty()) {
        const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (!t.isValid())
            return std::nullopt;
        // A date at midnight is shown as the date alone.
        if (ut.isEmpty() || t != QTime(0, 0))
            ut += (ut.isEmpty() ? "" : " ") + t.toString("hh:mm:ss");
    }
    return ut;
}

std::optional<qint64> las_valuta(const QString& text)
{
    // Spaces, no-break spaces and the minus sign U+2212 are removed or replaced first, so "1
    // 234,5" becomes "1234,5".
    QString s = text.trimmed();
    s.remove(' ').remove(QChar(0x00A0));
    s.replace(QChar(0x2212), '-');
    static const QRegularExpression re(R"(^([+-]?)(\d*)(?:[,.](\d*))?$)");
    const auto m = re.match(s);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    bool ok = true;
    const qint64 hel = m.captured(2).isEmpty() ? 0 : m.captured(2).toLongLong(&ok);
    // Above 9×10^14 whole units the value times 10000 could pass the 64-bit range, so such text is
    // refused.
    if (!ok || hel > 900000000000000LL)
        return std::nullopt;
    QString dec = m.captured(3);
    qint64 frak = 0;
    if (!dec.isEmpty()) {
        // Only four decimals are kept, and a fifth digit of 5 or more rounds up. "0,99995" gives
        // 9999 + 1 = 10000, one whole unit.
        const bool uppat = dec.size() > 4 && dec[4] >= '5';
        dec = dec.left(4).leftJustified(4, '0');
        frak = dec.toLongLong() + (uppat ? 1 : 0);
    }
    const qint64 v = hel * kValutaSkala + frak;
    // "12,345" gives 12×10000 + 3450 = 123450; a leading '-' negates the whole value.
    return m.captured(1) == "-" ? -v : v;
}

std::optional<QVariant> konvertera(const Faltdef& f, const QVariant& v)
{
    const bool ar_text = v.typeId() == QMetaType::QString;
    switch (f.typ) {
    case Falttyp::Text: {
        // A double becomes text with up to 15 significant digits and a decimal comma, so 2.5 is
        // stored as "2,5".
        const QString s = ar_text ? v.toString()
                          : v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float
                              ? QString::number(v.toDouble(), 'g', 15).replace('.', ',')
                              : v.toString();
        // Empty text and text longer than the field's size are refused rather than cut.
        if (s.isEmpty() || s.size() > f.storlek)
            return std::nullopt;
        return QVariant(s);
    }
    case Falttyp::Date: {
        if (v.typeId() == QMetaType::QDate)
            return QVariant(v.toDate().toString("yyyy-MM-dd"));
        if (v.typeId() == QMetaType::QDateTime)
            return normalisera_datum(v.toDateTime().toString("yyyy-MM-dd hh:mm:ss"));
        if (v.typeId() == QMetaType::QTime)
            return QVariant(v.toTime().toString("hh:mm:ss"));
        // Any other value is read as text in the forms normalisera_datum accepts.
        if (const auto d = normalisera_datum(v.toString()))
            return QVariant(*d);
        return std::nullopt;
    }
    case Falttyp::Long: {
        if (ar_text) {
            const auto u = las_valuta(v.toString());
            if (!u)
                return std::nullopt;
            // Jet rounds a fraction to the nearest whole number.
            return QVariant(
                qlonglong((*u + (*u >= 0 ? kValutaSkala / 2 : -kValutaSkala / 2)) / kValutaSkala));
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        return QVariant(qlonglong(qRound64(d)));
    }
    case Falttyp::Currency: {
        if (ar_text) {
            const auto u = las_valuta(v.toString());
            return u ? std::optional<QVariant>(QVariant(qlonglong(*u))) : std::nullopt;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        // A number counts as whole kronor and is scaled to units with rounding: 1.25 gives 12500.
        return QVariant(qlonglong(qRound64(d * kValutaSkala)));
    }
    case Falttyp::Boolean: {
        if (v.typeId() == QMetaType::Bool)
            return v;
        const QString s = v.toString().trimmed().toLower();
        // "-1" counts as true alongside "1", and Swedish and English words are accepted in any
        // case.
        if (s == "true" || s == "sant" || s == "-1" || s == "1")
            return QVariant(true);
        if (s == "false" || s == "falskt" || s == "0")
            return QVariant(false);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

} // namespace intern

// ---------------------------------------------------------------------------------------------------
// Type names kept in the schema

QString typnamn(const Faltdef& f)
{
    switch (f.typ) {
    case Falttyp::Text:
        return QString("TEXT(%1)").arg(f.storlek);
    case Falttyp::Long:
        return f.autoraknare ? "COUNTER" : "LONG";
    case Falttyp::Currency:
        return "CURRENCY";
    case Falttyp::Date:
        return "DATETIME";
    case Falttyp::Boolean:
        return "BIT";
    }
    return {};
}

std::optional<Faltdef> tolka_typnamn(const QString& namn, const QString& typ)
{
    // Reads the names typnamn writes, in any case and with spaces allowed inside TEXT( n ); an
    // unknown name gives nullopt.
    const QString t = typ.trimmed().toUpper();
    static const QRegularExpression text(R"(^TEXT\s*\(\s*(\d+)\s*\)$)");
    if (const auto m = text.match(t); m.hasMatch())
        return text_falt(namn, m.captured(1).toInt());
    if (t == "LONG")
        return long_falt(namn);
    if (t == "COUNTER")
        return long_falt(namn, true);
    if (t == "CURRENCY")
        return falt_av_typ(namn, Falttyp::Currency);
    if (t == "DATETIME")
        return falt_av_typ(namn, Falttyp::Date);
    if (t == "BIT")
        return falt_av_typ(namn, Falttyp::Boolean);
    return std::nullopt;
}

Faltdef text_falt(const QString& namn, int storlek)
{
    return Faltdef{namn, Falttyp::Text, storlek, false};
}

Faltdef long_falt(const QString& namn, bool autoraknare)
{
    return Faltdef{namn, Falttyp::Long, 0, autoraknare};
}

Faltdef falt_av_typ(const QString& namn, Falttyp typ)
{
    return Faltdef{namn, typ, 0, false};
}

} // namespace datastore
