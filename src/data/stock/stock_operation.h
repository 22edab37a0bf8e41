#pragma once

#include <QString>

#include <optional>

class AppExec;

// The optional inputs of a stock change.
struct StockDeltaOptions {
    QString note;
    double price = 0;                 // unit price recorded; 0: the product's own price
    std::optional<qint64> productId = std::nullopt;  // found by id when given, else by code
    double unitFactor = 1;            // base units per unit of qty; not above 0 counts as 1
};

// Every change of a product's stock, inside the caller's transaction: converts
// presentations to base units, expands a combo one level into its components,
// leaves services alone, takes decreases out of batches (earliest expiry
// first) and records one movement per product whose stock moved. Stock may go
// negative; nothing is validated.
void applyStockDelta(AppExec& exec, const QString& code, const QString& kind,
                     const QString& reference, const QString& userName, double qty,
                     const StockDeltaOptions& options = {});

// Writes one `stock_moves` row for a stock already changed, with the balance
// read back (of a product with variants, their sum) less `laterUnits`: what
// later lines of the same document, already written, added to it. A quantity
// of exactly 0 or a product that cannot be found records nothing.
void logStockMove(AppExec& exec, const QString& code, const QString& kind, const QString& note,
                  std::optional<qint64> productId, const QString& reference, double qty,
                  const QString& userName, double price = 0, double laterUnits = 0);

// The "initial" movement of a product just created with stock other than 0;
// only stock-tracked products record one.
void logInitialStock(AppExec& exec, qint64 productId, const QString& code, const QString& type,
                     double stock, const QString& userName);

// A variant's stock is its own column and records no movement.
void applyVariantStockDelta(AppExec& exec, qint64 variantId, double qty, double unitFactor = 1);

// A sold or returned line: a variant's own stock moves by the quantity alone
// (no presentation factor, no movement), anything else through applyStockDelta.
void applyLineStockDelta(AppExec& exec, std::optional<qint64> variantId, const QString& code,
                         const QString& kind, const QString& reference, const QString& userName,
                         double qty, const StockDeltaOptions& options);
