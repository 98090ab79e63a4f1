#pragma once

#include <memory>

namespace orders
{
class Form1;
class Form7;
class Form23;
} // namespace orders
namespace orders
{
class Form8;
class Form12;
class Form14;
class Form16;
} // namespace orders
namespace app
{
class frmSplash;
class Form4;
class Form10;
class Form22;
class Form17;
class Form19;
class Form20;
class frmAbout;
class Hjalpvisare;
} // namespace app
namespace invoicing
{
class Form25;
class Form26;
class Form27;
} // namespace invoicing
namespace exchange
{
class Form9;
class Form18;
} // namespace exchange
namespace pricelists
{
class Form3;
class Form6;
class Form15;
class Form13;
class Form21;
class Form24;
} // namespace pricelists
class QWidget;

// The program's windows. Each is created on first use, so that touching a window loads it,
// and lives until the program ends.
class Forms
{
public:
    Forms();
    ~Forms();
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;

    orders::Form7& form7();
    bool form7_finns() const;
    orders::Form1& form1();
    bool form1_finns() const;
    orders::Form23& form23();
    bool form23_finns() const;

    app::frmSplash& frmsplash();
    bool frmsplash_finns() const;
    app::Form4& form4();
    bool form4_finns() const;
    orders::Form8& form8();
    bool form8_finns() const;
    orders::Form12& form12();
    bool form12_finns() const;
    orders::Form14& form14();
    bool form14_finns() const;
    orders::Form16& form16();
    bool form16_finns() const;
    app::Form17& form17();
    bool form17_finns() const;
    app::Form19& form19();
    bool form19_finns() const;
    app::Form20& form20();
    bool form20_finns() const;
    app::Form10& form10();
    bool form10_finns() const;
    app::Form22& form22();
    bool form22_finns() const;
    app::frmAbout& frmabout();
    bool frmabout_finns() const;
    exchange::Form9& form9();
    bool form9_finns() const;
    exchange::Form18& form18();
    bool form18_finns() const;
    invoicing::Form25& form25();
    bool form25_finns() const;
    invoicing::Form26& form26();
    bool form26_finns() const;
    invoicing::Form27& form27();
    bool form27_finns() const;
    app::Hjalpvisare& hjalpvisare();
    bool hjalpvisare_finns() const;
    pricelists::Form15& form15();
    bool form15_finns() const;
    pricelists::Form3& form3();
    bool form3_finns() const;
    pricelists::Form6& form6();
    bool form6_finns() const;
    pricelists::Form24& form24();
    bool form24_finns() const;
    pricelists::Form21& form21();
    bool form21_finns() const;
    pricelists::Form13& form13();
    bool form13_finns() const;

    // Unloads a window that closes itself (login, password, types, path windows, About): it is hidden now
    // and destroyed when the event queue next runs, and the next use loads it anew.
    void ladda_ur(QWidget* fonster);

    // Closes and destroys every window (the program's end, and between tests).
    void stang_alla();

private:
    std::unique_ptr<orders::Form7> m_form7;
    std::unique_ptr<orders::Form1> m_form1;
    std::unique_ptr<orders::Form23> m_form23;
    std::unique_ptr<app::frmSplash> m_frmsplash;
    std::unique_ptr<app::Form4> m_form4;
    std::unique_ptr<orders::Form8> m_form8;
    std::unique_ptr<orders::Form12> m_form12;
    std::unique_ptr<orders::Form14> m_form14;
    std::unique_ptr<orders::Form16> m_form16;
    std::unique_ptr<app::Form17> m_form17;
    std::unique_ptr<app::Form19> m_form19;
    std::unique_ptr<app::Form20> m_form20;
    std::unique_ptr<app::Form10> m_form10;
    std::unique_ptr<app::Form22> m_form22;
    std::unique_ptr<app::frmAbout> m_frmabout;
    std::unique_ptr<exchange::Form9> m_form9;
    std::unique_ptr<exchange::Form18> m_form18;
    std::unique_ptr<invoicing::Form25> m_form25;
    std::unique_ptr<invoicing::Form26> m_form26;
    std::unique_ptr<invoicing::Form27> m_form27;
    std::unique_ptr<app::Hjalpvisare> m_hjalpvisare;
    std::unique_ptr<pricelists::Form15> m_form15;
    std::unique_ptr<pricelists::Form3> m_form3;
    std::unique_ptr<pricelists::Form6> m_form6;
    std::unique_ptr<pricelists::Form24> m_form24;
    std::unique_ptr<pricelists::Form21> m_form21;
    std::unique_ptr<pricelists::Form13> m_form13;
};

Forms& forms();
