/*
 * Keeps two company databases open side by side for transfer tests. The constructor opens B in A's
 * folder and empties its products, and b() reopens the file whenever closeB has released it.
 * bOverLan serves that file and sets serving_, which tells the destructor to stop the server and
 * clear its token. The free functions at the end seed and read products on either branch.
 */
#include "two_branches_fixture.h"

#include "data/company/local_db.h"
#include "db/app_exec.h"
#include "net/lan_server.h"
#include "net/lan_settings.h"
#include "support/lan_company.h"

#include <QStringList>

#include <stdexcept>

TwoBranches::TwoBranches() {
    b();
    // A second company file starts with sample products: B starts empty.
    b_->execute(QStringLiteral("DELETE FROM products"));
}

TwoBranches::~TwoBranches() {
    // B's file lies in A's temporary folder, so it is closed before a_ goes away with that folder.
    closeB();
    // The server and its token are shared by the whole process and would otherwise reach the next
    // test.
    if (serving_) {
        LanServer::instance().stop();
        LanSettings::setToken({});
    }
}

AppDb& TwoBranches::a() {
    return a_.db();
}

AppDb& TwoBranches::b() {
    if (!b_)
        b_ = LocalDb::openSecondary(bPath());
    return *b_;
}

void TwoBranches::closeB() {
    if (!b_)
        return;
    b_->close();
    // An empty pointer is what makes b() open the file again.
    b_.reset();
}

QString TwoBranches::bPath() const {
    return a_.data().filePath(QStringLiteral("sucursal_b.db"));
}

Company TwoBranches::bOnThisPc() const {
    Company company;
    company.id = QStringLiteral("sucursal-b");
    company.name = kB;
    company.dbPath = bPath();
    return company;
}

Company TwoBranches::bOverLan() {
    // The same code goes into the returned company below, so both ends hold the same token.
    LanSettings::setToken(LanCompany::kCode);
    LanServer& server = LanServer::instance();
    server.setNetwork(LanCompany::loopback());
    // Port 0 lets the system pick a free port; the real one is read back from the server below.
    server.start(0, bPath(), kB);
    if (!server.isRunning())
        throw std::runtime_error("the LAN server did not start on loopback");
    serving_ = true;
    Company company = bOnThisPc();
    company.kind = CompanyKind::remote;
    // A remote company is reached by host and port, so the file path must not remain.
    company.dbPath.clear();
    company.host = QStringLiteral("127.0.0.1");
    company.port = server.port();
    company.token = LanCompany::kCode;
    return company;
}

void addProduct(AppExec& exec, const QString& code, const QString& name, double stock, double cost,
                double price, bool exempt) {
    exec.insert(QStringLiteral("products"), {{QStringLiteral("code"), code},
                                             {QStringLiteral("name"), name},
                                             {QStringLiteral("stock"), stock},
                                             {QStringLiteral("cost"), cost},
                                             {QStringLiteral("price"), price},
                                             {QStringLiteral("exempt"), exempt ? 1 : 0}});
}

double stockOf(AppExec& exec, const QString& code) {
    const Rows rows =
        exec.rawQuery(QStringLiteral("SELECT stock FROM products WHERE code = ? LIMIT 1"), {code});
    // A negative answer can't be mistaken for a product whose stock has run down to 0.
    return rows.isEmpty() ? -1 : rows.first().toDouble(QStringLiteral("stock"));
}
