/*
 * Builds the fiscal service on first use and hands out that same object afterwards.
 */
#include "fiscal/fiscal_service.h"

FiscalService& FiscalService::instance() {
    static FiscalService service;
    return service;
}
