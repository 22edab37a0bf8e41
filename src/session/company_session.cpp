/*
 * Moves the program from one company to another by pointing the registry, the database holder and
 * the file paths at it, then reloading the per-company settings. Opening and switching both end in
 * loadCompanySettings, which also brings the LAN server in line. The settings are loaded last
 * because they belong to the company that has just been opened.
 */
#include "session/company_session.h"

#include "auth/auth_service.h"
#include "core/app_paths.h"
#include "customer_display/customer_display_server.h"
#include "data/catalogue/product_defaults.h"
#include "data/catalogue/promotions.h"
#include "data/company/company_registry.h"
#include "data/company/local_db.h"
#include "data/settings/business_kind.h"
#include "data/settings/optional_modules.h"
#include "data/settings/pos_settings.h"
#include "data/settings/print_settings.h"
#include "data/stock/lan_audit_finish_operation.h"
#include "data/stock/lan_transfer_operation.h"
#include "invoice/invoice_layout.h"
#include "net/lan_connection.h"
#include "net/lan_server.h"
#include "net/lan_settings.h"
#include "net/remote_db.h"
#include "printing/ticket_layout.h"
#include "printing/ticket_logo.h"
#include "selling/lan_sale_operation.h"

namespace {
bool gSettingsLoaded = false;
}

void CompanySession::open(const Company& company) {
    Promotions::clear();
    // Cleared before anything can throw, so an opening that fails partway reads as not loaded.
    gSettingsLoaded = false;
    CompanyRegistry::setCurrent(company);
    if (company.isRemote()) {
        openRemote(company);
    } else {
        AppPaths::useCompanyDb(company.dbPath);
        LocalDb& holder = LocalDb::instance();
        holder.useCompanyFile(company.dbPath);
        holder.database();
    }
    loadCompanySettings();
}

void CompanySession::openRemote(const Company& company) {
    auto database = std::make_unique<RemoteDb>(company.host, company.port, company.token, true);
    // The heartbeat is started while this function still owns the connection; after the move the
    // holder owns it and the local pointer is empty.
    database->startHeartbeat();
    LocalDb::instance().attach(std::move(database));
    AppPaths::useRemoteCache(company.id);
}

void CompanySession::switchTo(const Company& company, bool withSample) {
    Promotions::clear();
    AuthService::instance().logout();
    if (company.isRemote()) {
        gSettingsLoaded = false;
        // A remote company replaces the previous one at once: the old database is closed before
        // the new connection is attached, unlike the local branch below.
        LocalDb::instance().close();
        CompanyRegistry::setCurrent(company);
        openRemote(company);
    } else {
        // Nothing changes until the file is open: a company that cannot be
        // opened leaves the previous one open and current.
        LocalDb::instance().switchTo(company.dbPath, withSample);
        LanConnection::forget();
        CompanyRegistry::setCurrent(company);
        AppPaths::useCompanyDb(company.dbPath);
    }
    loadCompanySettings();
}

bool CompanySession::settingsLoaded() { return gSettingsLoaded; }

// The flag turns true only after the last step. An error in one load skips those after it, the
// server and the customer display included, and leaves the flag false, so the whole sequence can
// be run again.
void CompanySession::loadCompanySettings() {
    gSettingsLoaded = false;
    BusinessKind::load();
    OptionalModules::load();
    PosSettings::load();
    PrintSettings::load();
    ProductDefaults::load();
    InvoiceLayout::load();
    TicketLayout::load();
    TicketLogo::load();
    Promotions::load();
    syncServer();
    CustomerDisplayServer::aplicarAjuste();
    gSettingsLoaded = true;
}

void CompanySession::syncServer() {
    LanServer& server = LanServer::instance();
    const Company& company = CompanyRegistry::current();
    if (!LanSettings::principal() || company.isRemote()) {
        server.stop();
        return;
    }
    // The operations are offered before the server starts, so a register that connects at once
    // already finds them.
    LanSaleOperation::offerOn(server);
    LanAuditFinishOperation::offerOn(server);
    LanTransferOperation::offerOn(server);
    server.start(LanSettings::port(), LocalDb::instance().filePath(), company.name);
}
