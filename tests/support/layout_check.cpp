/*
 * Walks a window's visible widgets and reports in sentences where text is cut, a widget leaves its
 * parent, siblings cover each other or content scrolls sideways. layoutFaults drives it: it asks
 * the text, placement, scroll and overlap checks, which answer an empty string when nothing is
 * wrong, and then the table check, which can give several faults. The text checks measure what the
 * font needs and compare it with the room the style leaves. Geometry has to be settled beforehand,
 * as expectFitsAndSave does; splitWords is a separate pass that layoutFaults does not run.
 */
#include "support/layout_check.h"

#include "support/ui_helpers.h"
#include "ui/shared/dialogs/app_modal_overlay.h"
#include "ui/shared/lists/app_table_delegate.h"
#include "ui/shared/text/app_label.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace {

// Rounding of fractional font sizes: a pixel either way is not a cut.
constexpr int kSlack = 1;
// Stands for "no limit" in a direction that is not being judged, so that overflow has nothing to
// say about it.
constexpr int kUnbounded = 100000;

// Gives class, object name, box in window coordinates and up to four ancestors, outermost first.
// Unnamed ancestors whose class starts with Q are passed over, since a plain Qt container says
// little about the place.
QString describe(const QWidget* widget) {
    QStringList path;
    for (const QWidget* at = widget->parentWidget(); at && path.size() < 4;
         at = at->parentWidget()) {
        if (!at->objectName().isEmpty() || at->metaObject()->className()[0] != 'Q')
            path.prepend(at->objectName().isEmpty() ? at->metaObject()->className()
                                                    : at->objectName());
    }
    const QRect box(widget->mapTo(widget->window(), QPoint()), widget->size());
    return QStringLiteral("%1%2 at (%3,%4 %5x%6) in %7")
        .arg(QLatin1String(widget->metaObject()->className()),
             widget->objectName().isEmpty() ? QString() : " #" + widget->objectName())
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height())
        .arg(path.isEmpty() ? QStringLiteral("the window") : path.join(QStringLiteral(" > ")));
}

QString quoted(const QString& text) {
    QString shown = text.simplified();
    // A text over 60 characters keeps its first 57 and gets three dots, which makes 60 again.
    if (shown.size() > 60)
        shown = shown.left(57) + QStringLiteral("...");
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// Why `needed` does not fit in `area`, or empty when it does.
QString overflow(QSize needed, QSize area) {
    // One pixel of slack is allowed: 101 needed in 100 passes, 102 is reported. Width and height
    // can both be named.
    QStringList parts;
    if (needed.width() > area.width() + kSlack)
        parts << QStringLiteral("needs %1 px wide, has %2").arg(needed.width()).arg(area.width());
    if (needed.height() > area.height() + kSlack)
        parts << QStringLiteral("needs %1 px high, has %2").arg(needed.height()).arg(area.height());
    return parts.join(QStringLiteral(", "));
}

// Lays the HTML out in a document of its own, with the label's font and no margin, because plain
// font metrics would count the tags as text. A wrapping label is laid out at the given width, so
// extra lines show up as height.
QSize richTextSize(const QLabel* label, int width) {
    QTextDocument document;
    document.setDefaultFont(label->font());
    document.setDocumentMargin(0);
    document.setHtml(label->text());
    if (label->wordWrap())
        document.setTextWidth(width);
    return {qCeil(document.idealWidth()), qCeil(document.size().height())};
}

// An amount, a date or a number: cut short, it reads as another figure.
bool isFigure(const QString& text) {
    // A digit and no two letters in a row: "L 1,250.00" and "12/05" are figures, "Caja 2" is not.
    static const QRegularExpression digit(QStringLiteral("\\d"));
    static const QRegularExpression word(QStringLiteral("\\p{L}{2}"));
    return text.contains(digit) && !text.contains(word);
}

// A text shortened on purpose still reads when it is no figure and shows at
// least its first word whole ("Adminis…" or a bare "…" says nothing).
QString shorteningFault(const QString& whole, const QString& shown) {
    // Both texts are compared with their blanks collapsed, so a line break in place of a space is
    // not taken for a shortening.
    const QString full = whole.simplified();
    QString start = shown.simplified();
    if (start == full)
        return {};
    if (isFigure(full))
        return QStringLiteral("a figure is shortened to ") + quoted(shown);
    // A difference that does not end in an ellipsis is not treated as a shortening.
    if (!start.endsWith(u'…'))
        return {};
    start.chop(1);
    // A file name or a path is one long word: its start is all that can show.
    constexpr int kLongestWord = 16;
    const QString firstWord = full.section(u' ', 0, 0);
    // For "Administrador general", "Adminis…" is reported and "Administrador…" passes. A first
    // word of more than 16 characters passes however little of it shows.
    if (firstWord.size() <= kLongestWord && !start.startsWith(firstWord))
        return QStringLiteral("is shortened to %1, short of its first word").arg(quoted(shown));
    return {};
}

// A label of the kit that shortens its text: fair only while the rest is a
// tooltip away and what shows still reads.
QString shortenedLabelFault(const AppLabel* label) {
    // Only broken into lines, the text is whole.
    if (label->text().simplified() == label->fullText().simplified())
        return {};
    if (label->toolTip() != label->fullText())
        return QStringLiteral("is shortened to %1 and its whole text shows nowhere")
            .arg(quoted(label->text()));
    return shorteningFault(label->fullText(), label->text());
}

QString labelFault(const QLabel* label) {
    if (label->text().isEmpty())
        return {};
    // A shortened label that still reads goes on to the measurements below, since even the short
    // text may not fit its area.
    if (const auto* kit = qobject_cast<const AppLabel*>(label); kit && !kit->fullText().isEmpty())
        if (const QString fault = shortenedLabelFault(kit); !fault.isEmpty())
            return fault;
    // contentsRect leaves the label's own margin and indent in, so both come off here: 200 px with
    // a margin of 4 and an indent of 10 leave 182.
    QRect area = label->contentsRect();
    const int margin = label->margin();
    area.adjust(margin, margin, -margin, -margin);
    if (label->indent() > 0)
        area.setWidth(area.width() - label->indent());
    // AutoText leaves the format to the content, so Qt's own test on the text decides which way to
    // measure.
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    QSize needed;
    if (rich) {
        needed = richTextSize(label, area.width());
    } else {
        const int flags = label->wordWrap() ? int(Qt::TextWordWrap) : 0;
        // A wrapping label is measured at its real width, so that too much text shows up as
        // height; a single line gets no limit, so that it shows up as width.
        const int width = label->wordWrap() ? area.width() : kUnbounded;
        needed = label->fontMetrics()
                     .boundingRect(QRect(0, 0, width, kUnbounded), flags, label->text())
                     .size();
    }
    return overflow(needed, area.size());
}

int iconRoom(const QIcon& icon, QSize iconSize) {
    // Four pixels are added for the gap between icon and text.
    return icon.isNull() ? 0 : iconSize.width() + 4;
}

QString pushButtonFault(const QPushButton* button) {
    // QPushButton's initStyleOption is protected, so the option is filled by hand with what the
    // style needs to place the contents.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    const QRect area =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // With TextShowMnemonic the ampersand of a shortcut is not measured: "&Abrir" counts as
    // "Abrir".
    const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    return overflow({text.width() + iconRoom(button->icon(), button->iconSize()), text.height()},
                    area.size());
}

QString checkButtonFault(const QAbstractButton* button, QStyle::SubElement contents) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const QRect area = button->style()->subElementRect(contents, &option, button);
    // Only the width is judged: the needed height is 0 and the available one unbounded.
    return overflow({button->fontMetrics().horizontalAdvance(button->text()), 0},
                    {area.width(), kUnbounded});
}

QString toolButtonFault(const QToolButton* button) {
    // An icon-only button does not paint its text, so there is nothing to cut.
    if (button->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return {};
    const bool beside = button->toolButtonStyle() == Qt::ToolButtonTextBesideIcon;
    // The icon takes width only when it stands beside the text; in the other styles it does not
    // compete for the line.
    const int needed = button->fontMetrics().horizontalAdvance(button->text()) +
                       (beside ? iconRoom(button->icon(), button->iconSize()) : 0);
    return overflow({needed, 0}, {button->contentsRect().width(), kUnbounded});
}

// Buttons of the kit that paint themselves ask for the room their text needs:
// the height for their width when they wrap it, else the width. One that
// shortens its text on purpose says so with the `elidesText` property.
QString paintedButtonFault(const QAbstractButton* button) {
    if (button->property("elidesText").toBool())
        return {};
    if (button->hasHeightForWidth())
        return overflow({0, button->heightForWidth(button->width())},
                        {kUnbounded, button->height()});
    // One that declares how narrow it can go (a segment giving up padding) needs that much.
    const QSize least = button->minimumSizeHint();
    // A plain QWidget without a layout has an invalid minimum hint; then the preferred width is
    // what the button must get.
    return overflow({least.isValid() ? least.width() : button->sizeHint().width(), 0},
                    {button->width(), kUnbounded});
}

QString buttonFault(const QAbstractButton* button) {
    if (button->text().isEmpty())
        return {};
    // The casts also match subclasses, so a kit button derived from one of these Qt classes is
    // measured by that class's rule. Only the rest reach the painted check.
    if (const auto* push = qobject_cast<const QPushButton*>(button))
        return pushButtonFault(push);
    if (qobject_cast<const QCheckBox*>(button))
        return checkButtonFault(button, QStyle::SE_CheckBoxContents);
    if (qobject_cast<const QRadioButton*>(button))
        return checkButtonFault(button, QStyle::SE_RadioButtonContents);
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        return toolButtonFault(tool);
    return paintedButtonFault(button);
}

// A placeholder that does not fit is drawn by Qt shortened with an ellipsis.
QString lineEditFault(const QLineEdit* field) {
    const QString text = field->text();
    // With another echo mode the field does not show the text itself, so its width would say
    // nothing.
    if (text.isEmpty() || field->echoMode() != QLineEdit::Normal)
        return {};
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? 1 : 0;
    QRect area = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    // Margins set on the field narrow the text further than the style knows, so they come off
    // separately.
    area = area.marginsRemoved(field->textMargins());
    // QLineEdit keeps two pixels clear on each side of its text.
    return overflow({field->fontMetrics().horizontalAdvance(text) + 4, 0},
                    {area.width(), kUnbounded});
}

QString comboFault(const QComboBox* box) {
    // An editable box shows its text in a line edit of its own, which the walk over the window
    // visits as a separate widget.
    if (box->isEditable() || box->currentText().isEmpty() || box->property("elidesText").toBool())
        return {};
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = false;
    option.currentText = box->currentText();
    const QRect area = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, box);
    return overflow({box->fontMetrics().horizontalAdvance(box->currentText()), 0},
                    {area.width(), kUnbounded});
}

// Covers the same four kinds of widget as textFault, so a fault can quote the text it is about;
// other kinds give an empty string.
QString textOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return field->text();
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->currentText();
    return {};
}

QString textFault(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return labelFault(label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return buttonFault(button);
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return lineEditFault(field);
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return comboFault(box);
    return {};
}

// A viewport is a child of its scroll area, so the parent is the one to ask. The comparison keeps
// out scroll bars and other children; null means the widget is no viewport.
const QAbstractScrollArea* scrollAreaOfViewport(const QWidget* widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() == widget ? area : nullptr;
}

// Scroll bars and viewports belong to their area; how they sit is its own.
bool partOfScrollArea(const QWidget* widget) {
    return qobject_cast<const QAbstractScrollArea*>(widget->parentWidget()) != nullptr;
}

// A widget still fading in or out (a toast) is sliding to or from its place.
bool fading(const QWidget* widget) {
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(widget->graphicsEffect());
    return effect && effect->opacity() < 1.0;
}

// Padding at the right of the content's layout. Its parts should end before it, so widestParts
// measures against the edge less this margin.
int rightMargin(const QWidget* content) {
    return content->layout() ? content->layout()->contentsMargins().right() : 0;
}

// Whether `part`, at its place in `area`, reaches past `right` or would at
// the least width its layout gives it.
bool reachesPast(const QWidget* part, const QWidget* area, int right) {
    // The larger of the actual and the least width counts, so a part squeezed below its minimum is
    // still found. With left 80, width 100, least 150 and right 200, it ends at 230 and reaches
    // past.
    const int left = part->mapTo(area, QPoint()).x();
    const int least = std::max(part->minimumSizeHint().width(), part->minimumWidth());
    return part->isVisible() && left + std::max(part->width(), least) > right + kSlack;
}

// The innermost visible widgets under `content` that reach past `right`: what
// makes a scroll area's content too wide.
QStringList widestParts(const QWidget* content, const QWidget* area, int right) {
    QStringList parts;
    for (const QWidget* part : content->findChildren<QWidget*>()) {
        if (!reachesPast(part, area, right))
            continue;
        const QObjectList& children = part->children();
        // A part is innermost when no direct child of it reaches past as well. This names the
        // cause instead of the containers stretched around it.
        const bool inner = std::none_of(children.cbegin(), children.cend(), [&](QObject* child) {
            const auto* widget = qobject_cast<const QWidget*>(child);
            return widget && reachesPast(widget, area, right);
        });
        // Three parts are enough to find the cause; more would only lengthen the message.
        if (inner && parts.size() < 3)
            parts << QStringLiteral("%1 %2 (at least %3 px)")
                         .arg(QLatin1String(part->metaObject()->className()), quoted(textOf(part)))
                         .arg(part->minimumSizeHint().width());
    }
    return parts;
}

QString placementFault(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    // Windows have no place inside a parent, and a fading widget may be outside for the moment, so
    // neither is held to the parent's rectangle.
    if (!parent || widget->isWindow() || partOfScrollArea(widget) || fading(widget))
        return {};
    const QRect box = widget->geometry();
    // Scrolled content sits partly outside its viewport as a matter of course, so it is judged by
    // size and not by position. This branch returns before the check against the parent's
    // rectangle, which would report it on scrolling.
    if (const QAbstractScrollArea* area = scrollAreaOfViewport(parent)) {
        if (box.width() > parent->width() + kSlack && !area->property("scrollsSideways").toBool())
            return QStringLiteral("is %1 px wide in a scroll area %2 px wide; past its edge: %3")
                .arg(box.width())
                .arg(parent->width())
                .arg(widestParts(widget, parent, parent->width() - rightMargin(widget))
                         .join(QStringLiteral(", ")));
        // A dialog's body that cannot scroll down hides what is past its card.
        if (box.height() > parent->height() + kSlack &&
            area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
            qobject_cast<const AppModalOverlay*>(area->window()))
            return QStringLiteral("is %1 px high in a scroll area %2 px high that cannot scroll")
                .arg(box.height())
                .arg(parent->height());
        return {};
    }
    // Widened by a pixel on each side, so rounding at an edge is not reported.
    const QRect room = parent->rect().adjusted(-kSlack, -kSlack, kSlack, kSlack);
    if (room.contains(box))
        return {};
    return QStringLiteral("sticks out of its parent (%1 x %2)")
        .arg(parent->width())
        .arg(parent->height());
}

bool showsText(const QWidget* widget) {
    // Only labels and buttons count here; fields and combo boxes have text too but are left out of
    // the overlap check.
    return widget->isVisible() && !textOf(widget).isEmpty() &&
           (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget));
}

// Two texts side by side in one parent that cover each other: neither reads.
QString overlapFault(const QWidget* widget) {
    if (!showsText(widget) || !widget->parentWidget())
        return {};
    // Shrunk by a pixel on each side, so neighbours that merely share an edge pass.
    const QRect box = widget->geometry().adjusted(kSlack, kSlack, -kSlack, -kSlack);
    const QObjectList& siblings = widget->parentWidget()->children();
    // Starts after the widget itself, so a pair is reported once, by the earlier sibling. The
    // first overlap found ends the search. The cast is needed because the list holds non-const
    // pointers.
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(widget)) + 1; i < siblings.size();
         ++i) {
        const auto* other = qobject_cast<const QWidget*>(siblings.at(i));
        if (other && !other->isWindow() && showsText(other) && box.intersects(other->geometry()))
            return QStringLiteral("overlaps %1 %2")
                .arg(QLatin1String(other->metaObject()->className()), quoted(textOf(other)));
    }
    return {};
}

QString scrollFault(const QWidget* widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget);
    // A row meant to scroll sideways (chips, tabs) says so.
    if (!area || area->horizontalScrollBar()->maximum() <= 0 ||
        area->property("scrollsSideways").toBool())
        return {};
    return QStringLiteral("scrolls sideways by %1 px").arg(area->horizontalScrollBar()->maximum());
}

// A column title wider than its column shows cut, without an ellipsis.
QStringList headerFaults(const QHeaderView* header) {
    QStringList faults;
    for (int section = 0; section < header->count(); ++section) {
        const QString title =
            header->model()->headerData(section, header->orientation()).toString();
        // Hidden columns paint no title, so their width does not matter.
        if (title.isEmpty() || header->isSectionHidden(section))
            continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        // The section is placed at the origin because only the width of the label area matters,
        // not where the column sits in the table.
        option.rect = QRect(0, 0, header->sectionSize(section), header->height());
        option.section = section;
        option.text = title;
        // The style tells how much of the section is left for the title after its own margins.
        const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
        const int needed = header->fontMetrics().horizontalAdvance(title);
        if (needed > label.width() + kSlack)
            faults << QStringLiteral("column title %1 needs %2 px, has %3")
                          .arg(quoted(title))
                          .arg(needed)
                          .arg(label.width());
    }
    return faults;
}

// The cells of a data list's table drawn shortened so that they no longer read.
QStringList cellFaults(const QTableView* table) {
    const auto* delegate = qobject_cast<const AppTableDelegate*>(table->itemDelegate());
    // Other delegates cannot say which text they would draw, so their tables are not checked cell
    // by cell.
    if (!delegate)
        return {};
    QStringList faults;
    const QAbstractItemModel* model = table->model();
    const QHeaderView* header = table->horizontalHeader();
    // Covers the whole model, also rows scrolled out of view: the delegate works from index, width
    // and font, so nothing has to be painted.
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            const QString whole = index.data().toString();
            if (whole.isEmpty() || header->isSectionHidden(column))
                continue;
            // The text as drawn at this column's width is held to the same rule as a label: a
            // figure must be whole, other text must keep its first word.
            const QString fault = shorteningFault(
                whole, delegate->shownText(index, header->sectionSize(column), table->font()));
            if (!fault.isEmpty())
                faults << QStringLiteral("cell %1 under %2 %3")
                              .arg(quoted(whole),
                                   quoted(model->headerData(column, Qt::Horizontal).toString()),
                                   fault);
        }
    }
    return faults;
}

QStringList tableFaults(const QWidget* widget) {
    const auto* table = qobject_cast<const QTableView*>(widget);
    if (!table)
        return {};
    QStringList faults = cellFaults(table);
    // A hidden header shows no titles, so its columns are not measured against them.
    if (table->horizontalHeader()->isVisible())
        faults << headerFaults(table->horizontalHeader());
    return faults;
}

}  // namespace

QStringList layoutFaults(QWidget* window) {
    QStringList faults;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // findChildren leaves out the window itself, which can have faults of its own.
    widgets.prepend(window);
    for (const QWidget* widget : widgets) {
        // A child that is a window of its own is skipped, as it is not placed inside this one. Its
        // visible descendants are still in the list and are checked.
        if (!widget->isVisible() || (widget != window && widget->isWindow()))
            continue;
        // The four checks are independent, so one widget can appear several times, once for each
        // fault.
        for (const QString& fault : {textFault(widget), placementFault(widget), scrollFault(widget),
                                     overlapFault(widget)}) {
            if (fault.isEmpty())
                continue;
            const QString text = textOf(widget);
            faults << describe(widget) + (text.isEmpty() ? QString() : " " + quoted(text)) + ": " +
                          fault;
        }
        for (const QString& fault : tableFaults(widget))
            faults << describe(widget) + ": " + fault;
    }
    return faults;
}

::testing::AssertionResult fitsItsWindow(QWidget* window) {
    const QStringList faults = layoutFaults(window);
    if (faults.isEmpty())
        return ::testing::AssertionSuccess();
    // The size heads the message because the same window may fit at one size and not at another.
    return ::testing::AssertionFailure()
           << window->size().width() << "x" << window->size().height() << " window:\n  "
           << faults.join(QStringLiteral("\n  ")).toStdString();
}

// Finds single words wider than the line they stand in, which word wrap cannot help. Labels set to
// RichText are passed over, since splitting their text at blanks would measure tags as words.
QStringList splitWords(QWidget* window) {
    QStringList faults;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || !label->wordWrap() || label->textFormat() == Qt::RichText)
            continue;
        const auto* kit = qobject_cast<const AppLabel*>(label);
        // A kit label may be showing a shortened text, so its words are taken from the full one.
        const QString text = kit ? kit->fullText() : label->text();
        // The margin counts on both sides: 120 px with a margin of 5 leave 110.
        const int room = label->contentsRect().width() - 2 * label->margin();
        const QFontMetrics metrics(label->font());
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        for (const QString& word : text.split(blanks, Qt::SkipEmptyParts))
            if (metrics.horizontalAdvance(word) > room + kSlack)
                faults << QStringLiteral("%1 breaks the word %2 of %3 (%4 px wide, has %5)")
                              .arg(describe(label), quoted(word), quoted(text))
                              .arg(metrics.horizontalAdvance(word))
                              .arg(room);
    }
    return faults;
}

void expectFitsAndSave(QWidget* window, const QString& path) {
    // Comes first because both the checks and the picture use the geometry as it stands.
    settleLayouts();
    // An EXPECT does not end the function, so the picture is saved even when the layout has
    // faults, and can be looked at beside the message.
    EXPECT_TRUE(fitsItsWindow(window)) << path.toStdString();
    EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
}
