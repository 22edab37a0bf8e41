#pragma once

#include "core/horario_de_caja.h"
#include "db/row.h"

#include <QString>
#include <QStringList>

// The single business record of a company (row 1 of `business`): what documents
// print about the business, the tax rate, the SAR fiscal setup, the names of
// price levels 2 to 4, tips and the cash desk's schedule.
struct Business {
    QString name = QStringLiteral("Mi Negocio");
    QString rtn;
    QString address;
    QString phone;
    QString currencySymbol = QStringLiteral("L");
    double taxRate = 0;
    QString cai;
    qint64 caiFrom = 0;
    qint64 caiTo = 0;
    qint64 caiNext = 0;
    QString caiLimitDate;
    QString sarEstablishment = QStringLiteral("000");
    QString sarPoint = QStringLiteral("001");
    QString sarDoctype = QStringLiteral("01");
    QString sarLegend;
    QString priceLabel2 = QStringLiteral("Mayorista");
    QString priceLabel3 = QStringLiteral("Distribuidor");
    QString priceLabel4 = QStringLiteral("Especial");
    bool sarEnabled = false;
    bool tipEnabled = false;
    double tipRate = 10;
    bool tipTaxed = false;
    QString cajaHoraApertura;
    QString cajaHoraCierre;
    qint64 cajaToleranciaMinutos = 15;
    qint64 cajaAvisoMinutosAntes = 30;

    static Business fromMap(const Row& row);
    Row toMap() const;

    // Whether a fiscal invoice can be issued at all.
    bool sarConfigured() const;
    // "Precio" and the names of levels 2 to 4.
    QStringList priceLabels() const;
    HorarioDeCaja horarioDeCaja() const;

    bool operator==(const Business& other) const = default;
};
