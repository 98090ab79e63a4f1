/*
 * Records each shell call as a Skalanrop in call order and answers every call with the shared
 * `resultat` flag, opening or starting nothing; the three target lists filter that one record by
 * kind.
 */
#include "support/inspelat_skal.h"

namespace testsupport
{

bool InspelatSkal::oppna_adress(const QString& adress)
{
    anrop_.push_back({Skalanrop::Typ::Adress, adress, {}});
    return resultat;
}

bool InspelatSkal::oppna_fil(const QString& sokvag)
{
    anrop_.push_back({Skalanrop::Typ::Fil, sokvag, {}});
    return resultat;
}

bool InspelatSkal::starta_program(const QString& program, const QStringList& argument)
{
    anrop_.push_back({Skalanrop::Typ::Program, program, argument});
    return resultat;
}

// Keeps only the target of each matching call, so the arguments of program starts are dropped; the
// order is the call order.
QStringList InspelatSkal::mal_av(Skalanrop::Typ typ) const
{
    QStringList mal;
    for (const auto& a : anrop_) {
        if (a.typ == typ) {
            mal.append(a.mal);
        }
    }
    return mal;
}

QStringList InspelatSkal::adresser() const
{
    return mal_av(Skalanrop::Typ::Adress);
}

QStringList InspelatSkal::filer() const
{
    return mal_av(Skalanrop::Typ::Fil);
}

QStringList InspelatSkal::program() const
{
    return mal_av(Skalanrop::Typ::Program);
}

} // namespace testsupport
