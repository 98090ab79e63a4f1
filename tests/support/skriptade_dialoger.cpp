/*
 * Scripted dialogs for tests. Each dialog call is appended to a record, and each question takes
 * the front of its own kind's answer queue, so answers of different kinds never mix and answers of
 * one kind are used in the order queued. A missing or impossible answer adds a non-fatal failure
 * and returns a fallback, so the code under test keeps running. rensa clears only the records and
 * glom_svar only the queues; oanvanda_svar lists what the queues still hold for the fixture's end
 * check.
 */
#include "support/skriptade_dialoger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace testsupport
{

using platform::Knappar;
using platform::Svar;

namespace
{

// Takes the next queued answer into `svar`; false when the queue is empty.
template <typename T> bool ta_forsta(std::deque<T>& ko, T& svar)
{
    if (ko.empty()) {
        return false;
    }
    svar = std::move(ko.front());
    ko.pop_front();
    return true;
}

std::string citat(const QString& text)
{
    return '"' + text.toStdString() + '"';
}

} // namespace

std::vector<Svar> knappsvar(Knappar knappar)
{
    // Buttons in display order; standardknapp indexes into this list, so standardknapp 1 on
    // JaNejAvbryt picks Nej.
    switch (knappar) {
    case Knappar::Ok:
        return {Svar::Ok};
    case Knappar::OkAvbryt:
        return {Svar::Ok, Svar::Avbryt};
    case Knappar::JaNej:
        return {Svar::Ja, Svar::Nej};
    case Knappar::JaNejAvbryt:
        return {Svar::Ja, Svar::Nej, Svar::Avbryt};
    case Knappar::ForsokAvbryt:
        return {Svar::Forsok, Svar::Avbryt};
    case Knappar::AvbrytForsokIgnorera:
        return {Svar::Avbryt, Svar::Forsok, Svar::Ignorera};
    }
    // Reached only for a value outside the enum, which is then treated as a box with OK alone.
    return {Svar::Ok};
}

QString svarsnamn(Svar svar)
{
    switch (svar) {
    case Svar::Ok:
        return QStringLiteral("Ok");
    case Svar::Avbryt:
        return QStringLiteral("Avbryt");
    case Svar::Ja:
        return QStringLiteral("Ja");
    case Svar::Nej:
        return QStringLiteral("Nej");
    case Svar::Forsok:
        return QStringLiteral("Forsok");
    case Svar::Ignorera:
        return QStringLiteral("Ignorera");
    }
    return QStringLiteral("?");
}

void SkriptadeDialoger::svara(Svar svar)
{
    svar_.push_back(svar);
}

void SkriptadeDialoger::svara_inmatning(const QString& text)
{
    inmatningssvar_.push_back(text);
}

void SkriptadeDialoger::svara_fil(const QString& fil)
{
    filsvar_.push_back(fil);
}

void SkriptadeDialoger::svara_mapp(const QString& mapp)
{
    mappsvar_.push_back(mapp);
}

void SkriptadeDialoger::svara_typsnitt(const std::optional<platform::Typsnitt>& val)
{
    typsnittssvar_.push_back(val);
}

void SkriptadeDialoger::svara_skrivare(const std::optional<platform::Skrivarval>& val)
{
    skrivarsvar_.push_back(val);
}

QStringList SkriptadeDialoger::texter() const
{
    QStringList texter;
    for (const auto& m : meddelanden_) {
        texter.append(m.text);
    }
    return texter;
}

void SkriptadeDialoger::rensa()
{
    // The answer queues are left untouched, so answers queued before a rensa still go to later
    // dialogs.
    meddelanden_.clear();
    inmatningar_.clear();
    filfragor_.clear();
    skrivarfragor_.clear();
    typsnittsfragor_.clear();
}

QStringList SkriptadeDialoger::oanvanda_svar() const
{
    QStringList kvar;
    for (Svar s : svar_) {
        kvar.append(QStringLiteral("svar ") + svarsnamn(s));
    }
    for (const QString& s : inmatningssvar_) {
        kvar.append(QStringLiteral("inmatning \"%1\"").arg(s));
    }
    for (const QString& s : filsvar_) {
        kvar.append(QStringLiteral("fil \"%1\"").arg(s));
    }
    for (const QString& s : mappsvar_) {
        kvar.append(QStringLiteral("mapp \"%1\"").arg(s));
    }
    for (const auto& s : typsnittssvar_) {
        kvar.append(QStringLiteral("typsnitt %1").arg(s ? s->namn : QStringLiteral("(avbryt)")));
    }
    for (const auto& s : skrivarsvar_) {
        kvar.append(QStringLiteral("skrivare %1").arg(s ? s->skrivare : QStringLiteral("(avbryt)")));
    }
    return kvar;
}

// Drops every queued answer without reporting it, so the fixture's end check then finds none.
void SkriptadeDialoger::glom_svar()
{
    svar_.clear();
    inmatningssvar_.clear();
    filsvar_.clear();
    mappsvar_.clear();
    typsnittssvar_.clear();
    skrivarsvar_.clear();
}

Svar SkriptadeDialoger::meddelande(const platform::Meddelande& m)
{
    meddelanden_.push_back(m);
    const std::vector<Svar> knappar = knappsvar(m.knappar);
    // The default is the indexed button when standardknapp is in range, otherwise the first:
    // standardknapp 5 on OkAvbryt gives Ok. std::cmp_less compares the int with the size_t without
    // a sign conversion.
    const Svar standard = m.standardknapp >= 0 && std::cmp_less(m.standardknapp, knappar.size())
                              ? knappar[m.standardknapp]
                              : knappar.front();
    // A one-button box is recorded but takes nothing from the queue, so no answer may be queued
    // for it.
    if (knappar.size() == 1) {
        return standard;
    }
    Svar svar{};
    if (!ta_forsta(svar_, svar)) {
        ADD_FAILURE() << "A question the test did not answer: " << citat(m.text) << " (title "
                      << citat(m.titel) << ")";
        return standard;
    }
    // An answer that is not a button of this box has already been taken from the queue, so it
    // counts as used even though it is rejected.
    if (std::find(knappar.begin(), knappar.end(), svar) == knappar.end()) {
        ADD_FAILURE() << "The answer " << svarsnamn(svar).toStdString() << " is no button of the question "
                      << citat(m.text);
        return standard;
    }
    return svar;
}

QString SkriptadeDialoger::inmatning(const QString& prompt, const QString& titel, const QString& standard,
                                     platform::Inmatningsform form)
{
    // Recorded before answering, so the record holds the box even when the queue is empty.
    inmatningar_.push_back({prompt, titel, standard, form});
    QString svar;
    if (!ta_forsta(inmatningssvar_, svar)) {
        ADD_FAILURE() << "An input box the test did not answer: " << citat(prompt);
        // The empty string stands for Cancel here as well.
        return {};
    }
    return svar;
}

bool SkriptadeDialoger::skrivarinstallning(platform::Skrivarval& val)
{
    // Records the choice the dialog was opened with, before `val` may be overwritten.
    skrivarfragor_.push_back(val);
    std::optional<platform::Skrivarval> svar;
    if (!ta_forsta(skrivarsvar_, svar)) {
        ADD_FAILURE() << "A printer set-up the test did not answer";
        return false;
    }
    // A queued nullopt is Cancel, and `val` stays as it came in.
    if (!svar) {
        return false;
    }
    val = *svar;
    return true;
}

bool SkriptadeDialoger::typsnitt(platform::Typsnitt& val)
{
    typsnittsfragor_.push_back(val);
    std::optional<platform::Typsnitt> svar;
    if (!ta_forsta(typsnittssvar_, svar)) {
        ADD_FAILURE() << "A font dialog the test did not answer";
        return false;
    }
    if (!svar) {
        return false;
    }
    val = *svar;
    return true;
}

QString SkriptadeDialoger::oppnaFil(const QString& mapp, const QString& filter, const QString& titel)
{
    filfragor_.push_back({mapp, filter, titel});
    QString svar;
    if (!ta_forsta(filsvar_, svar)) {
        ADD_FAILURE() << "A file choice the test did not answer: " << citat(titel);
        return {};
    }
    return svar;
}

QString SkriptadeDialoger::valjMapp(const QString& mapp, const QString& titel)
{
    // Folder choices share filfragor_ with file choices and are told apart by their empty filter.
    filfragor_.push_back({mapp, QString(), titel});
    QString svar;
    if (!ta_forsta(mappsvar_, svar)) {
        ADD_FAILURE() << "A folder choice the test did not answer: " << citat(titel);
        return {};
    }
    return svar;
}

} // namespace testsupport
