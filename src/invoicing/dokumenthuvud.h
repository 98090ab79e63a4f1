#pragma once

#include <QString>

namespace output
{
class Skrivare;
}

namespace invoicing
{

struct Dokumentindata;

// The head of every printed order document: the logo or the company name of the run's own-company row, the
// title in 18 pt, and " Kopia" with the mark "Kopia" on copy 2 and later. Returns with the font size at 12
// pt; the caller sets its own unit right after the call.
void skriv_dokumenthuvud(output::Skrivare& skrivare, const Dokumentindata& indata, const QString& titel,
                         bool kopia);

// The one word wrap of order descriptions: line feeds and carriage returns become blanks, a line breaks
// after the blank that makes it longer than bredd characters, each line prints at x 15. A line printed
// inside the loop drops one leading blank unless behall_inledande_blank; the last line prints unchanged.
void radbryt_beskrivning(output::Skrivare& skrivare, const QString& text, int bredd,
                         bool behall_inledande_blank = false);

} // namespace invoicing
