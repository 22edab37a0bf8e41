/*
 * Lets the user pick, create or clear one name, and hands each outcome to closeWith() as a string:
 * the entry's text, the trimmed search text, or an empty string for removal. Each change of the
 * search text runs redraw(), which refills the list from filtradas() and decides whether the empty
 * message and the create box show. The list keeps no selection, since a click on an entry closes
 * the dialog at once.
 */
#include "ui/shared/dialogs/lista_picker.h"

#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/dialogs/dialog_answer.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_box.h"
#include "ui/shared/text/app_icon_label.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_icon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kListHeight = 300;
constexpr int kEmptyHeight = 84;

// Puts the check mark of the current value at the end of its line.
class CheckAtEnd : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationPosition = QStyleOptionViewItem::Right;
    }
};

// Keeps Enter in the search field from doing anything.
class SearchWithoutEnter : public QLineEdit {
protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // An accepted key isn't passed on to the parent, so it can't press a default button
            // there. Both the main Return key and the keypad's Enter are covered.
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};
}  // namespace

ListaPicker::ListaPicker(QWidget* context, const QStringList& entries, bool allowRemove,
                         const QString& noun, const QString& current)
    : AppDialog(context, QStringLiteral("local_offer"), QStringLiteral("Elegí la ") + noun,
                QString(), new QWidget, 460),
      entries_(entries),
      current_(current),
      search_(new SearchWithoutEnter) {
    // No main button is needed, because the list, the create box and the remove button each close
    // the dialog themselves.
    setShowAction(false);
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(appInput(search_, QStringLiteral("Buscar"),
                               {.hint = QStringLiteral("Escribí para filtrar")}));
    connect(search_, &QLineEdit::textChanged, this, &ListaPicker::redraw);

    list_ = new QListWidget(body());
    list_->setFrameShape(QFrame::NoFrame);
    list_->setFixedHeight(kListHeight);
    // Clicks on the list leave the keyboard focus in the search field.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->viewport()->setCursor(Qt::PointingHandCursor);
    list_->setItemDelegate(new CheckAtEnd(list_));
    AppTheme::follow(list_, [this] {
        const AppColors& colors = AppTheme::colors();
        list_->setStyleSheet(
            QStringLiteral("QListWidget { background: transparent; border: none; }"
                           "QListWidget::item { padding: 11px 8px; border-bottom: 1px solid %1; }"
                           "QListWidget::item:hover { background: %2; }")
                .arg(AppTheme::css(colors.line),
                     AppTheme::css(AppTheme::tint(colors.accent, 0.06))));
    });
    // The shown text is itself the answer, so any decoration added to an item's text would end up
    // in the result.
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { closeWith(item->text()); });
    column->addWidget(list_);

    emptyMessage_ = new AppLabel(QString(), {13, 400, AppColorRole::muted}, body());
    emptyMessage_->setAlignment(Qt::AlignCenter);
    emptyMessage_->setWordWrap(true);
    emptyMessage_->setFixedHeight(kEmptyHeight);
    column->addWidget(emptyMessage_);

    auto* createBox =
        new AppBox(nullptr, {AppColorRole::teal, AppInk(AppColorRole::teal), 12, 0.1, 0.35});
    auto* createRow = new QHBoxLayout(createBox);
    createRow->setContentsMargins(14, 12, 14, 12);
    createRow->addWidget(
        new AppIconLabel(QStringLiteral("add_circle_outline"), AppColorRole::teal, 20, createBox));
    createLabel_ = new AppLabel(QString(), {14, 700, AppColorRole::teal}, createBox);
    createLabel_->setMaxLines(1);
    createRow->addWidget(createLabel_, 1);
    // Trimmed as in puedeCrear(), so the name created is the one that was compared with the
    // entries.
    create_ = new AppTappable([this] { closeWith(search_->text().trimmed()); }, createBox, body());
    column->addWidget(create_);

    // With nothing to remove the button isn't built, and removeButton() returns null.
    if (allowRemove && !current.isEmpty()) {
        remove_ = new QPushButton(QStringLiteral("Quitar la ") + noun, body());
        remove_->setProperty("variant", QStringLiteral("text"));
        remove_->setAutoDefault(false);
        remove_->setCursor(Qt::PointingHandCursor);
        remove_->setIcon(AppIcon::icon(QStringLiteral("close"), AppTheme::colors().accent, 18));
        // The empty string is an answer, which pick() passes on as such; closing the dialog gives
        // none instead.
        connect(remove_, &QPushButton::clicked, this, [this] { closeWith(QString()); });
        column->addWidget(remove_, 0, Qt::AlignLeft);
    }
    column->addStretch();
    // Comes after the widgets above because redraw() uses the list, the message and the create box
    // without checking them.
    redraw();
    QTimer::singleShot(0, search_, [this] { search_->setFocus(Qt::OtherFocusReason); });
}

std::optional<QString> ListaPicker::pick(QWidget* context, const QStringList& entries,
                                         bool allowRemove, const QString& noun,
                                         const QString& current) {
    ListaPicker picker(context, entries, allowRemove, noun, current);
    return answerOf<QString>(picker);
}

// Entries that start with the search text come before those that only contain it, and each group
// keeps the order of entries_. With Cola, Lana and Vela, typing "la" gives Lana, Cola, Vela. Case
// is ignored, and a blank search gives the full list.
QStringList ListaPicker::filtradas() const {
    const QString q = search_->text().trimmed().toLower();
    if (q.isEmpty())
        return entries_;
    QStringList starting;
    QStringList containing;
    for (const QString& entry : entries_) {
        const QString lower = entry.toLower();
        if (lower.startsWith(q))
            starting << entry;
        else if (lower.contains(q))
            containing << entry;
    }
    return starting + containing;
}

// Only a whole-name match, ignoring case, blocks creation. With Lana in the list, "lana" can't be
// created but "lan" can, even though Lana is still listed as a match. A blank search offers
// nothing, which keeps an empty name from being sent as if it were a removal.
bool ListaPicker::puedeCrear() const {
    const QString q = search_->text().trimmed();
    if (q.isEmpty())
        return false;
    return std::none_of(entries_.cbegin(), entries_.cend(), [&q](const QString& entry) {
        return entry.compare(q, Qt::CaseInsensitive) == 0;
    });
}

void ListaPicker::redraw() {
    const QStringList shown = filtradas();
    list_->clear();
    const AppColors& colors = AppTheme::colors();
    for (const QString& entry : shown) {
        auto* item = new QListWidgetItem(entry, list_);
        QFont weight = list_->font();
        // Compared exactly, case included, so a current value spelled differently from its entry
        // gets no check mark.
        if (entry == current_) {
            weight.setWeight(QFont::Bold);
            item->setForeground(colors.accent);
            item->setIcon(AppIcon::icon(QStringLiteral("check"), colors.accent, 18));
        } else {
            weight.setWeight(QFont::Medium);
            item->setForeground(colors.text);
        }
        item->setFont(weight);
    }
    const QString q = search_->text().trimmed();
    list_->setVisible(!shown.isEmpty());
    emptyMessage_->setVisible(shown.isEmpty());
    // The first text is for a list with no entries at all, the second for a search that found
    // none. A blank search over a list with entries shows them all, so the second text is not seen
    // with empty quotes.
    emptyMessage_->setText(
        entries_.isEmpty()
            ? QStringLiteral("Todavía no hay ninguna. Escribí el nombre para crear la primera.")
            : QStringLiteral("Nada coincide con «") + q + QStringLiteral("»."));
    create_->setVisible(puedeCrear());
    createLabel_->setText(QStringLiteral("Crear «") + q + QStringLiteral("»"));
}
