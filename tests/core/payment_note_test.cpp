/*
 * Checks the text PaymentNote::compose builds from a note, a bank and a cheque number, any of
 * which may be empty.
 */
#include "core/payment_note.h"

#include <gtest/gtest.h>

TEST(PaymentNote, JoinsTheNoteAndTheChequeDataThatWasGiven) {
    const struct {
        const char* label;
        QString note, bank, number, expected;
    } cases[] = {
        {"nothing given", "", "", "", "Abono"},
        {"a note alone", "Segundo pago", "", "", "Segundo pago"},
        {"bank and number", "", "B1", "000123", "Abono · Cheque B1 N.º 000123"},
        {"number alone", "", "", "000123", "Abono · N.º 000123"},
        {"bank alone", "", "Y", "", "Abono · Cheque Y"},
        {"note and bank", "Segundo pago", "B1", "", "Segundo pago · Cheque B1"},
        {"note, bank and number", "parcial", "X", "123", "parcial · Cheque X N.º 123"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaymentNote::compose(c.note, c.bank, c.number), c.expected) << c.label;
}
