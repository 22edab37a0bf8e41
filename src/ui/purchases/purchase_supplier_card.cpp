/*
 * Lets the user pick the supplier of a purchase from a combo box, or ask for a new one through a
 * signal. Row 0 is the fixed "Sin proveedor" entry without data, and the rows after it carry the
 * supplier's id as item data. Picks by the user leave as supplierChosen, while setSuppliers() and
 * choose() change the box with its signals blocked, so the owner keeps its own id in step.
 */
#include "ui/purchases/purchase_supplier_card.h"

#include "ui/shared/buttons/app_outlined_button.h"
#include "ui/shared/inputs/app_combo_box.h"
#include "ui/shared/inputs/app_input.h"
#include "ui/shared/layout/app_card_column.h"
#include "ui/shared/layout/app_card_title.h"
#include "ui/shared/text/app_label.h"
#include "ui/shared/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

constexpr int kSquare = 44;

}  // namespace

PurchaseSupplierCard::PurchaseSupplierCard(QWidget* parent)
    : AppBox(parent), box_(new AppComboBox) {
    setObjectName(QStringLiteral("supplierCard"));
    QVBoxLayout* layout = appCardColumn(this);
    layout->addWidget(
        new AppCardTitle(QStringLiteral("local_shipping"), QStringLiteral("Datos de la compra")));
    box_->setObjectName(QStringLiteral("supplierBox"));
    newSupplier_ = appOutlinedButton(
        {}, [this] { Q_EMIT newSupplierRequested(); }, QStringLiteral("person_add"));
    newSupplier_->setObjectName(QStringLiteral("newSupplier"));
    newSupplier_->setToolTip(QStringLiteral("Nuevo proveedor"));
    newSupplier_->setFixedSize(kSquare, kSquare);

    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(appComboInput(box_, QStringLiteral("Proveedor")), 1);
    row->addWidget(newSupplier_, 0, Qt::AlignBottom);
    layout->addLayout(row);
    auto* helper = wrappedLabel(QStringLiteral("Ligarla a un proveedor alimenta Cuentas por pagar"),
                                {12.5, 400, AppColorRole::muted});
    layout->addWidget(helper);

    // QComboBox::activated fires for picks by the user, not for setCurrentIndex. Row 0 has no
    // data, so its invalid QVariant becomes nullopt.
    connect(box_, &QComboBox::activated, this, [this](int index) {
        const QVariant id = box_->itemData(index);
        paintNoneGrey();
        Q_EMIT supplierChosen(id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt);
    });
    AppTheme::follow(this, [this] { paintNoneGrey(); });
    setSuppliers({}, std::nullopt);
}

void PurchaseSupplierCard::setSuppliers(const QList<Supplier>& suppliers,
                                        std::optional<qint64> chosen) {
    // Clearing and refilling moves the current index, and listeners should not see those steps.
    // The blocker in choose() restores the blocked state it finds, so signals stay off until this
    // one ends.
    const QSignalBlocker quiet(box_);
    box_->clear();
    box_->addItem(QStringLiteral("Sin proveedor"));
    box_->setItemData(0, AppTheme::textColor(AppColorRole::muted), Qt::ForegroundRole);
    for (const Supplier& supplier : suppliers)
        box_->addItem(supplier.name, supplier.id ? QVariant(*supplier.id) : QVariant());
    choose(chosen);
}

// findData gives -1 for an id that is not listed, which falls back to row 0. With ids 7 and 9 in
// rows 1 and 2, choosing 9 selects row 2 and choosing 4 selects row 0.
void PurchaseSupplierCard::choose(std::optional<qint64> supplierId) {
    const QSignalBlocker quiet(box_);
    const int index = supplierId ? box_->findData(QVariant(*supplierId)) : 0;
    box_->setCurrentIndex(index < 0 ? 0 : index);
    paintNoneGrey();
}

void PurchaseSupplierCard::paintNoneGrey() {
    // Index -1, a box with nothing selected, counts as no supplier too.
    const bool none = box_->currentIndex() <= 0;
    QPalette palette = box_->palette();
    palette.setColor(QPalette::ButtonText,
                     AppTheme::textColor(none ? AppColorRole::muted : AppColorRole::text));
    palette.setColor(QPalette::Text,
                     AppTheme::textColor(none ? AppColorRole::muted : AppColorRole::text));
    box_->setPalette(palette);
}
