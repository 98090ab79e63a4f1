#pragma once

#include <QString>

#include <optional>

namespace orders
{

// The agreed-price fields of a stored order row; nullopt stands for Null.
struct LagratPrisjobb {
    std::optional<QString> pris_beskr;
    std::optional<QString> pris_tid;
    std::optional<QString> pris_bil;
    std::optional<QString> pris_matr;
    std::optional<QString> pris_moms;
    std::optional<QString> pris_total;
    std::optional<QString> pris_totplus;
    std::optional<QString> pris_yn;
};

// What a load shows for them: the seven boxes of the agreed-price window (after a clear they hold "" and
// six times "0,00", which stays wherever nothing is copied) and the choice "Ja"/"Nej".
struct PrisjobbPaSkarm {
    enum class Val { Ja, Nej, Behall };

    QString beskrivning;
    QString tid = QStringLiteral("0,00");
    QString bil = QStringLiteral("0,00");
    QString matr = QStringLiteral("0,00");
    QString moms = QStringLiteral("0,00");
    QString total = QStringLiteral("0,00");
    QString totplus = QStringLiteral("0,00");
    Val val = Val::Behall;

    bool operator==(const PrisjobbPaSkarm&) const = default;
};

// The load's decision table. An ordinary order that was invoiced carries the invoice's totals in the same
// fields with pris_yn "n"; it shows "Nej" and "0,00", so its totals are computed from its lines. A credit
// order without a description (Null, empty or blank) reads "Kreditfaktura", any other "Faktura".
PrisjobbPaSkarm prisjobb_vid_laddning(const LagratPrisjobb& lagrat);

} // namespace orders
