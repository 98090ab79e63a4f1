/*
 * File-settings window for sending reports to a file. The list shows the kFiltyper texts.
 * Accepting stores the typed file name, and the engine type found for the chosen text, in the
 * members that Form25 reads through accepterat_filnamn and accepterad_filtyp. Until the first
 * accept those members stay empty, so the defaults shown in the boxes are not used. Modify only
 * moves the focus.
 */
#include "invoicing/form27.h"
#include "platform/smafonster.h"

#include <QGridLayout>

namespace invoicing
{

namespace
{

struct Filtyp {
    const char* text;
    int typ;
};
// In the list's order; the spelling is the one the list has always shown.
constexpr Filtyp kFiltyper[] = {
    {"Comma Seperated", 4}, {"Tab Seperated", 1}, {"Record Format", 0},
    {"Text Format", 2},     {"DIF Format", 3},    {"Tab Seperated Text", 6},
};

} // namespace

Form27::Form27()
{
    setObjectName(QStringLiteral("Form27"));
    setWindowTitle(QStringLiteral("Print To File Settings"));
    platform::gor_till_smafonster(*this);
    Label1 = new QLabel(QStringLiteral("Select the output type :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    OutputFileType = new platform::Kombo(this);
    OutputFileType->setObjectName(QStringLiteral("OutputFileType"));
    for (const auto& t : kFiltyper)
        OutputFileType->lagg_till(QString::fromLatin1(t.text));
    // Starts on the first entry, "Comma Seperated".
    OutputFileType->satt_listindex(0);
    Label2 = new QLabel(QStringLiteral("Enter output file name  ( including path ) :"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    OutputFileName = new platform::Textruta(this);
    OutputFileName->setObjectName(QStringLiteral("OutputFileName"));
    OutputFileName->setText(QStringLiteral("c:\\crw\\OutFile.txt"));
    Command1 = new QPushButton(QStringLiteral("Accept Settings"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Modify Settings"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto* g = new QGridLayout(this);
    g->addWidget(Label1, 0, 0);
    g->addWidget(OutputFileType, 0, 1);
    g->addWidget(Label2, 1, 0, 1, 2);
    g->addWidget(OutputFileName, 2, 0, 1, 2);
    g->addWidget(Command1, 3, 0);
    g->addWidget(Command2, 3, 1);
    OutputFileName->setMinimumWidth(320);

    connect(Command1, &QPushButton::clicked, this, &Form27::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form27::Command2_Click);
}

std::optional<int> Form27::filtyp_av(const QString& listtext)
{
    // A linear search over the six entries. A text not among them gives nullopt, and that reaches
    // Report1.filtyp as no type.
    for (const auto& t : kFiltyper)
        if (listtext == QLatin1String(t.text))
            return t.typ;
    return std::nullopt;
}

void Form27::Command1_Click()
{
    // The values are captured only here, so edits made in the boxes after accepting have no effect
    // until the next accept.
    m_filnamn = OutputFileName->text();
    m_filtyp = filtyp_av(OutputFileType->text());
    hide();
}

void Form27::Command2_Click()
{
    // Changes nothing and only returns the focus to the type list.
    OutputFileType->setFocus();
}

} // namespace invoicing
