#pragma once

#include "platform/kontroller.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <optional>

namespace invoicing
{

// "Print To File Settings": the file name and file type of the journal window's reports to a file.
class Form27 : public QWidget
{
    Q_OBJECT
public:
    Form27();

    QLabel* Label1;                     // "Select the output type :"
    platform::Kombo* OutputFileType;    // the six types
    QLabel* Label2;                     // "Enter output file name  ( including path ) :"
    platform::Textruta* OutputFileName; // "c:\crw\OutFile.txt"
    QPushButton* Command1;              // "Accept Settings"
    QPushButton* Command2;              // "Modify Settings"

    void Command1_Click();
    void Command2_Click();

    // The settings last accepted: nothing (an empty name, no type) before the first.
    QString accepterat_filnamn() const { return m_filnamn; }
    std::optional<int> accepterad_filtyp() const { return m_filtyp; }

    // The report engine's file type of a list text; nullopt for a text that is none of the six.
    static std::optional<int> filtyp_av(const QString& listtext);

private:
    QString m_filnamn;
    std::optional<int> m_filtyp;
};

} // namespace invoicing
