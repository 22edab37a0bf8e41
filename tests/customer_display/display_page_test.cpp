// The built-in page in a real headless Chromium against the server, with a
// scripted point-of-sale snapshot.
#include "display_fixture.h"

#include "customer_display/customer_display_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

namespace {

const QString kChromium = QStringLiteral("/usr/bin/chromium");
// Real time, not page time: browse() kills a browser that runs longer, so a hung Chromium costs
// one failed test and not the whole run.
constexpr qint64 kBrowserPatienceMs = 120000;

// The snapshot of the n-th time the UI thread is asked for one (from 1).
using Script = std::function<CustomerDisplayState(int call)>;

// A test first calls play() to script what the server answers, then browse() to load the page
// against it and get back the final DOM. The page polls from another process, but the snapshots
// are built on this thread, so they arrive only while browse() keeps the event loop turning.
class DisplayPage : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so without the browser
        // no server is started and no DOM is judged.
        ASSERT_TRUE(QFileInfo::exists(kChromium)) << "scripts/install-deps.sh installs chromium";
        startDisplay();
    }

    void play(Script script) {
        // A second play() in the same test counts from 1 again, so each script can be read on its
        // own.
        calls_ = 0;
        CustomerDisplayServer::instance().setFuente(
            this, [this, script = std::move(script)] { return script(++calls_); });
    }

    // Loads the page for `virtualMs` of page time and gives back what Chromium
    // printed (the DOM with `--dump-dom`).
    QString browse(int virtualMs, const QStringList& output = {QStringLiteral("--dump-dom")},
                   const QString& size = QStringLiteral("1280,800")) {
        // A new profile for each run, so nothing cached by an earlier page load can answer for the
        // server. It is declared before the process and so is deleted after it.
        QTemporaryDir profile;
        QProcess chromium;
        chromium.setProgram(kChromium);
        // The budget counts the page's own clock, which Chromium runs ahead through timers without
        // waiting for real time. Once it is used up, the browser writes what `output` asks for and
        // exits.
        chromium.setArguments(QStringList{
                                  QStringLiteral("--headless"),
                                  QStringLiteral("--no-sandbox"),
                                  QStringLiteral("--disable-gpu"),
                                  QStringLiteral("--no-first-run"),
                                  QStringLiteral("--no-proxy-server"),
                                  QStringLiteral("--hide-scrollbars"),
                                  QStringLiteral("--user-data-dir=") + profile.path(),
                                  QStringLiteral("--window-size=") + size,
                                  QStringLiteral("--virtual-time-budget=%1").arg(virtualMs),
                              } +
                              output +
                              QStringList{QStringLiteral("http://127.0.0.1:%1/").arg(port_)});
        chromium.start();
        // The server needs this thread's events while the page polls. The end
        // of the browser may be noticed by either call, so the state decides.
        QElapsedTimer waited;
        waited.start();
        while (chromium.state() != QProcess::NotRunning && waited.elapsed() < kBrowserPatienceMs) {
            // Waiting blocks the event loop, so it is done in slices of 10 ms with events handled
            // in between. One long wait would leave the page's polls without a fresh snapshot.
            chromium.waitForFinished(10);
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        // The second wait lets the killed process end before its QProcess is destroyed. The
        // failure is not fatal, so the caller still gets whatever was printed.
        if (chromium.state() != QProcess::NotRunning) {
            chromium.kill();
            chromium.waitForFinished();
            ADD_FAILURE() << "chromium did not finish";
        }
        return QString::fromUtf8(chromium.readAllStandardOutput());
    }

    // With the same `venta` as the answer before, this is a cart emptied by hand. With a higher
    // one it is a finished sale, and the page thanks.
    static CustomerDisplayState emptyCart(qint64 venta) {
        CustomerDisplayState state;
        state.negocio = QStringLiteral("Pulpería La Esquina");
        state.venta = venta;
        return state;
    }

    int calls_ = 0;
};

// Reads the dumped DOM as text and relies on `hidden` standing right after the id. An element that
// is missing altogether also counts as not shown, so a negative check needs a positive one on the
// same DOM beside it.
bool shown(const QString& dom, const QString& id) {
    return dom.contains(QStringLiteral("id=\"%1\"").arg(id)) &&
           !dom.contains(QStringLiteral("id=\"%1\" hidden").arg(id));
}

TEST_F(DisplayPage, DrawsTheCartAndNeverThanksOnTheFirstAnswer) {
    play([](int) { return cartOf(150, 7, QStringLiteral("<b>Pan</b>")); });
    const QString dom = browse(2500);
    EXPECT_TRUE(dom.contains("<span id=\"total\">L 150.00</span>")) << dom.toStdString();
    // The dump escapes text, so a name set as text comes out as `&lt;b&gt;`. A name inserted as
    // HTML would come out as a real `<b>` element, which the next check rules out.
    EXPECT_TRUE(dom.contains("&lt;b&gt;Pan&lt;/b&gt;")) << "names are text, not mark-up";
    EXPECT_FALSE(dom.contains("<b>Pan</b>"));
    EXPECT_TRUE(dom.contains("2 x L 25.00"));
    EXPECT_FALSE(shown(dom, "gracias")) << "a first answer never thanks, whatever its counter";
    EXPECT_FALSE(shown(dom, "bienvenida"));
    EXPECT_FALSE(shown(dom, "fila-descuento")) << "no discount, no discount line";
    EXPECT_GE(calls_, 2) << "the page polls";
}

TEST_F(DisplayPage, FollowsTheCartAndThanksForTheSaleWithItsTotal) {
    // The cart changes from the third call on, but the sale counter stays at 4, so the page must
    // redraw without thanking.
    play([](int call) {
        if (call <= 2)
            return cartOf(150, 4);
        CustomerDisplayState changed = cartOf(275.5, 4);
        changed.descuento = 10;
        return changed;
    });
    const QString changed = browse(3000);
    EXPECT_TRUE(changed.contains("<span id=\"total\">L 275.50</span>")) << changed.toStdString();
    // The sign is the typographic minus U+2212, not a hyphen, and has to match the page's
    // character exactly.
    EXPECT_TRUE(changed.contains("−L 10.00"));
    EXPECT_FALSE(shown(changed, "gracias"));

    // The counter goes from 4 to 5 on the fifth call, together with an empty cart. The thanks must
    // therefore use the total remembered from the answer before, 275.50, and neither the first 150
    // nor the empty cart's own.
    play([](int call) {
        if (call <= 2)
            return cartOf(150, 4);
        if (call <= 4)
            return cartOf(275.5, 4);
        return emptyCart(5);
    });
    const QString thanked = browse(5000);
    EXPECT_TRUE(shown(thanked, "gracias")) << thanked.toStdString();
    EXPECT_TRUE(thanked.contains("¡Gracias por su compra!"));
    EXPECT_TRUE(thanked.contains("Su total fue de L 275.50"));
    EXPECT_TRUE(shown(thanked, "bienvenida")) << "the empty cart waits under the thanks";
}

TEST_F(DisplayPage, EmptyCartWelcomesWithoutThanks) {
    // The cart empties from the third call on while the counter stays at 4.
    play([](int call) { return call <= 2 ? cartOf(150, 4) : emptyCart(4); });
    const QString dom = browse(3000);
    EXPECT_FALSE(shown(dom, "gracias")) << "emptying the cart by hand is no sale";
    EXPECT_TRUE(shown(dom, "bienvenida"));
    EXPECT_TRUE(dom.contains("<div id=\"bienvenida-mensaje\">Bienvenido</div>"));
}

TEST_F(DisplayPage, BannerShowsOnceTheServerIsGone) {
    play([](int call) {
        // The stop is queued for the next turn of the event loop, because this function runs while
        // the server is waiting for its result. Stopping right here would take the server down in
        // the middle of its own request.
        if (call == 2)
            QTimer::singleShot(0, [] { CustomerDisplayServer::instance().stop(); });
        return cartOf(150, 1);
    });
    const QString dom = browse(6000);
    EXPECT_TRUE(shown(dom, "sin-conexion")) << dom.toStdString();
    EXPECT_TRUE(dom.contains("Sin conexión con la caja"));
}

// Only checks that the pictures get written. How the page looks is left to whoever opens the
// gallery folder beside the test program.
TEST_F(DisplayPage, Gallery) {
    const QString gallery = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(gallery);
    play([](int) {
        CustomerDisplayState state = cartOf(275.5, 1);
        state.titulo = QStringLiteral("Caja 1");
        state.cliente = QStringLiteral("María López");
        state.descuento = 10;
        state.impuesto = 20.35;
        return state;
    });
    for (const auto& [name, size] :
         {std::pair{QStringLiteral("wide"), QStringLiteral("1280,800")},
          std::pair{QStringLiteral("tablet"), QStringLiteral("600,960")}}) {
        const QString file = gallery + QStringLiteral("/customer-display-%1.png").arg(name);
        // A picture from an earlier run would satisfy the check below even if Chromium wrote
        // nothing.
        QFile::remove(file);
        // The screenshot switch replaces the default `--dump-dom`, so the returned text is of no
        // use here.
        browse(2000, {QStringLiteral("--screenshot=") + file}, size);
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    }
    // The counter rises from 1 to 2 on the third call, so the picture is taken with the thanks on
    // screen.
    play([](int call) { return call <= 2 ? cartOf(275.5, 1) : emptyCart(2); });
    const QString thanks = gallery + QStringLiteral("/customer-display-thanks.png");
    QFile::remove(thanks);
    browse(4000, {QStringLiteral("--screenshot=") + thanks});
    EXPECT_TRUE(QFileInfo::exists(thanks));
}

}  // namespace
