/*
 * Creates the cashiers one by one through UserRepository; a count below 1 adds none.
 */
#include "support/numbered_cashiers.h"

#include "data/people/user_repository.h"

void addNumberedCashiers(int count) {
    UserRepository users;
    for (int i = 1; i <= count; ++i) {
        AppUser cashier;
        cashier.name = QStringLiteral("Cajero %1").arg(i);
        cashier.username = QStringLiteral("cajero%1").arg(i);
        // Six digits from 100001 up to i = 899999.
        cashier.pin = QString::number(100000 + i);
        users.create(cashier);
    }
}
