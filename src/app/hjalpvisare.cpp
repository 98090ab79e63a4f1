/*
 * Builds the help window, a QTextBrowser filling a margin-free layout, and loads a file into it
 * with visa_fil. visa_fil records the file name, picks HTML or plain text by the first non-blank
 * character, and brings the window to the front.
 */
#include "app/hjalpvisare.h"

#include "platform/kodning.h"
#include "platform/logg.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace app
{

Hjalpvisare::Hjalpvisare()
{
    setObjectName(QStringLiteral("Hjalpvisare"));
    setWindowTitle(QStringLiteral("Vexmora hjälp"));
    Text = new QTextBrowser(this);
    Text->setObjectName(QStringLiteral("Text"));
    // Clicked links do not navigate away from the loaded page.
    Text->setOpenLinks(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text);
    resize(640, 560);
}

void Hjalpvisare::visa_fil(const QString& fil, QWidget* agare)
{
    m_fil = fil;
    const auto rader = platform::las_textfil(fil);
    // The old help files are binary WinHelp files, which begin with these four bytes.
    const QString winhelp = QStringLiteral("?_\x03") + QChar(0);
    if (!rader || (!rader->isEmpty() && rader->first().startsWith(winhelp))) {
        qCWarning(lcApp) << "Help file cannot be shown:" << fil;
        Text->setPlainText(QStringLiteral("Hjälpfilen %1 kan inte visas.").arg(fil));
    } else {
        const QString text = rader->join(QLatin1Char('\n'));
        if (text.trimmed().startsWith(QLatin1Char('<')))
            Text->setHtml(text);
        else
            Text->setPlainText(text);
    }
    // Centred on the owner only when not already shown, so a window the user has moved keeps its
    // place on later calls.
    if (agare && !isVisible())
        move(agare->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

} // namespace app
