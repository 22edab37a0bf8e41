#pragma once

#include "db/app_exec.h"

#include <initializer_list>

// The tables of a company database (settings, business record, users,
// customers, catalogue and stock, sales, returns, fiscal ranges, cash desk,
// held orders, dining tables and shifts) grouped in create units. Every unit
// creates only what is missing, so upgrade steps can run it again on a file
// that already has its tables.
class CompanySchema {
public:
    static constexpr int kVersion = 56;

    // Builds a new file at version 0: every table, index and seed.
    static void onCreate(AppExec& exec, bool withSample);

    static void createProducts(AppExec& exec);
    static void createMeta(AppExec& exec);
    static void createStockMoves(AppExec& exec);
    static void createCharges(AppExec& exec);
    static void createHeldOrders(AppExec& exec);
    static void createBusinessTables(AppExec& exec);
    static void createReturns(AppExec& exec);
    static void createCashMovements(AppExec& exec);
    static void createComboItems(AppExec& exec);
    static void createBatches(AppExec& exec);
    static void createSerials(AppExec& exec);
    static void createVariants(AppExec& exec);
    static void createProductUnits(AppExec& exec);
    static void createCategories(AppExec& exec);
    static void createBrands(AppExec& exec);
    static void createUnits(AppExec& exec);
    static void createVariantCatalog(AppExec& exec);
    static void createRegisters(AppExec& exec);
    static void createFiscalRanges(AppExec& exec);
    static void createTables(AppExec& exec);
    static void createPromotions(AppExec& exec);
    static void createPromotionItems(AppExec& exec);
    static void createShifts(AppExec& exec);
    // The unique index on `sales.sale_key`; the column must exist.
    static void createSaleKeys(AppExec& exec);
    // Indexes for the lookups and date ranges of the repositories and
    // reports; only on columns every table had from its first version.
    static void createLookupIndexes(AppExec& exec);
    static void createProductSearch(AppExec& exec);
    static void createProductChanges(AppExec& exec);

    static void executeAll(AppExec& exec, std::initializer_list<const char*> statements);

private:
    static void refuseForeignFile(AppExec& exec);
    // The units that the create step runs before and after the seeds.
    static void createEarlyTables(AppExec& exec);
    static void createLaterTables(AppExec& exec);
};
