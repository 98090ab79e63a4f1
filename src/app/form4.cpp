/*
 * Lets the logged-in fitter set a new password. Ändra requires the two boxes to agree after
 * normalisera_losenord. It then looks up the fitter named in the main order window's Label42 in
 * the montor table of faktura.mdb and stores hasha_losenord of the new password. Ändra, once the
 * boxes match, and Återgå both unload the window through Forms.
 */
#include "app/form4.h"

#include "platform/centrera.h"
#include "app/forms.h"
#include "app/losenord.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "orders/form7.h"
#include "platform/dialoger.h"
#include "platform/logg.h"
#include "platform/smafonster.h"

#include <QGridLayout>

namespace app
{

Form4::Form4()
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Nytt Lösenord"));
    platform::gor_till_smafonster(*this);

    Text1 = new platform::Textruta(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEchoMode(QLineEdit::Password);
    Text2 = new platform::Textruta(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setEchoMode(QLineEdit::Password);
    Label1 = new QLabel(QStringLiteral("Lösenord"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(QStringLiteral("Verifiera"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Command7 = new QPushButton(QStringLiteral("Ändra"), this);
    Command7->setObjectName(QStringLiteral("Command7"));
    Command1 = new QPushButton(QStringLiteral("Återgå"), this);
    Command1->setObjectName(QStringLiteral("Command1"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(Text1, 0, 1);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(Text2, 1, 1);
    layout->addWidget(Command7, 2, 0);
    layout->addWidget(Command1, 2, 1, Qt::AlignRight);
    resize(320, 120);
    platform::centrera(*this);

    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Form4::Command7_Click()
{
    // The boxes need to agree only in what normalisera_losenord keeps; on a mismatch the window
    // stays open for another try.
    if (normalisera_losenord(Text1->text()) != normalisera_losenord(Text2->text())) {
        platform::dialoger().msgbox(QStringLiteral("Verifieringen av ditt nya lösenord stämmer ej!"));
        return;
    }
    // Calling form7() creates the main order window if it does not exist yet; its Label42 holds
    // the name set at login.
    const QString montor = forms().form7().Label42->text();
    // An empty new password or an empty logged-in name stores nothing, yet the window still
    // unloads below.
    if (!Text1->text().isEmpty() && !montor.isEmpty()) {
        auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
        auto rs = db ? db->oppna_tabell(QStringLiteral("montor")) : nullptr;
        if (rs) {
            // The loop does not stop at the first match, so every row whose name matches without
            // regard to case, such as "Anna" and "ANNA", gets the new hash.
            for (rs->move_first(); !rs->eof(); rs->move_next()) {
                if (rs->text(QStringLiteral("montor")).compare(montor, Qt::CaseInsensitive) != 0)
                    continue;
                // A failure of edit, satt or update is only logged, and the remaining rows are
                // still tried.
                if (!rs->edit() || !rs->satt(QStringLiteral("password"), hasha_losenord(Text1->text())) ||
                    !rs->update())
                    qCWarning(lcApp) << "New password could not be stored for" << montor;
            }
        } else {
            qCWarning(lcApp) << "The fitters cannot be read from faktura.mdb";
        }
    }
    forms().ladda_ur(this);
}

void Form4::Command1_Click()
{
    forms().ladda_ur(this);
}

} // namespace app
