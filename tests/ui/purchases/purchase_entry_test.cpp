#include "ui/purchases/purchase_entry.h"

#include <gtest/gtest.h>

TEST(PurchaseEntryTest, NewEntryIsEmpty) {
    PurchaseEntry entry;
    EXPECT_TRUE(entry.isEmpty());
}
