/*
 * Shows one transfer with a notice on its state, its product lines, its totals and the buttons
 * that fit it. The constructor makes the buttons first and then the body that lays them out, both
 * reading the copied transfer_. The state tests in noticeOf() and buttonsFor() decide what
 * appears, while the work behind each button stays with the functions the caller passes in. The
 * product lines sit in a scroller that grows with them up to a fixed height.
 */
#include "ui/transfers/transfer_detail_dialog.h"

#include "core/money.h"
#include "core/text_format.h"
#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/whatsapp_icon.h"
#include "ui/transfers/transfer_detail_line.h"
#include "ui/transfers/transfer_pills.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// A button's press, doing nothing when the page gave no action.
std::function<void()> press(const std::function<void()>& action) {
    // The function is copied into the press, so a button keeps working after the caller's
    // TransferDetailActions is gone. Calling an empty std::function would throw, hence the test.
    return [action] {
        if (action)
            action();
    };
}

// The lines' scroller: as tall as the lines, up to a limit beyond which they scroll.
class LinesScroller : public AppScroller {
public:
    // The height comes from lines_ on each query, so `limit` caps the whole scroller, frame
    // included.
    LinesScroller(QWidget* lines, int limit)
        : AppScroller(lines, Qt::Vertical), lines_(lines), limit_(limit) {
        // Fixed makes sizeHint() the exact height: the layout neither stretches a short list nor
        // squeezes a long one.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        // Wrapping names are as tall as the width they get.
        const int width = viewport()->width();
        const int tall = lines_->hasHeightForWidth() && width > 0 ? lines_->heightForWidth(width)
                                                                  : lines_->sizeHint().height();
        return {AppScroller::sizeHint().width(), std::min(limit_, tall + 2 * frameWidth())};
    }
    // The same size as minimum keeps a tight layout from shrinking the list below its hint.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // Only a new width can rewrap the names and change the height wanted. Reacting to height
    // changes too would ask for a new layout after the very resize that layout caused.
    void resizeEvent(QResizeEvent* event) override {
        AppScroller::resizeEvent(event);
        if (event->oldSize().width() != event->size().width())
            updateGeometry();
    }

private:
    QWidget* lines_;
    int limit_;
};

}  // namespace

// The frame keeps its close button only; the actions of the transfer are buttons inside the body.
TransferDetailDialog::TransferDetailDialog(QWidget* context, const TransferRow& transfer,
                                           const QList<TransferLine>& lines,
                                           const TransferDetailActions& actions,
                                           const QDateTime& now)
    : AppDialog(context, TransferPills::directionIcon(transfer), transfer.reference,
                subtitleOf(transfer), new QWidget, kWidth),
      transfer_(transfer) {
    setCloseLabel(QStringLiteral("Cerrar"));
    setShowAction(false);
    // This has to come before bodyOf(), which lays out whatever actionButtons_ holds at that
    // moment; the other way round the dialog would show no buttons. buttonsFor() in turn needs
    // transfer_, already set in the initializer list.
    actionButtons_ = buttonsFor(actions);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bodyOf(lines, now));
}

// otherCompany is the destination of an outgoing transfer and the origin of an incoming one, so
// only the preposition changes with the direction.
QString TransferDetailDialog::subtitleOf(const TransferRow& transfer) {
    const QString dot = QStringLiteral(" · ");
    return (transfer.isOut() ? QStringLiteral("A ") : QStringLiteral("De ")) +
           transfer.otherCompany + dot + TransferPills::dateOf(transfer) + dot +
           transferStatusLabel(transfer.status);
}

// States are tried in order: in transit, received, cancelled. A transfer received without
// differences gives nullopt, as does a state outside those three.
std::optional<TransferNotice> TransferDetailDialog::noticeOf(const TransferRow& transfer,
                                                             const QList<TransferLine>& lines,
                                                             const QDateTime& now) {
    if (transfer.isInTransit()) {
        // The day count picks the notice's colour in both directions but appears in the text of
        // outgoing transfers only. Below one day the phrase is left out; at 2 days the text starts
        // "Va en camino hace 2 día(s)".
        const qint64 days = transfer.daysInTransit(now);
        QString text;
        if (transfer.isOut()) {
            text = QStringLiteral("Va en camino");
            if (days >= 1)
                text +=
                    QStringLiteral(" hace ") + QString::number(days) + QStringLiteral(" día(s)");
            text += QStringLiteral(". Esta mercadería ya no está acá y todavía no está allá: ") +
                    Money::format(transfer.value) + QStringLiteral(" fuera de las dos tiendas.");
        } else {
            text = QStringLiteral(
                "Todavía no entró al inventario. Contá la mercadería y confirmá "
                "qué llegó de verdad.");
        }
        return TransferNotice{QStringLiteral("local_shipping"), text,
                              TransferPills::transitInk(days)};
    }
    if (transfer.isReceived()) {
        // Lines are counted here, not units: a line that is 10 units short adds 1, the same as a
        // line that is one unit short.
        const auto differing = std::count_if(
            lines.cbegin(), lines.cend(), [](const TransferLine& l) { return l.hasDifference(); });
        if (differing == 0)
            return std::nullopt;
        return TransferNotice{
            QStringLiteral("warning"),
            QStringLiteral("Llegó con diferencia en ") + QString::number(differing) +
                QStringLiteral(" artículo(s). Salió lo de la izquierda y llegó lo de la derecha."),
            AppColorRole::danger};
    }
    if (transfer.isCancelled())
        return TransferNotice{QStringLiteral("block"),
                              QStringLiteral("Cancelado: ") + transfer.cancelReason +
                                  QStringLiteral(". La mercadería volvió a esta sucursal."),
                              AppColorRole::muted};
    return std::nullopt;
}

QWidget* TransferDetailDialog::bodyOf(const QList<TransferLine>& lines, const QDateTime& now) {
    auto* content = new QWidget;
    auto* column = columnLayout(content, 12);

    // The notice is kept in the member as well as shown, so it remains available after the body is
    // built.
    notice_ = noticeOf(transfer_, lines, now);
    if (notice_)
        column->addWidget(new AppNoticeBox(notice_->icon, QString(), notice_->text, notice_->role));
    if (!transfer_.note.isEmpty()) {
        auto* note = wrappedLabel(transfer_.note, {.px = 12, .ink = AppColorRole::muted});
        column->addWidget(note);
    }

    auto* listed = new QWidget;
    auto* rows = columnLayout(listed, 0, QMargins(0, 0, 8, 0));
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            rows->addWidget(new AppDivider);
        rows->addWidget(new TransferDetailLine(lines.at(i), transfer_));
    }
    // Takes up spare height, so that a few rows stay together at the top.
    rows->addStretch();
    column->addWidget(new LinesScroller(listed, kLinesMaxHeight));

    column->addWidget(new AppDivider);
    auto* footer = new QHBoxLayout;
    // The stretch of 1 gives this label the spare width and so pushes the value to the right edge.
    footer->addWidget(
        new AppLabel(QString::number(transfer_.items) + QStringLiteral(" artículos · ") +
                         formatQuantity(transfer_.units) + QStringLiteral(" unidades"),
                     {.px = 12, .ink = AppColorRole::muted}),
        1);
    footer->addWidget(new AppLabel(Money::format(transfer_.value), {.weight = 700}));
    column->addLayout(footer);

    if (!actionButtons_.isEmpty()) {
        column->addWidget(new AppDivider);
        auto* buttons = new QVBoxLayout;
        buttons->setSpacing(9);
        // The buttons were made without a parent; they get one when their layout joins the column
        // of `content`.
        for (QPushButton* button : std::as_const(actionButtons_))
            buttons->addWidget(button);
        column->addLayout(buttons);
    }
    return content;
}

// In transit, the sender can send the file or take the goods back, and the receiver can count
// them. Once received, only the receiving side has buttons, both for the acknowledgement. The
// remaining cases, such as a cancelled transfer or a received outgoing one, return an empty list,
// and bodyOf() then leaves out the divider too. The order in the list is the order on screen.
QList<QPushButton*> TransferDetailDialog::buttonsFor(const TransferDetailActions& actions) const {
    if (transfer_.isInTransit() && transfer_.isOut())
        return {new AppPrimaryButton(QStringLiteral("share"),
                                     QStringLiteral("Mandar el archivo a la otra sucursal"),
                                     press(actions.sendFile)),
                appOutlinedButton(QStringLiteral("No llegó: devolver la mercadería"),
                                  press(actions.takeBack), QStringLiteral("undo"),
                                  AppColorRole::danger)};
    if (transfer_.isInTransit())
        return {new AppPrimaryButton(QStringLiteral("inventory"),
                                     QStringLiteral("Contar y confirmar lo que llegó"),
                                     press(actions.receive), AppColorRole::teal)};
    if (transfer_.isReceived() && !transfer_.isOut())
        return {new AppPrimaryButton(AppIcon::kWhatsApp,
                                     QStringLiteral("Avisarles por WhatsApp qué llegó"),
                                     press(actions.tellByWhatsApp), WhatsAppIcon::kGreen),
                appOutlinedButton(QStringLiteral("Mandarles el acuse como archivo"),
                                  press(actions.sendReceiptFile), QStringLiteral("share"))};
    return {};
}
