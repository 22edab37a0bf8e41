/*
 * Keeps a fixed table of keys, Spanish labels and icon names and looks icons up in it. `of` walks
 * the same list that `all` hands out, so a row added to the table is found by the lookup with no
 * second place to update.
 */
#include "core/category_icons.h"

const QList<CategoryIcons::Entry>& CategoryIcons::all() {
    // Labels such as "Café" hold accents that take two bytes in UTF-8, and a Latin-1 conversion
    // would show them as two characters.
    const auto s = [](const char* text) { return QString::fromUtf8(text); };
    // Built once, on the first call; the reference returned stays valid afterwards, so callers
    // need no copy.
    static const QList<Entry> entries = {
        {s("general"), s("General"), s("category")},
        {s("comida"), s("Comida"), s("restaurant")},
        {s("bebida"), s("Bebidas"), s("local_drink")},
        {s("cafe"), s("Café"), s("coffee")},
        {s("cerveza"), s("Cervezas"), s("sports_bar")},
        {s("agua"), s("Agua"), s("water_drop")},
        {s("carne"), s("Carnes"), s("kebab_dining")},
        {s("pan"), s("Panadería"), s("bakery_dining")},
        {s("fruta"), s("Frutas"), s("apple")},
        {s("verdura"), s("Verduras"), s("eco")},
        {s("lacteos"), s("Lácteos"), s("icecream")},
        {s("snack"), s("Snacks"), s("cookie")},
        {s("dulce"), s("Dulces"), s("cake")},
        {s("limpieza"), s("Limpieza"), s("cleaning_services")},
        {s("hogar"), s("Hogar"), s("chair")},
        {s("herramientas"), s("Herramientas"), s("handyman")},
        {s("ferreteria"), s("Ferretería"), s("construction")},
        {s("electronica"), s("Electrónica"), s("devices_other")},
        {s("celular"), s("Celulares"), s("smartphone")},
        {s("computo"), s("Cómputo"), s("computer")},
        {s("ropa"), s("Ropa"), s("checkroom")},
        {s("calzado"), s("Calzado"), s("hiking")},
        {s("belleza"), s("Belleza"), s("brush")},
        {s("salud"), s("Salud"), s("medical_services")},
        {s("farmacia"), s("Farmacia"), s("local_pharmacy")},
        {s("bebe"), s("Bebés"), s("child_friendly")},
        {s("mascota"), s("Mascotas"), s("pets")},
        {s("papeleria"), s("Papelería"), s("edit_note")},
        {s("juguetes"), s("Juguetes"), s("toys")},
        {s("auto"), s("Automotriz"), s("directions_car")},
        {s("combustible"), s("Combustible"), s("local_gas_station")},
        {s("regalo"), s("Regalos"), s("card_giftcard")},
        {s("flores"), s("Flores"), s("local_florist")},
        {s("libros"), s("Librería"), s("menu_book")},
        {s("deporte"), s("Deportes"), s("sports_soccer")},
        {s("musica"), s("Música"), s("music_note")},
        {s("tabaco"), s("Tabaquería"), s("smoking_rooms")},
        {s("servicios"), s("Servicios"), s("room_service")},
    };
    return entries;
}

QString CategoryIcons::of(const QString& key) {
    for (const Entry& entry : all()) {
        // The match is exact, case and accents included: "cafe" gives "coffee", while the label
        // "Café" matches no key.
        if (!key.isEmpty() && entry.key == key)
            return entry.icon;
    }
    // No row uses this icon, so an unknown key looks different from "general", which shows
    // "category".
    return QStringLiteral("sell");
}
