/*
 * Draws a keyboard as one widget and edits a QLineEdit from it without taking the focus. keys()
 * lays everything out once in natural coordinates, where the panel is panelWidth() by
 * kNaturalHeight, and scale() is the one link between those and the size shown. A press remembers
 * the label under the pointer, and a release over the same label runs press(), which edits the
 * field or calls back through actions_. The strip above the keys drags the panel, and place()
 * keeps it inside the parent. field_ turns null when the field is destroyed, so each use checks it
 * first.
 */
#include "ui/shared/inputs/on_screen_keyboard.h"

#include "ui/shared/theme/app_icon.h"
#include "ui/shared/theme/app_theme.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

constexpr double kKey = 48;
constexpr double kKeyHeight = 44;
constexpr double kGap = 3;  // on each side of a key
constexpr double kHandle = 36;
// One unit above and one below a key. Five rows of 46 start under the handle at 36 and end at 266,
// just inside kNaturalHeight, so a sixth row or taller keys need that constant raised too.
constexpr double kRowHeight = kKeyHeight + 2 * 1;
constexpr double kCharacterRow = 10 * (kKey + 2 * kGap);
// 62 + 240 + 150 + 148 for the keys plus 54 for the gaps makes 654. The widths are repeated by
// hand in keys(), so the two must change together.
constexpr double kLastRow = 62 + 5 * kKey + 150 + 74 + 74 + 9 * 2 * kGap;
constexpr int kLongPressMs = 500;
constexpr int kMarginX = 12;
constexpr int kLift = 110;

// These labels are both drawn and compared in press(), so each must differ from the characters on
// the other keys.
const QString kShift = QStringLiteral("Aa");
const QString kSpace = QStringLiteral("espacio");
const QString kBack = QStringLiteral("⌫");
const QString kDone = QStringLiteral("✓");
const QString kClose = QStringLiteral("×");

}  // namespace

int OnScreenKeyboard::panelWidth() {
    // The character rows take 540 and the last row 654, so the result is 672, which leaves 18 to
    // spare. That literal does not follow kLastRow: a wider last row needs it changed as well.
    return kCharacterRow > kLastRow ? static_cast<int>(kCharacterRow + 18) : 672;
}

const QList<OnScreenKeyboard::Key>& OnScreenKeyboard::keys() {
    // Built on the first call and then shared by every keyboard; this works because the layout
    // depends on constants alone, not on the size shown.
    static const QList<Key> all = [] {
        QList<Key> made;
        const double width = panelWidth();
        const auto row = [&](const QList<std::pair<QString, double>>& labels, int index) {
            double total = 0;
            for (const auto& [label, w] : labels)
                total += w + 2 * kGap;
            // Centres the row. Ten characters take 540 of 672, so x starts at 66 and the first
            // key, after its gap, at 69.
            double x = (width - total) / 2;
            const double y = kHandle + index * kRowHeight + 1;
            for (const auto& [label, w] : labels) {
                made.append({label, QRectF(x + kGap, y, w, kKeyHeight)});
                x += w + 2 * kGap;
            }
        };
        const QStringList characters = {QStringLiteral("1234567890"), QStringLiteral("qwertyuiop"),
                                        QStringLiteral("asdfghjklñ"), QStringLiteral("zxcvbnm./-")};
        for (int i = 0; i < characters.size(); ++i) {
            QList<std::pair<QString, double>> labels;
            for (const QChar c : characters.at(i))
                labels.append({QString(c), kKey});
            row(labels, i);
        }
        row({{kShift, 62},
             {QStringLiteral("á"), kKey},
             {QStringLiteral("é"), kKey},
             {QStringLiteral("í"), kKey},
             {QStringLiteral("ó"), kKey},
             {QStringLiteral("ú"), kKey},
             {kSpace, 150},
             {kBack, 74},
             {kDone, 74}},
            4);
        return made;
    }();
    return all;
}

// Lies inside the handle strip, from 632 to 664 across and 4 to 32 down, so presses must be tested
// against it before they count as a drag.
QRectF OnScreenKeyboard::closeArea() {
    return QRectF(panelWidth() - 40, 4, 32, 28);
}

// `over` must not be null: it is the parent, the source of the resize events and what place()
// measures.
OnScreenKeyboard::OnScreenKeyboard(QLineEdit* field, Actions actions, QWidget* over)
    : QWidget(over), field_(field), actions_(std::move(actions)) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    // Without tracking, moves would arrive only while a button is held, and the cursor could not
    // change on hovering over the handle.
    setMouseTracking(true);
    longPress_.setSingleShot(true);
    longPress_.setInterval(kLongPressMs);
    connect(&longPress_, &QTimer::timeout, this, [this] {
        // Tells the coming release that this press is already spent; otherwise it would run a
        // backspace on top of the clearing.
        cleared_ = true;
        clear();
    });
    if (field_)
        connect(field_, &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
    over->installEventFilter(this);
    place();
    raise();
    show();
}

double OnScreenKeyboard::scale() const {
    return static_cast<double>(width()) / panelWidth();
}

// Fits the panel to the parent and keeps it inside. A parent 400 wide shows it 388 wide and 154
// high (268 * 388 / 672, rounded down); multiplying first keeps the integer division from losing
// the ratio.
void OnScreenKeyboard::place() {
    const QWidget* over = parentWidget();
    const int shownWidth = std::min(panelWidth(), over->width() - kMarginX);
    const int shownHeight = kNaturalHeight * shownWidth / panelWidth();
    // The starting place is chosen once, when the parent first has a width: centred and kLift
    // above the bottom. In a parent of 1000 by 800 that is (164, 422). Later calls keep where the
    // user dragged it.
    if (!placed_ && over->width() > 0) {
        offset_ = QPoint((over->width() - shownWidth) / 2, over->height() - shownHeight - kLift);
        placed_ = true;
    }
    // Only the shown position is clamped, not offset_, so a panel pushed inwards by a shrinking
    // parent goes back when the parent grows. The inner max keeps the upper bound from falling
    // below 0, which std::clamp does not allow.
    const int x = std::clamp(offset_.x(), 0, std::max(0, over->width() - shownWidth));
    const int y = std::clamp(offset_.y(), 0, std::max(0, over->height() - shownHeight));
    setGeometry(x, y, std::max(0, shownWidth), std::max(0, shownHeight));
}

bool OnScreenKeyboard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void OnScreenKeyboard::type(const QString& text) {
    if (!field_)
        return;
    field_->insert(shift_ ? text.toUpper() : text);
    // Any typed text uses up the shift, a space included.
    if (shift_) {
        shift_ = false;
        update();
    }
    if (actions_.onChanged)
        actions_.onChanged();
}

void OnScreenKeyboard::backspace() {
    if (!field_)
        return;
    // At the start of the text with nothing selected there is nothing to delete, so comparing the
    // texts keeps onChanged from being called for no change.
    const QString before = field_->text();
    field_->backspace();
    if (field_->text() != before && actions_.onChanged)
        actions_.onChanged();
}

void OnScreenKeyboard::clear() {
    if (!field_)
        return;
    field_->clear();
    if (actions_.onChanged)
        actions_.onChanged();
}

void OnScreenKeyboard::toggleShift() {
    shift_ = !shift_;
    update();
}

// Takes natural coordinates, so callers divide the event position by scale() first. The gaps
// between keys belong to no key.
std::optional<QString> OnScreenKeyboard::keyAt(const QPointF& natural) const {
    if (closeArea().contains(natural))
        return kClose;
    for (const Key& key : keys())
        if (key.area.contains(natural))
            return key.label;
    return std::nullopt;
}

std::optional<QPoint> OnScreenKeyboard::keyCenter(const QString& key) const {
    const QRectF area = key == kClose ? closeArea() : QRectF();
    QRectF found = area;
    for (const Key& each : keys())
        if (each.label == key)
            found = each.area;
    // A label that matched nothing leaves the rectangle null. For "Aa" the natural centre is (43,
    // 243), which at a width of 388 becomes (25, 140).
    if (found.isNull())
        return std::nullopt;
    return (found.center() * scale()).toPoint();
}

void OnScreenKeyboard::press(const QString& key) {
    if (key == kShift)
        toggleShift();
    else if (key == kSpace)
        type(QStringLiteral(" "));
    else if (key == kBack)
        backspace();
    else if (key == kDone) {
        if (actions_.onDone)
            actions_.onDone();
    } else if (key == kClose) {
        if (actions_.onClose)
            actions_.onClose();
    } else {
        type(key);
    }
}

void OnScreenKeyboard::mousePressEvent(QMouseEvent* event) {
    const QPointF natural = event->position() / scale();
    const std::optional<QString> key = keyAt(natural);
    // A drag starts only on the handle and off the close button, which keyAt() has already ruled
    // out here.
    if (!key && natural.y() < kHandle) {
        dragFrom_ = event->globalPosition().toPoint();
        return;
    }
    // A press in a gap stores an empty string, which the release ignores.
    pressed_ = key.value_or(QString());
    cleared_ = false;
    if (pressed_ == kBack)
        longPress_.start();
    update();
}

void OnScreenKeyboard::mouseMoveEvent(QMouseEvent* event) {
    const QPointF natural = event->position() / scale();
    setCursor(natural.y() < kHandle && !closeArea().contains(natural) ? Qt::SizeAllCursor
                                                                       : Qt::ArrowCursor);
    if (!dragFrom_)
        return;
    // Measured on the screen because the panel moves under the pointer, which would shift local
    // positions during the drag. Each step adds only the distance since the last one.
    const QPoint now = event->globalPosition().toPoint();
    offset_ += now - *dragFrom_;
    dragFrom_ = now;
    place();
}

void OnScreenKeyboard::mouseReleaseEvent(QMouseEvent* event) {
    dragFrom_.reset();
    // Stopped on every release, so a short press on backspace cannot clear the field later.
    longPress_.stop();
    const QString key = pressed_;
    pressed_.clear();
    update();
    // Sliding off a key before letting go cancels it, as does a long press that has already
    // cleared the field.
    if (key.isEmpty() || cleared_ || keyAt(event->position() / scale()) != key)
        return;
    // Comes last, so the callbacks run when no key is held and no drag is under way.
    press(key);
}

void OnScreenKeyboard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on everything is drawn in natural coordinates, the same ones keyAt() tests, so the
    // drawn keys and the touched ones match at any scale.
    painter.scale(scale(), scale());
    const double width = panelWidth();
    const QColor surface = AppTheme::color(AppColorRole::surface);
    const QColor line = AppTheme::color(AppColorRole::line);
    const QColor text = AppTheme::textColor(AppColorRole::text);
    const QColor muted = AppTheme::textColor(AppColorRole::muted);
    const QColor accent = AppTheme::color(AppColorRole::accent);
    const QColor teal = AppTheme::color(AppColorRole::teal);
    const QColor rose = AppTheme::color(AppColorRole::danger);
    painter.setPen(QPen(line, 1));
    painter.setBrush(surface);
    painter.drawRoundedRect(QRectF(0.5, 0.5, width - 1, kNaturalHeight - 1), 16, 16);

    // The handle: what the field holds, or the hint, and the close button.
    AppIcon::paint(painter, QRectF(10, 7, 22, 22), QStringLiteral("drag_indicator"), muted, 22);
    QFont bold = font();
    bold.setPixelSize(15);
    bold.setWeight(QFont::Bold);
    painter.setFont(bold);
    const QString shown = field_ ? field_->text() : QString();
    painter.setPen(shown.isEmpty() ? muted : text);
    // Runs from 40 to 622, between the drag icon and the close button at 632; longer text is cut
    // with an ellipsis.
    const QRectF textArea(40, 0, width - 90, kHandle);
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(
                         shown.isEmpty() ? QStringLiteral("Escribí para buscar...") : shown,
                         Qt::ElideRight, static_cast<int>(textArea.width())));
    AppIcon::paint(painter, closeArea().adjusted(4, 2, -4, -2), QStringLiteral("close"), muted, 22);

    QFont keyFont = font();
    keyFont.setPixelSize(17);
    keyFont.setWeight(QFont::DemiBold);
    for (const Key& key : keys()) {
        QColor fill = AppTheme::tint(line, 0.45);
        QColor ink = text;
        QColor border = line;
        if (key.label == kDone) {
            fill = teal;
            ink = Qt::white;
            border = teal;
        } else if (key.label == kBack) {
            fill = AppTheme::tint(rose, 0.14);
            ink = rose;
        } else if (key.label == kShift && shift_) {
            fill = AppTheme::tint(accent, 0.14);
            border = accent;
            ink = accent;
        }
        if (key.label == pressed_)
            fill = fill.darker(115);
        painter.setPen(QPen(border, key.label == kShift && shift_ ? 2 : 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(key.area, 9, 9);
        if (key.label == kBack || key.label == kDone) {
            AppIcon::paint(painter, QRectF(key.area.center() - QPointF(12, 12), QSizeF(24, 24)),
                           key.label == kBack ? QStringLiteral("backspace") : QStringLiteral("check"),
                           ink, 24);
            continue;
        }
        QFont face = keyFont;
        if (key.label == kSpace || key.label == kShift)
            face.setPixelSize(14);
        painter.setFont(face);
        painter.setPen(ink);
        // Only one-character labels follow the shift, so "Aa" and "espacio" keep their spelling
        // while "ñ" shows as "Ñ".
        const bool character = key.label.size() == 1;
        painter.drawText(key.area, Qt::AlignCenter,
                         character && shift_ ? key.label.toUpper() : key.label);
    }
}
