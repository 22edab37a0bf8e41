/*
 * Keeps a snapshot of the backup figures and turns it into the Spanish texts, colours and
 * suggested action of the data page. loadInfo is the one place that asks the service for the
 * figures; the banner, the tiles and the sums work on the copied members, so a changed setting or
 * a new backup shows only after loadInfo runs again. The current time comes in as a parameter,
 * which keeps the day counts repeatable for a given snapshot. The static functions depend on their
 * arguments alone.
 */
#include "ui/datos/datos_page_state.h"

#include "backup/backup_service.h"
#include "core/text_format.h"

#include <QLocale>
#include <QStringList>

namespace {

// Only exactly 1 takes the singular, so 0 reads "0 días".
QString days(int count) {
    return QString::number(count) + (count == 1 ? QStringLiteral(" día") : QStringLiteral(" días"));
}

}  // namespace

// Until the first call the members hold the defaults of the class: no backups, every 20 minutes,
// 24 copies kept. A banner asked for before that would report that there is no backup.
void DatosPageState::loadInfo() {
    BackupService& service = BackupService::instance();
    remote_ = BackupService::backupsOnPrincipal();
    // The order matters: daysSinceBackup and tiles take the first entry as the newest backup.
    backups_ = service.list();
    everyMinutes_ = service.everyMinutes();
    keepCount_ = service.keepCount();
    extraDir_ = service.extraDir();
    lastAuto_ = service.lastAutoBackup();
}

int DatosPageState::daysSinceBackup(const QDateTime& now) const {
    // The 9999 counts as overdue wherever `since > 1` is tested, and it spares first() from being
    // called on an empty list, which is not allowed.
    if (backups_.isEmpty())
        return 9999;
    // Counts full blocks of 86400 seconds, not calendar days, and drops the remainder. A backup
    // made 47 hours ago is 169200 s old and gives 1; at 48 hours it gives 2.
    return static_cast<int>(backups_.first().modified.secsTo(now) / 86400);
}

int DatosPageState::automaticCount() const {
    return static_cast<int>(std::count_if(backups_.begin(), backups_.end(),
                                          [](const BackupFile& b) { return b.automatic; }));
}

qint64 DatosPageState::totalBytes() const {
    // Summed in 64 bits, because a few large copies together can pass the 2 GB that an int holds.
    qint64 total = 0;
    for (const BackupFile& backup : backups_)
        total += backup.bytes;
    return total;
}

// The first condition that matches wins, so the checks run from what overrides everything else to
// the state where nothing is left to do. Moving one changes which advice the user sees.
DatosBanner DatosPageState::banner(const QDateTime& now) const {
    const QString warningIcon = QStringLiteral("warning_amber");
    if (remote_)
        return {AppColorRole::accent,
                QStringLiteral("info_outline"),
                BackupService::madeOnPrincipalSentence(),
                {},
                DatosBanner::Action::none};
    // Has to come before the age check: the 9999 of an empty list would otherwise be printed as
    // "hace 9999 días".
    if (backups_.isEmpty())
        return {AppColorRole::danger, warningIcon, QStringLiteral("No tenés ningún respaldo"),
                QStringLiteral("Si este disco falla hoy, se pierde todo: productos, ventas, "
                               "clientes y cuentas por cobrar. Tocá \"Respaldar ahora\" y te "
                               "tomará dos segundos."),
                DatosBanner::Action::backupNow};
    const int since = daysSinceBackup(now);
    // One full day is still accepted, so this starts at 48 hours. As the number is at least 2
    // here, the fixed plural "días" is right.
    if (since > 1)
        return {AppColorRole::danger, warningIcon,
                QStringLiteral("Tu último respaldo es de hace %1 días").arg(since),
                QStringLiteral("Todo lo que vendiste desde entonces no está respaldado. Hacé uno "
                               "ahora y activá el respaldo automático."),
                DatosBanner::Action::backupNow};
    // Reached only when the newest backup is under 48 hours old, so the missing external folder is
    // the remaining thing to fix.
    if (extraDir_.isEmpty())
        return {AppColorRole::warning, QStringLiteral("info_outline"),
                QStringLiteral("Respaldado, pero todo está en esta misma computadora"),
                QStringLiteral("Un respaldo en el mismo disco no sirve si el disco se daña o te "
                               "roban la máquina. Elegí una carpeta en una USB o en Google Drive "
                               "y cada copia se duplicará ahí sola."),
                DatosBanner::Action::pickFolder};
    return {AppColorRole::teal, QStringLiteral("verified_user"),
            QStringLiteral("Tus datos están respaldados dentro y fuera de la PC"),
            QStringLiteral("Así se trabaja. No tenés nada que hacer acá."),
            DatosBanner::Action::none};
}

// Unlike banner, this does not look at remote_: the tiles show the loaded figures in either case.
QList<DatosTile> DatosPageState::tiles(const QDateTime& now) const {
    const int since = daysSinceBackup(now);
    QString lastCaption = QStringLiteral("No hay ninguna copia");
    // Skipped without backups, so the 9999 never reaches the caption; it only turns the first tile
    // to the danger colour, next to "Nunca".
    if (!backups_.isEmpty())
        lastCaption = since == 0 ? QStringLiteral("Hoy") : QStringLiteral("Hace ") + days(since);
    // An interval of 0 minutes means that automatic backups are off. The tile then says "Apagado"
    // instead of the "nunca" that everyLabel gives for 0.
    const bool autoOn = everyMinutes_ != 0;
    return {
        {QStringLiteral("schedule"), QStringLiteral("Último respaldo"),
         backups_.isEmpty() ? QStringLiteral("Nunca") : timeText(backups_.first().modified),
         lastCaption, since > 1 ? AppColorRole::danger : AppColorRole::teal},
        {QStringLiteral("folder"), QStringLiteral("Respaldos guardados"),
         QString::number(backups_.size()),
         QString::number(automaticCount()) + QStringLiteral(" automáticos"), AppColorRole::accent},
        {QStringLiteral("autorenew"), QStringLiteral("Automático"),
         autoOn ? everyLabel(everyMinutes_) : QStringLiteral("Apagado"),
         lastAuto_.isValid() ? QStringLiteral("Último: ") + timeText(lastAuto_)
                             : QStringLiteral("Sin correr todavía"),
         autoOn ? AppColorRole::teal : AppColorRole::danger},
        {QStringLiteral("storage"), QStringLiteral("Espacio usado"), totalSizeText(totalBytes()),
         QStringLiteral("Se conservan los últimos %1").arg(keepCount_), AppColorRole::muted},
    };
}

// The cases match the choices in kEveryChoices. Some need their own wording: through the general
// rule below, 0 would read "cada 0 horas", 60 "cada 1 horas" and 1440 "cada 24 horas".
QString DatosPageState::everyLabel(int minutes) {
    switch (minutes) {
        case 0:
            return QStringLiteral("nunca");
        case 20:
            return QStringLiteral("cada 20 minutos");
        case 60:
            return QStringLiteral("cada hora");
        case 180:
            return QStringLiteral("cada 3 horas");
        case 480:
            return QStringLiteral("cada 8 horas");
        case 1440:
            return QStringLiteral("una vez al día");
        default:
            break;
    }
    // Covers intervals outside the listed choices: 120 gives "cada 2 horas", while 90 is not a
    // whole number of hours and stays "cada 90 minutos".
    if (minutes % 60 == 0)
        return QStringLiteral("cada %1 horas").arg(minutes / 60);
    return QStringLiteral("cada %1 minutos").arg(minutes);
}

QString DatosPageState::totalSizeText(qint64 bytes) {
    constexpr qint64 kMegabyte = 1048576;
    // Below 1048576 bytes the size is rounded to whole KB, so 1536 bytes show as "2 KB" and 500
    // bytes as "0 KB". From there on it has one decimal: 1572864 bytes show as "1.5 MB".
    if (bytes < kMegabyte)
        return QString::number(qRound64(static_cast<double>(bytes) / 1024)) + QStringLiteral(" KB");
    return QString::number(static_cast<double>(bytes) / kMegabyte, 'f', 1) + QStringLiteral(" MB");
}

// An invalid time gives an empty string, which is why tiles checks for an empty list or an invalid
// lastAuto_ before calling this.
QString DatosPageState::timeText(const QDateTime& time) {
    return time.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString DatosPageState::fileCount(int count) {
    return QString::number(count) +
           (count == 1 ? QStringLiteral(" archivo") : QStringLiteral(" archivos"));
}

QString DatosPageState::resetConfirmation(const ResetOpciones& opciones) {
    QString message = QStringLiteral(
        "Se va a borrar TODO el movimiento: ventas, compras, devoluciones, gastos, cajas, "
        "apartados, reparaciones y la bitácora.");
    // The products get a sentence either way, since keeping them still changes their stock. The
    // other two options add text only when they are set.
    message += opciones.borrarProductos
                   ? QStringLiteral(" También los productos y las categorías.")
                   : QStringLiteral(" Los productos se quedan, pero su existencia vuelve a cero.");
    if (opciones.borrarClientesYProveedores)
        message += QStringLiteral(" También los clientes y proveedores.");
    if (opciones.reiniciarNumeracion)
        message += QStringLiteral(
            "\n\nY el número de factura vuelve al primero del rango autorizado. Si ya emitiste "
            "facturas de verdad con este CAI, NO marques eso: repetir un correlativo ante el SAR "
            "es un problema serio.");
    message += QStringLiteral(
        "\n\nNo se tocan: tu negocio y sus datos fiscales, los usuarios y sus PIN, la impresión "
        "ni el diseño de la factura.\n\nSe hace un respaldo antes de borrar. Esto no se puede "
        "deshacer de otra forma.");
    return message;
}

// Needs the counts taken before the wipe. Kinds with a count of zero are left out: 3 sales, no
// purchases, 1 product and no clients give "Se borraron 3 ventas, 1 producto".
QString DatosPageState::resetReport(const ResetResultado& before) {
    QStringList items;
    // The plural is formed by adding "s", which suits the four words used here; a word with
    // another plural would need its own handling.
    const auto add = [&items](long long count, const QString& word) {
        if (count > 0)
            items << QString::number(count) + u' ' + word + (count == 1 ? "" : "s");
    };
    add(before.ventas, QStringLiteral("venta"));
    add(before.compras, QStringLiteral("compra"));
    add(before.productos, QStringLiteral("producto"));
    add(before.clientes, QStringLiteral("cliente"));
    if (items.isEmpty())
        return QStringLiteral("Ya no quedaba nada que borrar");
    return QStringLiteral("Se borraron ") + items.join(QStringLiteral(", "));
}
