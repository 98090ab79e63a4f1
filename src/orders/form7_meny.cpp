// The order window's menu bar and toolbar pictures.

#include "orders/form7.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace orders
{

void Form7::bygg_meny()
{
    auto handling = [this](QMenu* meny, const char* namn, const char* text, const QKeySequence& genvag) {
        auto* a = meny->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(namn));
        a->setShortcut(genvag);
        return a;
    };

    mnuRegister = menuBar()->addMenu(QStringLiteral("&Register"));
    mnuRegister->setObjectName(QStringLiteral("mnuRegister"));
    las_k = handling(mnuRegister, "las_k", "Lås Kundfält", QKeySequence(Qt::Key_F6));
    Las_uk = handling(mnuRegister, "Las_uk", "Lås upp Kundfält", QKeySequence(Qt::Key_F7));
    Ny_order = handling(mnuRegister, "Ny_order", "&Ny Order      ", QKeySequence(Qt::CTRL | Qt::Key_N));
    Ny_kund = handling(mnuRegister, "Ny_kund", "Ny &Kund", QKeySequence(Qt::CTRL | Qt::Key_Y));
    rensa =
        handling(mnuRegister, "rensa", "Rensa samtliga fält och listor", QKeySequence(Qt::CTRL | Qt::Key_Z));
    Spara = handling(mnuRegister, "Spara", "Spara", QKeySequence(Qt::Key_F9));

    // The toolbar: small pictures in a row at the top left, each known by its tooltip.
    auto* verktyg = addToolBar(QString());
    verktyg->setObjectName(QStringLiteral("Verktyg"));
    verktyg->setMovable(false);
    verktyg->setFloatable(false);
    verktyg->toggleViewAction()->setVisible(false);
    verktyg->setIconSize(QSize(26, 24));
    Picture3 = new QToolButton(verktyg);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->setToolTip(QStringLiteral("Rensa samtliga fält"));
    Picture3->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    Picture3->setAutoRaise(true);
    verktyg->addWidget(Picture3);
}

} // namespace orders
