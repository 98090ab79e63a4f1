#include "app/forms.h"
#include "orders/form7.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Vexmora");
    QApplication::setApplicationVersion("1.0.0");

    forms().form7().showMaximized();
    const int rc = QApplication::exec();
    forms().stang_alla();
    return rc;
}
