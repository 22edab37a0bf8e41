/*
 * Tests the repair, part and event records on their own, without a database: what they derive from
 * their fields and how they convert to and from rows. The moments compared are built from kMay10
 * and passed in as `now`, so no result depends on the real clock. Where a test has a table of
 * cases, the failure message names the case by its label or its input.
 */
#include "core/date_time_text.h"
#include "data/models/repair.h"
#include "data/models/repair_event.h"
#include "data/models/repair_part.h"

#include <gtest/gtest.h>

namespace {

const QDateTime kMay10(QDate(2026, 5, 10), QTime(0, 0));

Repair withStatus(const QString& status) {
    Repair repair;
    repair.status = status;
    return repair;
}

TEST(RepairRecord, StatusLabelsAndWhichOnesClose) {
    struct Case {
        const char* status;
        const char* label;
        bool closed;
    };
    // The last case is a status outside the known set: its own text serves as the label, and it
    // counts as open because only the three closing statuses close.
    const Case cases[] = {
        {"received", "Recibido", false},       {"diagnosed", "Diagnosticado", false},
        {"repairing", "En reparación", false}, {"ready", "Listo para entregar", false},
        {"delivered", "Entregado", true},      {"unrepaired", "Sin arreglo", true},
        {"unclaimed", "No reclamado", true},   {"en_espera", "en_espera", false},
    };
    for (const Case& c : cases) {
        const Repair repair = withStatus(QString::fromLatin1(c.status));
        EXPECT_EQ(Repair::label(repair.status), QString::fromUtf8(c.label)) << c.status;
        EXPECT_EQ(repair.isClosed(), c.closed) << c.status;
        EXPECT_EQ(repair.isOpen(), !c.closed) << c.status;
        EXPECT_EQ(repair.isDelivered(), repair.status == Repair::kDelivered) << c.status;
    }
}

TEST(RepairRecord, LateFromTheFirstMomentOfThePromisedDayWhileOpen) {
    struct Case {
        const char* label;
        QString promisedAt;
        QString status;
        QDateTime now;
        bool late;
    };
    const QString may10 = DateTimeText::isoLocal(kMay10);
    // The promise is stored as the midnight that starts its day, so one second earlier is on time
    // and midnight itself is late. Text that is empty or unreadable counts as no promise, and
    // closing ends lateness even three days after the date.
    const Case cases[] = {
        {"the evening before", may10, Repair::kReady, kMay10.addSecs(-1), false},
        {"midnight of the day", may10, Repair::kReady, kMay10, true},
        {"later that day", may10, Repair::kReceived, kMay10.addSecs(9 * 3600), true},
        {"no promise", {}, Repair::kReceived, kMay10.addDays(400), false},
        {"a promise that does not parse", "pronto", Repair::kReceived, kMay10, false},
        {"closed", may10, Repair::kUnclaimed, kMay10.addDays(3), false},
    };
    for (const Case& c : cases) {
        Repair repair = withStatus(c.status);
        repair.promisedAt = c.promisedAt;
        EXPECT_EQ(repair.isLate(c.now), c.late) << c.label;
    }
}

TEST(RepairRecord, WarrantyEndsAtItsMomentAndCountsWholeDaysTowardZero) {
    Repair repair = withStatus(Repair::kDelivered);
    repair.deliveredAt = DateTimeText::isoLocal(kMay10);
    repair.warrantyUntil = repair.deliveredAt;  // delivered with 0 days
    // The end belongs to the warranty: covered at that very moment, no longer one second later.
    EXPECT_TRUE(repair.underWarranty(kMay10));
    EXPECT_FALSE(repair.underWarranty(kMay10.addSecs(1)));

    struct Case {
        qint64 secondsFromEnd;  // now minus the end
        qint64 daysLeft;
    };
    // The time left is cut to whole days of 24 hours. 25 hours before the end gives 1, 23 hours on
    // either side gives 0, and 49 hours after gives -2, where rounding down would give -3.
    const Case cases[] = {{-25 * 3600, 1}, {-23 * 3600, 0}, {0, 0},
                          {23 * 3600, 0},  {25 * 3600, -1}, {49 * 3600, -2}};
    for (const Case& c : cases)
        EXPECT_EQ(repair.warrantyDaysLeft(kMay10.addSecs(c.secondsFromEnd)), c.daysLeft)
            << c.secondsFromEnd;

    // The warranty date is the same as above and just the status differs, so a date is not enough
    // without a delivery.
    Repair closed = repair;
    closed.status = Repair::kUnrepaired;
    EXPECT_FALSE(closed.underWarranty(kMay10)) << "closed without delivery";
    Repair none = withStatus(Repair::kDelivered);
    EXPECT_FALSE(none.underWarranty(kMay10));
    EXPECT_EQ(none.warrantyDaysLeft(kMay10), 0);
    // Unreadable text behaves like a missing date, with no warranty and 0 days, and does not
    // throw.
    none.warrantyUntil = QStringLiteral("mañana");
    EXPECT_FALSE(none.underWarranty(kMay10));
    EXPECT_EQ(none.warrantyDaysLeft(kMay10), 0);
}

TEST(RepairRecord, DaysInShopKeepCountingOnceClosed) {
    // Unclaimed is a closed status, yet the count runs up to the `now` it is given. 23 hours are 0
    // whole days.
    Repair repair = withStatus(Repair::kUnclaimed);
    repair.receivedAt = kMay10;
    EXPECT_EQ(repair.daysInShop(kMay10.addSecs(23 * 3600)), 0);
    EXPECT_EQ(repair.daysInShop(kMay10.addDays(40)), 40);
}

TEST(RepairRecord, DeviceLabel) {
    struct Case {
        const char* brand;
        const char* model;
        const char* device;
        const char* label;
    };
    // Brand and model are trimmed and joined with a space. The kind of device is used when both
    // are blank, and "Equipo" when that is blank as well.
    const Case cases[] = {
        {"Samsung", "A10", "Celular", "Samsung A10"},
        {" Samsung ", "  ", "Celular", "Samsung"},
        {"", "A10", "", "A10"},
        {" ", "", " Carro ", "Carro"},
        {"", " ", "  ", "Equipo"},
    };
    for (const Case& c : cases) {
        Repair repair;
        repair.brand = QString::fromUtf8(c.brand);
        repair.model = QString::fromUtf8(c.model);
        repair.device = QString::fromUtf8(c.device);
        EXPECT_EQ(repair.deviceLabel(), QString::fromUtf8(c.label)) << c.label;
    }
}

TEST(RepairRecord, RowsReadWithTheirDefaultsAndWriteBackWhole) {
    // Two columns are given and the rest must come from defaults. 7.9 days is cut to 7, not
    // rounded to 8.
    const Repair bare =
        Repair::fromMap({{"received_at", DateTimeText::isoLocal(kMay10)}, {"warranty_days", 7.9}});
    EXPECT_FALSE(bare.id);
    EXPECT_EQ(bare.status, Repair::kReceived);
    EXPECT_EQ(bare.warrantyDays, 7);
    EXPECT_FALSE(bare.customerId);
    EXPECT_DOUBLE_EQ(bare.labor, 0);
    const Row row = bare.toMap();
    // An unsaved repair has no id to write, so the key is left out, while the empty links to a
    // customer and a sale are present as nulls.
    EXPECT_FALSE(row.contains("id"));
    EXPECT_TRUE(row.value("customer_id").isNull());
    EXPECT_TRUE(row.value("sale_id").isNull());
    EXPECT_EQ(row.value("received_at").toString(), DateTimeText::isoLocal(kMay10));
    // An unreadable intake date throws, unlike the promise and the warranty end, which are kept as
    // text and tolerated.
    EXPECT_ANY_THROW(Repair::fromMap({{"received_at", "ayer"}}));

    Repair full = bare;
    full.id = 4;
    full.saleId = 9;
    full.unlockCode = "1234";
    full.quoted = 500;
    // Goes through a row and back, so a field that toMap and fromMap name differently would lose
    // its value here.
    const Repair back = Repair::fromMap(full.toMap());
    EXPECT_EQ(back.id, 4);
    EXPECT_EQ(back.saleId, 9);
    EXPECT_EQ(back.unlockCode, "1234");
    EXPECT_DOUBLE_EQ(back.quoted, 500);
    EXPECT_EQ(back.receivedAt, kMay10);
}

TEST(RepairPartRecord, TakenOnlyWhenStoredAsOneAndTheRowNamesItsRepair) {
    // Just a stored 1 means taken: 2 does not, while 1.0 below does. A missing quantity reads as
    // 1.
    const RepairPart bare = RepairPart::fromMap({{"name", "Pantalla"}, {"taken", 2}});
    EXPECT_DOUBLE_EQ(bare.qty, 1);
    EXPECT_FALSE(bare.taken);
    EXPECT_FALSE(bare.fromStock()) << "no product and no code: a loose part";
    EXPECT_TRUE(RepairPart::fromMap({{"taken", 1.0}}).taken);

    RepairPart part = bare.copyWith(true);
    EXPECT_TRUE(part.taken);
    // A code alone makes it a part from stock; the product id is still null in the row written
    // below.
    part.code = "PAN";
    EXPECT_TRUE(part.fromStock());
    // The repair's id is an argument of toMap, so the part is tied to repair 12 when its row is
    // made.
    const Row row = part.toMap(12);
    EXPECT_EQ(row.toInt("repair_id"), 12);
    EXPECT_EQ(row.toInt("taken"), 1);
    EXPECT_FALSE(row.contains("id"));
    EXPECT_TRUE(row.value("product_id").isNull());
}

TEST(RepairEventRecord, ReadsTheDateItsTextAndWho) {
    const RepairEvent event = RepairEvent::fromMap({{"id", 3},
                                                    {"status", "ready"},
                                                    {"date", DateTimeText::isoLocal(kMay10)},
                                                    {"description", "Listo para entregar"},
                                                    {"user_name", "Ana"}});
    EXPECT_EQ(event.date, kMay10);
    EXPECT_EQ(event.description, "Listo para entregar");
    EXPECT_EQ(event.userName, "Ana");
    // A row with just a description throws and does not give a half-filled event.
    EXPECT_ANY_THROW(RepairEvent::fromMap({{"description", "x"}}));
}

}  // namespace
