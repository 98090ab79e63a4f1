#include "output/rapportvisare.h"

#include "output/skrivare.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QElapsedTimer>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>

namespace output
{

namespace
{
constexpr int kMarginal = 16; // pixels beside a cell's text
} // namespace

// The report's rows as a table model. Rows are formatted a block at a time as the view asks for them, and
// only the blocks last used are kept.
class Rapportmodell : public QAbstractTableModel
{
public:
    explicit Rapportmodell(QObject* foralder) : QAbstractTableModel(foralder) {}
    ~Rapportmodell() override { m_r.vid_tillagg({}, {}); }

    const Rapportresultat& rapport() const { return m_r; }

    // Called with the sum row's cells once they are read.
    std::function<void(const QStringList&)> summarad_last;

    void satt(Rapportresultat r)
    {
        beginResetModel();
        m_r.vid_tillagg({}, {});
        m_r = std::move(r);
        m_block.clear();
        m_summarad.reset();
        m_fet = QFont();
        m_fet.setBold(true);
        // The rows after the first ones come in behind the rows shown, whoever has them ordered, and the
        // sum row with the last of them.
        m_r.vid_tillagg(
            [this](qsizetype antal, bool sista) {
                m_fran = int(m_r.kanda());
                const int till = int(antal) + (sista && m_r.har_summor() ? 1 : 0);
                m_infogar = till > m_fran;
                if (m_infogar)
                    beginInsertRows({}, m_fran, till - 1);
            },
            [this] {
                // The block that held the last rows known may lack the new ones.
                m_block.remove(m_fran / kBlockrader);
                if (std::exchange(m_infogar, false))
                    endInsertRows();
            });
        endResetModel();
    }

    // Orders the rows after the first ones, when they are not yet.
    void fullborda() { m_r.fullborda(); }

    // Orders more of them for about `ms` milliseconds; true once they are all ordered.
    bool ordna_mer(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (!m_r.fullstandig() && t.elapsed() < ms)
            m_r.ordna_mer(kStegrader);
        return m_r.fullstandig();
    }

    int rowCount(const QModelIndex& foralder = {}) const override
    {
        if (foralder.isValid())
            return 0;
        return int(m_r.kanda()) + (m_r.fullstandig() && m_r.har_summor() ? 1 : 0);
    }

    int columnCount(const QModelIndex& foralder = {}) const override
    {
        return foralder.isValid() ? 0 : int(m_r.def.kolumner.size());
    }

    QString text(int rad, int kolumn) const
    {
        if (rad < 0 || kolumn < 0 || rad >= rowCount() || kolumn >= columnCount())
            return QString();
        if (rad == m_r.kanda()) {
            // The sums are read when the sum row first comes into view.
            if (!m_summarad) {
                m_summarad = m_r.summarad();
                if (summarad_last)
                    summarad_last(*m_summarad);
            }
            return m_summarad->value(kolumn);
        }
        const int nummer = rad / kBlockrader;
        auto* block = m_block.object(nummer);
        if (!block) {
            block = new QList<QStringList>;
            const qsizetype slut = qMin(m_r.kanda(), qsizetype(nummer + 1) * kBlockrader);
            for (qsizetype i = qsizetype(nummer) * kBlockrader; i < slut; ++i)
                *block << m_r.rad(i);
            m_block.insert(nummer, block);
        }
        return block->value(rad % kBlockrader).value(kolumn);
    }

    QVariant data(const QModelIndex& index, int roll) const override
    {
        if (!index.isValid())
            return {};
        switch (roll) {
        case Qt::DisplayRole:
            return text(index.row(), index.column());
        case Qt::TextAlignmentRole: {
            const auto slag = m_r.def.kolumner.value(index.column()).slag;
            const bool hoger = slag == Kolumnslag::Belopp || slag == Kolumnslag::Tal;
            return QVariant::fromValue(
                Qt::Alignment((hoger ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
        }
        case Qt::FontRole:
            if (m_r.fullstandig() && index.row() == m_r.kanda())
                return m_fet;
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int sektion, Qt::Orientation riktning, int roll) const override
    {
        if (riktning != Qt::Horizontal || roll != Qt::DisplayRole)
            return {};
        return m_r.def.kolumner.value(sektion).rubrik;
    }

private:
    static constexpr int kBlockrader = 128;
    // The rows one call orders: a few milliseconds of reading.
    static constexpr qsizetype kStegrader = 8192;
    Rapportresultat m_r;
    mutable std::optional<QStringList> m_summarad;
    QFont m_fet;
    mutable QCache<int, QList<QStringList>> m_block{32};
    bool m_infogar = false;
    int m_fran = 0;
};

Rapportvisare::Rapportvisare()
{
    setObjectName(QStringLiteral("Rapportvisare"));
    Rubrik = new QLabel(this);
    Rubrik->setObjectName(QStringLiteral("Rubrik"));
    QFont f = Rubrik->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    Rubrik->setFont(f);
    Tabell = new QTableView(this);
    Tabell->setObjectName(QStringLiteral("Tabell"));
    m_modell = new Rapportmodell(Tabell);
    Tabell->setModel(m_modell);
    Tabell->viewport()->installEventFilter(this);
    // The sums may be wider than the columns' characters; their columns grow once the sums are read,
    // after the paint that asked for them.
    m_modell->summarad_last = [this](const QStringList& celler) {
        QMetaObject::invokeMethod(
            this,
            [this, celler] {
                QFont fet = Tabell->font();
                fet.setBold(true);
                const QFontMetrics matt(fet);
                for (int k = 0; k < celler.size(); ++k)
                    Tabell->setColumnWidth(
                        k, qMax(Tabell->columnWidth(k), matt.horizontalAdvance(celler[k]) + kMarginal));
            },
            Qt::QueuedConnection);
    };
    Tabell->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabell->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabell->setWordWrap(false);
    Tabell->verticalHeader()->hide();
    // Every row is one line high, so the view never measures the rows it does not show.
    Tabell->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Tabell->verticalHeader()->setDefaultSectionSize(Tabell->fontMetrics().height() + 6);
    Tabell->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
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

Rapportvisare::~Rapportvisare() = default;

const Rapportresultat& Rapportvisare::rapport() const
{
    return m_modell->rapport();
}

void Rapportvisare::visa(Rapportresultat r)
{
    m_modell->satt(std::move(r));
    const Rapportresultat& rapport = m_modell->rapport();
    setWindowTitle(rapport.def.titel);
    Rubrik->setText(rapport.def.titel);

    // Each column as wide as the definition's characters or its heading: measuring the cells would read
    // every row.
    const QFontMetrics celler(Tabell->font());
    const QFontMetrics rubriker(Tabell->horizontalHeader()->font());
    const auto& kol = rapport.def.kolumner;
    for (int k = 0; k < kol.size(); ++k) {
        const int bredd = qMax(celler.horizontalAdvance(QString(kol[k].bredd, QLatin1Char('0'))),
                               rubriker.horizontalAdvance(kol[k].rubrik));
        Tabell->setColumnWidth(k, bredd + kMarginal);
    }
    Tabell->scrollToTop();

    // The rest of the rows once the first page is on screen: ordering them takes as long as the report is
    // long, and the window system's first paint comes only after the events already waiting.
    m_ordna_efter_malning = !rapport.fullstandig();
    show();
    raise();
    activateWindow();
}

bool Rapportvisare::eventFilter(QObject* objekt, QEvent* e)
{
    if (objekt == Tabell->viewport() && e->type() == QEvent::Paint &&
        std::exchange(m_ordna_efter_malning, false))
        QTimer::singleShot(0, this, &Rapportvisare::ordna_steg);
    return QWidget::eventFilter(objekt, e);
}

void Rapportvisare::ordna_steg()
{
    // Each step holds the window a short while only, so that scrolling, typing and closing go on while
    // a long journal is ordered behind the rows shown.
    constexpr int kStegMs = 15;
    if (!m_modell->ordna_mer(kStegMs))
        QTimer::singleShot(0, this, &Rapportvisare::ordna_steg);
}

int Rapportvisare::antal_rader() const
{
    m_modell->fullborda();
    return m_modell->rowCount();
}

QString Rapportvisare::text(int rad, int kolumn) const
{
    if (rad >= m_modell->rowCount())
        m_modell->fullborda();
    return m_modell->text(rad, kolumn);
}

QString Rapportvisare::rubrik(int kolumn) const
{
    return m_modell->headerData(kolumn, Qt::Horizontal, Qt::DisplayRole).toString();
}

void Rapportvisare::Skriv_ut_Click()
{
    m_modell->fullborda();
    Skrivare& s = skrivare();
    rapport().las_alla();
    skriv_rapport(s, rapport());
    s.avsluta_dokument();
}

void Rapportvisare::Stang_Click()
{
    close();
}

} // namespace output
