/*
 * Logs a fitter in against the montor table of faktura.mdb, or registers a new one. The
 * constructor builds the login fields hidden, and visa_inloggning shows them once start-up is
 * ready. Login, by button or by Enter, looks the typed name up without regard to case. An unknown
 * name is added after the password is typed again. A known name must match its stored password,
 * and a stored plain password is replaced by its hash. On success the name goes to pi and to the
 * main order window's Label42, which the password window reads. The main window is then shown and
 * this one hides. Avsluta or closing the window ends the program.
 */
#include "app/frmsplash.h"

#include "app/avslut.h"
#include "app/losenord.h"
#include "app/forms.h"
#include "datastore/databas.h"
#include "datastore/datamapp.h"
#include "orders/form7.h"
#include "platform/dialoger.h"
#include "platform/logg.h"
#include "platform/tangenter.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QScreen>
#include <QVBoxLayout>

namespace app
{

namespace
{

void fel_losenord()
{
    platform::dialoger().msgbox(QStringLiteral("ditt lösenord var felaktigt"));
}

} // namespace

frmSplash::frmSplash()
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QCoreApplication::applicationName());

    auto* ram = new QFrame(this);
    ram->setObjectName(QStringLiteral("Frame1"));
    ram->setFrameShape(QFrame::Box);
    lblProductName = new QLabel(QCoreApplication::applicationName(), ram);
    lblProductName->setObjectName(QStringLiteral("lblProductName"));
    QFont stor = lblProductName->font();
    stor.setPointSizeF(stor.pointSizeF() * 2.6);
    stor.setBold(true);
    lblProductName->setFont(stor);
    lblProductName->setAlignment(Qt::AlignCenter);
    lblVersion = new QLabel(QCoreApplication::applicationVersion(), ram);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);

    Combo1 = new platform::Kombo(ram, true, true);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumWidth(220);
    Text1 = new platform::Textruta(ram);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEchoMode(QLineEdit::Password);
    Label1 = new QLabel(QStringLiteral("Lösenord"), ram);
    Label1->setObjectName(QStringLiteral("Label1"));
    Command1 = new QPushButton(QStringLiteral("Login"), ram);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Avsluta"), ram);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* falt = new QGridLayout;
    falt->addWidget(Combo1, 0, 1);
    falt->addWidget(Label1, 1, 0, Qt::AlignRight);
    falt->addWidget(Text1, 1, 1);
    falt->addWidget(Command1, 0, 2);
    falt->addWidget(Command2, 1, 2);
    auto* inre = new QVBoxLayout(ram);
    inre->addSpacing(12);
    inre->addWidget(lblProductName);
    inre->addWidget(lblVersion);
    inre->addSpacing(18);
    inre->addLayout(falt);
    auto* yttre = new QVBoxLayout(this);
    yttre->addWidget(ram);

    // Until the start-up has listed the fitters nobody can log in; the boxes keep their place meanwhile.
    for (QWidget* w : std::initializer_list<QWidget*>{Combo1, Text1, Label1, Command1, Command2}) {
        QSizePolicy p = w->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        w->setSizePolicy(p);
        w->hide();
    }

    // Enter in either the password box or the name box logs in, just as the Login button does.
    Text1->handelser.tangent = [this](int& tecken) {
        if (tecken == platform::kEnter)
            Command1_Click();
    };
    Combo1->handelser.tangent = [this](int& tecken) {
        if (tecken == platform::kEnter)
            Command1_Click();
    };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // The window is fixed at the larger of the layout's size hint and 420 by 240, in each
    // direction.
    setFixedSize(sizeHint().expandedTo(QSize(420, 240)));
}

void frmSplash::visa_inloggning()
{
    for (QWidget* w : std::initializer_list<QWidget*>{Combo1, Command1, Text1, Label1, Command2})
        w->show();
    activateWindow();
    Text1->setFocus();
}

void frmSplash::Command1_Click()
{
    const QString namn = Combo1->text();
    const QString losenord = Text1->text();
    // A blank name would make a fitter without a name; it is refused like a wrong login.
    if (namn.trimmed().isEmpty()) {
        fel_losenord();
        return;
    }

    auto db = datastore::Databas::oppna(datastore::datafil(QStringLiteral("faktura.mdb")));
    auto rs = db ? db->oppna_tabell(QStringLiteral("montor")) : nullptr;
    if (!rs)
        qCWarning(lcApp) << "The fitters cannot be read from faktura.mdb";
    bool hittad = false;
    if (rs) {
        for (rs->move_first(); !rs->eof(); rs->move_next()) {
            // Names are compared in upper case, so typing "anna" finds a stored "ANNA". The break
            // leaves the table on that row, which the password check below reads.
            if (rs->text(QStringLiteral("montor")).toUpper() == namn.toUpper()) {
                hittad = true;
                break;
            }
        }
    }

    // When the table could not be opened, hittad stays false, so the new-fitter path is taken.
    if (!hittad) {
        const QString svar = platform::dialoger().losenordsinmatning(
            QStringLiteral("Skriv ditt lösenord en gång till för att verifiera"),
            QStringLiteral("verifiera"));
        // A new fitter must type the password twice; on a mismatch the function returns with the
        // window still open.
        if (normalisera_losenord(svar) != normalisera_losenord(losenord)) {
            platform::dialoger().msgbox(QStringLiteral("Verifieringen av ditt lösenord var felaktigt"));
            return;
        }
        // The row is stored whole or not at all: a name too long for the field stores nothing.
        if (rs && rs->add_new() && rs->satt(QStringLiteral("montor"), namn.toUpper())) {
            // With an empty password the field is left unset; at a later login, an empty stored
            // value admits only an empty typed password.
            if (!losenord.isEmpty())
                rs->satt(QStringLiteral("password"), hasha_losenord(losenord));
            if (!rs->update())
                qCWarning(lcApp) << "New fitter could not be stored:" << namn;
        } else {
            qCWarning(lcApp) << "New fitter could not be stored:" << namn;
        }
    } else {
        const QString lagrat = rs->text(QStringLiteral("password"));
        // A fitter without a stored password is accepted only with an empty password box; any
        // typed password is refused.
        if (lagrat.isEmpty()) {
            if (!losenord.isEmpty()) {
                fel_losenord();
                return;
            }
        } else if (!losenord_stammer(lagrat, losenord)) {
            // A wrong password returns here with the window still open and nothing written.
            fel_losenord();
            return;
        } else if (!ar_hashat(lagrat)) {
            // A password of an older database, in plain text: from now on only its hash is kept.
            if (!rs->edit() || !rs->satt(QStringLiteral("password"), hasha_losenord(losenord)) ||
                !rs->update())
                qCWarning(lcApp) << "Plain password could not be replaced by its hash for" << namn;
        }
    }
    // The table is released before the database it was opened from, and both are released before
    // the main window is shown.
    rs.reset();
    db.reset();
    lyckad_inloggning();
}

void frmSplash::lyckad_inloggning()
{
    // The name is kept as typed, not upper-cased like the name stored for a new fitter.
    pi = Combo1->text();
    // The first successful login creates the main order window through Forms.
    orders::Form7& f7 = forms().form7();
    f7.Label42->setText(pi);
    // Without a window manager nobody maximises a window; give it the screen's size first.
    if (const QScreen* skarm = f7.screen())
        f7.setGeometry(skarm->availableGeometry());
    f7.showMaximized();
    f7.activateWindow();
    f7.Text2->setFocus();
    hide();
}

void frmSplash::Command2_Click()
{
    markera_avslut();
    // After markera_avslut, exit(0) leaves the application's event loop with code 0.
    QCoreApplication::exit(0);
}

void frmSplash::closeEvent(QCloseEvent* e)
{
    // A login hides the window without closing it, so any close of the shown window is the user's.
    if (isVisible())
        Command2_Click();
    // The base handler accepts the event, so the window closes whether or not the program is
    // ending.
    QWidget::closeEvent(e);
}

} // namespace app
