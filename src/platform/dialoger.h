#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;

namespace platform
{

// Every message box, question, input box and common dialog of the program goes through this service.
// The program installs the Qt implementation; tests install a scripted one.

enum class Knappar { Ok, OkAvbryt, JaNej, JaNejAvbryt, ForsokAvbryt, AvbrytForsokIgnorera };
enum class Ikon { Ingen, Kritisk, Fraga, Utrop, Information };
enum class Svar { Ok, Avbryt, Ja, Nej, Forsok, Ignorera };

struct Meddelande {
    QString text;
    QString titel; // empty: the program's name is shown
    Knappar knappar = Knappar::Ok;
    Ikon ikon = Ikon::Ingen;
    int standardknapp = 0; // 0-based: 0 is the first button of `knappar`, 1 the second, ...
};

// What the input box shows of the answer: the text as typed, or, for a password, nothing readable.
enum class Inmatningsform { Text, Losenord };

struct Typsnitt {
    QString namn;
    double storlek = 10;
    bool fet = false;
    bool kursiv = false;
};

// The printer chosen in the printer set-up. An empty `skrivare` means PDF files in `pdfMapp`.
struct Skrivarval {
    QString skrivare;
    QString pdfMapp;
};

class Dialoger
{
public:
    virtual ~Dialoger() = default;

    virtual Svar meddelande(const Meddelande& m) = 0;
    // The input box: Cancel (or closing it) gives "".
    virtual QString inmatning(const QString& prompt, const QString& titel, const QString& standard,
                              Inmatningsform form) = 0;
    // Printer set-up: true when the user confirmed; `val` is preset with the current choice.
    virtual bool skrivarinstallning(Skrivarval& val) = 0;
    // Font: true when the user confirmed; `val` is preset and receives the four chosen values.
    virtual bool typsnitt(Typsnitt& val) = 0;
    // Open a file: the chosen full file name, empty when cancelled. `filter` is like "Bilder (*.bmp *.png)".
    virtual QString oppnaFil(const QString& mapp, const QString& filter, const QString& titel) = 0;
    // Choose a folder: the chosen folder, empty when cancelled.
    virtual QString valjMapp(const QString& mapp, const QString& titel) = 0;

    QString inmatning(const QString& prompt, const QString& titel, const QString& standard)
    {
        return inmatning(prompt, titel, standard, Inmatningsform::Text);
    }
    // Every input box that asks for a password hides what is typed.
    QString losenordsinmatning(const QString& prompt, const QString& titel)
    {
        return inmatning(prompt, titel, QString(), Inmatningsform::Losenord);
    }

    // Shorthands for the common message boxes.
    Svar msgbox(const QString& text, const QString& titel = QString(), Knappar knappar = Knappar::Ok,
                Ikon ikon = Ikon::Ingen, int standardknapp = 0)
    {
        return meddelande(Meddelande{text, titel, knappar, ikon, standardknapp});
    }
};

// The installed service. Before anything is installed this is the Qt implementation.
Dialoger& dialoger();
// Installs a service and returns the previous one.
std::unique_ptr<Dialoger> installera_dialoger(std::unique_ptr<Dialoger> ny);

} // namespace platform
