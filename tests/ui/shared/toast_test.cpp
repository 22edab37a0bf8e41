/*
 * Drives the toasts with real timers and mouse clicks, and checks how guarded() turns what an
 * action throws into an error toast. The tests put toasts on a shown host window and read them
 * back from AppToast::live(), a shared list that runs from the oldest toast to the newest.
 * Positions are read after the fade-in has had time to finish, while changes to the list itself
 * are checked straight away. The last two tests look at the AppLabel inside the toast, to tell a
 * text that was cut from one shown whole.
 */
#include "kit_fixture.h"

#include "auth/permission_refusal.h"
#include "core/user_error.h"
#include "data/models/app_user.h"
#include "db/db_error.h"
#include "support/layout_check.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_row_action.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/toast_host.h"
#include "ui/shared/text/app_label.h"

#include <QAbstractButton>
#include <QTest>

namespace {

class Toasts : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // The host has to be on screen before a test starts: toasts are placed against its right
        // edge, and with no window shown none appears.
        host_ = showHost(nullptr, 1200, 700);
    }

    QStringList liveMessages() const {
        QStringList messages;
        for (const ToastHost* toast : AppToast::live())
            messages << toast->message();
        return messages;
    }

    QWidget* host_ = nullptr;
};

TEST_F(Toasts, AFourthPushesTheOldestOutAndTheRestMoveUp) {
    for (const char* text : {"uno", "dos", "tres"})
        AppToast::info(host_, QString::fromLatin1(text));
    // The 50 ms beyond the fade let the cards come to rest, so the tops read next are final ones.
    QTest::qWait(AppToast::kFadeMs + 50);
    const int firstTop = AppToast::live().at(0)->y();
    const int thirdTop = AppToast::live().at(2)->y();
    // Stacked toasts sit 78 pixels apart from top to top, so the third starts 156 below the first.
    EXPECT_EQ(thirdTop - firstTop, 2 * 78);

    AppToast::warning(host_, QStringLiteral("cuatro"));
    // Read without waiting: the oldest has to leave the list as soon as the fourth comes in, not
    // when its fade ends.
    EXPECT_EQ(liveMessages(), (QStringList{QStringLiteral("dos"), QStringLiteral("tres"),
                                           QStringLiteral("cuatro")}));
    QTest::qWait(AppToast::kFadeMs + 50);
    EXPECT_EQ(AppToast::live().at(0)->y(), firstTop) << "the second moved up to the top";
    const ToastHost* newest = AppToast::live().at(2);
    EXPECT_EQ(newest->y(), thirdTop) << "the new one is third from the top";
    EXPECT_EQ(newest->type(), ToastType::warning);
    // The widget is 8 pixels larger than the visible card on each side, so the card is the
    // geometry shrunk by that much.
    const QRect card = newest->geometry().adjusted(8, 8, -8, -8);
    // QRect::right() is the last pixel inside the card, hence the extra 1. In a host 1200 wide,
    // right() is 1181 and the gap is 1200 - 1181 - 1 = 18.
    EXPECT_EQ(host_->width() - card.right() - 1, 18);
    EXPECT_LE(card.width(), 340);
}

TEST_F(Toasts, StayAtTheRightEdgeWhenTheWindowIsResized) {
    AppToast::info(host_, QStringLiteral("Guardado"));
    QTest::qWait(AppToast::kFadeMs + 50);
    host_->resize(900, 700);
    // Lets the event loop deliver the resize before the toast's new place is read.
    QTest::qWait(10);
    const QRect card = AppToast::live().at(0)->geometry().adjusted(8, 8, -8, -8);
    EXPECT_EQ(host_->width() - card.right() - 1, 18);
}

TEST_F(Toasts, GoneAfterThreeSecondsAndItsFade) {
    AppToast::success(host_, QStringLiteral("Respaldo creado"));
    // Stops 300 ms short of the display time, so the toast must still be listed even with some
    // delay in the wait.
    QTest::qWait(AppToast::kDisplayMs - 300);
    EXPECT_EQ(AppToast::live().size(), 1);
    // Timers never fire early, but a loaded machine may run them late.
    EXPECT_TRUE(QTest::qWaitFor([] { return AppToast::live().isEmpty(); }, 5000));
}

TEST_F(Toasts, CloseCrossDismissesOnceWhileFading) {
    AppToast::error(host_, QStringLiteral("No se pudo guardar"), QStringLiteral("Error"));
    ToastHost* toast = AppToast::live().at(0);
    QTest::mouseClick(toast->closeButton(), Qt::LeftButton);
    EXPECT_TRUE(toast->isClosing());
    QTest::mouseClick(toast->closeButton(), Qt::LeftButton);  // no further effect
    EXPECT_TRUE(QTest::qWaitFor([] { return AppToast::live().isEmpty(); }, 5000));
}

TEST_F(Toasts, AnActionRunsOnceFromItsButtonAndClosesTheToast) {
    int runs = 0;
    // The action holds a reference to the local counter, so the test may not end before the toast
    // is gone; the last wait sees to that.
    AppToast::withAction(host_, QStringLiteral("El ticket se mandó pero la impresora no confirmó"),
                         QStringLiteral("Impresión"), ToastType::warning,
                         {QStringLiteral("Reimprimir"), [&] { ++runs; }});
    AppToast::info(host_, QStringLiteral("Sin acción"));
    ASSERT_EQ(AppToast::live().size(), 2);
    EXPECT_EQ(AppToast::live().at(1)->actionButton(), nullptr);
    ToastHost* toast = AppToast::live().at(0);
    ASSERT_NE(toast->actionButton(), nullptr);
    EXPECT_EQ(toast->actionButton()->text(), QStringLiteral("Reimprimir"));
    // The plain toast fades after its three seconds; the one with an action is still there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return liveMessages() == QStringList({toast->message()}); },
                                AppToast::kActionDisplayMs - 1000))
        << "it stays to be reached";
    // The wait above gives up one second before kActionDisplayMs, so passing it shows that the
    // plain toast left well before this one was due to go.
    QTest::mouseClick(toast->actionButton(), Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(toast->isClosing());
    EXPECT_TRUE(QTest::qWaitFor([] { return AppToast::live().isEmpty(); }, 5000));
}

TEST_F(Toasts, WithoutAnyWindowNothingIsShown) {
    // A null context names no window, and closing the host leaves none to fall back on.
    host_->close();
    QTest::qWait(10);
    AppToast::info(nullptr, QStringLiteral("nadie lo ve"));
    EXPECT_TRUE(AppToast::live().isEmpty());
}

TEST_F(Toasts, GuardedShowsEveryKindOfFailureAndStopsIt) {
    // The action throws one kind of failure; shown is the whole toast text, with the prefix given
    // to guarded() in front.
    struct Case {
        std::function<void()> action;
        QString shown;
    };
    const QList<Case> cases{
        {[] { throw UserError(QStringLiteral("El código ya existe.")); },
         QStringLiteral("No se pudo guardar: El código ya existe.")},
        {[] {
             // An error that carries its SQL statement shows a general text, with neither the
             // engine's words nor the statement in it. The next case, a DbError built from a
             // message alone, shows that message as it is.
             throw DbError(QStringLiteral("near \"SELEC\": syntax error"),
                           QStringLiteral("SELEC x"), {}, 1);
         },
         QStringLiteral("No se pudo guardar: La base de datos no pudo hacer lo pedido. Volvé a "
                        "intentar; si sigue pasando, avisale a soporte.")},
        {[] { throw DbError(QStringLiteral("La base de datos está cerrada.")); },
         QStringLiteral("No se pudo guardar: La base de datos está cerrada.")},
        {[] { throw std::runtime_error("bad_alloc"); },
         QStringLiteral("No se pudo guardar: Ocurrió un error inesperado. Intentá de nuevo.")},
        {[] { throw 42; },
         QStringLiteral("No se pudo guardar: Ocurrió un error inesperado. Intentá de nuevo.")},
    };
    for (const Case& c : cases) {
        // False tells the caller that the action failed; the exception itself must not get out of
        // guarded(), not even a thrown int.
        EXPECT_FALSE(guarded(host_, c.action, QStringLiteral("No se pudo guardar: ")));
        ASSERT_FALSE(AppToast::live().isEmpty());
        // Toasts from earlier cases may still be up, so only the newest is compared.
        EXPECT_EQ(AppToast::live().last()->message(), c.shown);
        EXPECT_EQ(AppToast::live().last()->type(), ToastType::error);
    }
    bool ran = false;
    // The error toasts above are still counted here, so success is checked as no change in the
    // number and not as an empty list.
    const qsizetype before = AppToast::live().size();
    EXPECT_TRUE(guarded(host_, [&ran] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(AppToast::live().size(), before) << "success shows nothing";
}

TEST_F(Toasts, KitControlsShowWhatTheirCallbacksThrow) {
    // The callback throws with no guarded() around it in the test, so the control itself has to
    // catch the error and show it.
    auto* action = new AppRowAction(
        QStringLiteral("delete"), QStringLiteral("Eliminar"), AppColorRole::danger,
        [] { throw UserError(QStringLiteral("No se puede borrar.")); }, host_);
    action->show();
    QTest::mouseClick(action, Qt::LeftButton);
    ASSERT_EQ(AppToast::live().size(), 1);
    EXPECT_EQ(AppToast::live().first()->message(), QStringLiteral("No se puede borrar."));
}

TEST_F(Toasts, GuardedSurvivesAContextDeletedByTheAction) {
    auto* context = new QWidget(host_);
    EXPECT_FALSE(guarded(context, [context] {
        // The context is gone before the throw, so the pointer given to guarded() can no longer be
        // used to place the toast. The message still has to appear, on a window that is left.
        delete context;
        throw UserError(QStringLiteral("Se cerró."));
    }));
    ASSERT_FALSE(AppToast::live().isEmpty());
    EXPECT_EQ(AppToast::live().last()->message(), QStringLiteral("Se cerró."));
}

}  // namespace

TEST_F(Toasts, AVeryLongMessageStopsAtSixLinesWithItsWholeTextAsTooltip) {
    // The 5000 digits have no space to break at, so wrapping at words alone could not keep them
    // inside the card.
    const QString scan = QStringLiteral("No se encontró ") + QString(5000, QLatin1Char('7'));
    AppToast::error(host_, scan);
    QTest::qWait(AppToast::kFadeMs + 50);
    const ToastHost* toast = AppToast::live().at(0);
    // message() keeps the full text; only the label below holds the shortened one, ending in an
    // ellipsis.
    EXPECT_EQ(toast->message(), scan);
    EXPECT_LT(toast->height(), 190) << "six lines and the card's margins";
    const auto* body = toast->findChild<AppLabel*>();
    ASSERT_TRUE(body);
    EXPECT_TRUE(body->text().endsWith(QChar(0x2026))) << body->text().toStdString();
    EXPECT_EQ(body->toolTip(), scan);
    EXPECT_TRUE(fitsItsWindow(host_));
}

TEST_F(Toasts, EveryPermissionRefusalShowsWhole) {
    for (const Permission& permission : kPermissions()) {
        const QString refusal = PermissionRefusal::of(permission.key);
        AppToast::error(host_, refusal);
        QTest::qWait(AppToast::kFadeMs + 50);
        const auto* body = AppToast::live().last()->findChild<AppLabel*>();
        ASSERT_TRUE(body);
        // The label's text may hold line breaks put in for wrapping; turning them back into spaces
        // makes it comparable with the refusal.
        EXPECT_EQ(body->text().replace(u'\n', u' '), refusal) << refusal.toStdString();
        // A cut text carries its whole wording as tooltip, so an empty tooltip means nothing was
        // cut. The height check after it covers lines that are there but clipped.
        EXPECT_TRUE(body->toolTip().isEmpty()) << refusal.toStdString();
        EXPECT_GE(body->height(), body->heightForWidth(body->width())) << refusal.toStdString();
    }
    EXPECT_TRUE(fitsItsWindow(host_));
}
