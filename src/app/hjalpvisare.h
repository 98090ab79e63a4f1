#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace app
{

// The program's help viewer: one window showing the help file, as HTML when the file is an HTML page and as
// plain text otherwise. A file that is missing, unreadable or a help file of the old binary kind gives the
// viewer's own notice in place of the text.
class Hjalpvisare : public QWidget
{
    Q_OBJECT
public:
    Hjalpvisare();

    // Shows the file in the viewer, in front of `agare` when it is given.
    void visa_fil(const QString& fil, QWidget* agare);

    QString fil() const { return m_fil; }
    QTextBrowser* Text;

private:
    QString m_fil;
};

} // namespace app
