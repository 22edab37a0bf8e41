#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// The texts the system prepares for a WhatsApp chat, in the "usted" form and
// with WhatsApp's bold mark-up (*text*). Every line ends in a line break.
class WhatsAppMessages {
public:
    // An invoice of an account statement.
    struct Factura {
        QString factura;
        QDateTime fecha;
        double saldo = 0;
        bool vencida = false;
    };
    // A product of a transfer as it left and as it arrived.
    struct LineaTraslado {
        QString nombre;
        double salio = 0;
        double llego = 0;
        double roto = 0;
    };

    static inline const QString kInicioPegado = QStringLiteral("--- Tavrin: copiá de aquí ---");
    static inline const QString kFinPegado = QStringLiteral("--- hasta aquí ---");

    static QString reparacionLista(const QString& cliente, const QString& equipo,
                                   const QString& negocio, const QString& referencia, double saldo,
                                   double total);
    static QString estadoDeCuenta(const QString& cliente, const QList<Factura>& facturas,
                                  const QString& negocio, double totalPendiente);
    // `diasAtraso`: days past the due date, 0 on it, negative before it.
    static QString cobro(const QString& cliente, int diasAtraso, const QString& factura,
                         const QDate& fechaVenta, const QString& negocio, const QDate& vencimiento,
                         double abonado, double saldo, double total);
    static QString acuseTraslado(const QString& documento, const QList<LineaTraslado>& lineas,
                                 const QString& negocio, const QString& referencia);
    static QString venta(int lineas, const QString& cliente, const QString& factura,
                         const QDate& fecha, const QString& negocio, double saldo, double total);
    // The acknowledgement between the paste markers of a chat message, or the
    // whole text when the markers are not both there in order; trimmed.
    static QString limpiarPegado(const QString& pegado);

private:
    static QString shortName(const QString& customer);
    static QString dateText(const QDate& date);
};
