/*
 * Composes the WhatsApp texts as lists of lines that lines() joins, an empty string making a blank
 * line. Shared helpers give the greeting, the customer's short name, the Spanish date without its
 * year, and owes(), which decides whether an amount is worth mentioning. acuseTraslado and
 * limpiarPegado are a pair: the first wraps a document in two markers, the second takes it out of
 * the pasted message.
 */
#include "core/whatsapp_messages.h"

#include "core/money.h"
#include "core/text_format.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace {

QString lines(const QStringList& parts) {
    QString text;
    for (const QString& line : parts)
        text += line + QLatin1Char('\n');
    return text;
}

QString saludo(const QString& nombre, const QString& negocio) {
    return QStringLiteral("Hola ") + nombre + QStringLiteral(", le escribo de ") + negocio +
           QLatin1Char('.');
}

QString dias(int count) {
    return QString::number(count) + (count == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
}

// An amount within the tolerance counts as nothing, so a rounding trace left in a double is not
// shown as a debt.
bool owes(double amount) {
    return amount > Money::kPaidTolerance;
}

}  // namespace

// Three or more words give the first ("Ana María López" gives "Ana"), while one or two stay whole
// ("Ana López"). A blank name or "consumidor final", in upper or lower case, gives "buen día", so
// the greeting opens with "Hola buen día".
QString WhatsAppMessages::shortName(const QString& customer) {
    const QString name = customer.trimmed();
    if (name.isEmpty() || name.toLower() == QStringLiteral("consumidor final"))
        return QStringLiteral("buen día");
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.split(blanks);
    return words.size() > 2 ? words.first() : name;
}

QString WhatsAppMessages::dateText(const QDate& date) {
    static const QLocale spanish(QLocale::Spanish);
    // The quotes keep the "d" of "de" from being read as the day: 5 March gives "5 de marzo". The
    // fixed locale keeps the month in Spanish on a PC set to another language.
    return spanish.toString(date, QStringLiteral("d 'de' MMMM"));
}

// `saldo` comes before `total` and both are double, so swapped arguments would compile and print
// each figure under the other's label.
QString WhatsAppMessages::reparacionLista(const QString& cliente, const QString& equipo,
                                          const QString& negocio, const QString& referencia,
                                          double saldo, double total) {
    return lines({
        saludo(shortName(cliente), negocio),
        QString(),
        QStringLiteral("Su ") + equipo + QStringLiteral(" ya está listo (") + referencia +
            QStringLiteral(")."),
        QString(),
        QStringLiteral("Total del trabajo: ") + Money::format(total),
        owes(saldo) ? QStringLiteral("*Queda por pagar: ") + Money::format(saldo) + QLatin1Char('*')
                    : QStringLiteral("*Ya está pagado.*"),
        QString(),
        QStringLiteral("Puede pasar a recogerlo cuando guste. ¡Gracias!"),
    });
}

QString WhatsAppMessages::estadoDeCuenta(const QString& cliente, const QList<Factura>& facturas,
                                         const QString& negocio, double totalPendiente) {
    QStringList text{saludo(shortName(cliente), negocio), QString(),
                     QStringLiteral("Este es su estado de cuenta:"), QString()};
    const QString separator = QStringLiteral("  ·  ");
    for (const Factura& f : facturas) {
        text << f.factura + separator + dateText(f.fecha.date()) + separator +
                    Money::format(f.saldo) +
                    (f.vencida ? QStringLiteral("  (vencida)") : QString());
    }
    // The total is the caller's figure, printed without comparing it with the sum of the invoices
    // above.
    text << QString()
         << QStringLiteral("*Total pendiente: ") + Money::format(totalPendiente) + QLatin1Char('*')
         << QString() << QStringLiteral("Cualquier cosa me avisa. ¡Gracias!");
    return lines(text);
}

QString WhatsAppMessages::cobro(const QString& cliente, int diasAtraso, const QString& factura,
                                const QDate& fechaVenta, const QString& negocio,
                                const QDate& vencimiento, double abonado, double saldo,
                                double total) {
    // This ends the sentence begun below, hence the leading blank and the full stop in each
    // branch. 3 gives "venció el ... (hace 3 días).", -1 gives "vence el ... (en 1 día)." with the
    // sign turned for dias(), and 0 leaves the due date out.
    QString plazo;
    if (diasAtraso >= 1)
        plazo = QStringLiteral(" venció el ") + dateText(vencimiento) + QStringLiteral(" (hace ") +
                dias(diasAtraso) + QStringLiteral(").");
    else if (diasAtraso <= -1)
        plazo = QStringLiteral(" vence el ") + dateText(vencimiento) + QStringLiteral(" (en ") +
                dias(-diasAtraso) + QStringLiteral(").");
    else
        plazo = QStringLiteral(" vence hoy.");
    QStringList text{saludo(shortName(cliente), negocio), QString(),
                     QStringLiteral("Le recuerdo que su factura ") + factura +
                         QStringLiteral(" del ") + dateText(fechaVenta) + plazo,
                     QString(), QStringLiteral("Total: ") + Money::format(total)};
    // owes() serves here as "more than the tolerance", so an invoice with no payments gets no
    // "Abonado" line.
    if (owes(abonado))
        text << QStringLiteral("Abonado: ") + Money::format(abonado);
    text << QStringLiteral("*Saldo pendiente: ") + Money::format(saldo) + QLatin1Char('*')
         << QString() << QStringLiteral("Cualquier cosa me avisa. ¡Gracias!");
    return lines(text);
}

QString WhatsAppMessages::acuseTraslado(const QString& documento,
                                        const QList<LineaTraslado>& lineas, const QString& negocio,
                                        const QString& referencia) {
    // Quantities are doubles, so differences are compared with a tolerance: 0.3 - 0.1 is not
    // exactly 0.2.
    constexpr double tolerance = Money::kQuantityTolerance;
    QStringList text{QStringLiteral("Recibimos el traslado *") + referencia +
                         QStringLiteral("* en ") + negocio + QLatin1Char('.'),
                     QString()};
    double faltante = 0;
    double roto = 0;
    for (const LineaTraslado& l : lineas) {
        faltante += l.salio - l.llego;
        roto += l.roto;
    }
    if (std::abs(faltante) < tolerance && roto < tolerance) {
        text << QStringLiteral("*Llegó completo.* Gracias.");
    } else {
        text << QStringLiteral("*Llegó con diferencia:*") << QString();
        for (const LineaTraslado& l : lineas) {
            const double diferencia = l.salio - l.llego;
            // Products within the tolerance on both counts stay out of the list. One that left as
            // 10, arrived as 8 and had 1 broken reads "salieron 10, llegaron 8 (faltaron 2, 1
            // llegó quebrado)".
            if (std::abs(diferencia) < tolerance && l.roto < tolerance)
                continue;
            QStringList notas;
            if (diferencia > tolerance)
                notas << QStringLiteral("faltaron ") + formatQuantity(diferencia);
            if (l.roto > tolerance)
                notas << formatQuantity(l.roto) + QStringLiteral(" llegó quebrado");
            text << QStringLiteral("• ") + l.nombre + QStringLiteral(": salieron ") +
                        formatQuantity(l.salio) + QStringLiteral(", llegaron ") +
                        formatQuantity(l.llego) + QStringLiteral(" (") +
                        notas.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
    }
    // limpiarPegado searches for these exact markers, so changing either constant stops it from
    // unwrapping messages sent with the old one.
    text << QString()
         << QStringLiteral(
                "Para que les quede registrado, copien esto y péguenlo en Traslados "
                "→ Recibir archivo:")
         << QString() << kInicioPegado << documento << kFinPegado;
    return lines(text);
}

QString WhatsAppMessages::venta(int lineas, const QString& cliente, const QString& factura,
                                const QDate& fecha, const QString& negocio, double saldo,
                                double total) {
    QStringList text{QStringLiteral("Hola ") + shortName(cliente) +
                         QStringLiteral(", gracias por su compra en ") + negocio + QLatin1Char('.'),
                     QString(),
                     QStringLiteral("Factura: ") + factura,
                     QStringLiteral("Fecha: ") + dateText(fecha),
                     QStringLiteral("Artículos: ") + QString::number(lineas),
                     QStringLiteral("*Total: ") + Money::format(total) + QLatin1Char('*')};
    if (owes(saldo))
        text << QStringLiteral("Saldo pendiente: ") + Money::format(saldo);
    text << QString() << QStringLiteral("Guarde este mensaje como comprobante. ¡Que lo disfrute!");
    return lines(text);
}

QString WhatsAppMessages::limpiarPegado(const QString& pegado) {
    const qsizetype start = pegado.indexOf(kInicioPegado);
    const qsizetype end = pegado.indexOf(kFinPegado);
    // indexOf gives -1 for a missing marker. Chat text around the block falls away: with the
    // opening marker at 0, its 29 characters put `from` at 29, and a closing one at 80 leaves 51
    // characters to trim. The first closing marker counts, so one ahead of the opening marker
    // gives back the whole text.
    if (start >= 0 && end >= 0 && start < end) {
        const qsizetype from = start + kInicioPegado.size();
        return pegado.mid(from, end - from).trimmed();
    }
    return pegado.trimmed();
}
