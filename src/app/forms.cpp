/*
 * Holds one owning pointer for each program window and creates each window on its first request,
 * so asking for a window loads it. The accessors build windows through skapat or an equivalent
 * inline check. The matching _finns methods report whether a window exists without creating it.
 * ladda_ur gives up one window that closes itself and leaves its slot empty for a fresh copy,
 * while stang_alla destroys them all. The single instance comes from forms().
 */
#include "app/forms.h"

#include "app/avslut.h"

#include "orders/form1.h"
#include "orders/form23.h"
#include "orders/form7.h"
#include "app/form17.h"
#include "app/form19.h"
#include "app/form20.h"
#include "app/form10.h"
#include "app/form22.h"
#include "app/form4.h"
#include "app/frmabout.h"
#include "app/frmsplash.h"
#include "app/hjalpvisare.h"
#include "orders/form8.h"
#include "orders/form12.h"
#include "orders/form14.h"
#include "orders/form16.h"
#include "pricelists/form15.h"
#include "pricelists/form3.h"
#include "pricelists/form6.h"
#include "pricelists/form13.h"
#include "pricelists/form21.h"
#include "pricelists/form24.h"
#include "invoicing/form25.h"
#include "invoicing/form26.h"
#include "invoicing/form27.h"
#include "exchange/form9.h"
#include "invoicing/form11.h"
#include "orders/form7_utskrift.h"
#include "exchange/form18.h"

Forms::Forms() = default;
Forms::~Forms() = default;

orders::Form7& Forms::form7()
{
    // The first call constructs the window; later calls return the same object until it is
    // unloaded or reset.
    if (!m_form7)
        m_form7 = std::make_unique<orders::Form7>();
    return *m_form7;
}

bool Forms::form7_finns() const
{
    return m_form7 != nullptr;
}

orders::Form1& Forms::form1()
{
    if (!m_form1)
        m_form1 = std::make_unique<orders::Form1>();
    return *m_form1;
}

bool Forms::form1_finns() const
{
    return m_form1 != nullptr;
}

orders::Form23& Forms::form23()
{
    if (!m_form23)
        m_form23 = std::make_unique<orders::Form23>();
    return *m_form23;
}

bool Forms::form23_finns() const
{
    return m_form23 != nullptr;
}

namespace
{

// Shared create-on-first-use accessor; it needs a window type that can be default-constructed.
template <class F> F& skapat(std::unique_ptr<F>& fonster)
{
    if (!fonster)
        fonster = std::make_unique<F>();
    return *fonster;
}

// Returns true only when vilket is the very window held in fonster, which lets ladda_ur stop at
// the owner.
template <class F> bool slapp(std::unique_ptr<F>& fonster, QWidget* vilket)
{
    if (!fonster || fonster.get() != vilket)
        return false;
    // The window is hidden first, so it disappears at once even though its deletion waits.
    fonster->hide();
    // release() empties the slot now, so the next accessor call builds a new window, while
    // deleteLater defers destruction to the event loop. Deleting at once would destroy the window
    // whose click or close handler is still running.
    fonster.release()->deleteLater();
    return true;
}

} // namespace

// clang-format off
app::frmSplash& Forms::frmsplash() { return skapat(m_frmsplash); }
bool Forms::frmsplash_finns() const { return m_frmsplash != nullptr; }
app::Form4& Forms::form4() { return skapat(m_form4); }
bool Forms::form4_finns() const { return m_form4 != nullptr; }
orders::Form8& Forms::form8() { return skapat(m_form8); }
bool Forms::form8_finns() const { return m_form8 != nullptr; }
orders::Form12& Forms::form12() { return skapat(m_form12); }
bool Forms::form12_finns() const { return m_form12 != nullptr; }
orders::Form14& Forms::form14() { return skapat(m_form14); }
bool Forms::form14_finns() const { return m_form14 != nullptr; }
orders::Form16& Forms::form16() { return skapat(m_form16); }
bool Forms::form16_finns() const { return m_form16 != nullptr; }
app::Form17& Forms::form17() { return skapat(m_form17); }
bool Forms::form17_finns() const { return m_form17 != nullptr; }
app::Form19& Forms::form19() { return skapat(m_form19); }
bool Forms::form19_finns() const { return m_form19 != nullptr; }
app::Form20& Forms::form20() { return skapat(m_form20); }
bool Forms::form20_finns() const { return m_form20 != nullptr; }
app::Form10& Forms::form10() { return skapat(m_form10); }
bool Forms::form10_finns() const { return m_form10 != nullptr; }
app::Form22& Forms::form22() { return skapat(m_form22); }
bool Forms::form22_finns() const { return m_form22 != nullptr; }
app::frmAbout& Forms::frmabout() { return skapat(m_frmabout); }
bool Forms::frmabout_finns() const { return m_frmabout != nullptr; }
// Form11 takes orders::orderfonstret() as its constructor argument, which skapat cannot pass, so
// the lazy check is written out here.
invoicing::Form11& Forms::form11()
{
    if (!m_form11)
        m_form11 = std::make_unique<invoicing::Form11>(orders::orderfonstret());
    return *m_form11;
}
bool Forms::form11_finns() const { return m_form11 != nullptr; }
exchange::Form9& Forms::form9() { return skapat(m_form9); }
bool Forms::form9_finns() const { return m_form9 != nullptr; }
exchange::Form18& Forms::form18() { return skapat(m_form18); }
bool Forms::form18_finns() const { return m_form18 != nullptr; }
invoicing::Form25& Forms::form25() { return skapat(m_form25); }
bool Forms::form25_finns() const { return m_form25 != nullptr; }
invoicing::Form26& Forms::form26() { return skapat(m_form26); }
bool Forms::form26_finns() const { return m_form26 != nullptr; }
invoicing::Form27& Forms::form27() { return skapat(m_form27); }
bool Forms::form27_finns() const { return m_form27 != nullptr; }
app::Hjalpvisare& Forms::hjalpvisare() { return skapat(m_hjalpvisare); }
bool Forms::hjalpvisare_finns() const { return m_hjalpvisare != nullptr; }
pricelists::Form15& Forms::form15() { return skapat(m_form15); }
bool Forms::form15_finns() const { return m_form15 != nullptr; }
pricelists::Form3& Forms::form3() { return skapat(m_form3); }
bool Forms::form3_finns() const { return m_form3 != nullptr; }
pricelists::Form6& Forms::form6() { return skapat(m_form6); }
bool Forms::form6_finns() const { return m_form6 != nullptr; }
pricelists::Form24& Forms::form24() { return skapat(m_form24); }
bool Forms::form24_finns() const { return m_form24 != nullptr; }
pricelists::Form21& Forms::form21() { return skapat(m_form21); }
bool Forms::form21_finns() const { return m_form21 != nullptr; }
pricelists::Form13& Forms::form13() { return skapat(m_form13); }
bool Forms::form13_finns() const { return m_form13 != nullptr; }
// clang-format on

void Forms::ladda_ur(QWidget* fonster)
{
    // The || chain stops at the first member that owns fonster, so at most one window is released.
    // A window held by none of these members is left as it is. A null fonster matches nothing,
    // because slapp compares it only with slots that are filled.
    slapp(m_frmsplash, fonster) || slapp(m_form4, fonster) || slapp(m_form8, fonster) ||
        slapp(m_form12, fonster) || slapp(m_form14, fonster) || slapp(m_form16, fonster) ||
        slapp(m_form17, fonster) || slapp(m_form19, fonster) || slapp(m_form20, fonster) ||
        slapp(m_form10, fonster) || slapp(m_form22, fonster) || slapp(m_frmabout, fonster) ||
        slapp(m_hjalpvisare, fonster) || slapp(m_form9, fonster) || slapp(m_form15, fonster) ||
        slapp(m_form3, fonster) || slapp(m_form6, fonster) || slapp(m_form21, fonster) ||
        slapp(m_form13, fonster) || slapp(m_form25, fonster) || slapp(m_form11, fonster);
}

void Forms::stang_alla()
{
    // app::ny_korning runs before any window is destroyed.
    app::ny_korning();
    // Each reset deletes its window immediately and leaves the slot empty, so a later accessor
    // call creates a new window, as happens between tests.
    m_form7.reset();
    m_form1.reset();
    m_form23.reset();
    m_frmsplash.reset();
    m_form4.reset();
    m_form8.reset();
    m_form12.reset();
    m_form14.reset();
    m_form16.reset();
    m_form17.reset();
    m_form19.reset();
    m_form20.reset();
    m_form10.reset();
    m_form22.reset();
    m_frmabout.reset();
    m_hjalpvisare.reset();
    m_form15.reset();
    m_form3.reset();
    m_form6.reset();
    m_form21.reset();
    m_form13.reset();
    m_form24.reset();
    m_form11.reset();
    m_form9.reset();
    m_form18.reset();
    m_form25.reset();
    m_form26.reset();
    m_form27.reset();
}

Forms& forms()
{
    // This is a function-local static: it is built on the first call and destroyed at program
    // exit, which also destroys any window it still holds.
    static Forms f;
    return f;
}
