#include "app/avslut.h"
#include "app/forms.h"
#include "orders/form7.h"
#include "platform/fargkarta.h"
#include "platform/logg.h"
#include "platform/smafonster.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vexmora");
    QApplication::setApplicationVersion("1.0.0");
    platform::starta_loggning();
    platform::anvand_skarmens_fargkarta();
    platform::hall_smafonster_ovanfor();

    // The order window is the start-up form: it loads hidden, runs the start-up and waits in the login
    // window, which shows it once a fitter has logged in.
    app::starta_i_loopen([] { forms().form7().Form_Load(); });
    const int rc = QApplication::exec();
    forms().stang_alla();
    return rc;
}
