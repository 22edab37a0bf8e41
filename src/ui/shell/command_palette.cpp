/*
 * Shows a search overlay that lists matching targets and hands the chosen one to a callback.
 * Typing restarts a timer; when it runs out, buscar() fetches the hits and showHits() rebuilds the
 * rows from them. The arrow and Enter keys are caught on their way to the text field, so the
 * keyboard stays there while the selection moves. hits_, rows_ and selected_ share one index and
 * have to change together. showCommandPalette() is the way in and keeps a single palette open at a
 * time.
 */
#include "ui/shell/command_palette.h"

#include "ui/shared/buttons/app_icon_tile.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/layout/clear_layout.h"
#include "ui/shared/layout/screen_size_context.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"
#include "ui/shell/key_cap.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kCardWidth = 620;
constexpr int kTop = 90;
constexpr int kSide = 24;
constexpr int kPhoneTop = 56;
constexpr int kPhoneSide = 8;
constexpr int kListMaxHeight = 360;
constexpr int kHeaderHeight = 58;
constexpr int kFooterHeight = 42;
constexpr int kScrollMs = 90;
constexpr int kRowsAboveSelected = 2;
// Height assumed for one row when working out scroll positions; the rows themselves are 48 high
// and headings come between them.
constexpr int kRowPitch = 56;

// venta leaves the switch and takes the return at the end, which also gives a colour to a value
// outside the listed kinds.
AppInk kindInk(PaletteKind kind) {
    switch (kind) {
        case PaletteKind::modulo:
            return AppColorRole::accent;
        case PaletteKind::producto:
            return AppColorRole::teal;
        case PaletteKind::cliente:
            return AppColorRole::warning;
        case PaletteKind::venta:
            break;
    }
    return AppColorRole::danger;
}

// Returned by reference so that showCommandPalette() can store the new palette in it. The QPointer
// turns null when the palette is destroyed, which lets the next call create another.
QPointer<CommandPalette>& openPalette() {
    static QPointer<CommandPalette> palette;
    return palette;
}
}  // namespace

// Members are initialised in the order of their declaration, so list_ has to be declared before
// listLayout_ and scroller_, which read it here.
CommandPalette::CommandPalette(QWidget* context, QList<PaletteTarget> targets,
                               std::function<void(const QString&)> onGo)
    : ShellOverlay(context, 0.45),
      search_(std::move(targets)),
      onGo_(std::move(onGo)),
      field_(new QLineEdit),
      spinner_(new AppIconLabel(QStringLiteral("autorenew"), AppColorRole::muted, 18)),
      list_(new QWidget),
      listLayout_(new QVBoxLayout(list_)),
      scroller_(new AppScroller(list_, Qt::Vertical)),
      nothing_(new AppLabel(QStringLiteral("No se encontró nada"), {14, 500, AppColorRole::muted})),
      footer_(new QWidget),
      debounce_(new QTimer(this)) {
    setObjectName(QStringLiteral("commandPalette"));
    setCardLimits(kCardWidth, kSide, kTop);
    auto* layout = columnLayout(card(), 0);

    auto* header = new QWidget;
    header->setFixedHeight(kHeaderHeight);
    auto* headerRow = rowLayout(header, 10, {18, 0, 18, 0});
    headerRow->addWidget(new AppIconLabel(QStringLiteral("search"), AppColorRole::muted, 22));
    field_->setPlaceholderText(
        QStringLiteral("Escribí para buscar una pantalla, un producto, un cliente o una venta..."));
    field_->setFrame(false);
    field_->setStyleSheet(QStringLiteral("QLineEdit { border: none; background: transparent; "
                                         "font-size: 16px; color: %1; }")
                              .arg(AppTheme::css(AppTheme::colors().text)));
    headerRow->addWidget(field_, 1);
    spinner_->hide();
    headerRow->addWidget(spinner_);
    layout->addWidget(header);
    layout->addWidget(new AppDivider);

    listLayout_->setContentsMargins(8, 6, 8, 8);
    listLayout_->setSpacing(0);
    layout->addWidget(scroller_, 1);
    nothing_->setAlignment(Qt::AlignCenter);
    nothing_->setContentsMargins(0, 26, 0, 26);
    layout->addWidget(nothing_);

    auto* footerRow = rowLayout(footer_, 6, {18, 0, 18, 0});
    const auto hint = [footerRow](const QStringList& keys, const QString& text) {
        for (const QString& key : keys)
            footerRow->addWidget(keyCap(key));
        footerRow->addWidget(new AppLabel(text, {12, 500, AppColorRole::muted}));
        footerRow->addSpacing(12);
    };
    hint({QStringLiteral("↑"), QStringLiteral("↓")}, QStringLiteral("moverse"));
    hint({QStringLiteral("Enter")}, QStringLiteral("abrir"));
    hint({QStringLiteral("Esc")}, QStringLiteral("cerrar"));
    footerRow->addStretch();
    footer_->setFixedHeight(kFooterHeight);
    auto* footerLine = new AppDivider;
    layout->addWidget(footerLine);
    layout->addWidget(footer_);
    connect(footer_, &QObject::destroyed, footerLine, &QObject::deleteLater);

    debounce_->setSingleShot(true);
    debounce_->setInterval(kDebounceMs);
    // Reads the field when the timer fires, so the search uses the final text and not that of the
    // key that started the wait.
    connect(debounce_, &QTimer::timeout, this, [this] { buscar(field_->text()); });
    connect(field_, &QLineEdit::textChanged, this, &CommandPalette::alEscribir);
    field_->installEventFilter(this);

    // Fills the list from an empty module query, so the palette opens with something to choose and
    // does not wait for the timer.
    hits_ = search_.modulosQueCoinciden({});
    showHits();
    field_->setFocus();
}

bool CommandPalette::searchPending() const {
    return debounce_->isActive();
}

bool CommandPalette::phone() const {
    return ScreenSizeContext::isPhone(windowWidth());
}

// Starting a running timer begins its wait again, so a quick run of keys leads to one search,
// kDebounceMs after the last of them.
void CommandPalette::alEscribir() {
    debounce_->start();
}

void CommandPalette::buscar(const QString& text) {
    const bool records = text.trimmed().size() >= PaletteSearch::kMinRecordQuery;
    if (records) {
        loading_ = true;
        spinner_->show();
    }
    hits_ = search_.buscar(text);
    // Goes back to the first hit before showHits(), which highlights the row at selected_; an
    // index left from a longer list could lie past the end of the new one.
    selected_ = 0;
    loading_ = false;
    spinner_->hide();
    showHits();
}

// Rebuilds the whole list from hits_ and selected_. It leaves the scroll bar at the top, so a
// caller that wants to keep the position has to restore it.
void CommandPalette::showHits() {
    clearLayout(listLayout_);
    // Emptied together with the layout, so that scrollToSelected() cannot reach a row that was
    // taken out.
    rows_.clear();
    headings_.clear();
    const bool typed = !field_->text().trimmed().isEmpty();
    for (int i = 0; i < hits_.size(); ++i) {
        // A heading goes in wherever the kind differs from the hit before. Kinds modulo, modulo,
        // producto give headings above rows 0 and 2; this relies on hits of one kind standing
        // together, or a heading would repeat.
        if (i == 0 || hits_.at(i).kind != hits_.at(i - 1).kind) {
            const QString heading = PaletteSearch::grupoDe(hits_.at(i).kind, typed);
            headings_ << heading;
            auto* label = new AppLabel(heading.toUpper(), {11, 800, AppColorRole::muted});
            label->setContentsMargins(10, i == 0 ? 6 : 12, 10, 4);
            listLayout_->addWidget(label);
        }
        QWidget* row = fila(i);
        rows_ << row;
        listLayout_->addWidget(row);
    }
    listLayout_->addStretch();
    scroller_->setVisible(!hits_.isEmpty());
    nothing_->setVisible(hits_.isEmpty());
    footer_->setVisible(!phone());
    // The constructor comes through here before the palette is shown, when there is no card to
    // place yet. Later calls need it because the number of rows changes the card's height.
    if (isVisible())
        placeCard();
    scroller_->verticalScrollBar()->setValue(0);
}

// Builds the row for one hit. The index stays right because the rows are made again whenever hits_
// changes.
QWidget* CommandPalette::fila(int index) {
    const PaletteHit& hit = hits_.at(index);
    const QColor ink = kindInk(hit.kind).color();
    auto* content = new QWidget;
    content->setFixedHeight(48);
    auto* row = rowLayout(content, 12, {10, 4, 12, 4});
    row->addWidget(new AppIconTile(hit.icon, ink, {34, 18, 9, 0.14}));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* title = new AppLabel(hit.title, {14, 700});
    title->setMaxLines(1);
    texts->addWidget(title);
    if (!hit.subtitle.isEmpty()) {
        auto* subtitle = new AppLabel(hit.subtitle, {12, 400, AppColorRole::muted});
        subtitle->setMaxLines(1);
        texts->addWidget(subtitle);
    }
    row->addLayout(texts, 1);
    if (!hit.trailing.isEmpty())
        row->addWidget(new AppLabel(hit.trailing, {13, 800}));
    auto* tappable = new AppTappable(
        [this, index] {
            // A tap selects its own row first, since elegir() takes whatever selected_ points at.
            selected_ = index;
            elegir();
        },
        content);
    tappable->setObjectName(QStringLiteral("hit"));
    tappable->setAttribute(Qt::WA_StyledBackground);
    tappable->setCursor(Qt::PointingHandCursor);
    if (index == selected_)
        tappable->setStyleSheet(QStringLiteral("#hit { background: %1; border-radius: 10px; }")
                                    .arg(AppTheme::css(AppTheme::tint(ink, 0.12))));
    return tappable;
}

// Stops at both ends and does not wrap: with 5 hits and the last one (4) selected, +1 is clamped
// back to 4 and nothing is rebuilt.
void CommandPalette::mover(int step) {
    if (hits_.isEmpty())
        return;
    const int next = std::clamp(selected_ + step, 0, int(hits_.size()) - 1);
    if (next == selected_)
        return;
    selected_ = next;
    // showHits() sends the scroll bar to 0. Putting the old value back makes the animation start
    // from where the user was looking.
    const int keep = scroller_->verticalScrollBar()->value();
    showHits();
    scroller_->verticalScrollBar()->setValue(keep);
    scrollToSelected();
}

void CommandPalette::scrollToSelected() {
    QScrollBar* bar = scroller_->verticalScrollBar();
    const int rowTop = rows_.value(selected_) ? rows_.at(selected_)->y() : selected_ * kRowPitch;
    // Leaves about two rows in view above the selected one: a row at y = 280 gives 280 - 2 * 56 =
    // 168. The clamp keeps the first and last rows within the bar's range.
    const int offset = std::clamp(rowTop - kRowsAboveSelected * kRowPitch, 0, bar->maximum());
    auto* animation = new QPropertyAnimation(bar, "value", this);
    // No start value is set, so the animation begins at the bar's current value; it deletes itself
    // when it ends.
    animation->setDuration(kScrollMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setEndValue(offset);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CommandPalette::elegir() {
    if (hits_.isEmpty())
        return;
    // The target and the callback are copied before reject(), so that nothing after the closing
    // depends on the palette's members.
    const QString target = hits_.at(selected_).target;
    const std::function<void(const QString&)> onGo = onGo_;
    reject();
    // Right away, so that the module's page holds the keyboard before the
    // next key arrives; the shell ignores a module the user cannot see.
    if (onGo)
        onGo(target);
}

// Returning true keeps the key from the text field, which would otherwise handle it too. Other
// keys go on to the base class, so typing works as usual.
bool CommandPalette::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Down:
                mover(+1);
                return true;
            case Qt::Key_Up:
                mover(-1);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                elegir();
                return true;
            default:
                break;
        }
    }
    return ShellOverlay::eventFilter(watched, event);
}

// Height left below the card's top edge, less a margin at the bottom. An area 800 high allows 800
// - 90 - 24 = 686 on desktop and 800 - 56 - 24 = 720 on a phone.
int CommandPalette::maxCardHeight(int areaHeight) const {
    return areaHeight - (phone() ? kPhoneTop : kTop) - kSide;
}

int CommandPalette::naturalCardHeight(int) const {
    int list = nothing_->sizeHint().height();
    if (!hits_.isEmpty()) {
        // Rows just added are not shown yet, so the layout would leave them out.
        const QMargins margins = listLayout_->contentsMargins();
        list = margins.top() + margins.bottom();
        // Adds up headings and rows; the closing stretch has no widget and is skipped. The
        // layout's spacing is 0, so there are no gaps to count.
        for (int i = 0; i < listLayout_->count(); ++i)
            if (const QWidget* widget = listLayout_->itemAt(i)->widget())
                list += widget->sizeHint().height();
        list = std::min(kListMaxHeight, list);
    }
    // Each 1 stands for a divider. A full list of 360 gives 58 + 1 + 360 + 43 = 462 on desktop and
    // 419 on a phone, where the footer is left out.
    return kHeaderHeight + 1 + list + (phone() ? 0 : kFooterHeight + 1);
}

void CommandPalette::cardPlaced() {
    const bool narrow = phone();
    footer_->setVisible(!narrow);
    const int side = narrow ? kPhoneSide : kSide;
    // In an overlay 1000 wide the card gets its full 620 and starts at x = 190; in one 360 wide
    // with phone margins it gets 344 and starts at 8. The outer max keeps the width from going
    // negative in a very small window.
    const int width = std::max(0, std::min(kCardWidth, this->width() - 2 * side));
    const int height = std::min(naturalCardHeight(width), maxCardHeight(this->height()));
    card()->setGeometry((this->width() - width) / 2, narrow ? kPhoneTop : kTop, width, height);
}

// When a palette is already open it is brought to the front and returned, and the targets and
// callback of this call are not used.
CommandPalette* showCommandPalette(QWidget* context, const QList<PaletteTarget>& targets,
                                   const std::function<void(const QString&)>& onGo) {
    QPointer<CommandPalette>& palette = openPalette();
    if (palette) {
        palette->raise();
        palette->activateWindow();
        return palette;
    }
    palette = new CommandPalette(context, targets, onGo);
    palette->openOverWindow();
    // Focus is asked for again now that the palette has been opened, so that typing goes straight
    // into the field.
    palette->field()->setFocus();
    return palette;
}
