#pragma once

#include "db/app_exec.h"

// The tables of a company database for purchasing, quotes, layaways, repairs,
// expenses, payroll, stock counts, transfers and the activity log, in the
// create units that hold them. Like every unit, each creates only what is
// missing.
class CompanyRecordsSchema {
public:
    static void createAudits(AppExec& exec);
    static void createPayroll(AppExec& exec);
    static void createTransfers(AppExec& exec);
    static void createActivityLog(AppExec& exec);
    static void createSuppliers(AppExec& exec);
    static void createDocuments(AppExec& exec);
    static void createExpenses(AppExec& exec);
    static void createLayaways(AppExec& exec);
    static void createRepairs(AppExec& exec);

    // Tables that the business-tables unit and the charges unit create.
    static void createPurchases(AppExec& exec);
    static void createPurchaseItems(AppExec& exec);
    static void createPurchaseCharges(AppExec& exec);
};
