/*
 * Shows how far the one-time build of the work-address index has come, in a small window the user
 * cannot close. The start-up calls a Forberedelsevisning between pieces of the build with the
 * current Indexbygge. The window is created only when enough rows remain to be worth seeing,
 * placed under the given window and then kept current. Each call handles pending events so the
 * window is drawn, and always lets the build go on. The window is destroyed with its
 * Forberedelsevisning.
 */
#include "app/forberedelse.h"

#include "platform/centrera.h"
#include "platform/handelser.h"
#include "platform/smafonster.h"

#include <QCloseEvent>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace app
{

namespace
{

// Fewer rows than this are indexed in well under a second: the user would see a window only flash.
constexpr qint64 kSynligtArbete = 20000;

QString antal_text(qint64 n)
{
    // Swedish digit grouping, so large counts are shown grouped by thousands.
    return QLocale(QLocale::Swedish, QLocale::Sweden).toString(n);
}

} // namespace

Forberedelse::Forberedelse()
{
    setObjectName(QStringLiteral("Forberedelse"));
    setWindowTitle(QStringLiteral("Vexmora"));
    // Only a title is asked for, with no close, minimise or maximise buttons.
    platform::gor_till_smafonster(*this, Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Label1 = new QLabel(QStringLiteral("Orderregistret förbereds för sökning på arbetsplatsadress.\n"
                                       "Det görs en gång, efter uppdateringen av programmet."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Label2);
    // At least 420 by 120 pixels, and fixed so it cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(420, 120)));
}

void Forberedelse::visa_lage(const datastore::Databas::Indexbygge& lage)
{
    // Rows added while it runs are indexed as they come and are not counted.
    const qint64 klara = std::clamp<qint64>(lage.klara, 0, lage.alla);
    // 30000 done of 120000 gives 25. With alla 0 the bar shows 100 instead of dividing by zero.
    ProgressBar1->setValue(lage.alla > 0 ? int(klara * 100 / lage.alla) : 100);
    Label2->setText(QStringLiteral("%1 av %2 ordrar klara").arg(antal_text(klara), antal_text(lage.alla)));
}

void Forberedelse::closeEvent(QCloseEvent* e)
{
    // The window goes only when its Forberedelsevisning destroys it.
    e->ignore();
}

bool Forberedelsevisning::operator()(const datastore::Databas::Indexbygge& lage)
{
    if (!m_fonster) {
        // 15000 left of 15000 is under 20000, so no window appears. Once shown, the window keeps
        // updating even when the rest falls under the limit.
        if (lage.alla - lage.klara < kSynligtArbete)
            return true;
        m_fonster = std::make_unique<Forberedelse>();
        platform::centrera(*m_fonster);
        // Below the login window, which is shown already: neither hides the other.
        if (m_under && m_under->isVisible()) {
            // 16 pixels below the login's frame, but no lower than keeps the whole frame on the
            // available screen, and never above 0.
            int y = m_under->frameGeometry().bottom() + 16;
            if (const QScreen* skarm = m_fonster->screen())
                y = std::min(y, skarm->availableGeometry().bottom() - m_fonster->frameGeometry().height());
            m_fonster->move(m_fonster->x(), std::max(y, 0));
        }
        m_fonster->visa_lage(lage);
        m_fonster->show();
        m_fonster->raise();
    } else {
        m_fonster->visa_lage(lage);
    }
    // Lets the window be drawn and input be handled between pieces of the build.
    platform::doevents();
    return true;
}

} // namespace app
