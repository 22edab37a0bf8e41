#include "ui/shared/dialogs/priced_pick.h"

#include "auth/auth_service.h"
#include "auth/permission_refusal.h"

#include <cmath>

namespace {

const QString kEditPrice = QStringLiteral("edit_price");
// Below this a typed price is the list price: float noise of a typed figure.
constexpr double kSamePrice = 0.005;

}  // namespace

std::optional<PickedItem> PricedPick::pick(QWidget* context) {
    return ProductPickerDialog::pick(
        context, productLookupFromRepository(kPickerRows), QStringLiteral("Precio"),
        [](const PickerProduct& product) { return product.price; }, true);
}

QString PricedPick::refusal(double price, double listPrice) {
    if (std::abs(price - listPrice) < kSamePrice || AuthService::instance().can(kEditPrice))
        return {};
    return PermissionRefusal::of(kEditPrice);
}
