/*
 * Shows the business logo and replaces or removes it. A chosen file passes from chooseLogo()
 * through a background check to storeChecked(), which hands the accepted bytes to TicketLogo and
 * waits for the write without blocking. Every path, including a cancelled or refused one, ends in
 * finish(), which frees the buttons, redraws the row and emits finished().
 */
#include "ui/config/logo_row.h"

#include "core/logo_pick.h"
#include "printing/ticket_logo.h"
#include "ui/shared/actions/guarded.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_text_button.h"
#include "ui/shared/inputs/file_chooser.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kPreview = 76;

}  // namespace

LogoRow::LogoRow(QWidget* parent)
    : QWidget(parent),
      preview_(new QLabel),
      explanation_(new AppLabel({}, {12.5, 400, AppColorRole::muted})),
      error_(new AppLabel({}, {12.5, 600, AppColorRole::danger})),
      choose_(appOutlinedButton(
          {}, [this] { chooseLogo(); }, QStringLiteral("upload"))),
      remove_(appTextButton(QStringLiteral("Quitar"))) {
    preview_->setFixedSize(kPreview, kPreview);
    preview_->setAlignment(Qt::AlignCenter);
    explanation_->setWordWrap(true);
    error_->setWordWrap(true);
    error_->hide();
    connect(remove_, &QPushButton::clicked, this, [this] { removeLogo(); });

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(choose_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(new AppLabel(QStringLiteral("Logo del negocio"), {14, 700}));
    texts->addWidget(explanation_);
    texts->addWidget(error_);
    texts->addLayout(buttons);
    auto* row = rowLayout(this, 14);
    row->addWidget(preview_, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
    // The placeholder icon and the preview's background are painted in theme colours, so they have
    // to be drawn again when the theme changes.
    AppTheme::follow(this, [this] { showLogo(); });
}

// isVisible() is also false while a parent is hidden, so an error reads as empty until the row
// itself is on screen.
QString LogoRow::errorText() const {
    return error_->isVisible() ? error_->text() : QString();
}

// The buttons are disabled before the file dialog opens, so each way out has to go through
// finish() to enable them again. Cancelling the dialog does so with no error text.
void LogoRow::chooseLogo() {
    setBusy(true);
    error_->hide();
    const QString path = FileChooser::openFile(this, QStringLiteral("Elegí el logo"),
                                               {QStringLiteral("png"), QStringLiteral("jpg"),
                                                QStringLiteral("jpeg"), QStringLiteral("bmp")});
    if (path.isEmpty())
        return finish({});
    // The watcher belongs to the row and goes away with it, so its callback can't reach a
    // destroyed row. It's connected before it gets the future, so that even a check that ends at
    // once is noticed.
    auto* check = new QFutureWatcher<LogoPick>(this);
    connect(check, &QFutureWatcher<LogoPick>::finished, this, [this, check] {
        // deleteLater() waits for the event loop, so the result can still be read on the next
        // line.
        check->deleteLater();
        storeChecked(check->result());
    });
    check->setFuture(LogoPick::check(path));
}

void LogoRow::storeChecked(const LogoPick& pick) {
    if (!pick.accepted())
        return finish(pick.refusal);
    QFuture<void> stored;
    // This covers a failure while the write is being started; the write itself goes on in the
    // returned future.
    if (!guarded(this, [&] { stored = TicketLogo::setImage(pick.bytes); }))
        return finish({});
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher] {
        watcher->deleteLater();
        // Whether it worked is judged by TicketLogo holding a logo once the write has ended; if it
        // has none, the file is reported as unreadable.
        finish(TicketLogo::hasLogo() ? QString() : LogoPick::unreadable());
    });
    watcher->setFuture(stored);
}

// An empty image removes the logo. This waits on the UI thread until the removal is done, so
// finish() draws the row from the new state. If starting it fails there is no future to wait for.
void LogoRow::removeLogo() {
    QFuture<void> removed;
    if (guarded(this, [&] { removed = TicketLogo::setImage({}); }))
        removed.waitForFinished();
    finish({});
}

// The signal comes last, so a listener already finds isBusy() false, the error text set and the
// preview redrawn. An empty error hides the label.
void LogoRow::finish(const QString& error) {
    error_->setText(error);
    error_->setVisible(!error.isEmpty());
    setBusy(false);
    showLogo();
    Q_EMIT finished();
}

void LogoRow::setBusy(bool busy) {
    busy_ = busy;
    choose_->setEnabled(!busy);
    remove_->setEnabled(!busy);
}

void LogoRow::showLogo() {
    const bool has = TicketLogo::hasLogo();
    QPixmap picture;
    if (has)
        picture = QPixmap::fromImage(QImage::fromData(TicketLogo::bytes));
    // Stored bytes that don't decode as an image give a null picture and get the placeholder,
    // while the texts and the remove button still treat the logo as present.
    if (!picture.isNull()) {
        // The picture is scaled to cover the whole square and the excess is cut off at the right
        // or bottom. An image of 200 x 100 becomes 152 x 76, of which the left 76 columns are
        // shown.
        preview_->setPixmap(picture
                                .scaled(kPreview, kPreview, Qt::KeepAspectRatioByExpanding,
                                        Qt::SmoothTransformation)
                                .copy(0, 0, kPreview, kPreview));
    } else {
        preview_->setPixmap(
            AppIcon::pixmap(QStringLiteral("image"), AppTheme::color(AppColorRole::muted), 34));
    }
    preview_->setStyleSheet(
        QStringLiteral("border-radius: 12px; background: %1;")
            .arg(AppTheme::css(AppTheme::tint(AppTheme::color(AppColorRole::muted), 0.12))));
    explanation_->setText(
        has ? QStringLiteral("Se imprime en el ticket y, si lo prendés en el diseñador, también "
                             "en la factura de hoja carta.")
            : QStringLiteral(
                  "Una imagen chica (PNG o JPG). Sirve para el ticket y para la factura de hoja "
                  "carta."));
    choose_->setText(has ? QStringLiteral("Cambiar") : QStringLiteral("Cargar logo"));
    remove_->setVisible(has);
}
