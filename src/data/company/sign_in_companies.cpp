/*
 * Filters the registry's companies for sign-in. The list passes unchanged unless a remote company
 * is marked as default; then the unused local ones drop out, except the registry's current one.
 */
#include "data/company/sign_in_companies.h"

#include "data/company/company_registry.h"
#include "data/company/company_use_repository.h"

#include <algorithm>

QList<Company> SignInCompanies::offered() {
    QList<Company> companies = CompanyRegistry::all();
    const bool remoteOpensAtStart =
        std::any_of(companies.cbegin(), companies.cend(),
                    [](const Company& c) { return c.isRemote() && c.isDefault; });
    if (!remoteOpensAtStart)
        return companies;
    const QString openId = CompanyRegistry::current().id;
    companies.removeIf([&openId](const Company& c) {
        // The id is compared first, so the current company's file is not opened again just to
        // probe it.
        return c.id != openId && CompanyUseRepository::neverUsed(c);
    });
    return companies;
}
