#pragma once

#include "platform/dialoger.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace testsupport
{

struct Inmatningsfraga {
    QString prompt;
    QString titel;
    QString standard;
    platform::Inmatningsform form = platform::Inmatningsform::Text;
};

struct Filfraga {
    QString mapp;
    QString filter; // empty for a folder choice
    QString titel;
};

// Dialogs for tests: every dialog is recorded, and each question takes its answer from what the test
// queued, in order. A question the test did not answer fails the test (its text is in the failure) and
// gets the answer of its default button, so the test goes on the way a user pressing Enter would.
//
// A message box with the OK button only is no question: it is recorded and answered OK without taking an
// answer from the queue.
class SkriptadeDialoger : public platform::Dialoger
{
public:
    // The answer to the next question (a message box with more than one button).
    void svara(platform::Svar svar);
    // The text the next input box gives back; "" is Cancel.
    void svara_inmatning(const QString& text);
    // The file the next file choice gives back; "" is Cancel.
    void svara_fil(const QString& fil);
    // The folder the next folder choice gives back; "" is Cancel.
    void svara_mapp(const QString& mapp);
    // The next font dialog confirms this font; nullopt cancels it.
    void svara_typsnitt(const std::optional<platform::Typsnitt>& val);
    // The next printer set-up confirms this choice; nullopt cancels it.
    void svara_skrivare(const std::optional<platform::Skrivarval>& val);

    // Everything shown, in order.
    const std::vector<platform::Meddelande>& meddelanden() const { return meddelanden_; }
    // The texts of meddelanden(), for short comparisons.
    QStringList texter() const;
    const std::vector<Inmatningsfraga>& inmatningar() const { return inmatningar_; }
    const std::vector<Filfraga>& filfragor() const { return filfragor_; }
    // The choices the printer set-ups and font dialogs were opened with.
    const std::vector<platform::Skrivarval>& skrivarfragor() const { return skrivarfragor_; }
    const std::vector<platform::Typsnitt>& typsnittsfragor() const { return typsnittsfragor_; }

    // Forgets what was recorded (not the queued answers).
    void rensa();
    // The queued answers no dialog has taken, described; the installation fails a test that leaves any.
    QStringList oanvanda_svar() const;
    void glom_svar();

    platform::Svar meddelande(const platform::Meddelande& m) override;
    using platform::Dialoger::inmatning;
    QString inmatning(const QString& prompt, const QString& titel, const QString& standard,
                      platform::Inmatningsform form) override;
    bool skrivarinstallning(platform::Skrivarval& val) override;
    bool typsnitt(platform::Typsnitt& val) override;
    QString oppnaFil(const QString& mapp, const QString& filter, const QString& titel) override;
    QString valjMapp(const QString& mapp, const QString& titel) override;

private:
    std::deque<platform::Svar> svar_;
    std::deque<QString> inmatningssvar_;
    std::deque<QString> filsvar_;
    std::deque<QString> mappsvar_;
    std::deque<std::optional<platform::Typsnitt>> typsnittssvar_;
    std::deque<std::optional<platform::Skrivarval>> skrivarsvar_;

    std::vector<platform::Meddelande> meddelanden_;
    std::vector<Inmatningsfraga> inmatningar_;
    std::vector<Filfraga> filfragor_;
    std::vector<platform::Skrivarval> skrivarfragor_;
    std::vector<platform::Typsnitt> typsnittsfragor_;
};

// The buttons of a message box in order, and the names used in failure texts.
std::vector<platform::Svar> knappsvar(platform::Knappar knappar);
QString svarsnamn(platform::Svar svar);

} // namespace testsupport
