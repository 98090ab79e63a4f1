#pragma once

#include "platform/skal.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace testsupport
{

struct Skalanrop {
    enum class Typ { Adress, Fil, Program };
    Typ typ;
    QString mal; // the address, file or program as the program named it
    QStringList argument;
};

// A shell that starts and opens nothing: it keeps every call, and answers with `resultat`.
class InspelatSkal : public platform::Skal
{
public:
    bool oppna_adress(const QString& adress) override;
    bool oppna_fil(const QString& sokvag) override;
    bool starta_program(const QString& program, const QStringList& argument) override;

    const std::vector<Skalanrop>& anrop() const { return anrop_; }
    // The targets of the calls of one kind, in order.
    QStringList adresser() const;
    QStringList filer() const;
    QStringList program() const;
    void rensa() { anrop_.clear(); }

    bool resultat = true;

private:
    QStringList mal_av(Skalanrop::Typ typ) const;

    std::vector<Skalanrop> anrop_;
};

} // namespace testsupport
