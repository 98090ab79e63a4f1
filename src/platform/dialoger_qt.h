#pragma once

#include "platform/dialoger.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace platform
{

// The program's dialogs as Qt dialogs: QMessageBox, QInputDialog, QFontDialog, QFileDialog and the printer
// set-up below. Each opens over the active window and gives that window back its activation when it
// closes; without that no window is active afterwards and typed keys go nowhere.
class QtDialoger : public Dialoger
{
public:
    Svar meddelande(const Meddelande& m) override;
    using Dialoger::inmatning;
    QString inmatning(const QString& prompt, const QString& titel, const QString& standard,
                      Inmatningsform form) override;
    bool skrivarinstallning(Skrivarval& val) override;
    bool typsnitt(Typsnitt& val) override;
    QString oppnaFil(const QString& mapp, const QString& filter, const QString& titel) override;
    QString valjMapp(const QString& mapp, const QString& titel) override;
};

// The printer set-up: the printers the system knows and "PDF-fil", which writes each print job as a PDF
// file in the folder given below the list.
class Skrivardialog : public QDialog
{
public:
    Skrivardialog(const Skrivarval& val, const QStringList& skrivare, QWidget* foralder = nullptr);

    // The choice as the dialog shows it now.
    Skrivarval val() const;

    QListWidget* lista;
    QLineEdit* mappfalt;
    QPushButton* bladdra;

private:
    void visa_val();
    void bladdra_mapp();
};

// The text of the list entry that stands for PDF files.
QString pdf_val();

} // namespace platform
