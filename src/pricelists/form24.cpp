/*
 * Runs the "Välj RSKBok" chooser and the helpers that leave it. visa_rskbok shows the chooser and
 * stores the caller code in its hidden Label1. Each catalogue button first checks that its data
 * file exists, then opens its catalogue window maximized and hands it the same code through
 * Label6. "Ångra" uses visa_anropare to bring the caller window forward again.
 */
#include "pricelists/form24.h"

#include "pricelists/form13.h"
#include "pricelists/form21.h"

#include "app/forms.h"
#include "datastore/datamapp.h"
#include "orders/form1.h"
#include "orders/form7.h"
#include "platform/dialoger.h"
#include "platform/filer.h"
#include "common/tal.h"
#include "platform/kontroller.h"

#include <QApplication>
#include <QGridLayout>
#include <QStyle>

namespace pricelists
{

void visa_anropare(const QString& anropare)
{
    // Only the numeric start of the code counts. "7" brings the order window forward, "1" the
    // material window, and a code such as "3" shows neither.
    const int kod = static_cast<int>(common::prefix_varde(anropare));
    if (kod == 1) {
        forms().form1().show();
        forms().form1().raise();
        forms().form1().activateWindow();
    } else if (kod == 7) {
        forms().form7().show();
        forms().form7().raise();
        forms().form7().activateWindow();
    }
}

void visa_rskbok(const QString& anropare)
{
    Form24& f = forms().form24();
    f.show();
    f.raise();
    f.activateWindow();
    // The code is set after showing, so it replaces the code of any earlier opening of the
    // chooser.
    f.Label1->setText(anropare);
}

Form24::Form24()
{
    setWindowTitle(QStringLiteral("Välj RSKBok"));
    // Only a title hint is set with CustomizeWindowHint, so the chooser shows no close button and
    // is left through its buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* rutnat = new QGridLayout(this);
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setText(QStringLiteral("VVS-Installatörerna"));
    Image1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Image1->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Image1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    Image2 = new QToolButton(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setText(QStringLiteral("Dahl"));
    Image2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Image2->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Command1 = new QPushButton(QStringLiteral("Ångra"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Label1 = new QLabel(QStringLiteral("Label1"), this);
    Label1->hide();
    Text1 = new platform::Textruta(this);
    Text1->hide();
    rutnat->addWidget(Image1, 0, 0, 1, 2);
    rutnat->addWidget(Image2, 1, 0);
    rutnat->addWidget(Command1, 1, 1, Qt::AlignRight | Qt::AlignBottom);
    // A fixed size keeps the layout from being resized.
    setFixedSize(300, 170);

    connect(Image1, &QToolButton::clicked, this, [this] { Image1_Click(); });
    connect(Image2, &QToolButton::clicked, this, [this] { Image2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
}

void Form24::Image1_Click()
{
    const QString datamapp = datastore::datamapp();
    // rkod.dat must exist in the data folder; otherwise a message names the missing file and no
    // catalogue opens.
    if (!platform::fil_finns(platform::sokvag(datamapp, QStringLiteral("rkod.dat")))) {
        platform::dialoger().msgbox(
            QStringLiteral("Filen ") + datamapp +
            QStringLiteral("\\RKOD.DAT saknas. Den följer med R-Prislistan. Och är en "
                           "förutsättning för denna funktion."));
        return;
    }
    // The wait cursor covers getting and showing the catalogue window.
    setCursor(Qt::WaitCursor);
    Form21& katalog = forms().form21();
    katalog.showMaximized();
    katalog.raise();
    katalog.activateWindow();
    unsetCursor();
    // The catalogue receives the chooser's caller code.
    katalog.Label6->setText(Label1->text());
}

void Form24::Image2_Click()
{
    const QString datamapp = datastore::datamapp();
    // The Dahl catalogue needs dahlkod.txt in the data folder; without it a message is shown and
    // nothing opens.
    if (!platform::fil_finns(platform::sokvag(datamapp, QStringLiteral("dahlkod.txt")))) {
        platform::dialoger().msgbox(
            QStringLiteral("Filen ") + datamapp +
            QStringLiteral("\\DAHLKOD.TXT saknas.  Och är en förutsättning för denna funktion."));
        return;
    }
    setCursor(Qt::WaitCursor);
    Form13& katalog = forms().form13();
    katalog.showMaximized();
    katalog.raise();
    katalog.activateWindow();
    unsetCursor();
    katalog.Label6->setText(Label1->text());
}

void Form24::Command1_Click()
{
    // The chooser itself is not hidden here; only the caller window is shown again.
    visa_anropare(Label1->text());
}

} // namespace pricelists
