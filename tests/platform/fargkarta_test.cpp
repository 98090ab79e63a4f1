// What the screen shows of a box over a window of the program, read off the screen as a user's screen
// reader reads it (xwd -root), not through Qt's own picture of the widget: under an X server without a
// window manager the two differ. The box is shown by a second run of this test program on an Xvfb of its
// own, with the X platform, while this one reads the screen.

#include "platform/fargkarta.h"

#include "platform/centrera.h"
#include "platform/dialoger_qt.h"

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

// An Xvfb of the test's own, on the display number it chooses itself.
class EgenXvfb
{
public:
    EgenXvfb()
    {
        int ror[2];
        if (::pipe(ror) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(ror[1], 3);
            const int tyst = ::open("/dev/null", O_WRONLY);
            ::dup2(tyst, 1);
            ::dup2(tyst, 2);
            ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ror[1]);
        QByteArray nummer;
        pollfd p{ror[0], POLLIN, 0};
        char tecken = 0;
        while (m_pid > 0 && ::poll(&p, 1, 10000) == 1 && ::read(ror[0], &tecken, 1) == 1 && tecken != '\n')
            nummer += tecken;
        ::close(ror[0]);
        if (!nummer.isEmpty())
            m_display = ":" + QString::fromLatin1(nummer);
    }
    ~EgenXvfb()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    EgenXvfb(const EgenXvfb&) = delete;
    EgenXvfb& operator=(const EgenXvfb&) = delete;

    QString display() const { return m_display; }

private:
    pid_t m_pid = -1;
    QString m_display;
};

// The share of black pixels in `ruta` of an xwd picture of a 24-bit screen; empty when it cannot be read.
std::optional<double> svart_andel(const QByteArray& xwd, const QRect& ruta)
{
    const auto falt = [&](int i) -> quint32 {
        const auto* b = reinterpret_cast<const uchar*>(xwd.constData()) + 4 * i;
        return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
    };
    if (xwd.size() < 100)
        return std::nullopt;
    const quint32 huvud = falt(0), bredd = falt(4), hojd = falt(5), byteordning = falt(7), bitar = falt(11),
                  radlangd = falt(12), farger = falt(19);
    const quint32 mask = falt(14) | falt(15) | falt(16);
    const qint64 bild = qint64(huvud) + qint64(farger) * 12;
    if (bitar != 32 || bild + qint64(hojd) * radlangd > xwd.size() ||
        !QRect(0, 0, int(bredd), int(hojd)).contains(ruta))
        return std::nullopt;
    qint64 svarta = 0;
    for (int y = ruta.top(); y <= ruta.bottom(); ++y) {
        for (int x = ruta.left(); x <= ruta.right(); ++x) {
            const auto* p =
                reinterpret_cast<const uchar*>(xwd.constData()) + bild + qint64(y) * radlangd + 4 * x;
            const quint32 varde =
                byteordning == 0
                    ? quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24
                    : quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
            svarta += (varde & mask) == 0;
        }
    }
    return double(svarta) / (double(ruta.width()) * ruta.height());
}

// The login window and, over it, the verification box of a new fitter's first login, as the program shows
// them, with the program's colour-map rule in force. Tells the box's place on screen in the file named by
// VEXMORA_SKARMRUTA once it has been shown for a while, and waits there until it is ended.
TEST(Skarmen, DISABLED_VisaRutanOverInloggningen)
{
    platform::anvand_skarmens_fargkarta();
    QWidget inloggning;
    inloggning.setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    inloggning.setWindowTitle("Vexmora");
    inloggning.resize(500, 350);
    platform::centrera(inloggning);
    inloggning.show();
    inloggning.activateWindow();
    QTimer::singleShot(1500, [] {
        QWidget* ruta = QApplication::activeModalWidget();
        QFile ut(qEnvironmentVariable("VEXMORA_SKARMRUTA"));
        if (ruta && ut.open(QIODevice::WriteOnly)) {
            const QRect g = ruta->frameGeometry();
            ut.write(QStringLiteral("%1 %2 %3 %4")
                         .arg(g.x())
                         .arg(g.y())
                         .arg(g.width())
                         .arg(g.height())
                         .toLatin1());
        }
    });
    platform::QtDialoger().inmatning("Skriv ditt lösenord en gång till för att verifiera", "verifiera", "");
}

// A box that lies over a window of the program is drawn on the screen, not left a black rectangle.
TEST(Skarmen, ABoxOverTheLoginWindowIsDrawnOnTheScreen)
{
    for (const char* program : {"Xvfb", "xwd"})
        if (QStandardPaths::findExecutable(program).isEmpty())
            GTEST_SKIP() << program << " is not installed";
    EgenXvfb x;
    if (x.display().isEmpty())
        GTEST_SKIP() << "Xvfb does not start here";
    QTemporaryDir mapp;
    const QString rutfil = mapp.filePath("ruta");

    QProcess barn;
    QProcessEnvironment miljo = QProcessEnvironment::systemEnvironment();
    miljo.insert("DISPLAY", x.display());
    miljo.insert("QT_QPA_PLATFORM", "xcb");
    miljo.insert("VEXMORA_SKARMRUTA", rutfil);
    barn.setProcessEnvironment(miljo);
    barn.start(
        QCoreApplication::applicationFilePath(),
        {"--gtest_also_run_disabled_tests", "--gtest_filter=Skarmen.DISABLED_VisaRutanOverInloggningen"});
    ASSERT_TRUE(barn.waitForStarted());
    QElapsedTimer tid;
    tid.start();
    while (!QFile::exists(rutfil) && barn.state() == QProcess::Running && tid.elapsed() < 30000)
        QThread::msleep(50);
    QThread::msleep(200);
    QFile f(rutfil);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly))
        << "the box was never shown: " << barn.readAllStandardOutput().toStdString();
    const QList<QByteArray> tal = f.readAll().split(' ');
    ASSERT_EQ(tal.size(), 4);
    const QRect ruta(tal[0].toInt(), tal[1].toInt(), tal[2].toInt(), tal[3].toInt());

    QProcess xwd;
    xwd.start("xwd", {"-root", "-silent", "-display", x.display()});
    ASSERT_TRUE(xwd.waitForFinished(30000));
    const QByteArray bild = xwd.readAllStandardOutput();
    barn.kill();
    barn.waitForFinished();

    // The box's inside: a painted box has a few black pixels of text; a box left unpainted is all black.
    const auto andel = svart_andel(bild, ruta.adjusted(2, 2, -2, -2));
    ASSERT_TRUE(andel.has_value()) << "the screen could not be read";
    EXPECT_LT(*andel, 0.3) << "the box at " << ruta.x() << "," << ruta.y() << " is black on the screen";
}

} // namespace
