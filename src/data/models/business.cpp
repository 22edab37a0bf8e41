/*
 * Converts the business record between its row and the struct, and derives from it whether fiscal
 * invoicing is set up, the names of the price levels and the cash desk's schedule. fromMap and
 * toMap each spell out the column names, so a new field has to be added to both. A missing or null
 * text or number takes the struct's default when read; a flag goes by the value 1 alone.
 */
#include "data/models/business.h"

namespace {

// A column the row lacks and one that holds null count the same: neither is present.
bool present(const Row& row, const QString& column) {
    return row.contains(column) && !row.value(column).isNull();
}

// A present but empty text is kept, so a price label saved empty stays empty and does not turn
// back into "Mayorista".
QString textOr(const Row& row, const QString& column, const QString& fallback) {
    return present(row, column) ? row.toText(column) : fallback;
}

qint64 intOr(const Row& row, const QString& column, qint64 fallback) {
    return present(row, column) ? row.toInt(column) : fallback;
}

double doubleOr(const Row& row, const QString& column, double fallback) {
    return present(row, column) ? row.toDouble(column) : fallback;
}

// Any value other than 1 is false, and the struct's default plays no part.
bool flag(const Row& row, const QString& column) { return row.toInt(column) == 1; }

}  // namespace

Business Business::fromMap(const Row& row) {
    // A default-built Business supplies the fallbacks, so the defaults stand only in the struct's
    // initializers: a row without tip_rate reads as 10.
    const Business d;
    Business b;
    b.name = textOr(row, QStringLiteral("name"), d.name);
    b.rtn = textOr(row, QStringLiteral("rtn"), d.rtn);
    b.address = textOr(row, QStringLiteral("address"), d.address);
    b.phone = textOr(row, QStringLiteral("phone"), d.phone);
    b.currencySymbol = textOr(row, QStringLiteral("currency_symbol"), d.currencySymbol);
    b.taxRate = doubleOr(row, QStringLiteral("tax_rate"), d.taxRate);
    b.cai = textOr(row, QStringLiteral("cai"), d.cai);
    b.caiFrom = intOr(row, QStringLiteral("cai_from"), d.caiFrom);
    b.caiTo = intOr(row, QStringLiteral("cai_to"), d.caiTo);
    b.caiNext = intOr(row, QStringLiteral("cai_next"), d.caiNext);
    b.caiLimitDate = textOr(row, QStringLiteral("cai_limit_date"), d.caiLimitDate);
    b.sarEstablishment = textOr(row, QStringLiteral("sar_establishment"), d.sarEstablishment);
    b.sarPoint = textOr(row, QStringLiteral("sar_point"), d.sarPoint);
    b.sarDoctype = textOr(row, QStringLiteral("sar_doctype"), d.sarDoctype);
    b.sarLegend = textOr(row, QStringLiteral("sar_legend"), d.sarLegend);
    b.priceLabel2 = textOr(row, QStringLiteral("price_label_2"), d.priceLabel2);
    b.priceLabel3 = textOr(row, QStringLiteral("price_label_3"), d.priceLabel3);
    b.priceLabel4 = textOr(row, QStringLiteral("price_label_4"), d.priceLabel4);
    b.sarEnabled = flag(row, QStringLiteral("sar_enabled"));
    b.tipEnabled = flag(row, QStringLiteral("tip_enabled"));
    b.tipRate = doubleOr(row, QStringLiteral("tip_rate"), d.tipRate);
    b.tipTaxed = flag(row, QStringLiteral("tip_taxed"));
    b.cajaHoraApertura = textOr(row, QStringLiteral("caja_hora_apertura"), d.cajaHoraApertura);
    b.cajaHoraCierre = textOr(row, QStringLiteral("caja_hora_cierre"), d.cajaHoraCierre);
    b.cajaToleranciaMinutos =
        intOr(row, QStringLiteral("caja_tolerancia_minutos"), d.cajaToleranciaMinutos);
    b.cajaAvisoMinutosAntes =
        intOr(row, QStringLiteral("caja_aviso_minutos_antes"), d.cajaAvisoMinutosAntes);
    return b;
}

Row Business::toMap() const {
    // Stores a flag as the integer 1 or 0, the form that flag reads back.
    const auto asFlag = [](bool on) { return QVariant(qint64(on ? 1 : 0)); };
    // The id is fixed at 1, as a company has a single business record; fromMap does not read it.
    return {
        {QStringLiteral("id"), qint64(1)},
        {QStringLiteral("name"), name},
        {QStringLiteral("rtn"), rtn},
        {QStringLiteral("address"), address},
        {QStringLiteral("phone"), phone},
        {QStringLiteral("currency_symbol"), currencySymbol},
        {QStringLiteral("tax_rate"), taxRate},
        {QStringLiteral("cai"), cai},
        {QStringLiteral("cai_from"), caiFrom},
        {QStringLiteral("cai_to"), caiTo},
        {QStringLiteral("cai_next"), caiNext},
        {QStringLiteral("cai_limit_date"), caiLimitDate},
        {QStringLiteral("sar_establishment"), sarEstablishment},
        {QStringLiteral("sar_point"), sarPoint},
        {QStringLiteral("sar_doctype"), sarDoctype},
        {QStringLiteral("sar_legend"), sarLegend},
        {QStringLiteral("price_label_2"), priceLabel2},
        {QStringLiteral("price_label_3"), priceLabel3},
        {QStringLiteral("price_label_4"), priceLabel4},
        {QStringLiteral("sar_enabled"), asFlag(sarEnabled)},
        {QStringLiteral("tip_enabled"), asFlag(tipEnabled)},
        {QStringLiteral("tip_rate"), tipRate},
        {QStringLiteral("tip_taxed"), asFlag(tipTaxed)},
        {QStringLiteral("caja_hora_apertura"), cajaHoraApertura},
        {QStringLiteral("caja_hora_cierre"), cajaHoraCierre},
        {QStringLiteral("caja_tolerancia_minutos"), cajaToleranciaMinutos},
        {QStringLiteral("caja_aviso_minutos_antes"), cajaAvisoMinutosAntes},
    };
}

bool Business::sarConfigured() const {
    // A CAI of spaces alone counts as none, and a range end or next number still at 0 as not
    // filled in. This looks at the setup only: it compares neither caiNext with caiTo nor the
    // limit date with today.
    return sarEnabled && !cai.trimmed().isEmpty() && caiTo > 0 && caiNext > 0;
}

QStringList Business::priceLabels() const {
    // Level n is at index n - 1, so priceLabel3 is at index 2. The first level's name is fixed,
    // which is why the struct has no field for it.
    return {QStringLiteral("Precio"), priceLabel2, priceLabel3, priceLabel4};
}

HorarioDeCaja Business::horarioDeCaja() const {
    // The minutes are qint64 in the struct, the type intOr returns, and are narrowed to int here;
    // the defaults of 15 and 30 are far within its range.
    return HorarioDeCaja(cajaHoraApertura, cajaHoraCierre, static_cast<int>(cajaToleranciaMinutos),
                         static_cast<int>(cajaAvisoMinutosAntes));
}
