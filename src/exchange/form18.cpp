/*
 * Offers two ways to report an export, drawn as clickable pictures. A click on the clipboard
 * picture rebuilds exp.mdb, marks the exported orders in an open order window and puts the report
 * on the clipboard. A click on the printer picture prints what exp.mdb already holds. Either click
 * closes the window afterwards.
 */
#include "exchange/form18.h"

#include "exchange/exportrapport.h"
#include "exchange/form9.h"

#include "app/forms.h"
#include "orders/form7.h"
#include "orders/form7_utskrift.h"
#include "platform/dialoger.h"
#include "platform/timglas.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace exchange
{

namespace
{

// Side of both drawn pictures; each picture box is 16 pixels wider and taller, so a frame margin
// of 8 is left round it.
constexpr int kBildsida = 64;

QPixmap urklippsbild()
{
    QPixmap bild(kBildsida, kBildsida);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 60, 30), 2));
    p.setBrush(QColor(200, 150, 90));
    p.drawRoundedRect(12, 8, 40, 52, 4, 4);
    p.setBrush(Qt::white);
    p.drawRect(17, 16, 30, 38);
    p.setBrush(QColor(160, 160, 160));
    p.drawRoundedRect(24, 4, 16, 9, 2, 2);
    p.setPen(QPen(Qt::darkGray, 1));
    // With y running 24, 30, 36 and 42 (48 passes 46), the clipboard gets four ruled lines.
    for (int y = 24; y <= 46; y += 6)
        p.drawLine(21, y, 43, y);
    return bild;
}

QPixmap skrivarbild()
{
    QPixmap bild(kBildsida, kBildsida);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawRect(18, 6, 28, 22);
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(6, 24, 52, 22, 4, 4);
    p.setBrush(Qt::white);
    p.drawRect(16, 38, 32, 20);
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawLine(20, 46, 44, 46);
    p.drawLine(20, 51, 40, 51);
    p.setBrush(Qt::green);
    p.drawEllipse(48, 29, 5, 5);
    return bild;
}

} // namespace

void Bildruta::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    // The base handler runs first. A release outside the box does not count, so dragging off the
    // picture cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit klickad();
}

Form18::Form18()
{
    setObjectName(QStringLiteral("Form18"));
    setWindowTitle(QStringLiteral("Export"));
    // No task-bar entry.
    setWindowFlags(Qt::Tool);

    Label1 = new QLabel(QStringLiteral("Rapport till"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont rubrik = Label1->font();
    rubrik.setPointSize(18);
    rubrik.setBold(true);
    Label1->setFont(rubrik);
    Label1->setAlignment(Qt::AlignCenter);

    // Both pictures share these settings; the fixed size keeps the two boxes equal in the grid.
    auto bildruta = [this](const char* namn, const QPixmap& bild) {
        auto* b = new Bildruta(this);
        b->setObjectName(QString::fromUtf8(namn));
        b->setPixmap(bild);
        b->setAlignment(Qt::AlignCenter);
        b->setFrameShape(QFrame::Box);
        b->setFixedSize(kBildsida + 16, kBildsida + 16);
        b->setCursor(Qt::PointingHandCursor);
        return b;
    };
    auto etikett = [this](const char* namn, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(QString::fromUtf8(namn));
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    Picture1 = bildruta("Picture1", urklippsbild());
    Label2 = etikett("Label2", "Urklipp");
    Picture2 = bildruta("Picture2", skrivarbild());
    Label3 = etikett("Label3", "Skrivare");

    auto* rutnat = new QGridLayout(this);
    rutnat->setContentsMargins(16, 12, 16, 16);
    rutnat->setHorizontalSpacing(32);
    rutnat->addWidget(Label1, 0, 0, 1, 2);
    rutnat->addWidget(Label2, 1, 0);
    rutnat->addWidget(Label3, 1, 1);
    rutnat->addWidget(Picture1, 2, 0, Qt::AlignCenter);
    rutnat->addWidget(Picture2, 2, 1, Qt::AlignCenter);

    connect(Picture1, &Bildruta::klickad, this, &Form18::Picture1_Click);
    connect(Picture2, &Bildruta::klickad, this, &Form18::Picture2_Click);
}

void Form18::Picture1_Click()
{
    bool exporterat = false;
    {
        // The hourglass lives only in this block, so it is gone before any error box appears.
        platform::Timglas timglas;
        exporterat = exportera_till_expdb();
        // The open order window is updated only after a successful export; with no order window
        // nothing is created.
        if (exporterat && forms().form7_finns())
            forms().form7().visa_exporterad_som_fakturerad();
    }
    if (!exporterat)
        platform::dialoger().msgbox(drivefel_text(75, {}));
    close();
}

void Form18::Picture2_Click()
{
    // The copy mark on the printout follows the order window's copy flag.
    skriv_exportrapport(orders::orderfonstret());
    close();
}

} // namespace exchange
