/*
 * Sets up and tears down one installation per test. The constructor makes three folders under a
 * canonical temporary root, points two environment variables at the first two, installs scripted
 * dialogs and a recording shell, and resets the clock and the clipboard. The destructor checks for
 * unused dialog answers and then undoes each of these steps.
 */
#include "support/installation.h"

#include "common/klocka.h"
#include "platform/kodning.h"
#include "platform/urklipp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport
{

Installation::Installation()
{
    EXPECT_TRUE(rot_.isValid()) << rot_.errorString().toStdString();
    // The canonical path has its symbolic links resolved, so every folder path built from it is in
    // resolved form.
    const QString rot = QDir(rot_.path()).canonicalPath();
    windows_ = rot + QStringLiteral("/windows");
    program_ = rot + QStringLiteral("/program");
    data_ = rot + QStringLiteral("/data");
    for (const QString& mapp : {windows_, program_, data_}) {
        EXPECT_TRUE(QDir().mkpath(mapp)) << mapp.toStdString();
    }

    const std::pair<const char*, QString> miljo[] = {{"VEXMORA_WINDOWS", windows_},
                                                     {"VEXMORA_PROGRAM", program_}};
    for (const auto& [namn, varde] : miljo) {
        // Stores whether each variable was set at all, not only its value, so the destructor can
        // unset a variable that was absent instead of leaving it empty.
        sparade_.push_back({namn, qEnvironmentVariableIsSet(namn), qgetenv(namn)});
        qputenv(namn, varde.toUtf8());
    }

    auto dialoger = std::make_unique<SkriptadeDialoger>();
    // The raw pointers are taken before ownership moves to the platform layer.
    dialoger_ = dialoger.get();
    forra_dialoger_ = platform::installera_dialoger(std::move(dialoger));
    auto skal = std::make_unique<InspelatSkal>();
    skal_ = skal.get();
    forra_skal_ = platform::installera_skal(std::move(skal));

    common::aterstall_klocka();
    platform::satt_urklipp(QString());
}

Installation::~Installation()
{
    // Checked before the previous dialogs are put back, while the scripted ones are still the
    // installed ones.
    const QStringList kvar = dialoger_->oanvanda_svar();
    if (!kvar.isEmpty()) {
        ADD_FAILURE() << "Dialog answers no dialog asked for: "
                      << kvar.join(QStringLiteral(", ")).toStdString();
    }

    platform::installera_dialoger(std::move(forra_dialoger_));
    platform::installera_skal(std::move(forra_skal_));
    common::aterstall_klocka();

    for (const auto& v : sparade_) {
        if (v.satt) {
            qputenv(v.namn.constData(), v.varde);
        } else {
            qunsetenv(v.namn.constData());
        }
    }
}

void Installation::skriv_faktura_ini(const QStringList& rader)
{
    EXPECT_TRUE(platform::skriv_textfil(windows_ + QStringLiteral("/faktura.ini"), rader));
}

void Installation::skriv_faktura_ini()
{
    skriv_faktura_ini({QStringLiteral("Path=") + data_});
}

void Installation::skriv_fil(const QString& sokvag, const QByteArray& bytes)
{
    EXPECT_TRUE(QDir().mkpath(QFileInfo(sokvag).absolutePath())) << sokvag.toStdString();
    QFile fil(sokvag);
    // ASSERT returns only from this void function, not from the test, so the caller carries on
    // after a failed open.
    ASSERT_TRUE(fil.open(QIODevice::WriteOnly)) << sokvag.toStdString();
    EXPECT_EQ(fil.write(bytes), bytes.size());
}

QByteArray Installation::las_fil(const QString& sokvag)
{
    QFile fil(sokvag);
    if (!fil.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "Cannot read " << sokvag.toStdString();
        // An unreadable file fails the test and yields empty bytes, so the caller can go on
        // comparing.
        return {};
    }
    return fil.readAll();
}

} // namespace testsupport
