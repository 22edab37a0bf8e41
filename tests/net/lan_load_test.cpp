#include "support/lan_company.h"
#include "support/raw_connection.h"
#include "support/selling_fixture.h"
#include "support/tcp_relay.h"
#include "support/temp_company.h"

#include "core/user_error.h"
#include "data/cash/register_repository.h"
#include "db/sqlite_db.h"
#include "net/remote_db.h"
#include "net/remote_db_unavailable.h"
#include "selling/lan_sale_operation.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

// The principal under the load of a shop: several registers at once, behind
// one address or many, and peers that connect and then send little or
// nothing.
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRegisters = 8;
constexpr int kSalesEach = 100;
// A paired register is answered within this however many peers stall.
constexpr auto kServedWithin = std::chrono::seconds(2);

SaleRequest invoicedSale() {
    SaleRequest request;
    request.key = QUuid::createUuid().toString(QUuid::WithoutBraces);
    request.fiscalInvoice = true;
    SaleItem item;
    item.name = QStringLiteral("Café");
    item.qty = 1;
    item.price = 25;
    request.items = {item};
    return request;
}

// One register's sales, one request each on its own connection to the
// principal; the sentences of those not saved.
QStringList sell(int port, int count) {
    RemoteDb db(QStringLiteral("127.0.0.1"), port, LanCompany::kCode);
    QStringList failures;
    for (int i = 0; i < count; ++i) {
        try {
            const auto answer = db.sendIfOffered(LanSaleOperation::requestOf(invoicedSale()));
            const SaleOutcome outcome = LanSaleOperation::readAnswer(answer.value());
            if (outcome.kind != SaleOutcome::Kind::saved)
                failures << outcome.message;
        } catch (const RemoteDbUnavailable& error) {
            failures << error.message();
        } catch (const UserError& error) {
            failures << error.message();
        }
    }
    return failures;
}

// The last part of each fiscal number on the file, in order.
std::vector<int> invoiceNumbers(const QString& dbPath) {
    std::vector<int> numbers;
    for (const Row& row : SqliteDb(dbPath).rawQuery(
             QStringLiteral("SELECT cai_number FROM sales WHERE cai_number <> ''")))
        numbers.push_back(
            row.value(QStringLiteral("cai_number")).toString().section(u'-', -1).toInt());
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

class LanLoad : public ::testing::Test {
protected:
    LanLoad() { TempCompany::useExecutor(TempCompany::Executor::lan); }
    ~LanLoad() override { TempCompany::useExecutor(TempCompany::Executor::local); }

    static int port() { return LanServer::instance().port(); }
};

}  // namespace

TEST_F(LanLoad, EightRegistersSellAtOnceWithEveryInvoiceNumberUsedOnce) {
    const struct {
        const char* label;
        bool spread;  // each register from an address of its own
    } cases[] = {{"behind one address", false}, {"from eight addresses", true}};
    for (const auto& c : cases) {
        TempCompany company;
        turnSarOn(kRegisters * kSalesEach + 100);
        RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 0);
        std::vector<std::unique_ptr<TcpRelay>> relays;
        std::vector<std::future<QStringList>> registers;
        for (int i = 0; i < kRegisters; ++i) {
            int reached = port();
            if (c.spread) {
                relays.push_back(
                    std::make_unique<TcpRelay>(port(), "127.0.0." + std::to_string(2 + i)));
                reached = relays.back()->port();
            }
            registers.push_back(std::async(std::launch::async, sell, reached, kSalesEach));
        }
        for (auto& done : registers) {
            const QStringList failures = done.get();
            EXPECT_TRUE(failures.isEmpty())
                << c.label << ": " << failures.size() << " " << failures.value(0).toStdString();
        }
        std::vector<int> expected(kRegisters * kSalesEach);
        std::iota(expected.begin(), expected.end(), 1);
        EXPECT_EQ(invoiceNumbers(company.dbPath()), expected) << c.label;
    }
}

TEST_F(LanLoad, ARegisterIsServedPromptlyWhilePeersStallOrIdle) {
    TempCompany company;
    RegisterRepository().open(std::nullopt, QStringLiteral("Ana"), 0);
    std::vector<std::unique_ptr<RawConnection>> peers;
    // Slow senders: 8 from each of 6 addresses, a byte of a head at a time.
    const std::string head = "POST /db HTTP/1.1\r\nHost: principal\r\nContent-Length: 2\r\n\r\n";
    for (int address = 1; address <= 6; ++address)
        for (int i = 0; i < 8; ++i) {
            const std::string from = "127.0.1." + std::to_string(address);
            peers.push_back(std::make_unique<RawConnection>(port(), from.c_str()));
            ASSERT_TRUE(peers.back()->connected());
        }
    const std::size_t slow = peers.size();
    // Idle ones: 8 from each of 125 addresses, not a byte.
    for (int address = 0; address < 125; ++address)
        for (int i = 0; i < 8; ++i) {
            const std::string from = "127.0." + std::to_string(2 + address / 250) + "." +
                                     std::to_string(1 + address % 250);
            peers.push_back(std::make_unique<RawConnection>(port(), from.c_str()));
            ASSERT_TRUE(peers.back()->connected()) << peers.size();
        }

    std::atomic<bool> measuring{true};
    std::thread trickle([&] {
        for (std::size_t at = 0; measuring && at < head.size(); ++at) {
            for (std::size_t i = 0; i < slow; ++i)
                peers[i]->send(head.substr(at, 1));
            for (int wait = 0; measuring && wait < 20; ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    const auto asked = Clock::now();
    RemoteDb db(QStringLiteral("127.0.0.1"), port(), LanCompany::kCode);
    QString name;
    try {
        name = db.hello();
    } catch (const RemoteDbUnavailable& error) {
        name = error.message();
    }
    const auto hello = Clock::now() - asked;
    const QStringList failures = sell(port(), 1);
    const auto sold = Clock::now() - asked;
    measuring = false;
    trickle.join();

    EXPECT_EQ(name, QStringLiteral("Empresa en la red"));
    EXPECT_LT(hello, kServedWithin);
    EXPECT_TRUE(failures.isEmpty()) << failures.value(0).toStdString();
    EXPECT_LT(sold, kServedWithin * 2) << "a greeting, then a sale on a connection of its own";
}
