/*
 * Turns a password into a salted PBKDF2 stored form and checks typed passwords against either that
 * form or a plain stored value. hasha_losenord and losenord_stammer both normalise before
 * deriving, so they agree on what counts as the same password. ar_hashat decides which comparison
 * losenord_stammer uses, by length, marker and strictly decoded Base64.
 */
#include "app/losenord.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <optional>

namespace app
{

namespace
{

const QString kMarkering = QStringLiteral("$v1$");
constexpr int kSaltbytes = 9;    // 12 Base64 characters, no padding
constexpr int kDigestbytes = 15; // 20 Base64 characters, no padding
constexpr int kVarv = 100000;
constexpr int kSaltLangd = 12;
constexpr int kDigestLangd = 20;

QByteArray harled(const QString& normaliserat, const QByteArray& salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, normaliserat.toUtf8(), salt, kVarv,
                                              kDigestbytes);
}

std::optional<QByteArray> avkoda(const QString& text, int bytes)
{
    const auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The re-encoding must give back the exact text, so padding, line breaks or any other
    // non-canonical Base64 make the part invalid, as does a wrong decoded length.
    if (!r || r.decoded.size() != bytes || r.decoded.toBase64() != text.toLatin1())
        return std::nullopt;
    return r.decoded;
}

// Compares in a time that does not tell how many leading bytes matched.
bool lika_bytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char skillnad = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        skillnad |= static_cast<unsigned char>(a[i] ^ b[i]);
    return skillnad == 0;
}

} // namespace

QString normalisera_losenord(const QString& losenord)
{
    return losenord.trimmed().toUpper();
}

QString hasha_losenord(const QString& losenord)
{
    QByteArray salt(kSaltbytes, Qt::Uninitialized);
    for (char& c : salt)
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    const QByteArray digest = harled(normalisera_losenord(losenord), salt);
    return kMarkering + QString::fromLatin1(salt.toBase64()) + QString::fromLatin1(digest.toBase64());
}

bool ar_hashat(const QString& lagrat)
{
    // 4 + 12 + 20 = 36 characters, the width of the password column.
    if (lagrat.size() != kMarkering.size() + kSaltLangd + kDigestLangd || !lagrat.startsWith(kMarkering))
        return false;
    return avkoda(lagrat.mid(kMarkering.size(), kSaltLangd), kSaltbytes) &&
           avkoda(lagrat.mid(kMarkering.size() + kSaltLangd), kDigestbytes);
}

bool losenord_stammer(const QString& lagrat, const QString& inskrivet)
{
    if (lagrat.isEmpty())
        return false;
    if (!ar_hashat(lagrat))
        return normalisera_losenord(lagrat) == normalisera_losenord(inskrivet);
    // ar_hashat has just decoded both parts, so these optionals hold values.
    const QByteArray salt = *avkoda(lagrat.mid(kMarkering.size(), kSaltLangd), kSaltbytes);
    const QByteArray digest = *avkoda(lagrat.mid(kMarkering.size() + kSaltLangd), kDigestbytes);
    return lika_bytes(harled(normalisera_losenord(inskrivet), salt), digest);
}

} // namespace app
