#include "core/user_error.h"
#include "data/catalogue/product_repository.h"
#include "data/stock/audit_repository.h"
#include "data/stock/lan_audit_finish_operation.h"
#include "net/lan_server.h"
#include "support/temp_company.h"

#include <gtest/gtest.h>

namespace {

// A register finishes a count: through the principal's own op, or statement
// by statement where the principal does not offer it; the same stock either way.
TEST(LanAuditFinish, ARegisterFinishesACountWithOrWithoutThePrincipalsOp) {
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "offered" : "older principal");
        TempCompany::useExecutor(TempCompany::Executor::lan);
        TempCompany company;
        TempCompany::useExecutor(TempCompany::Executor::local);
        if (!offered)
            LanServer::instance().withdraw(LanAuditFinishOperation::kOp);
        Product nails;
        nails.code = "CL";
        nails.name = "Clavos";
        nails.stock = 10;
        ProductRepository().create(nails);
        const AuditRepository audits;
        const InventoryAudit audit = audits.create({}, "Conteo", "Ana");
        audits.setCount(*audits.itemsOf(*audit.id).first().id, 7, {});

        EXPECT_EQ(audits.finish(audit, "Ana"), 1);
        EXPECT_EQ(ProductRepository().findByCode("CL")->stock, 7);
        EXPECT_FALSE(audits.byId(*audit.id)->isOpen());
        EXPECT_THROW(audits.finish(audit, "Ana"), UserError);
    }
}

}  // namespace
