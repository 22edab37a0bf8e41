/*
 * Shows a ticket's text in a read-only editor styled as paper, inside a modal card. The sheet is
 * built first, because its width and type size depend on both the longest line and the window; the
 * constructor then lays header, sheet and buttons around it. The card's height is worked out from
 * the laid-out document rather than from the editor's size hint. showTicketPreview runs the dialog
 * and calls onPrint only after it has closed with a yes.
 */
#include "ui/shared/dialogs/ticket_preview_dialog.h"

#include "ui/shared/buttons/app_primary_button.h"
#include "ui/shared/dialogs/app_dialog_header.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace {
constexpr int kSheetWidth = 320;
// The widest sheet the card holds, for 80 mm paper.
constexpr int kWidestSheet = 376;
constexpr int kCardWidth = 420;
constexpr int kCardMarginX = 8;
constexpr int kCardPadding = 20;
constexpr int kSheetPadding = 14;
constexpr int kLargestPixels = 12;  // 11.5 px at whole-pixel precision
constexpr int kSmallestPixels = 10;
// The theme's vertical scroll bar: a ticket too long for the card scrolls,
// and its lines still fit beside the bar.
constexpr int kScrollBarWidth = 10;
const QColor kTicketInk(0x1F, 0x29, 0x37);

// Measures with the font's current pixel size, so ticketFont has to call it again for each size it
// tries.
int widestLine(const QString& ticket, const QFont& font) {
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : ticket.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Every line of the ticket shows whole, as it prints: an 80 mm ticket gets
// a wider sheet and, when that is not enough, a smaller type.
QFont ticketFont(const QString& ticket, int widestSheet, int& sheetWidth) {
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Pixels left for text once the padding on both sides, 10 more and the scroll bar are taken
    // off: a 320 px sheet leaves 272, a 376 px one 328.
    const auto room = [](int width) { return width - 2 * kSheetPadding - 10 - kScrollBarWidth; };
    for (int pixels = kLargestPixels; pixels >= kSmallestPixels; --pixels) {
        mono.setPixelSize(pixels);
        const int needed = widestLine(ticket, mono);
        // Both widths are tried before the type shrinks, so a wider sheet wins over smaller
        // letters. If the longest line needs 300 px at 12 px type, it misses the 272 of the narrow
        // sheet, fits the 328 of the widest, and the type stays at 12.
        for (int width : {kSheetWidth, widestSheet}) {
            if (needed <= room(width)) {
                sheetWidth = width;
                return mono;
            }
        }
    }
    // Nothing fitted: the widest sheet is used with the smallest type, which the last turn of the
    // loop left set in mono.
    sheetWidth = widestSheet;
    return mono;
}

// `windowWidth` bounds the sheet: on a phone the card is narrower than 80 mm.
QTextEdit* ticketSheet(const QString& ticket, int windowWidth) {
    auto* sheet = new QTextEdit;
    sheet->setReadOnly(true);
    // Set after setReadOnly, which chooses interaction flags of its own and would drop the
    // keyboard selection.
    sheet->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    sheet->setLineWrapMode(QTextEdit::NoWrap);
    const int card = std::min(kCardWidth, windowWidth - 2 * kCardMarginX);
    // A 400 px window gives a 384 px card and a 344 px sheet; a wide window gives 420 and 380, cut
    // to 376. Below 320 the clamp raises the result, so the two widths ticketFont tries are never
    // in the wrong order.
    const int widestSheet = std::clamp(card - 2 * kCardPadding, kSheetWidth, kWidestSheet);
    int sheetWidth = kSheetWidth;
    const QFont mono = ticketFont(ticket, widestSheet, sheetWidth);
    sheet->setFixedWidth(sheetWidth);
    // The style sheet below repeats this family and size, since a font in a style sheet takes
    // precedence over setFont. Both must stay the font that ticketFont measured, or the chosen
    // width no longer matches the lines.
    sheet->setFont(mono);
    // The sheet is paper: white with dark grey ink in both themes.
    sheet->setStyleSheet(QStringLiteral("QTextEdit { background: white; color: %1;"
                                        " border: none; border-radius: 6px; padding: %4px;"
                                        " font-family: '%2'; font-size: %3px; }")
                             .arg(kTicketInk.name(), mono.family())
                             .arg(mono.pixelSize())
                             .arg(kSheetPadding));
    sheet->setAcceptRichText(false);
    sheet->setPlainText(ticket);
    // As wide as the room beside the bar: wider, a long ticket would scroll sideways too.
    sheet->document()->setTextWidth(sheetWidth - 2 * kSheetPadding - kScrollBarWidth);
    // The line height is a format of the blocks that exist now, so it has to be merged after
    // setPlainText has created them.
    QTextCursor cursor(sheet->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    cursor.mergeBlockFormat(spacing);
    auto* shadow = new QGraphicsDropShadowEffect(sheet);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 4);
    shadow->setColor(QColor(0x0B, 0x1D, 0x3A, 40));
    sheet->setGraphicsEffect(shadow);
    return sheet;
}
}  // namespace

TicketPreviewDialog::TicketPreviewDialog(QWidget* context, const QString& ticket,
                                         const QString& title, const QString& subtitle,
                                         const QString& icon, bool canPrint)
    : AppModalOverlay(context),
      sheet_(ticketSheet(ticket, ScreenSizeContext::windowWidthOf(context))) {
    // Close to the edges on a phone, where the 80 mm sheet needs the room.
    setCardLimits(kCardWidth, kCardMarginX, 28);
    layout_ = new QVBoxLayout(card());
    layout_->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    layout_->setSpacing(14);

    auto* header = new AppDialogHeader(icon, title, subtitle, 20, card());
    connect(header->closeCross(), &QAbstractButton::clicked, this, &QDialog::reject);
    layout_->addWidget(header);

    auto* paper = new QHBoxLayout;
    paper->setContentsMargins(0, 4, 0, 8);
    paper->addStretch();
    paper->addWidget(sheet_);
    paper->addStretch();
    layout_->addLayout(paper, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    if (canPrint) {
        print_ = new AppPrimaryButton(
            QStringLiteral("print"), QStringLiteral("Imprimir"), [this] { closeWith(true); },
            AppColorRole::accent, card(), 18);
        buttons->addWidget(print_, 1);
    }
    close_ = new QPushButton(canPrint ? QStringLiteral("No imprimir") : QStringLiteral("Cerrar"),
                             card());
    close_->setProperty("variant", QStringLiteral("outlined"));
    // Push buttons in a dialog are auto-default, so without this Enter could press the closing
    // button.
    close_->setAutoDefault(false);
    close_->setMinimumHeight(44);
    close_->setCursor(Qt::PointingHandCursor);
    // The icon is drawn in the theme's text colour of the moment, so it is built inside the
    // followed function rather than once.
    AppTheme::follow(close_, [this] {
        close_->setIcon(AppIcon::icon(QStringLiteral("close"), AppTheme::colors().text, 18));
    });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close_, 1);
    layout_->addLayout(buttons);

    if (!canPrint) {
        auto* note = new QHBoxLayout;
        note->setSpacing(6);
        note->addWidget(
            new AppIconLabel(QStringLiteral("info_outline"), AppColorRole::muted, 15, card()));
        auto* text = wrappedLabel(
            QStringLiteral(
                "Para que salga por la impresora, elegila en Configuración → Impresora."),
            {12, 400, AppColorRole::muted}, card());
        note->addWidget(text, 1);
        layout_->addLayout(note);
    }
}

int TicketPreviewDialog::maxCardHeight(int) const {
    return 740;
}

// An editor's size hint does not grow with its text, so the hint's share of the layout is swapped
// for the document's height plus 32. With a layout of 500, a hint of 192 and a document of 600,
// the result is 500 - 192 + 632 = 940.
int TicketPreviewDialog::naturalCardHeight(int cardWidth) const {
    const int sheetHeight = static_cast<int>(sheet_->document()->size().height()) + 32;
    const int chrome = layout_->hasHeightForWidth() ? layout_->totalHeightForWidth(cardWidth)
                                                    : layout_->totalSizeHint().height();
    return chrome - sheet_->sizeHint().height() + sheetHeight;
}

void showTicketPreview(QWidget* context, const QString& ticket, const QString& title,
                       const QString& subtitle, const QString& icon,
                       const std::function<void()>& onPrint) {
    // An empty onPrint turns into canPrint false, which leaves out the print button and adds the
    // note about choosing a printer. Closing by the cross or the other button rejects, and onPrint
    // is not run.
    TicketPreviewDialog dialog(context, ticket, title, subtitle, icon, static_cast<bool>(onPrint));
    if (dialog.run() && onPrint)
        onPrint();
}
