/*
 * Answers the selling code's questions at once during benchmarks, so nothing blocks on a dialog.
 * Notices do nothing, questions with an optional result return nullopt and yes/no questions return
 * false, so a caller sees every question refused. The overrides keep no state, so the order of
 * calls does not matter. percentile95 is separate from the class and reduces a run's measured
 * times to one figure.
 */
#pragma once

#include "selling/selling_prompts.h"

#include <algorithm>
#include <vector>

// Answers nothing and declines everything: the bench never waits on a person.
class SilentPrompts : public SellingPrompts {
public:
    void errorToast(const QString&) override {}
    void infoToast(const QString&) override {}
    void warningToast(const QString&) override {}
    void successToast(const QString&) override {}
    void titledToast(Tone, const QString&, const QString&) override {}
    // The callback is dropped without being called, so work that hangs on the toast's action does
    // not happen in a benchmark.
    void actionToast(Tone, const QString&, const QString&, const QString&,
                     const std::function<void()>&) override {}
    std::optional<CheckoutResult> checkout(const CheckoutInput&) override { return std::nullopt; }
    void ticketPreview(const QString&, const std::function<void()>&) override {}
    std::optional<Customer> askRtn(const QList<Customer>&, const QString&) override {
        return std::nullopt;
    }
    // Returns no answer to the caller; the Checkout passed in by reference is left exactly as it
    // was.
    void chooseFiscal(Checkout&) override {}
    std::optional<QString> openingCash() override { return std::nullopt; }
    std::optional<ProductVariant> pickVariant(const Product&,
                                              const QList<ProductVariant>&) override {
        return std::nullopt;
    }
    std::optional<QString> pickSerial(const Product&, const QList<Serial>&) override {
        return std::nullopt;
    }
    bool confirmSellShort(const Shortage&) override { return false; }
    bool confirmChargeShort(const QList<Shortage>&) override { return false; }
    std::optional<double> pickPrice(const CartLine&, const QList<PriceOption>&) override {
        return std::nullopt;
    }
    std::optional<UnitChoice> pickUnit(const CartLine&, const QList<ProductUnit>&) override {
        return std::nullopt;
    }
    std::optional<QString> editQty(const CartLine&) override { return std::nullopt; }
    std::optional<Customer> pickCustomer(const QList<Customer>&, const std::optional<Customer>&,
                                         const QStringList&) override {
        return std::nullopt;
    }
    std::optional<QList<WhatsAppOrderItem>> chatOrder(const QList<Product>&) override {
        return std::nullopt;
    }
    std::optional<HoldForm> holdOrder(const HoldForm&, bool) override { return std::nullopt; }
    std::optional<HeldOrderChoice> heldOrders(const QList<HeldOrder>&) override {
        return std::nullopt;
    }
    bool confirmAction(const QString&, const QString&) override { return false; }
};

// The 95th percentile of per-run times.
inline double percentile95(std::vector<double> ms) {
    // Sorts the by-value copy, so the caller's times keep their order.
    std::sort(ms.begin(), ms.end());
    // The index is rounded down, with no interpolation: 14 times give 0.95 * 13 = 12.35, so index
    // 12, the second largest. The vector needs at least one time; on an empty one at() throws
    // std::out_of_range.
    return ms.at(static_cast<size_t>(0.95 * static_cast<double>(ms.size() - 1)));
}
