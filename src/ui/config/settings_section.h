#pragma once

// The sections of the settings page, by their fixed numbers (4 and 5 unused).
enum class SettingsSection {
    datos = 0,
    sar = 1,
    precios = 2,
    fidelidad = 3,
    copias = 6,
    seguridad = 7,
    puntoDeVenta = 8,
    facturas = 9,
    productos = 10,
    acercaDe = 11,
    cajas = 12,
    general = 13,
    rubro = 14,
    dispositivos = 15,
};
