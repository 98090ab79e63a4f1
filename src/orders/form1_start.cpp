// The material window's load and unload.

#include "orders/form1.h"

#include "app/hjalp.h"
#include "datastore/datamapp.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "platform/logg.h"
#include "pricelists/prisinstallningar.h"

#include <QDir>
#include <QFile>

namespace orders
{

namespace
{

const QString kGross = QStringLiteral("gross.cfg");

QString vexmora_ini()
{
    return platform::los_sokvag(datastore::hamta_windowsmapp() + QStringLiteral("Vexmora.ini"));
}

} // namespace

void Form1::Form_Load()
{
    // 1. The data folder and the help, now tied to this window.
    if (datastore::datamapp().isEmpty())
        datastore::las_datamapp();
    app::forbered_hjalp(this);

    // 2. The working folder: Vexmora.ini names it, or is made to name the current one.
    const QString ini = vexmora_ini();
    if (platform::fil_finns(ini)) {
        const auto rader = platform::las_textfil(ini);
        const QString mapp = rader && !rader->isEmpty() ? rader->first() : QString();
        if (mapp.isEmpty() || !QDir::setCurrent(platform::los_sokvag(mapp)))
            qCWarning(lcOrders) << "Vexmora.ini names no folder to work in:" << mapp;
    } else if (!platform::skriv_textfil(ini, {QDir::currentPath()})) {
        qCWarning(lcOrders) << "Vexmora.ini could not be written:" << ini;
    }

    // 3. The sources the lookup searches, as the last "Kundregister" left them.
    const QString gross = datastore::datafil(kGross);
    if (!platform::fil_finns(gross) && !platform::skriv_fil_atomiskt(gross, QByteArray()))
        qCWarning(lcOrders) << "gross.cfg could not be created:" << gross;
    QByteArray innehall;
    QFile fil(gross);
    if (fil.open(QIODevice::ReadOnly))
        innehall = fil.readAll();
    const pricelists::Kallval valda = pricelists::las_gross_cfg(innehall);
    QCheckBox* const rutor[] = {Check1, Check2, Check3, Check4, Check5};
    for (int i = 0; i < pricelists::antal_kallor; ++i)
        rutor[i]->setChecked(valda[i]);

    // 4. The purchase boxes show only for a line that has a purchase price.
    for (QWidget* w : std::initializer_list<QWidget*>{Label_inpris_rab, Label_inpris, Text10, Text3})
        w->hide();
}

void Form1::Form_Unload()
{
    app::stang_hjalp();
}

} // namespace orders
