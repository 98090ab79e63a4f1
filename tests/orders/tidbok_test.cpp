// The time book: its week numbers, rows and sums, the search over the stored time lines, the offsets it
// keeps, and the two layouts of the weekly time report; and the order window's ways into it.

#include "orderfonster.h"

#include "common/klocka.h"
#include "orders/form12.h"
#include "orders/tidbok.h"

#include "../output/skrivarhjalp.h"

#include <QAction>
#include <QToolButton>

#include <cmath>

using namespace ordertest;
using output::InspelandeSkrivare;
using platform::Svar;

namespace
{

// Pads the text on the right with blanks to exactly bredd characters and cuts anything longer, so
// every field is always bredd wide; falt("1001", 14) gives "1001" followed by ten blanks.
QString falt(const QString& text, int bredd)
{
    return text.leftJustified(bredd, QLatin1Char(' '), true);
}

// The hour-type field is twenty characters wide in the time book's rows, sums and overtime list,
// so the tests compare types in this padded form rather than by the bare name.
QString typ(const QString& namn)
{
    return falt(namn, 20);
}

// ---------------------------------------------------------------------------------------------------
// Rules

// Weeks run from Monday to Sunday and belong to the year that holds their Thursday.
TEST(TidbokVecka, WeeksAndTheirYears)
{
    using orders::Tidboksvecka;
    // Each case pairs a date with its expected week and year. 2021-01-01 is a Friday whose
    // Thursday is 2020-12-31, so it falls in week 53 of 2020. 2025-12-29 is a Monday whose
    // Thursday is 2026-01-01, so it is week 1 of 2026. An invalid QDate gives week 0 of year 0.
    const std::pair<QDate, Tidboksvecka> fall[] = {
        {QDate(2021, 1, 1), {53, 2020}},   {QDate(2021, 1, 3), {53, 2020}},  {QDate(2021, 1, 4), {1, 2021}},
        {QDate(2025, 12, 28), {52, 2025}}, {QDate(2025, 12, 29), {1, 2026}}, {QDate(2026, 1, 4), {1, 2026}},
        {QDate(2024, 3, 16), {11, 2024}},  {QDate(2024, 3, 17), {11, 2024}}, {QDate(2024, 3, 18), {12, 2024}},
        {QDate(2026, 12, 31), {53, 2026}}, {QDate(2027, 1, 3), {53, 2026}},  {QDate(), {0, 0}},
    };
    for (const auto& [dag, vecka] : fall) {
        const Tidboksvecka v = orders::tidboksvecka(dag);
        EXPECT_EQ(v.vecka, vecka.vecka) << dag.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(v.ar, vecka.ar) << dag.toString(Qt::ISODate).toStdString();
    }
}

TEST(TidbokVecka, Arrows)
{
    // Each case is the field text before, after the up arrow, and after the down arrow. Up from 53
    // wraps to 1, but down from 1 lands on 52, not 53. An empty or non-numeric text comes back
    // unchanged.
    const std::tuple<const char*, const char*, const char*> fall[] = {
        {"52", "53", "51"}, {"53", "1", "52"}, {"1", "2", "52"},
        {"10", "11", "9"},  {"", "", ""},      {"x", "x", "x"},
    };
    for (const auto& [fore, upp, ner] : fall) {
        EXPECT_EQ(orders::vecka_upp(fore), upp) << fore;
        EXPECT_EQ(orders::vecka_ner(fore), ner) << fore;
    }
}

TEST(TidbokRad, FixedWidthFields)
{
    // The fields are date, order, address, hours, type, description and info, matching the order
    // they are checked in below.
    const orders::Tidboksrad r{"2026-12-20", "1001", "Storgatan 1", "3", "Jour", "Byte", "Nyckel"};
    // The date field is the two-digit-year date, a blank and the weekday, padded to 16 characters.
    EXPECT_EQ(orders::datumfalt(r.datum), "26-12-20 Sön    ");
    const QString datum = "26-12-20 Sön    ";
    const QString resten = falt("Storgatan 1", 38) + "3   " + typ("Jour");
    EXPECT_EQ(orders::rad_efter_datum(r), datum + falt("1001", 14) + resten);
    EXPECT_EQ(orders::rad_efter_order(r), falt("1001", 14) + datum + resten);
    // The widths add up as 16 date, 14 order, 38 address, 4 hours and 20 type, which is 92
    // characters. The description and info fields follow at 200 each, giving 92 + 400 = 492. So
    // the hours start at 16 + 14 + 38 = 68, and the type starts at 72.
    const QString lang = orders::rad_med_texter(r);
    ASSERT_EQ(lang.size(), 492);
    EXPECT_EQ(lang.mid(68, 4), "3   ");
    EXPECT_EQ(lang.mid(72, 20), typ("Jour"));
    EXPECT_EQ(lang.mid(92, 200), falt("Byte", 200));
    EXPECT_EQ(lang.mid(292), falt("Nyckel", 200));
}

TEST(TidbokSumma, FirstLineAsTypedThenTheSum)
{
    // The list holds one entry per hour type, in the order the types first appear.
    QStringList summor;
    // The first amount of a type is kept as typed, padded to four characters after a blank, as in
    // "8   ".
    orders::summera_timmar(summor, "Montage", "8");
    orders::summera_timmar(summor, "Jour", "2,5");
    EXPECT_EQ(summor, (QStringList{typ("Montage") + " 8   ", typ("Jour") + " 2,5 "}));
    // From the second amount on, the entry is rewritten as a sum without padding. Montage becomes
    // 8 + 2,5 + 1 = 11,5, with the decimal comma kept.
    orders::summera_timmar(summor, "Montage", "2,5");
    // A non-numeric amount adds nothing, yet it still rewrites the Jour entry as a sum, which is
    // why its trailing blank is gone.
    orders::summera_timmar(summor, "Jour", "ab");
    orders::summera_timmar(summor, "Montage", "1");
    EXPECT_EQ(summor, (QStringList{typ("Montage") + " 11,5", typ("Jour") + " 2,5"}));
}

TEST(TidbokUtskrift, CompanyChoosesThePreprintedForm)
{
    // The name chooses the preprinted form when it contains the two-word name of the first case,
    // with case ignored. The first word alone, or a double blank between the words, does not
    // count.
    const std::pair<const char*, bool> fall[] = {
        {"Ulvhagens rör", true},   {"Värme och Ulvhagens Rör AB", true},
        {"ULVHAGENS RÖR", true},   {"Ulvhagens", false},
        {"Ulvhagens  rör", false}, {"Ditt Företagsnamn", false},
    };
    for (const auto& [namn, blankett] : fall)
        EXPECT_EQ(orders::har_fortryckt_blankett(QString::fromUtf8(namn)), blankett) << namn;
}

TEST(TidbokUtskrift, DescriptionLines)
{
    // The CR LF pair becomes two blanks inside the text, and lines break between words: the first
    // line ends after "badrum".
    EXPECT_EQ(
        orders::radbryt_tidrapport("Byte av element i kök och badrum samt\r\nprovtryckning av systemet"),
        (QStringList{"Byte av element i kök och badrum", "samt  provtryckning av systemet"}));
    // A leading blank is dropped, and an empty text gives no lines at all.
    EXPECT_EQ(orders::radbryt_tidrapport(" kort"), QStringList{"kort"});
    EXPECT_TRUE(orders::radbryt_tidrapport("").isEmpty());
}

TEST(TidbokUtskrift, OvertimeQuestionsForEachChangeToAnUnmarkedType)
{
    // Each fake row has 72 blanks and then the type field, so the type sits at the same offset it
    // has in a real row.
    auto rad = [](const char* t) { return QString(72, QLatin1Char(' ')) + typ(t); };
    // A question is raised only where the type changes from one row to the next and the new type
    // is not the marked one. Rows of a single type therefore raise nothing, whether or not that
    // type is marked.
    EXPECT_TRUE(orders::overtidsfragor({rad("Jour"), rad("Jour")}, typ("Jour")).isEmpty());
    EXPECT_TRUE(orders::overtidsfragor({rad("Montage"), rad("Montage")}, QString()).isEmpty());
    EXPECT_EQ(orders::overtidsfragor({rad("Montage"), rad("Jour")}, QString()), QStringList{typ("Jour")});
    // With Jour marked, the change to Jour asks nothing, but the change back to Montage does. The
    // first row's type never asks.
    EXPECT_EQ(orders::overtidsfragor({rad("Montage"), rad("Jour"), rad("Montage")}, typ("Jour")),
              QStringList{typ("Montage")});
}

// ---------------------------------------------------------------------------------------------------
// The window

const QString kAsa = "Åsa Berg";

// The fixture is a time book window over one week's setup. Its clock puts today in week 51 of
// 2026. It stores two fitters, three hour types with their typtb values, zero print offsets in
// faktura.cfg, and two orders. The first order has a description and an info text; the second has
// only a description.
class Tidbok : public OrderFonster
{
protected:
    Tidbok()
    {
        common::stall_klocka(QDateTime(QDate(2026, 12, 15), QTime(9, 0)));
        lagg_in("montor", {{"montor", kAsa}});
        lagg_in("montor", {{"montor", "Olle"}});
        // Only the types with typtb "1" (Montage and Jour) show in List7 after load; Bil, with
        // "2", does not.
        lagg_in("timmar", {{"timtyp", "Montage"}, {"typtb", "1"}});
        lagg_in("timmar", {{"timtyp", "Bil"}, {"typtb", "2"}});
        lagg_in("timmar", {{"timtyp", "Jour"}, {"typtb", "1"}});
        lagg_in("printjust", {{"vänster", "0"}, {"höger", "0"}, {"upp", "0"}, {"ner", "0"}},
                datafil("faktura.cfg"));
        lagg_in("FAKTURA", {{"ordernummer", "1001"},
                            {"arbetsadress", "Storgatan 1"},
                            {"beskrivning", "Byte av element i kök och badrum samt provtryckning"},
                            {"info", "Nyckel hos granne"}});
        lagg_in("FAKTURA",
                {{"ordernummer", "1002"}, {"arbetsadress", "Lillvägen 2"}, {"beskrivning", "Läcka"}});
    }

    orders::Form12& f12() { return forms().form12(); }

    // Stores one line in TIDOBIL. By default it is for the first fitter and has typ "1"; the tests
    // store the date as ISO text and the hours with a decimal comma.
    void tid(const QString& datum, const QString& order, const QString& antal, const QString& timme,
             const QString& montor = kAsa, const QString& typ = "1")
    {
        lagg_in("TIDOBIL", {{"datum", datum},
                            {"order", order},
                            {"antal", antal},
                            {"timme", timme},
                            {"montor", montor},
                            {"typ", typ}});
    }

    // The fitter is matched by exact text, so a differently cased name selects nothing.
    void sok_for(const QString& montor)
    {
        for (int i = 0; i < f12().List6->antal(); ++i)
            if (f12().List6->text(i) == montor)
                f12().List6->satt_listindex(i);
        f12().Command1_Click();
    }

    // Marks a type as overtime by selecting its padded entry in List7.
    void markera_overtid(const QString& namn)
    {
        for (int i = 0; i < f12().List7->antal(); ++i)
            if (f12().List7->text(i) == typ(namn))
                f12().List7->satt_listindex(i);
    }

    void firma(const QString& namn)
    {
        // Writes the company name into the firma table of faktura.cfg, which decides the report
        // layout.
        const auto db = datastore::Databas::oppna(datafil("faktura.cfg"));
        const auto rs = db->oppna_tabell("firma");
        ASSERT_TRUE(rs->edit());
        ASSERT_TRUE(rs->satt("fnamn", namn));
        ASSERT_TRUE(rs->update());
    }

    static QStringList kombo(const platform::Kombo* k)
    {
        // Collects the combo's entries in list order.
        QStringList ut;
        for (int i = 0; i < k->antal(); ++i)
            ut << k->lista(i);
        return ut;
    }

    // The texts of a printed page that are not blank, each as "x;y;text" with the position in the unit
    // used, to two decimals.
    static QStringList platser(const InspelandeSkrivare& s, int jobb, int sida)
    {
        QStringList ut;
        // Blank texts are skipped so that pages compare only what is printed. Positions are
        // written with two decimals, so an x of 0.3 moved by -0.48 reads "-0.18".
        for (const auto& op : s.texter(jobb, sida))
            if (!op.text.trimmed().isEmpty())
                ut << QStringLiteral("%1;%2;%3")
                          .arg(op.pos.x(), 0, 'f', 2)
                          .arg(op.pos.y(), 0, 'f', 2)
                          .arg(op.text);
        return ut;
    }

    // A recording printer is installed for the fixture's life. Each print becomes a job with pages
    // and texts that the tests read back by index.
    Installerad<InspelandeSkrivare> skrivare{std::make_unique<InspelandeSkrivare>()};
};

TEST_F(Tidbok, LoadReadsYearWeekOffsetsFittersAndHourTypes)
{
    {
        // The offsets are changed before the first f12() call, so the window reads these values
        // when it loads.
        const auto db = datastore::Databas::oppna(datafil("faktura.cfg"));
        const auto rs = db->oppna_tabell("printjust");
        rs->edit();
        rs->satt("vänster", "3");
        rs->satt("höger", "4");
        rs->satt("upp", "5");
        rs->satt("ner", "6");
        rs->update();
    }
    EXPECT_EQ(f12().windowTitle(), "'");
    EXPECT_EQ(f12().Text7->text(), "2026");
    EXPECT_EQ(f12().Text1->text(), "51");
    EXPECT_EQ(
        (QStringList{f12().Text3->text(), f12().Text4->text(), f12().Text5->text(), f12().Text6->text()}),
        (QStringList{"3", "4", "5", "6"}));
    // The fitter list starts with "Ditt Namn" ahead of the stored fitters.
    EXPECT_EQ(poster(f12().List6), (QStringList{"Ditt Namn", kAsa, "Olle"}));
    EXPECT_EQ(poster(f12().List7), (QStringList{typ("Montage"), typ("Jour")}));
    // The list sorted by date is shown at load. The order-sorted list and the list of long rows
    // stay hidden.
    EXPECT_TRUE(f12().Option1->isChecked());
    EXPECT_FALSE(f12().List2->isVisibleTo(&f12()));
    EXPECT_FALSE(f12().List3->isVisibleTo(&f12()));
}

TEST_F(Tidbok, SearchWithoutFitterReadsNothing)
{
    tid("2026-12-14", "1001", "8", "Montage");
    // No fitter is selected, so the search stops with a message before reading any line.
    f12().Command1_Click();
    EXPECT_EQ(dialoger().texter(), QStringList{"Montör ej markerad"});
    EXPECT_EQ(f12().List1->antal(), 0);
    EXPECT_EQ(f12().Combo1->antal(), 0);
}

TEST_F(Tidbok, SearchTakesTheFittersLinesOfTheWeekAndSumsThem)
{
    // Week 51 of 2026 runs from Monday the 14th to Sunday the 20th. Only the first three lines are
    // for that week, the first fitter, typ "1" and an order that exists. The rest are each
    // excluded for the one reason noted beside them; the Bil line and the lowercase fitter name
    // differ from the first three in type and in the case of the name.
    tid("2026-12-14", "1001", "8", "Montage");
    tid("2026-12-16", "1002", "2,5", "Montage");
    tid("2026-12-20", "1001", "3", "Jour");    // Sunday: the week of the days before
    tid("2026-12-13", "1001", "1", "Montage"); // the Sunday before
    tid("2026-12-21", "1001", "1", "Montage"); // next Monday
    tid("2025-12-16", "1001", "1", "Montage"); // the same week of another year
    tid("2026-12-15", "1001", "1", "Bil", kAsa, "2");
    tid("2026-12-15", "1001", "1", "Montage", "Olle");
    tid("2026-12-15", "1001", "1", "Montage", "åsa berg");
    tid("2026-12-15", "9999", "1", "Montage"); // no such order

    sok_for(kAsa);
    EXPECT_TRUE(dialoger().texter().isEmpty());
    const QString storgatan = falt("Storgatan 1", 38);
    const QString lillvagen = falt("Lillvägen 2", 38);
    // List1 is in date order and List2 in order-number order, with dates rising within an order.
    // Both rows of 1001 share the address that comes from its FAKTURA row.
    EXPECT_EQ(poster(f12().List1),
              (QStringList{"26-12-14 Mån    " + falt("1001", 14) + storgatan + "8   " + typ("Montage"),
                           "26-12-16 Ons    " + falt("1002", 14) + lillvagen + "2,5 " + typ("Montage"),
                           "26-12-20 Sön    " + falt("1001", 14) + storgatan + "3   " + typ("Jour")}));
    EXPECT_EQ(poster(f12().List2),
              (QStringList{falt("1001", 14) + "26-12-14 Mån    " + storgatan + "8   " + typ("Montage"),
                           falt("1001", 14) + "26-12-20 Sön    " + storgatan + "3   " + typ("Jour"),
                           falt("1002", 14) + "26-12-16 Ons    " + lillvagen + "2,5 " + typ("Montage")}));
    ASSERT_EQ(f12().List3->antal(), 3);
    // From offset 92, the long row carries its order's description and info, each in a
    // 200-character field.
    EXPECT_EQ(f12().List3->text(0).mid(92), falt("Byte av element i kök och badrum samt provtryckning", 200) +
                                                falt("Nyckel hos granne", 200));
    // The lines are walked from the last stored one back.
    EXPECT_EQ(kombo(f12().Combo1), (QStringList{typ("Jour") + " 3   ", typ("Montage") + " 10,5"}));

    // A second search shows the same week once: the lists and the sums are emptied first, and so is the
    // printed report.
    f12().Command1_Click();
    EXPECT_EQ(f12().List1->antal(), 3);
    EXPECT_EQ(f12().List2->antal(), 3);
    EXPECT_EQ(f12().List3->antal(), 3);
    EXPECT_EQ(kombo(f12().Combo1), (QStringList{typ("Jour") + " 3   ", typ("Montage") + " 10,5"}));
    // Week 49 has no lines, so the empty lists show that each search clears them before filling.
    f12().Text1->setText("49");
    f12().Command1_Click();
    EXPECT_EQ(f12().List1->antal(), 0);
    EXPECT_EQ(f12().Combo1->antal(), 0);
}

TEST_F(Tidbok, SearchComparesTheWeekAndTheYearItBelongsTo)
{
    // Each line lies in the week and year noted beside it.
    tid("2021-01-02", "1001", "1", "Montage"); // week 53 of 2020
    tid("2021-01-04", "1001", "2", "Montage"); // week 1 of 2021
    tid("2020-12-28", "1001", "4", "Montage"); // week 53 of 2020
    tid("2025-12-29", "1001", "8", "Montage"); // week 1 of 2026
    tid("2026-01-02", "1001", "3", "Montage"); // week 1 of 2026
    // Each case gives the year, the week and the expected dates in List1. Week 53 of 2021 does not
    // exist, and week 1 of 2025 holds none of these lines, because 2025-12-29 belongs to 2026.
    const std::tuple<const char*, const char*, QStringList> fall[] = {
        {"2021", "1", {"21-01-04 Mån"}},
        {"2020", "53", {"20-12-28 Mån", "21-01-02 Lör"}},
        {"2021", "53", {}},
        {"2026", "1", {"25-12-29 Mån", "26-01-02 Fre"}},
        {"2025", "1", {}},
    };
    for (const auto& [ar, vecka, datum] : fall) {
        f12().Text7->setText(ar);
        f12().Text1->setText(vecka);
        sok_for(kAsa);
        QStringList funna;
        // The first twelve characters of a row are the date and the weekday, as in "21-01-04 Mån".
        for (const QString& rad : poster(f12().List1))
            funna << rad.left(12);
        // The 2020 week-53 dates come in date order even though 2020-12-28 was stored after
        // 2021-01-02.
        EXPECT_EQ(funna, datum) << ar << " " << vecka;
    }
}

TEST_F(Tidbok, LoadShowsTodaysWeekWithItsYear)
{
    // 2025-12-30 is a Tuesday whose Thursday is 2026-01-01. The window must therefore show week 1
    // with year 2026, not 2025, so the search finds the line of the 29th.
    common::stall_klocka(QDateTime(QDate(2025, 12, 30), QTime(9, 0)));
    tid("2025-12-29", "1001", "8", "Montage");
    EXPECT_EQ(f12().Text1->text(), "1");
    EXPECT_EQ(f12().Text7->text(), "2026");
    sok_for(kAsa);
    EXPECT_EQ(f12().List1->antal(), 1);
}

TEST_F(Tidbok, ArrowsAndSortChoice)
{
    // Image2 and Image3 step the week up and down, and Image4 and Image5 step the year. The
    // sequence 52 → 53 → 1 → 52 repeats the wrapping that vecka_upp and vecka_ner show above.
    f12().Text1->setText("52");
    f12().Image2_Click();
    EXPECT_EQ(f12().Text1->text(), "53");
    f12().Image2_Click();
    EXPECT_EQ(f12().Text1->text(), "1");
    f12().Image3_Click();
    EXPECT_EQ(f12().Text1->text(), "52");
    f12().Image4_Click();
    EXPECT_EQ(f12().Text7->text(), "2027");
    f12().Image5_Click();
    f12().Image5_Click();
    EXPECT_EQ(f12().Text7->text(), "2025");

    // Option2 swaps the visible list to the order-sorted one and swaps the two column headings
    // with it.
    f12().Option2->click();
    EXPECT_TRUE(f12().List2->isVisibleTo(&f12()));
    EXPECT_FALSE(f12().List1->isVisibleTo(&f12()));
    EXPECT_EQ(f12().Label2->text(), "Order");
    EXPECT_EQ(f12().Label3->text(), "Datum");
    f12().Option1->click();
    EXPECT_TRUE(f12().List1->isVisibleTo(&f12()));
    EXPECT_FALSE(f12().List2->isVisibleTo(&f12()));
    EXPECT_EQ(f12().Label2->text(), "Datum");
    EXPECT_EQ(f12().Label3->text(), "Order");
}

TEST_F(Tidbok, ReturnStoresTheOffsetsAsTypedAndCloses)
{
    // The offsets are stored exactly as typed, so "1,5" keeps its comma.
    f12().Text3->setText("2");
    f12().Text4->setText("1,5");
    // A five-character value does not fit the stored field, so "upp" keeps its earlier "0" while
    // the other three are written.
    f12().Text5->setText("12345"); // too long for the field: that one stays
    f12().Text6->setText("-3");
    f12().Command2_Click();
    // Return also closes the window, so the window no longer exists afterwards.
    EXPECT_FALSE(forms().form12_finns());
    const auto rad = rader("printjust", datafil("faktura.cfg"));
    ASSERT_EQ(rad.size(), 1u);
    EXPECT_EQ((QStringList{rad[0]["vänster"], rad[0]["höger"], rad[0]["upp"], rad[0]["ner"]}),
              (QStringList{"2", "1,5", "0", "-3"}));
}

TEST_F(Tidbok, PlainListPrintsHeadingsRowsAndSums)
{
    tid("2026-12-14", "1001", "8", "Montage");
    tid("2026-12-20", "1001", "3", "Jour");
    sok_for(kAsa);
    // With a company name that does not choose the preprinted form, the report is the plain list.
    // It is printed in millimetres at x 10 in Courier New.
    f12().Tidrapport->trigger();

    ASSERT_EQ(skrivare->jobb().size(), 1);
    ASSERT_TRUE(skrivare->jobb()[0].avslutat);
    QStringList texter;
    for (const auto& op : skrivare->texter(0, 0)) {
        texter << op.text;
        EXPECT_EQ(op.skala, output::Skala::Millimeter);
        EXPECT_DOUBLE_EQ(op.pos.x(), 10);
        EXPECT_EQ(op.fontnamn, "Courier New");
    }
    // The texts are the heading with week and year, the fitter line, each List1 row, "Summa" and
    // then the combo's sums. Jour comes before Montage because the sums were built from the last
    // stored line back.
    EXPECT_EQ(texter,
              (QStringList{"Tidrapport Vecka 51 2026", "Montör " + kAsa, f12().List1->text(0),
                           f12().List1->text(1), "Summa", typ("Jour") + " 3   ", typ("Montage") + " 8   "}));
    const auto rad = skrivare->rader(0, 0);
    // The two headings are 14 pt and the rows 10 pt.
    EXPECT_EQ(skrivare->texter(0, 0)[0].fontstorlek, 14);
    EXPECT_EQ(skrivare->texter(0, 0)[1].fontstorlek, 14);
    EXPECT_EQ(skrivare->texter(0, 0)[2].fontstorlek, 10);
    // An empty line before "Summa".
    EXPECT_NEAR(rad[4].y_mm - rad[3].y_mm, 2 * (rad[3].y_mm - rad[2].y_mm), 0.01);
}

// With no rows, the page still carries both headings and "Summa", so it has three non-blank texts.
TEST_F(Tidbok, WithoutRowsThePlainListPrintsItsHeadingsAndSumma)
{
    sok_for(kAsa);
    f12().Tidrapport->trigger();
    ASSERT_EQ(skrivare->jobb().size(), 1);
    EXPECT_EQ(platser(*skrivare, 0, 0).size(), 3);
    EXPECT_EQ(skrivare->rader(0, 0).last().text(), "Summa");
}

// The preprinted form gets one page per order, with positions in inches. Jour is marked as
// overtime, so its hours go to the second column at x 2.75, and Text2's text heads every page.
TEST_F(Tidbok, PreprintedFormOnePagePerOrderWithOffsets)
{
    tid("2026-12-14", "1001", "8", "Montage");
    tid("2026-12-20", "1001", "3", "Jour");
    tid("2026-12-16", "1002", "2", "Jour");
    sok_for(kAsa);
    markera_overtid("Jour");
    f12().Text2->setText("4711");

    const std::tuple<const char*, const char*, double, double> justeringar[] = {
        {"0", "0", 0, 0}, // Vänster and Ner
        {"25", "25", -1, 1},
        {"12,5", "x", -0.48, 0}, // prefix values: 12 mm and nothing
    };
    // Each Label1_Click prints a new job, so the index of the job under test moves on by one each
    // round.
    int jobb = 0;
    for (const auto& [vanster, ner, dx, dy] : justeringar) {
        // The offsets act in steps of 1/25 inch per millimetre: 25 on Vänster moves x by -1, and
        // 25 on Ner moves y by +1. "12,5" counts as 12, giving -0.48, and "x" counts as nothing.
        f12().Text3->setText(vanster);
        f12().Text6->setText(ner);
        f12().Label1_Click();
        ASSERT_EQ(skrivare->jobb().size(), jobb + 1);
        ASSERT_EQ(skrivare->jobb()[jobb].sidor.size(), 2);
        // Shifts each expected position by the offset of the current round.
        auto p = [dx, dy](double x, double y, const QString& text) {
            return QStringLiteral("%1;%2;%3").arg(x + dx, 0, 'f', 2).arg(y + dy, 0, 'f', 2).arg(text);
        };
        // Each page has a header row at y 0.6 with Text2, the fitter and the order field, and the
        // address at y 1.2.
        QStringList forsta{p(0.3, 0.6, "4711"), p(1.4, 0.6, kAsa), p(4.15, 0.6, falt("1001", 14)),
                           p(0.3, 1.2, falt("Storgatan 1", 38))};
        QStringList andra{p(0.3, 0.6, "4711"), p(1.4, 0.6, kAsa), p(4.15, 0.6, falt("1002", 14)),
                          p(0.3, 1.2, falt("Lillvägen 2", 38))};
        const QStringList sida1 = platser(*skrivare, jobb, 0);
        const QStringList sida2 = platser(*skrivare, jobb, 1);
        for (const QString& t : forsta)
            EXPECT_TRUE(sida1.contains(t)) << t.toStdString() << "\n" << sida1.join('\n').toStdString();
        for (const QString& t : andra)
            EXPECT_TRUE(sida2.contains(t)) << t.toStdString() << "\n" << sida2.join('\n').toStdString();
        // Rows move down by 0.3 per weekday from Monday at y 2.6, so Sunday the 20th is at 2.6 + 6
        // × 0.3 = 4.4. Normal hours go at x 1.15 and overtime at x 2.75. The two sums print at y
        // 4.9, here " 8 " and " 3 ".
        for (const QString& t :
             {p(0.3, 2.0, "51"), p(0.6, 2.6, "14/12"), p(1.15, 2.6, "8   "), p(0.6, 4.4, "20/12"),
              p(2.75, 4.4, "3   "), p(1.15, 4.9, " 8 "), p(2.75, 4.9, " 3 ")})
            EXPECT_TRUE(sida1.contains(t)) << t.toStdString() << "\n" << sida1.join('\n').toStdString();
        // Order 1002 has only the Wednesday Jour line at y 3.2, so its normal sum is " 0 " and its
        // overtime sum is " 2 ".
        for (const QString& t : {p(0.3, 2.0, "51"), p(0.6, 3.2, "16/12"), p(2.75, 3.2, "2   "),
                                 p(1.15, 4.9, " 0 "), p(2.75, 4.9, " 2 ")})
            EXPECT_TRUE(sida2.contains(t)) << t.toStdString() << "\n" << sida2.join('\n').toStdString();

        // The description under the order, in 8 pt lines from y 1 at x 2.7.
        QStringList beskrivning;
        // The description lines are the only texts at x 2.7, shifted by the current offset.
        for (const auto& op : skrivare->texter(jobb, 0))
            if (std::abs(op.pos.x() - (2.7 + dx)) < 1e-6 && !op.text.trimmed().isEmpty()) {
                beskrivning << op.text;
                EXPECT_EQ(op.fontstorlek, 8);
            }
        // The description keeps the blanks that fill its field, as far as the line it ends on.
        EXPECT_EQ(beskrivning,
                  (QStringList{"Byte av element i kök och badrum", falt("samt provtryckning", 30)}));
        // The week is printed again for every row.
        EXPECT_EQ(sida1.size(), 4 + 2 + 8);
        EXPECT_EQ(sida2.size(), 4 + 5 + 1);
        ++jobb;
    }
    EXPECT_TRUE(dialoger().texter().isEmpty());
}

TEST_F(Tidbok, UnmarkedSecondTypeAsksAboutOvertime)
{
    tid("2026-12-14", "1001", "8", "Montage");
    tid("2026-12-15", "1001", "2", "Jour");
    sok_for(kAsa);
    // Jour follows Montage and is not marked, so printing first asks whether it counts as
    // overtime.
    const QString fraga = "  Har du övertid med denna vecka? Är " + typ("Jour") + " att klassa som övertid?";

    // Yes means Jour is overtime but not marked, so nothing is printed. A second message asks the
    // user to mark it.
    dialoger().svara(Svar::Ja);
    f12().Label1_Click();
    EXPECT_TRUE(skrivare->jobb().isEmpty());
    ASSERT_EQ(dialoger().meddelanden().size(), 2u);
    const auto& m = dialoger().meddelanden()[0];
    EXPECT_EQ(m.text, fraga);
    EXPECT_EQ(m.titel, "Övertid");
    EXPECT_EQ(m.knappar, platform::Knappar::JaNej);
    EXPECT_EQ(m.ikon, platform::Ikon::Kritisk);
    // The question's default button is index 1.
    EXPECT_EQ(m.standardknapp, 1);
    EXPECT_EQ(dialoger().meddelanden()[1].text,
              "Då måste du markera vilken beskrivning som används som övertid");

    dialoger().rensa();
    // No prints with Jour counted as normal hours. Tuesday the 15th sits at y 2.9 in the first
    // column, the normal sum is 8 + 2 = 10 and the overtime sum is 0.
    dialoger().svara(Svar::Nej);
    f12().Label1_Click();
    EXPECT_EQ(dialoger().texter(), QStringList{fraga});
    ASSERT_EQ(skrivare->jobb().size(), 1);
    const QStringList sida = platser(*skrivare, 0, 0);
    EXPECT_TRUE(sida.contains("1.15;2.90;2   ")) << sida.join('\n').toStdString();
    EXPECT_TRUE(sida.contains("1.15;4.90; 10 ")) << sida.join('\n').toStdString();
    EXPECT_TRUE(sida.contains("2.75;4.90; 0 ")) << sida.join('\n').toStdString();
}

TEST_F(Tidbok, PreprintedFormWithoutRowsPrintsTheTwoSums)
{
    // With no rows, only the two zero sums are printed.
    sok_for(kAsa);
    f12().Label1_Click();
    ASSERT_EQ(skrivare->jobb().size(), 1);
    EXPECT_EQ(platser(*skrivare, 0, 0), (QStringList{"1.15;4.90; 0 ", "2.75;4.90; 0 "}));
}

TEST_F(Tidbok, MenuPrintsTheLayoutOfTheCompany)
{
    // The company name picks the layout: the preprinted form in inches, otherwise the plain list
    // in millimetres.
    const std::pair<const char*, output::Skala> fall[] = {
        {"Värme och Ulvhagens Rör AB", output::Skala::Tum},
        {"Ditt Företagsnamn", output::Skala::Millimeter},
    };
    for (const auto& [namn, skala] : fall) {
        firma(QString::fromUtf8(namn));
        // The recorded jobs are cleared each round, so job 0 is always the current print.
        skrivare->rensa();
        f12().Tidrapport_Click();
        ASSERT_EQ(skrivare->jobb().size(), 1) << namn;
        EXPECT_EQ(skrivare->texter(0, 0).first().skala, skala) << namn;
    }
}

TEST_F(Tidbok, OrderWindowOpensTheTimeBook)
{
    // Both the menu action and Picture5 open the time book as a tool window. Return closes it, and
    // after that the window no longer exists until it is opened again.
    f7().Tidbok->trigger();
    ASSERT_TRUE(forms().form12_finns());
    EXPECT_TRUE(f12().isVisible());
    EXPECT_TRUE(f12().windowFlags() & Qt::Tool);
    f12().Command2_Click();
    EXPECT_FALSE(forms().form12_finns());
    f7().Picture5->click();
    ASSERT_TRUE(forms().form12_finns());
    EXPECT_TRUE(f12().isVisible());
}

} // namespace
