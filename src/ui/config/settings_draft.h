#pragma once

#include <QString>
#include <QStringList>

// The eight fields of one CAI range as typed on the settings page.
struct RangeDraft {
    QString cai;
    QString establishment;
    QString point;
    QString docType;
    QString rangeFrom;
    QString rangeTo;
    QString nextNumber;
    QString limitDate;
    // The company has a row of this kind; an absent one is neither shown nor written.
    bool present = false;
    // The next number is written only once the user has typed in it: until
    // then the stored one, which sales keep advancing, stays.
    bool nextEdited = false;
};

// The receipt printer of "Impresora y recibos" as typed. Every value is saved
// whatever the kind of output.
struct PrinterDraft {
    QString type = QStringLiteral("preview");
    QString ip;
    QString port;
    // Characters per line; written only once picked here (`widthChanged`),
    // since the ticket designer stores it too.
    int width = 32;
    bool widthChanged = false;
    QString name;
    // The spooler's printers at load or at "Actualizar lista", with a stored
    // printer no longer installed first.
    QStringList installed;
};

// Everything the settings page holds until "Guardar cambios", as typed. The
// store turns it into stored values; unreadable numbers take their defaults
// there, never here.
struct SettingsDraft {
    // "Datos del negocio"
    QString name;
    QString rtn;
    QString phone;
    QString address;
    QString currencySymbol;
    QString taxRate;
    QString lowStockThreshold;
    QString expiryDays;

    // "Facturación SAR (CAI)"
    bool sarEnabled = false;
    RangeDraft invoice;
    RangeDraft creditNote;
    QString legend;

    // "Impresora y recibos"
    PrinterDraft printer;

    // "Encabezado y notas"
    QString header;
    QString noteTop;
    QString noteBottom;
    QString noteCredit;

    // "Balanza"
    bool scaleEnabled = false;
    QString scalePrefix;
    QString scaleMode = QStringLiteral("weight");
    QString scaleDivisor;

    // "Pantalla del cliente": the switch acts at once; these wait for the save.
    QString displayPort;
    QString displayTitulo;
    QString displayMensaje;

    // "Precios de venta"
    QString priceLabel2;
    QString priceLabel3;
    QString priceLabel4;

    // "Horario de la caja" and "Propina / servicio"
    QString opening;
    QString closing;
    QString tolerance;
    QString warning;
    bool tipEnabled = false;
    QString tipRate;
    bool tipTaxed = false;

    // "Fidelidad de clientes"
    bool loyaltyEnabled = false;
    QString earnPer;
    QString pointValue;
    QString minRedeem;

    // "Valores por defecto del producto"
    QString margin;
    QString minStock;

    // "Seguridad y sesión": "0", "15", "30" or "60" minutes, or what was stored.
    QString lockMinutes = QStringLiteral("30");

    // Shown only: the last "Crear copia ahora", as "dd/MM/yyyy HH:mm".
    QString lastManualBackup = QStringLiteral("—");
};
