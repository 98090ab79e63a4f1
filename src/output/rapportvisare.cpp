#include "output/rapportvisare.h"

#include "output/skrivare.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace output
{

Rapportvisare::Rapportvisare()
{
    setObjectName(QStringLiteral("Rapportvisare"));
    Rubrik = new QLabel(this);
    Rubrik->setObjectName(QStringLiteral("Rubrik"));
    QFont f = Rubrik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    Rubrik->setFont(f);
    Tabell = new QTableWidget(this);
    Tabell->setObjectName(QStringLiteral("Tabell"));
    Tabell->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabell->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabell->verticalHeader()->hide();
    Skriv_ut = new QPushButton(QStringLiteral("Skriv ut"), this);
    Skriv_ut->setObjectName(QStringLiteral("Skriv_ut"));
    Stang = new QPushButton(QStringLiteral("Stäng"), this);
    Stang->setObjectName(QStringLiteral("Stang"));

    auto* knappar = new QHBoxLayout;
    knappar->addStretch();
    knappar->addWidget(Skriv_ut);
    knappar->addWidget(Stang);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Rubrik);
    layout->addWidget(Tabell, 1);
    layout->addLayout(knappar);
    resize(900, 600);

    connect(Skriv_ut, &QPushButton::clicked, this, &Rapportvisare::Skriv_ut_Click);
    connect(Stang, &QPushButton::clicked, this, &Rapportvisare::Stang_Click);
}

void Rapportvisare::visa(const Rapportresultat& r)
{
    m_rapport = r;
    setWindowTitle(r.def.titel);
    Rubrik->setText(r.def.titel);
    const auto& kol = r.def.kolumner;
    bool summor = false;
    for (const auto& s : r.summor)
        summor = summor || s.has_value();

    Tabell->clear();
    Tabell->setColumnCount(int(kol.size()));
    Tabell->setRowCount(int(r.rader.size()) + (summor ? 1 : 0));
    QStringList rubriker;
    for (const auto& k : kol)
        rubriker << k.rubrik;
    Tabell->setHorizontalHeaderLabels(rubriker);
    const auto cell = [&](int rad, int k, const QString& text, bool fet) {
        auto* item = new QTableWidgetItem(text);
        const bool hoger = kol[k].slag == Kolumnslag::Belopp || kol[k].slag == Kolumnslag::Tal;
        item->setTextAlignment((hoger ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        if (fet) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        }
        Tabell->setItem(rad, k, item);
    };
    for (int i = 0; i < r.rader.size(); ++i)
        for (int k = 0; k < kol.size(); ++k)
            cell(i, k, r.rader[i].value(k), false);
    if (summor) {
        const int rad = int(r.rader.size());
        for (int k = 0; k < kol.size(); ++k)
            cell(rad, k, r.summa(k), true);
        if (!kol.isEmpty() && !r.summor.first())
            cell(rad, 0, QStringLiteral("Summa"), true);
    }
    Tabell->resizeColumnsToContents();

    show();
    raise();
    activateWindow();
}

void Rapportvisare::Skriv_ut_Click()
{
    Skrivare& s = skrivare();
    skriv_rapport(s, m_rapport);
    s.avsluta_dokument();
}

void Rapportvisare::Stang_Click()
{
    close();
}

} // namespace output
