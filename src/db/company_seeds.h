#pragma once

#include "db/app_exec.h"

// The rows that a new company database holds before anyone signs in. Every
// seed adds only what is missing (ignore rule or a look first), so upgrade
// steps can run it on a file that already has rows; only the sample products
// run on a new file alone.
class CompanySeeds {
public:
    // Business row 1, the walk-in customer and, when there is no user at all,
    // the administrator with the factory PIN as a digest record.
    static void seedDefaults(AppExec& exec);
    // The usual units, then every unit the products already use.
    static void seedUnits(AppExec& exec);
    static void seedExpenseCategories(AppExec& exec);
    // The attributes with their values; adds only the missing values.
    static void seedVariantCatalog(AppExec& exec);
    static void seedCategoriesFromProducts(AppExec& exec);
    static void seedBrandsFromProducts(AppExec& exec);
    // The twelve sample products.
    static void seed(AppExec& exec);
    // The codes those sample products carry.
    static QStringList sampleProductCodes();
    // The invoice and credit-note ranges; the invoice range takes over the
    // CAI and range that older files kept in the business row.
    static void adoptLegacyCai(AppExec& exec);
    // Makes the administrator with the lowest id the principal one when no
    // user is marked yet.
    static void marcarAdminPrincipal(AppExec& exec);

private:
    // The distinct non-empty values of a column of the products.
    static QStringList distinctProductValues(AppExec& exec, const QString& column);
    static void queueName(AppBatch& batch, const QString& table, const QString& name);
};
