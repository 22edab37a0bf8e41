/*
 * Drives widgets for tests: it shows them in windows, waits for dialogs, finds and clicks
 * controls, reads back visible text and repeats gallery shots over sizes and themes. A dialog wait
 * is registered before the dialog opens, since its timer needs a running event loop, such as that
 * of a modal dialog, to fire. The button lookups skip hidden controls, so the window has to be
 * shown first. Theme changes act on the whole application, not on one widget.
 */
#include "support/ui_helpers.h"

#include "core/theme_controller.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/feedback/app_toast.h"
#include "ui/shared/feedback/toast_host.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_stat_card.h"
#include "ui/shared/lists/app_data_list_view.h"
#include "ui/shared/lists/app_list_delegate.h"
#include "ui/shared/text/app_fit_text.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"
#include "ui/shell/window_control.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

void applyKitTheme(bool dark) {
    ThemeController::instance().set(dark);
    // Built after the controller is set, since buildAppTheme() takes no mode of its own.
    const AppThemeData theme = buildAppTheme();
    QApplication::setPalette(theme.palette);
    qApp->setStyleSheet(theme.styleSheet);
}

namespace {

// Owns the polls still waiting for a dialog, so a test can drop them.
QObject& pendingDialogWaits() {
    // Never destroyed: its timers would otherwise be torn down after the application.
    static auto* waits = new QObject;
    return *waits;
}

}  // namespace

// Deleting a timer drops its callback with it, so a wait whose dialog never came cannot act in a
// later test.
void forgetDialogWaits() {
    qDeleteAll(pendingDialogWaits().findChildren<QTimer*>(Qt::FindDirectChildrenOnly));
}

// Looks every 5 ms at the active modal widget and calls `act` once, on the first visible overlay
// that is not `besides`. The function itself returns at once; `act` runs later from the event
// loop.
void whenDialogOpens(std::function<void(AppModalOverlay*)> act, const QWidget* besides) {
    auto* poll = new QTimer(&pendingDialogWaits());
    poll->setInterval(5);
    // Watched through a QPointer: once `besides` is gone, the next dialog may
    // well be built at its address (both on the caller's stack).
    const QPointer<const QWidget> below(besides);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act, below] {
        auto* dialog = qobject_cast<AppModalOverlay*>(QApplication::activeModalWidget());
        if (!dialog || dialog == below || !dialog->isVisible())
            return;
        // Stopped before the 20 ms wait, which runs the event loop: the 5 ms timer could fire
        // again there and call `act` more than once.
        poll->stop();
        poll->deleteLater();
        QTest::qWait(20);
        act(dialog);
    });
    poll->start();
}

QWidget* showHost(QWidget* content, int width, int height) {
    auto* host = new QWidget;
    // Closing the host deletes it together with `content`, which the layout made its child.
    host->setAttribute(Qt::WA_DeleteOnClose);
    host->setAutoFillBackground(true);
    host->setObjectName(QStringLiteral("host"));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        layout->addWidget(content);
    host->resize(width, height);
    host->show();
    host->activateWindow();
    QTest::qWait(10);
    return host;
}

QMainWindow* showInMainWindow(QWidget* content, int width, int height) {
    auto* window = new QMainWindow;
    window->setMinimumSize(320, 480);
    window->setCentralWidget(content);
    window->resize(width, height);
    WindowControl::attach(window);
    window->show();
    window->activateWindow();
    return window;
}

void settleLayouts() {
    // Each round delivers what the one before posted (a layout request, the card
    // fitted again, the scroll area resized); a handful of rounds covers any chain.
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Takes the first visible match and compares the whole text, so a '&' that marks a shortcut key
// has to be given too.
QPushButton* buttonWithText(QWidget* parent, const QString& text) {
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

QAbstractButton* rowActionWithTip(QWidget* parent, const QString& tooltip) {
    for (QAbstractButton* button : parent->findChildren<QAbstractButton*>()) {
        if (button->toolTip() == tooltip && button->isVisible())
            return button;
    }
    return nullptr;
}

QString galleryPath(const QString& name, bool dark) {
    return galleryDir() + QLatin1Char('/') + name +
           (dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"));
}

void closeAllWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        widget->close();
    // Delete-on-close is deferred to the event loop, so a short wait lets closed hosts go.
    QTest::qWait(1);
}

QString galleryDir() {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(dir);
    return dir;
}

const QList<GallerySize>& gallerySizes() {
    static const QList<GallerySize> sizes{{QStringLiteral("wide"), {1366, 768}},
                                          {QStringLiteral("laptop"), {1024, 768}},
                                          {QStringLiteral("phone"), {390, 844}}};
    return sizes;
}

void forEachGalleryShot(const std::function<void(const QString& suffix, QSize size)>& shoot) {
    forEachGalleryShot(gallerySizes(), shoot);
}

QList<GallerySize> gallerySizesWith480() {
    return gallerySizes() + QList<GallerySize>{{QStringLiteral("480"), QSize(480, 800)}};
}

// Goes through the sizes in light, then again in dark: the three standard sizes give six shots,
// from wide-light.png to phone-dark.png.
void forEachGalleryShot(const QList<GallerySize>& sizes,
                        const std::function<void(const QString& suffix, QSize size)>& shoot) {
    for (const bool dark : {false, true}) {
        applyKitTheme(dark);
        for (const GallerySize& size : sizes)
            shoot(QStringLiteral("%1-%2.png")
                      .arg(size.name, dark ? QStringLiteral("dark") : QStringLiteral("light")),
                  size.size);
    }
    // Puts the light theme back for whatever runs next.
    applyKitTheme(false);
}

QString newestToast() {
    const QList<ToastHost*> toasts = AppToast::live();
    return toasts.isEmpty() ? QString() : toasts.last()->message();
}

void rollWheelOver(QWidget* widget, bool up) {
    const QPointF middle = QRectF(widget->rect()).center();
    // 120 is one notch of an ordinary wheel, positive when rolled up.
    QWheelEvent wheel(middle, widget->mapToGlobal(middle), QPoint(), QPoint(0, up ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // As QTest types keys: sendEvent would mark the event as the program's own.
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(widget, &wheel);
}

QString visibleTexts(QWidget* widget) {
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        // Labels in the icon font hold glyphs, not words. isVisibleTo() asks whether a label would
        // show if `widget` did, so a widget not yet shown can be read.
        if (!label->isVisibleTo(widget) || label->text().isEmpty() ||
            label->font().family() == AppIcon::font(14).family())
            continue;
        const auto* kit = qobject_cast<const AppLabel*>(label);
        const QString text = kit ? kit->fullText() : label->text();
        // Rich text is reduced to its words, so a bold 12 reads as plain 12.
        texts << (Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText()
                                            : text);
    }
    return texts.join(QLatin1Char('\n'));
}

// Gives one line per card: if its labels read A and B and its AppFitText reads 12, the line is "A,
// B: 12". Each card must contain an AppFitText.
QStringList statCardFigures(QWidget* within) {
    QStringList found;
    for (AppStatCard* card : within->findChildren<AppStatCard*>())
        found << visibleTexts(card).replace(u'\n', QStringLiteral(", ")) + QStringLiteral(": ") +
                     card->findChild<AppFitText*>()->text();
    return found;
}

void clickListAction(AppDataListView* list, int row, int action, int actions) {
    QTableView* table = list->table();
    // The actions sit in the last column, and visualRect() gives viewport coordinates, which the
    // click below uses.
    const QRect area =
        table->visualRect(table->model()->index(row, table->model()->columnCount() - 1));
    auto* delegate = qobject_cast<AppListDelegate*>(table->itemDelegate());
    // A failed assertion only leaves this helper; the calling test goes on with the failure
    // recorded.
    ASSERT_NE(delegate, nullptr);
    const QList<QRect> rects = delegate->actionRects(area, row, actions);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rects.at(action).center());
}

// Uses key presses rather than setText(), which would not emit textEdited; an empty `text` just
// clears the field.
void retypeField(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

QString errorUnder(QLineEdit* field) {
    const AppInput* input = AppInput::of(field);
    // The marker text keeps a field outside any AppInput from passing as one without an error.
    return input ? input->errorText() : QStringLiteral("(no es un campo del kit)");
}
