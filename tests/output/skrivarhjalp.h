#pragma once

#include "output/inspelandeskrivare.h"
#include "output/skrivare.h"

#include <memory>

// Installs a printer as the program's printer for the lifetime of the object, and puts the previous one back.
template <class T> class Installerad
{
public:
    explicit Installerad(std::unique_ptr<T> skrivaren) : skrivaren_(skrivaren.get())
    {
        forra_ = output::installera_skrivare(std::move(skrivaren));
    }
    ~Installerad() { output::installera_skrivare(std::move(forra_)); }
    Installerad(const Installerad&) = delete;
    Installerad& operator=(const Installerad&) = delete;

    T& operator*() const { return *skrivaren_; }
    T* operator->() const { return skrivaren_; }

private:
    T* skrivaren_;
    std::unique_ptr<output::Skrivare> forra_;
};

// A sheet of `bredd` by `hojd` inches with the same margin on every side.
inline output::Sidformat tumformat(double bredd, double hojd, double marginal, double dpi = 600)
{
    output::Sidformat f;
    f.papper_twips = QSizeF(bredd * 1440, hojd * 1440);
    f.marginal_twips = QMarginsF(marginal * 1440, marginal * 1440, marginal * 1440, marginal * 1440);
    f.dpi_x = dpi;
    f.dpi_y = dpi;
    return f;
}
