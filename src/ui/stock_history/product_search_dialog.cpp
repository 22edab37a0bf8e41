#include "ui/stock_history/product_search_dialog.h"

#include "core/text_format.h"
#include "ui/shared/buttons/app_tappable.h"
#include "ui/shared/inputs/app_search_field.h"
#include "ui/shared/layout/app_divider.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/layout/app_scroller.h"
#include "ui/shared/text/app_label.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
constexpr int kListHeight = 380;
const QString kDot = QStringLiteral("  ·  ");
}  // namespace

ProductSearchDialog::ProductSearchDialog(QWidget* context, ProductLookup lookup)
    : AppDialog(context, QStringLiteral("search"), QStringLiteral("Buscar producto"),
                QStringLiteral("Podés escribir varios términos separados por coma: "
                               "\"martillo, 1/2, Forjamax\"."),
                new QWidget, 680),
      lookup_(std::move(lookup)) {
    setShowAction(false);
    setCloseLabel(QStringLiteral("Cerrar"));
    auto* column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    search_ = new AppSearchField(
        QStringLiteral("Nombre, código, marca o código rápido..."),
        [this](const QString&) { redrawMatches(); }, true, body());
    column->addWidget(search_);
    auto* matches = new QWidget;
    matchesLayout_ = new QVBoxLayout(matches);
    matchesLayout_->setContentsMargins(0, 0, 0, 0);
    matchesLayout_->setSpacing(0);
    noMatches_ = AppEmptyState::noMatches();
    matchesLayout_->addWidget(noMatches_);
    matchesLayout_->addStretch();
    auto* scroller = new AppScroller(matches, Qt::Vertical, body());
    scroller->setFixedHeight(kListHeight);
    column->addWidget(scroller);
    redrawMatches();
}

std::optional<qint64> ProductSearchDialog::pick(QWidget* context, ProductLookup lookup) {
    ProductSearchDialog dialog(context, std::move(lookup));
    if (dialog.run())
        return dialog.picked();
    return std::nullopt;
}

QList<AppTappable*> ProductSearchDialog::matchRows() const {
    QList<AppTappable*> rows;
    for (int i = 0; i < shown_; ++i)
        rows << pool_.at(i).row;
    return rows;
}

void ProductSearchDialog::redrawMatches() {
    const QList<PickerProduct> matches = lookup_(search_->text());
    noMatches_->setVisible(matches.isEmpty());
    shown_ = static_cast<int>(matches.size());
    for (int i = 0; i < shown_; ++i) {
        const PickerProduct& product = matches.at(i);
        MatchRow& row = matchRowAt(i);
        row.name->setText(product.name);
        row.details->setText(product.code + kDot + product.category);
        row.stock->setText(formatQuantity(product.stock));
        row.unit->setText(product.unit);
        row.row->setOnTap([this, id = product.id] { choose(id); });
        row.divider->setVisible(i > 0);
        row.row->show();
    }
    for (qsizetype i = shown_; i < pool_.size(); ++i) {
        pool_[i].divider->hide();
        pool_[i].row->hide();
    }
}

ProductSearchDialog::MatchRow& ProductSearchDialog::matchRowAt(int index) {
    while (pool_.size() <= index) {
        auto* content = new QWidget;
        auto* line = new QHBoxLayout(content);
        line->setContentsMargins(8, 10, 8, 10);
        line->setSpacing(8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* name = new AppLabel(QString(), {14, 700}, content);
        name->setMaxLines(1);
        texts->addWidget(name);
        auto* details = new AppLabel(QString(), {12.5, 400, AppColorRole::muted}, content);
        details->setMaxLines(1);
        texts->addWidget(details);
        line->addLayout(texts, 1);
        auto* stock = new AppLabel(QString(), {14, 700}, content);
        line->addWidget(stock);
        auto* unit = new AppLabel(QString(), {12.5, 400, AppColorRole::muted}, content);
        line->addWidget(unit);
        MatchRow row{new AppDivider, new AppTappable({}, content), name, details, stock, unit};
        // Before the stretch that keeps the rows at the top.
        matchesLayout_->insertWidget(matchesLayout_->count() - 1, row.divider);
        matchesLayout_->insertWidget(matchesLayout_->count() - 1, row.row);
        pool_.append(row);
    }
    return pool_[index];
}

void ProductSearchDialog::choose(qint64 id) {
    picked_ = id;
    closeWith(true);
}
