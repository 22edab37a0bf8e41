/*
 * Checks what the receivables page shows for seeded credit sales: the cells of the list, the
 * figures on the tiles, the filter, the search and the message after a failed read. Each test adds
 * its sales first, then opens the page and compares the visible texts. All dates follow from the
 * stopped clock, so the days late or left are exact.
 */
#include "receivables_page_fixture.h"

#include "core/module_notifiers.h"
#include "db/app_exec.h"
#include "support/ui_helpers.h"
#include "support/wait_until.h"
#include "ui/receivables/receivables_page.h"
#include "ui/shared/inputs/app_segmented.h"
#include "ui/shared/layout/app_empty_state.h"
#include "ui/shared/lists/app_data_list.h"
#include "ui/shared/text/app_label.h"

#include <QLineEdit>
#include <QTest>

TEST_F(ReceivablesPageTest, WithNothingOnCreditSaysSoAndCountsZero) {
    showPage();
    // With no debts at all the empty state takes the place of the list, while the tiles stay and
    // read zero.
    EXPECT_TRUE(page->nothingOwed()->isVisible());
    EXPECT_FALSE(page->list()->isVisible());
    EXPECT_EQ(figures(),
              (QStringList{QStringLiteral("Por cobrar, 0 facturas: L 0.00"),
                           QStringLiteral("Vencido, Nadie está atrasado: L 0.00"),
                           QStringLiteral("Recargos, Mora cargada a clientes: L 0.00"),
                           QStringLiteral("Clientes con saldo, Plazo general: 30 días: 0")}));
    EXPECT_EQ(page->shownCount()->text(), QStringLiteral("0 en pantalla"));
}

TEST_F(ReceivablesPageTest, ListsWhatEachOwesAndWhenItFallsDue) {
    const qint64 maria = addCustomer(QStringLiteral("María López"), {}, 15);
    // Dated 42 days back, on 7 November. With the customer's 15 days it falls due on 22 November,
    // 27 days before the stopped clock.
    const qint64 late = addCredit({.reference = QStringLiteral("V-10"),
                                   .total = 1000,
                                   .paid = 400,
                                   .daysAgo = 42,
                                   .customerId = maria,
                                   .cai = QStringLiteral("000-001-01-00000123")});
    addCharge(late, 25);
    // Has no customer, so the general 30 days apply and a day and a half is left.
    addCredit({.reference = QStringLiteral("V-11"), .total = 300, .daysAgo = 28.5});
    showPage();

    // V-10 is both the older sale and the first to fall due, so this order fits either way of
    // sorting.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("V-10"), QStringLiteral("V-11")}));
    const AppCell customer = cell(QStringLiteral("V-10"), QStringLiteral("Cliente"));
    EXPECT_EQ(customer.text, QStringLiteral("María López"));
    EXPECT_EQ(customer.badge, QStringLiteral("M"));
    // The badge takes the danger colour for a late invoice and the accent colour for one still
    // within its term.
    EXPECT_EQ(customer.badgeInk.role, AppColorRole::danger);
    EXPECT_EQ(cell(QStringLiteral("V-11"), QStringLiteral("Cliente")).badgeInk.role,
              AppColorRole::accent);
    const AppCell invoice = cell(QStringLiteral("V-10"), QStringLiteral("Factura"));
    // The invoice cell shows the fiscal number when the sale has one and falls back to the
    // reference, as V-11 does below.
    EXPECT_EQ(invoice.text, QStringLiteral("000-001-01-00000123"));
    EXPECT_EQ(invoice.subtitle, QStringLiteral("07/11/2026"));
    EXPECT_EQ(cell(QStringLiteral("V-11"), QStringLiteral("Factura")).text, QStringLiteral("V-11"));
    // Her own 15 days, not the general 30.
    const AppCell due = cell(QStringLiteral("V-10"), QStringLiteral("Vence"));
    EXPECT_EQ(due.text, QStringLiteral("22/11/2026"));
    EXPECT_EQ(due.subtitle, QStringLiteral("27 días de atraso"));
    EXPECT_EQ(due.ink.role, AppColorRole::danger);
    // Due in 36 hours.
    EXPECT_EQ(cell(QStringLiteral("V-11"), QStringLiteral("Vence")).subtitle,
              QStringLiteral("faltan 1 día"));
    // The late charge stands below the total and is not added to it; only the balance takes it in.
    const AppCell total = cell(QStringLiteral("V-10"), QStringLiteral("Total"));
    EXPECT_EQ(total.text, QStringLiteral("L 1,000.00"));
    EXPECT_EQ(total.subtitle, QStringLiteral("+L 25.00"));
    EXPECT_EQ(total.subtitleInk.role, AppColorRole::warning);
    EXPECT_EQ(cell(QStringLiteral("V-10"), QStringLiteral("Abonado")).text,
              QStringLiteral("L 400.00"));
    const AppCell balance = cell(QStringLiteral("V-10"), QStringLiteral("Saldo"));
    // 1,000 plus the charge of 25, less the 400 paid.
    EXPECT_EQ(balance.text, QStringLiteral("L 625.00"));
    EXPECT_TRUE(balance.bold);
    // 625 and 300 make 925, of which only the 625 is late. The sale without a customer counts as
    // one more customer with a balance.
    EXPECT_EQ(figures(),
              (QStringList{QStringLiteral("Por cobrar, 2 facturas: L 925.00"),
                           QStringLiteral("Vencido, 1 factura atrasada: L 625.00"),
                           QStringLiteral("Recargos, Mora cargada a clientes: L 25.00"),
                           QStringLiteral("Clientes con saldo, Plazo general: 30 días: 2")}));
    EXPECT_EQ(page->shownTotal()->text(), QStringLiteral("L 925.00"));
}

TEST_F(ReceivablesPageTest, FiltersAndSearchesWhileTheFiguresCountEverything) {
    const qint64 ana = addCustomer(QStringLiteral("Ana Reyes"));
    addCredit({.reference = QStringLiteral("V-20"),
               .total = 500,
               .daysAgo = 40,
               .customerId = ana,
               .cai = QStringLiteral("000-001-01-00000777")});
    addCredit({.reference = QStringLiteral("V-21"), .total = 200, .daysAgo = 2});
    showPage();

    // Segment 1 keeps the late invoices, segment 2 those within their term and segment 0 shows
    // both. V-20 is 40 days old against a term of 30. Nothing waits after the click, so the list
    // has to change at once.
    QTest::mouseClick(page->filterSwitch()->segments().at(1), Qt::LeftButton);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("V-20")});
    QTest::mouseClick(page->filterSwitch()->segments().at(2), Qt::LeftButton);
    EXPECT_EQ(listed(), QStringList{QStringLiteral("V-21")});
    EXPECT_EQ(page->shownCount()->text(), QStringLiteral("1 en pantalla"));
    EXPECT_EQ(page->shownTotal()->text(), QStringLiteral("L 200.00"));
    QTest::mouseClick(page->filterSwitch()->segments().at(0), Qt::LeftButton);

    // Each text finds its sale by a different route: part of the fiscal number, the customer's
    // name in mixed case, the reference in lower case, and the word that stands for a sale without
    // a customer.
    const struct {
        const char* typed;
        QStringList found;
    } searches[] = {
        {"00000777", {QStringLiteral("V-20")}},
        {"ana RE", {QStringLiteral("V-20")}},
        {"v-21", {QStringLiteral("V-21")}},
        {"consumidor", {QStringLiteral("V-21")}},
    };
    for (const auto& search : searches) {
        SCOPED_TRACE(search.typed);
        typeText(page->searchField(), QString::fromUtf8(search.typed));
        EXPECT_EQ(listed(), search.found);
    }
    typeText(page->searchField(), QStringLiteral("nadie"));
    EXPECT_TRUE(listed().isEmpty());
    // A search without results is not the same as having no debts: the empty state stays hidden
    // and another message shows.
    EXPECT_FALSE(page->nothingOwed()->isVisible());
    EXPECT_TRUE(visibleTexts(page).contains(QStringLiteral("Nada coincide")));
    EXPECT_FALSE(page->totalBar()->isVisible());
    // Still 500 plus 200, although the list is empty.
    EXPECT_EQ(figures().first(), QStringLiteral("Por cobrar, 2 facturas: L 700.00"));

    // Shown again, the search is emptied and the filter kept.
    QTest::mouseClick(page->filterSwitch()->segments().at(1), Qt::LeftButton);
    // Leaves for another module and comes back, which is how the page gets shown again.
    kActiveModule().set(QStringLiteral("Caja"));
    kActiveModule().set(ReceivablesPage::kModuleLabel);
    // The search is emptied at once, but the list is checked only after settled(). V-20 alone
    // proves the filter held, since both sales would show without it.
    EXPECT_TRUE(page->searchField()->text().isEmpty());
    EXPECT_TRUE(settled());
    EXPECT_EQ(listed(), QStringList{QStringLiteral("V-20")});
}

TEST_F(ReceivablesPageTest, AFailedReadSaysWhy) {
    // Without its customers table the page's read fails. showPage still returns in good time
    // because settled() accepts a failed page.
    company.db().execute(QStringLiteral("ALTER TABLE customers RENAME TO customers_away"));
    showPage();
    EXPECT_TRUE(waitUntil([this] { return page->failed(); }));
    // Only the start is compared, as the reason from the database follows it.
    EXPECT_TRUE(newestToast().startsWith(QStringLiteral("No se pudo cargar: ")))
        << newestToast().toStdString();
}
