/*
 * Edits record 1 of filnamn.cfg, the names of the price and agreement files. At load the record is
 * read, fields 1, 2 and 4 are given fixed names, and the four fields fill four 12-character boxes.
 * OK writes the boxes into a copy of the loaded record, so other fields go back as read. Both
 * buttons unload the window.
 */
#include "pricelists/form3.h"

#include "pricelists/prisfil.h"

#include "app/forms.h"
#include "datastore/datamapp.h"
#include "platform/filer.h"
#include "platform/logg.h"
#include "platform/smafonster.h"

#include <QGridLayout>
#include <QLabel>

namespace pricelists
{

namespace
{

// A field as its box shows it: all 12 characters, a shorter name followed by its blanks. A box ends at a
// zero byte, so a field no writer has set shows empty.
QString som_ruta(const QByteArray& falt)
{
    // For example, a field holding "Dahl" and then a zero byte shows as "Dahl"; a field with no
    // zero byte shows all 12 characters.
    const qsizetype noll = falt.indexOf('\0');
    return las_text(noll < 0 ? falt : falt.first(noll));
}

} // namespace

Form3::Form3()
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Namn på prislistor och Rabatt-avtal"));
    // Closed only through its two buttons.
    platform::gor_till_smafonster(*this, Qt::WindowTitleHint | Qt::CustomizeWindowHint);

    auto* layout = new QGridLayout(this);
    // Each entry holds a reference to its member pointer, so the loop below creates Text1 to Text4
    // in place.
    const struct {
        platform::Textruta*& ruta;
        const char* namn;
        const char* etikett;
    } rutor[] = {{Text1, "Text1", "Ekmarkgrossisten,s Prisfil"},
                 {Text2, "Text2", "Dahl,s Prisfil"},
                 {Text3, "Text3", "Dahls kundavtalsfil"},
                 {Text4, "Text4", "Ahlsell prisfil"}};
    int rad = 0;
    for (const auto& r : rutor) {
        // Each entry uses two rows, a label and then its box, so the buttons land on row 8.
        layout->addWidget(new QLabel(QString::fromUtf8(r.etikett), this), rad++, 0, 1, 2);
        r.ruta = new platform::Textruta(this);
        r.ruta->setObjectName(QString::fromLatin1(r.namn));
        // A name is stored in 12 characters.
        r.ruta->maxLangd = 12;
        layout->addWidget(r.ruta, rad++, 0, 1, 2);
    }
    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Ångra"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    layout->addWidget(Command1, rad, 0);
    layout->addWidget(Command2, rad, 1);
    // Width 340, with the height taken from the finished layout.
    resize(340, sizeHint().height());

    Form_Load();

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
}

void Form3::Form_Load()
{
    const QString data = datastore::datamapp();
    // The file is created empty when missing, and a record that cannot be read becomes a default
    // Filnamnspost.
    skapa_tom_om_saknas(platform::sokvag(data, QStringLiteral("filnamn.cfg")));
    m_post = las_filnamn_cfg(data).value_or(Filnamnspost());
    // Fields 1, 2 and 4 are overwritten at every load, so their boxes always start from these
    // names; only field 3 shows what was stored.
    m_post.satt_falt(1, QStringLiteral("Ekmarkgr.dat"));
    m_post.satt_falt(2, QStringLiteral("Dahlpris.txt"));
    m_post.satt_falt(4, QStringLiteral("Ahlsell2.TXT"));
    Text1->setText(som_ruta(m_post.falt(1)));
    Text2->setText(som_ruta(m_post.falt(2)));
    Text3->setText(som_ruta(m_post.falt(3)));
    Text4->setText(som_ruta(m_post.falt(4)));
}

void Form3::Command1_Click()
{
    const platform::Textruta* rutor[] = {Text1, Text2, Text3, Text4};
    // A copy of the loaded record keeps every field that the loop does not set.
    Filnamnspost post = m_post;
    for (int nr = 1; nr <= 4; ++nr) {
        const QString text = rutor[nr - 1]->text();
        // An empty box is stored as Filnamnspost::ingen_avtalsfil, not as blanks.
        post.satt_falt(nr, text.isEmpty() ? QString::fromLatin1(Filnamnspost::ingen_avtalsfil) : text);
    }
    // A failed write is only logged, and the window closes as if it had been saved.
    if (!skriv_filnamn_cfg(datastore::datamapp(), post))
        qCWarning(lcPricelists) << "filnamn.cfg could not be written";
    forms().ladda_ur(this);
}

void Form3::Command2_Click()
{
    forms().ladda_ur(this);
}

} // namespace pricelists
