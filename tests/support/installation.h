#pragma once

#include "support/inspelat_skal.h"
#include "support/printto.h"
#include "support/skriptade_dialoger.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport
{

// A fresh installation for each test, in one temporary folder that is removed afterwards:
// - a Windows folder, a program folder and a data folder (VEXMORA_WINDOWS and VEXMORA_PROGRAM point at the
//   first two, and get their old values back afterwards);
// - scripted dialogs and a recording shell, installed in place of the real ones;
// - the system clock (common::aterstall_klocka) and an empty clipboard.
//
// Everything is set up in the constructor and undone in the destructor, so a derived fixture may define
// SetUp and TearDown freely. A test that leaves a queued dialog answer unused fails: it waited for a
// question that never came.
class Installation : public ::testing::Test
{
protected:
    Installation();
    ~Installation() override;

    QString windowsmapp() const { return windows_; }
    QString programmapp() const { return program_; }
    QString datamapp() const { return data_; }
    // A file in the data folder.
    QString datafil(const QString& namn) const { return data_ + QLatin1Char('/') + namn; }

    SkriptadeDialoger& dialoger() { return *dialoger_; }
    InspelatSkal& skal() { return *skal_; }

    // Writes faktura.ini in the Windows folder with these lines (Windows-1252, CR LF).
    void skriv_faktura_ini(const QStringList& rader);
    // faktura.ini with the single line "Path=" & the data folder.
    void skriv_faktura_ini();

    // Writes a file of raw bytes, creating its folders; for fixtures of data files.
    static void skriv_fil(const QString& sokvag, const QByteArray& bytes);
    static QByteArray las_fil(const QString& sokvag);

private:
    struct Miljovariabel {
        QByteArray namn;
        bool satt = false;
        QByteArray varde;
    };

    QTemporaryDir rot_;
    QString windows_;
    QString program_;
    QString data_;
    std::vector<Miljovariabel> sparade_;
    SkriptadeDialoger* dialoger_ = nullptr;
    InspelatSkal* skal_ = nullptr;
    std::unique_ptr<platform::Dialoger> forra_dialoger_;
    std::unique_ptr<platform::Skal> forra_skal_;
};

} // namespace testsupport
