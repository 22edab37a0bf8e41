/*
 * Builds a row of tab buttons inside a horizontal scroller and draws the frame around it. A click
 * reports the tab's index through guarded and leaves the selection alone; setCurrent moves the
 * selection and scrolls to the tab. phoneChanged switches the buttons between icon beside label
 * and icon over label, then fits the scroller's height to them. As in a segmented control, each
 * button draws its state from a SelectionFill.
 */
#include "ui/shared/inputs/app_tab_row.h"

#include "ui/shared/inputs/selection_fill.h"

#include "ui/shared/actions/guarded.h"
#include "ui/shared/layout/app_box_decoration.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/theme/app_icon.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

// Keeps the scroller clear of the outline that AppTabRow paints along its own edge.
constexpr int kInset = 4;
constexpr int kGap = 4;

}  // namespace

AppTabRow::AppTabRow(const QList<AppTab>& tabs, int current, std::function<void(int)> onChanged,
                     QWidget* parent)
    : AppResponsiveWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* content = new QWidget;
    auto* row = rowLayout(content, kGap);
    for (int index = 0; index < tabs.size(); ++index) {
        auto* tab = new AppTabButton(tabs[index], content);
        connect(tab, &QAbstractButton::clicked, this, [this, onChanged, index] {
            if (onChanged)
                guarded(this, [&] { onChanged(index); });
        });
        // Equal stretch shares spare width evenly among the tabs.
        row->addWidget(tab, 1);
        tabs_ << tab;
    }
    scroller_ = new AppScroller(content, Qt::Horizontal, this);
    // Scrolled by the wheel or by selecting a tab; a bar would cover the tabs.
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* frame = new QHBoxLayout(this);
    frame->setContentsMargins(kInset, kInset, kInset, kInset);
    frame->addWidget(scroller_);
    // Comes after the scroller is made, because setCurrent scrolls to the tab; phoneChanged needs
    // both the scroller and the tabs as well.
    setCurrent(current);
    recheck(true);
}

// An index outside the list, such as -1, is stored, leaves every tab unselected and does not
// scroll.
void AppTabRow::setCurrent(int index) {
    current_ = index;
    for (qsizetype i = 0; i < tabs_.size(); ++i)
        static_cast<AppTabButton*>(tabs_[i])->setSelected(i == index);
    if (index >= 0 && index < tabs_.size())
        scroller_->ensureWidgetVisible(tabs_[index], 0, 0);
}

void AppTabRow::phoneChanged(bool phone) {
    int height = 0;
    for (QAbstractButton* tab : std::as_const(tabs_)) {
        // The mode has to be set before sizeHint is read, since the height depends on it: 50
        // stacked, 40 otherwise. The scroller takes the tallest, or 0 without tabs.
        static_cast<AppTabButton*>(tab)->setStacked(phone);
        height = std::max(height, tab->sizeHint().height());
    }
    scroller_->setFixedHeight(height);
}

void AppTabRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    AppBoxDecoration{AppColorRole::surface, AppInk(AppColorRole::line), 14}.paint(painter, rect());
}

AppTabButton::AppTabButton(const AppTab& tab, QWidget* parent)
    : QAbstractButton(parent), icon_(tab.icon), fill_(new SelectionFill(this, kFadeMs)) {
    setText(tab.label);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void AppTabButton::setSelected(bool selected) {
    if (fill_->setSelected(selected))
        setAccessibleDescription(selected ? QStringLiteral("seleccionada") : QString());
}

void AppTabButton::setStacked(bool stacked) {
    if (stacked == stacked_)
        return;
    stacked_ = stacked;
    updateGeometry();
    // The font and the arrangement change too, so a repaint is needed even if the size stays the
    // same.
    update();
}

QFont AppTabButton::labelFont() const {
    QFont label = font();
    label.setPixelSize(stacked_ ? 11 : 13);
    label.setWeight(QFont::Bold);
    return label;
}

int AppTabButton::iconSize() const {
    return stacked_ ? 18 : 19;
}

// Measures with labelFont, which depends on stacked_. Side by side, a label 60 wide asks for 19 +
// 7 + 60 + 28 = 114. Stacked, the wider of icon and label counts: a label 40 wide gives 54, and a
// very short one 18 + 14 = 32.
QSize AppTabButton::sizeHint() const {
    const int textWidth = QFontMetrics(labelFont()).horizontalAdvance(text());
    if (stacked_)
        return {std::max(textWidth, iconSize()) + 14, 50};
    return {iconSize() + 7 + textWidth + 28, 40};
}

void AppTabButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors& colors = AppTheme::colors();
    if (fill_->value() > 0)
        AppBoxDecoration{colors.accent, std::nullopt, 10, fill_->value()}.paint(painter, rect());
    else if (underMouse())
        AppBoxDecoration{colors.accent, std::nullopt, 10, 0.06}.paint(painter, rect());
    const QColor ink = fill_->ink(colors.muted, Qt::white);
    const QFont font = labelFont();
    const int textWidth = QFontMetrics(font).horizontalAdvance(text());
    const int icon = iconSize();
    painter.setFont(font);
    painter.setPen(ink);
    if (stacked_) {
        const int top = (height() - icon - 2 - QFontMetrics(font).height()) / 2;
        AppIcon::paint(painter, QRectF((width() - icon) / 2.0, top, icon, icon), icon_, ink, icon);
        painter.drawText(QRect(0, top + icon + 2, width(), QFontMetrics(font).height()),
                         Qt::AlignCenter, this->text());
        return;
    }
    // Centres icon, gap and label together. At the hinted width of 114 with a label 60 wide, the
    // icon starts at 14 and the label at 14 + 19 + 7 = 40; a wider tab adds equal room on both
    // sides.
    const int left = (width() - icon - 7 - textWidth) / 2;
    AppIcon::paint(painter, QRectF(left, (height() - icon) / 2.0, icon, icon), icon_, ink, icon);
    painter.drawText(QRect(left + icon + 7, 0, textWidth + 1, height()),
                     Qt::AlignVCenter | Qt::AlignLeft, this->text());
}

bool AppTabButton::isSelected() const {
    return fill_->isSelected();
}
