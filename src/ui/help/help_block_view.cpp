/*
 * Builds the widget for one block of a guide, choosing by its kind. Steps, points and fields all
 * become pairs of a leading widget and a text, which rows() lays out in the same way; headings and
 * paragraphs are single wrapped labels, and notes are notice boxes. The widgets are created
 * without a parent, so the caller has to put the result into a layout or give it one.
 */
#include "ui/help/help_block_view.h"

#include "ui/shared/layout/app_notice_box.h"
#include "ui/shared/layout/box_layouts.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr int kBadge = 24;
constexpr int kDot = 6;
constexpr int kFieldColumn = 170;

AppLabel* wrapped(const QString& text, AppTextStyle style) {
    AppLabel* label = everyLineLabel(text, style);
    // Beside a taller neighbour (a field name on two lines) the text starts at the top.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// A marker in front of a list item, painted in a theme colour.
QLabel* marker(const QString& text, int size, int radius, AppColorRole fill) {
    auto* label = new QLabel(text);
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    // The colour is looked up inside the callback, so each run of it paints with the theme's
    // colour of that moment instead of one captured when the label was made.
    AppTheme::follow(label, [label, radius, fill] {
        label->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: %2px;"
                                            " font-size: 12px; font-weight: 800;")
                                 .arg(AppTheme::css(AppTheme::color(fill)))
                                 .arg(radius));
    });
    return label;
}

// The lead keeps its own width and stays at the top; the text has the only stretch and takes the
// rest of the line.
QWidget* rows(const QList<QPair<QWidget*, QWidget*>>& pairs, int spacing) {
    auto* box = new QWidget;
    auto* column = columnLayout(box, spacing);
    for (const auto& [lead, text] : pairs) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(lead, 0, Qt::AlignTop);
        row->addWidget(text, 1);
        column->addLayout(row);
    }
    return box;
}

QWidget* listView(const QStringList& items, bool numbered) {
    QList<QPair<QWidget*, QWidget*>> pairs;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Half of the 24-pixel badge is a radius of 12, which makes it a circle; the 6-pixel dot
        // with a radius of 1 stays a square. Numbers start at 1 for index 0.
        QWidget* lead =
            numbered ? marker(QString::number(i + 1), kBadge, kBadge / 2, AppColorRole::accent)
                     : marker({}, kDot, 1, AppColorRole::muted);
        if (!numbered) {
            // The dot sits on the first line's middle.
            auto* holder = new QWidget;
            // In a holder 20 high the 6-pixel dot has 7 pixels above and below it.
            holder->setFixedSize(kDot, 20);
            auto* centre = new QVBoxLayout(holder);
            centre->setContentsMargins(0, 0, 0, 0);
            centre->addWidget(lead, 0, Qt::AlignCenter);
            lead = holder;
        }
        AppLabel* text = wrapped(items[i], {14, 400});
        if (numbered)
            text->setContentsMargins(0, 2, 0, 0);  // level with the badge's number
        pairs.append(qMakePair(lead, static_cast<QWidget*>(text)));
    }
    return rows(pairs, 10);
}

QWidget* fieldsView(const QList<QPair<QString, QString>>& fields) {
    QList<QPair<QWidget*, QWidget*>> pairs;
    for (const auto& [field, value] : fields) {
        AppLabel* name = wrapped(field, {13.5, 700});
        // Each row is a layout of its own, so only a fixed name width makes the values start at
        // the same x in all of them.
        name->setFixedWidth(kFieldColumn);
        pairs.append(
            qMakePair(static_cast<QWidget*>(name),
                      static_cast<QWidget*>(wrapped(value, {13.5, 400, AppColorRole::muted}))));
    }
    return rows(pairs, 10);
}

QWidget* noteView(const Block& block) {
    switch (block.level) {
        case NoteLevel::tip:
            return new AppNoticeBox(QStringLiteral("lightbulb"), {}, block.text, QColor(0x14B8A6));
        case NoteLevel::caution:
            return new AppNoticeBox(QStringLiteral("error_outline"), {}, block.text,
                                    QColor(0xF59E0B));
        case NoteLevel::danger:
            return new AppNoticeBox(QStringLiteral("warning_amber"), {}, block.text,
                                    QColor(0xF43F5E));
    }
    return nullptr;
}

}  // namespace

// The switch has no default, so a compiler that checks enum switches can point out a kind added
// without a view. A value outside the enum gives null.
QWidget* helpBlockView(const Block& block) {
    switch (block.kind) {
        case BlockKind::heading:
            return wrapped(block.text, {16.5, 800});
        case BlockKind::paragraph:
            return wrapped(block.text, {14, 400});
        case BlockKind::steps:
            return listView(block.items, true);
        case BlockKind::points:
            return listView(block.items, false);
        case BlockKind::fields:
            return fieldsView(block.fields);
        case BlockKind::note:
            return noteView(block);
    }
    return nullptr;
}
