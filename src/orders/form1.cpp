#include "orders/form1.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollBar>

namespace orders
{

Form1::Form1()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Kvarnlo"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    bygg_falt();
}

Form1::~Form1() = default;

void Form1::bygg_falt()
{
    auto* yta = new QWidget(this);
    setCentralWidget(yta);
    auto lista = [yta](const char* namn) {
        auto* l = new platform::Lista(yta);
        l->setObjectName(QString::fromLatin1(namn));
        return l;
    };
    List1 = lista("List1");
    List2 = lista("List2");
    List3 = lista("List3");
    List4 = lista("List4");
    List5 = lista("List5");
    List6 = lista("List6");
    List7 = lista("List7");
    List8 = lista("List8");
    List9 = lista("List9");
    List10 = lista("List10");
    List11 = lista("List11");

    // The four shown lists are the columns of one table; the other seven hold the rest of each line.
    auto* rutnat = new QGridLayout(yta);
    rutnat->setHorizontalSpacing(0);
    struct Kolumn {
        platform::Lista* lista;
        const char* rubrik;
        int stracka;
    };
    const Kolumn kolumner[] = {
        {List1, "RSK", 2}, {List2, "Beskrivning", 8}, {List5, "Antal", 1}, {List11, "Flik", 1}};
    int k = 0;
    for (const auto& kolumn : kolumner) {
        auto* rubrik = new QLabel(QString::fromUtf8(kolumn.rubrik), yta);
        rubrik->setStyleSheet(QStringLiteral("font-weight: bold;"));
        rutnat->addWidget(rubrik, 0, k);
        rutnat->addWidget(kolumn.lista, 1, k);
        rutnat->setColumnStretch(k, kolumn.stracka);
        ++k;
    }
    for (platform::Lista* dold : {List3, List4, List6, List7, List8, List9, List10})
        dold->hide();

    // The shown columns scroll together, so a row reads across as one line.
    const platform::Lista* synliga[] = {List1, List2, List5, List11};
    for (const auto* fran : synliga)
        for (const auto* till : synliga)
            if (fran != till)
                connect(fran->verticalScrollBar(), &QScrollBar::valueChanged, till->verticalScrollBar(),
                        &QScrollBar::setValue);
}

std::array<platform::Lista*, 11> Form1::listor() const
{
    return {List1, List2, List3, List4, List5, List6, List7, List8, List9, List10, List11};
}

int Form1::antal_materialrader() const
{
    return List1->antal();
}

Materialrad Form1::materialrad(int i) const
{
    return Materialrad{List1->text(i), List2->text(i),  List3->text(i), List4->text(i),
                       List5->text(i), List6->text(i),  List7->text(i), List8->text(i),
                       List9->text(i), List10->text(i), List11->text(i)};
}

int Form1::lagg_till_materialrad(const Materialrad& rad)
{
    const QString falt[] = {rad.fartnr, rad.fbeskr, rad.inpris, rad.kalla,      rad.fantal, rad.typ,
                            rad.fpris,  rad.idx,    rad.rabatt, rad.inpris_rab, rad.flik};
    const auto alla = listor();
    for (size_t f = 0; f < alla.size(); ++f)
        alla[f]->lagg_till(falt[f]);
    return List1->antal() - 1;
}

void Form1::ta_bort_materialrad(int i)
{
    if (i < 0 || i >= antal_materialrader())
        return;
    for (platform::Lista* l : listor())
        l->ta_bort(i);
}

void Form1::rensa_materialrader()
{
    for (platform::Lista* l : listor())
        l->rensa();
}

void Form1::satt_materialrad_idx(int i, const QString& idx)
{
    List8->satt_text(i, idx);
}

} // namespace orders
