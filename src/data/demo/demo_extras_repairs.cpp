/*
 * Builds the four repair intakes of a sample workshop from fixed tables and gives the technician's
 * finding for a position. Both functions take the same flag, which picks vehicles or devices.
 * Table text is UTF-8 and becomes QString only when a repair is built.
 */
#include "data/demo/demo_extras_repairs.h"

#include <QStringList>

#include <span>

namespace {

// Plain pointers to literals let the tables be constexpr, which QString members would not.
struct Intake {
    const char* device;
    const char* brand;
    const char* model;
    const char* serial;
    const char* fault;
};

// Makes, models, plates and serials are made up.
constexpr Intake kVehicles[] = {
    {"Carro", "Astora", "Rivera 2012", "HBD 4821", "No enciende, hace clic"},
    {"Carro", "Kentaro", "Sable 2009", "PCR 1190", "Bota humo azul"},
    {"Moto", "Vetra", "Brisa 150", "MTX 3307", "Se apaga en ralentí"},
    {"Carro", "Norvik", "Talón 2016", "HAK 7752", "Cambio de aceite y frenos"},
};

// The same five columns as the vehicles; here the serial is a device's number instead of a plate.
constexpr Intake kDevices[] = {
    {"Celular", "Zentel", "Nova X5", "35820411937", "No carga"},
    {"Celular", "Lumba", "Pixa 8", "35611290473", "Pantalla quebrada"},
    {"Laptop", "Corvex", "Libra 14", "CVX4K81Q2M", "No da video"},
    {"Celular", "Zentel", "Nova X3", "35903318264", "Batería dura nada"},
};

// Only the five table fields differ between intakes; the received state, accessories and unlock
// code depend on the flag alone.
Repair repairOf(const Intake& intake, bool vehicles) {
    Repair repair;
    repair.device = QString::fromUtf8(intake.device);
    repair.brand = QString::fromUtf8(intake.brand);
    repair.model = QString::fromUtf8(intake.model);
    repair.serial = QString::fromUtf8(intake.serial);
    repair.reportedFault = QString::fromUtf8(intake.fault);
    repair.receivedState = vehicles ? QStringLiteral("Rayón en la puerta del copiloto")
                                    : QStringLiteral("Pantalla con rayones, esquina golpeada");
    repair.accessories =
        vehicles ? QStringLiteral("Llanta de repuesto, gato") : QStringLiteral("Cargador");
    // A workshop shows this field as the mileage.
    repair.unlockCode = vehicles ? QStringLiteral("38,332") : QStringLiteral("5820");
    repair.technicianName = QStringLiteral("Demo");
    return repair;
}

}  // namespace

QList<Repair> DemoExtrasRepairs::intakes(bool vehicles) {
    QList<Repair> repairs;
    // The span gives both tables one type, so they need not have the same length.
    const std::span<const Intake> list =
        vehicles ? std::span<const Intake>(kVehicles) : std::span<const Intake>(kDevices);
    for (const Intake& intake : list)
        repairs << repairOf(intake, vehicles);
    return repairs;
}

// Positions count from 1: for vehicles, 1 gives "Carburador sucio", 2 the worn rings, and 3 or
// more the general maintenance text. A position below 1 gives an empty string, because value()
// returns a default for an index outside the list.
QString DemoExtrasRepairs::diagnosis(bool vehicles, int position) {
    static const QStringList vehicleFindings = {
        QStringLiteral("Carburador sucio"),
        QStringLiteral("Anillos desgastados, hay que bajar la culata")};
    static const QStringList deviceFindings = {QStringLiteral("Pantalla rota"),
                                               QStringLiteral("Puerto de carga suelto")};
    if (position >= 3)
        return QStringLiteral("Mantenimiento general");
    return (vehicles ? vehicleFindings : deviceFindings).value(position - 1);
}
