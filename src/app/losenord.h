#pragma once

#include <QString>

namespace app
{

// Passwords of the fitters (montor.password, 36 characters). A password is compared trimmed and upper-cased,
// so " hemligt" and "HEMLIGT" are the same password.
//
// The stored form is "$v1$", the salt and the digest, 36 characters in all:
//   "$v1$" + Base64(9 random bytes of salt, 12 characters) + Base64(first 15 bytes of
//   PBKDF2-HMAC-SHA256(UTF-8 of the password, salt, 100 000 rounds), 20 characters).
// A stored value not of exactly this shape is a plain password from an older database.

QString normalisera_losenord(const QString& losenord);

// The stored form of the password (normalised here first), with a new salt each time.
QString hasha_losenord(const QString& losenord);

// True when the stored value is in the stored form above.
bool ar_hashat(const QString& lagrat);

// Whether the typed password matches the stored value: through the hash for a stored form, by comparing
// both normalised for a plain password. An empty stored value matches nothing here; the login decides
// what an empty password means.
bool losenord_stammer(const QString& lagrat, const QString& inskrivet);

} // namespace app
