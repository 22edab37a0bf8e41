/*
 * Reads the business record and turns any standard exception into an empty result.
 */
#include "ui/invoice_designer/designer_business.h"

#include "data/settings/business_repository.h"

std::optional<Business> designerBusiness() {
    try {
        return BusinessRepository().get();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
