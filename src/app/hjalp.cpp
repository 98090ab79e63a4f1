/*
 * Routes help requests to the program's help viewer window. WinHelp maps HELP_CONTENTS to showing
 * a file in the viewer and HELP_QUIT to closing it. The other functions pass the help file from
 * the data folder and the window remembered by forbered_hjalp.
 */
#include "app/hjalp.h"

#include "app/forms.h"
#include "app/hjalpvisare.h"
#include "datastore/datamapp.h"
#include "platform/filer.h"
#include "platform/kodning.h"
#include "platform/logg.h"

#include <QPointer>
#include <QWidget>

namespace app
{

namespace
{
// A QPointer turns null when the remembered window is destroyed, so hjalpfonster then returns
// null.
QPointer<QWidget> g_hjalpfonster;
}

bool WinHelp(QWidget* fonster, const QString& fil, int kommando, int data)
{
    Q_UNUSED(data);
    switch (kommando) {
    case HELP_CONTENTS: {
        Hjalpvisare& visare = forms().hjalpvisare();
        visare.visa_fil(fil, fonster);
        return true;
    }
    case HELP_QUIT:
        // The check comes first, so quitting help does not create a viewer just to close it.
        if (forms().hjalpvisare_finns())
            forms().hjalpvisare().close();
        return true;
    default:
        qCWarning(lcApp) << "Unknown help command" << kommando;
        return false;
    }
}

QString hjalpfil()
{
    return datastore::datamapp() + QStringLiteral("\\VEXMOR.HLP");
}

QWidget* hjalpfonster()
{
    return g_hjalpfonster;
}

void forbered_hjalp(QWidget* fonster)
{
    g_hjalpfonster = fonster;
}

void visa_hjalpinnehall()
{
    WinHelp(g_hjalpfonster, hjalpfil(), HELP_CONTENTS, 0);
}

void stang_hjalp()
{
    WinHelp(g_hjalpfonster, hjalpfil(), HELP_QUIT, 0);
}

bool skriv_hjalpfil_om_den_saknas()
{
    if (platform::fil_finns(hjalpfil()))
        return true;
    // The file is written from hjalptext only when it is missing; an existing file is left
    // untouched.
    if (!platform::skriv_textfil(hjalpfil(), hjalptext())) {
        qCWarning(lcApp) << "Help file could not be written:" << hjalpfil();
        return false;
    }
    return true;
}

} // namespace app
