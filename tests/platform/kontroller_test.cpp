// The program's list and drop-down rows on screen: capital Å, Ä and Ö are drawn whole.

#include "platform/kontroller.h"

#include "support/printto.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{

// The rows of the picture of a row that hold ink (a pixel clearly darker than the background).
std::vector<int> rader_med_black(const QImage& bild, const QRect& rad)
{
    const QRgb bakgrund = bild.pixel(rad.right() - 1, rad.center().y());
    std::vector<int> rader;
    for (int y = rad.top(); y <= rad.bottom(); ++y) {
        for (int x = rad.left(); x < rad.right(); ++x) {
            if (qGray(bild.pixel(x, y)) + 80 < qGray(bakgrund)) {
                rader.push_back(y);
                break;
            }
        }
    }
    return rader;
}

class Radhojd : public ::testing::TestWithParam<bool>
{
};

// A screenshot of a list row: the row's first line holds no ink, so nothing of the letters is cut off at
// its top, and the dots and ring stand above the letters' bodies inside the row.
TEST_P(Radhojd, CapitalAringAdiaeresisOdiaeresisAreDrawnWhole)
{
    platform::Lista lista;
    if (GetParam())
        lista.setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    lista.lagg_till(QStringLiteral("ÖÖÖ RÖRBÖJ ÅÄÖ"));
    lista.lagg_till(QStringLiteral("vanlig rad"));
    lista.resize(400, 120);
    lista.show();
    const QImage bild = lista.viewport()->grab().toImage();
    const QRect rad = lista.visualItemRect(lista.item(0));
    ASSERT_FALSE(rad.isEmpty());

    const std::vector<int> black = rader_med_black(bild, rad);
    ASSERT_FALSE(black.empty()) << "the row is drawn";
    EXPECT_GT(black.front(), rad.top()) << "the marks reach the row's top edge and are cut off there";
    EXPECT_GE(rad.height(), platform::radhojd(lista.font()));
}

INSTANTIATE_TEST_SUITE_P(Typsnitt, Radhojd, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Fast" : "Standard"); });

TEST(Rullgardin, TheDropDownRowsAreAsHighAsTheListRows)
{
    platform::Kombo kombo(nullptr, true, false);
    kombo.lagg_till(QStringLiteral("ÅSA ÖBERG"));
    EXPECT_GE(kombo.view()->sizeHintForRow(0), platform::radhojd(kombo.view()->font()));
}

// Adding many items in one step puts each where adding them one by one would: in a sorted list among the
// items already there (equal items in the order of adding), in an unsorted one at the end. A combo's choice
// and its text stay as they were.
TEST(LaggTillAlla, TheSameItemsInTheSameOrderAsOneByOne)
{
    const QStringList fore{"Bertil", "anna", "Östen"};
    const QStringList nya{"Åke", "Anna", "bertil", "", "Zelda", "anna", "Ärlig", "a", "Öst", "Bertil", "Ö"};
    for (const bool sorterad : {true, false}) {
        for (const int valt : {-1, 1}) {
            platform::Kombo en_och_en(nullptr, sorterad), alla(nullptr, sorterad);
            platform::Lista lista_en(nullptr, sorterad), lista_alla(nullptr, sorterad);
            for (const QString& t : fore) {
                en_och_en.lagg_till(t);
                alla.lagg_till(t);
                lista_en.lagg_till(t);
                lista_alla.lagg_till(t);
            }
            en_och_en.satt_listindex(valt);
            alla.satt_listindex(valt);
            en_och_en.satt_text("typat");
            alla.satt_text("typat");
            for (const QString& t : nya) {
                en_och_en.lagg_till(t);
                lista_en.lagg_till(t);
            }
            alla.lagg_till_alla(nya);
            lista_alla.lagg_till_alla(nya);
            QStringList vantat, fick;
            for (int i = 0; i < en_och_en.antal(); ++i)
                vantat << en_och_en.lista(i);
            for (int i = 0; i < alla.antal(); ++i)
                fick << alla.lista(i);
            EXPECT_EQ(fick, vantat) << sorterad << valt;
            EXPECT_EQ(lista_alla.alla_texter(), lista_en.alla_texter()) << sorterad << valt;
            EXPECT_EQ(alla.listindex(), en_och_en.listindex()) << sorterad << valt;
            EXPECT_EQ(alla.text(), "typat") << sorterad << valt;
        }
    }
}

// An editable drop-down keeps the text as typed: no entry is filled in while typing, nor put in place of
// the text when it matches an entry in another letter case.
TEST(Rullgardin, AnEditableBoxCompletesNothing)
{
    struct Fall {
        const char* skrivet;
        int tangent; // how the typing ends
    };
    const Fall fall[] = {
        {"A", Qt::Key_Return},
        {"Anna", Qt::Key_Return},
        {"Anna Berg", Qt::Key_Return},
        {"anna berg", Qt::Key_Tab},
        {"Ander", 0},
    };
    for (const Fall& f : fall) {
        SCOPED_TRACE(f.skrivet);
        QWidget ruta;
        auto* kombo = new platform::Kombo(&ruta, true, true);
        auto* lager = new QVBoxLayout(&ruta);
        lager->addWidget(kombo);
        lager->addWidget(new QLineEdit(&ruta)); // where Tab takes the focus
        kombo->lagg_till(QStringLiteral("ANNA BERG"));
        kombo->lagg_till(QStringLiteral("Anders Ek"));
        ruta.show();
        ruta.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ruta));
        kombo->setFocus();
        QTest::keyClicks(kombo->lineEdit(), QString::fromUtf8(f.skrivet));
        EXPECT_EQ(kombo->text(), QString::fromUtf8(f.skrivet));
        if (f.tangent != 0)
            QTest::keyClick(ruta.windowHandle(), Qt::Key(f.tangent));
        EXPECT_EQ(kombo->text(), QString::fromUtf8(f.skrivet));
        EXPECT_EQ(kombo->listindex(), -1);
    }
}

} // namespace

// A toolbar picture is made when it is first drawn, and then shows the style's own picture: the button
// drawn looks as one given the style's picture at once.
TEST(Verktygsbild, DrawnAsTheStylesOwnPicture)
{
    QMainWindow fonster;
    QToolBar* rad = platform::skapa_verktygsrad(&fonster);
    std::vector<std::tuple<QStyle::StandardPixmap, QToolButton*, QToolButton*>> bilder;
    for (const QStyle::StandardPixmap ikon :
         {QStyle::SP_ArrowDown, QStyle::SP_DialogResetButton, QStyle::SP_FileDialogContentsView,
          QStyle::SP_FileDialogListView, QStyle::SP_DialogApplyButton, QStyle::SP_TitleBarMinButton,
          QStyle::SP_DialogCloseButton}) {
        QToolButton* bild = platform::verktygsbild(rad, "Bild", "Tips", ikon);
        auto* forebild = new QToolButton(rad);
        forebild->setIcon(rad->style()->standardIcon(ikon));
        forebild->setAutoRaise(true);
        rad->addWidget(forebild);
        bilder.emplace_back(ikon, bild, forebild);
    }
    fonster.resize(1200, 300);
    fonster.show();
    QCoreApplication::sendPostedEvents();
    for (const auto& [ikon, bild, forebild] : bilder) {
        SCOPED_TRACE(int(ikon));
        EXPECT_FALSE(bild->icon().isNull());
        ASSERT_EQ(bild->size(), forebild->size());
        const QImage ritad = bild->grab().toImage();
        EXPECT_FALSE(ritad.isNull());
        EXPECT_EQ(ritad, forebild->grab().toImage());
        EXPECT_EQ(bild->icon().pixmap(rad->iconSize()).toImage(),
                  rad->style()->standardIcon(ikon).pixmap(rad->iconSize()).toImage());
    }
}
