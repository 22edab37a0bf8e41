#include "transfers_fixture.h"

#include "ui/transfers/transfers_page.h"

TEST_F(TransfersTest, AnEmptyHistoryShowsThePage) {
    showPage();
    EXPECT_TRUE(page->transfers().isEmpty());
}
