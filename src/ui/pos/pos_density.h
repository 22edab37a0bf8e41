#pragma once

#include <QList>
#include <QString>

// The sizes of the selling page's catalogue grid and of its cards: one of
// three fixed presets, chosen per machine.
struct PosDensity {
    QString id;
    QString nombre;
    int anchoMaxTarjeta = 0;
    int altoTarjeta = 0;
    int margenFoto = 0;
    double letraPastilla = 0;  // chips draw at this + 0.5
    double letraNombre = 0;
    double letraPrecio = 0;
    int anchoBoton = 0;
    int altoBoton = 0;
    int margenLateral = 0;
    int margenInferior = 0;  // the space above the text area is half of it
    int separacion = 0;

    static inline const QString kSettingKey = QStringLiteral("pos_densidad");

    // "comoda", "normal", "compacta", in that order.
    static const QList<PosDensity>& presets();
    // The preset with that id; "normal" for anything else, also a null text.
    static const PosDensity& byId(const QString& id);
    // The preset stored for this machine.
    static const PosDensity& load();
    static void save(const PosDensity& density);
};
