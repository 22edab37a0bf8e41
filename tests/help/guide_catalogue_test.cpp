/*
 * Pins the built-in help guides at three depths. A table lists the guides by id, topic, icon and a
 * short legend of their blocks, so a change in structure shows up without copying the texts.
 * General rules then run over the whole catalogue, such as unique ids and no empty entries, and
 * two guides are compared word for word. The remaining tests check the grouping by topic and the
 * JSON form. The tests read the same list from guides(), and its order matters, because the table
 * is compared by position.
 */
#include "help/guide_catalogue.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// The blocks of a guide in short: Pr paragraph, T sub-heading, Ps steps, Pt
// points and C field list with their item counts, A a note with its level.
QString legend(const Guide& guide) {
    QStringList parts;
    for (const Block& block : guide.blocks) {
        // There is no default branch: a kind without a case here adds nothing, and the legend
        // comes out shorter than the guide.
        switch (block.kind) {
            case BlockKind::heading:
                parts << QStringLiteral("T");
                break;
            case BlockKind::paragraph:
                parts << QStringLiteral("Pr");
                break;
            case BlockKind::steps:
                parts << QStringLiteral("Ps%1").arg(block.items.size());
                break;
            case BlockKind::points:
                parts << QStringLiteral("Pt%1").arg(block.items.size());
                break;
            case BlockKind::fields:
                parts << QStringLiteral("C%1").arg(block.fields.size());
                break;
            case BlockKind::note:
                // The level is part of the legend, so turning a warning into a plain tip counts as
                // a change even when the text stays the same.
                parts << QStringLiteral("A(%1)").arg(noteLevelName(block.level));
                break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

// Plain C strings keep the table a simple constant; they are turned into QString with fromUtf8
// when compared.
struct Entry {
    const char* id;
    GuideCategory category;
    const char* icon;
    const char* legend;
};

using C = GuideCategory;

// The rows stand in the order of guides(), not in the order in which topics are shown: fiscal
// follows money here but comes third in the grouped view. A new guide needs its row at the same
// position, or the rows after it fail too.
const Entry kCatalogue[] = {
    {"el-primer-dia", C::start, "bandera", "Pr Ps7 A(dato) A(ojo)"},
    {"empezar-de-cero", C::start, "reiniciar", "Pr A(dato) Ps3 T Pt2 A(ojo)"},
    {"balanza-lector-y-impresora", C::start, "dispositivos",
     "Pr T Pr A(dato) T Pr A(dato) T Pr Ps6 C4 A(ojo)"},
    {"rubro-y-modulos", C::start, "modulos", "Pr A(dato) T Pr"},
    {"varias-empresas", C::start, "empresas", "Pr A(ojo)"},
    {"cobrar-en-el-pos", C::sell, "caja", "Ps5 T Pt3 A(dato)"},
    {"propina-o-servicio", C::sell, "caja", "Pr T Ps3 T Pr A(dato) T Pt3 T Pr A(ojo)"},
    {"apartados", C::sell, "apartado", "Pr Pt3 A(dato)"},
    {"reparaciones", C::sell, "taller", "Pr T Ps6 T Pt4 T Ps4 A(dato) A(ojo)"},
    {"cotizaciones", C::sell, "cotizacion", "Pr Ps4 T Pt4 A(ojo)"},
    {"comprar-por-caja", C::stock, "presentacion", "Pr T Ps4 C4 T Pt3 T Pr A(dato) A(ojo)"},
    {"series-e-imei", C::stock, "serie", "Pr Ps3 A(dato) A(ojo)"},
    {"historial-de-un-producto", C::stock, "historial", "Pr Ps3 A(dato) T Pr"},
    {"auditoria-de-inventario", C::stock, "conteo", "Ps6 A(dato) Pr"},
    {"que-comprar", C::stock, "comprar", "Pr T Pr A(ojo)"},
    {"costo-real", C::stock, "costo", "Pr Pt2 Pr"},
    {"cierre-de-caja", C::money, "caja_fuerte", "Ps3 T Pr A(dato)"},
    {"cuentas-por-cobrar", C::money, "cobrar", "Pr Ps4 A(dato) Pr T Ps3 A(ojo)"},
    {"gastos", C::money, "gasto", "Pr Ps5 T Pr A(dato) A(ojo)"},
    {"planilla", C::money, "planilla", "Pr T Ps3 T Ps4 A(dato) A(ojo)"},
    {"comisiones", C::money, "comision", "Pr Ps4 A(dato) A(ojo)"},
    {"configurar-el-sar", C::fiscal, "fiscal",
     "Pr A(ojo) T Ps5 T C7 A(ojo) T Pr A(dato) T Pr A(ojo) A(dato)"},
    {"se-acaba-el-rango", C::fiscal, "alerta", "Pr T C4 A(ojo) T Ps4 A(peligro)"},
    {"anular-una-factura", C::fiscal, "anular", "Pr Ps3 T Pt3 A(ojo)"},
    {"factura-con-rtn", C::fiscal, "rtn", "Pr Ps4 A(dato) Pt4"},
    {"impresora-termica", C::print, "impresora", "A(dato) Ps7 T Pr A(ojo) T Pr"},
    {"no-imprime", C::print, "alerta", "Ps4 T Pt4 A(dato)"},
    {"comanda-de-cocina", C::print, "cocina", "Pr Ps3 A(ojo) T Pr"},
    {"varias-cajas-en-la-tienda", C::tills, "lan",
     "Pr A(dato) T Pr Ps4 A(dato) T Ps5 Pr T Pr T Pt4 A(ojo) A(peligro)"},
    {"caja-de-otra-sucursal", C::tills, "vpn",
     "Pr A(peligro) T Pt3 A(dato) T Ps5 T Pr Ps5 A(dato) T Ps5 T Pt3 A(ojo) T Pt4"},
    {"se-perdio-la-principal", C::tills, "alerta", "Pr A(dato) T Ps4 T Pr"},
    {"paquete-del-contador", C::accountant, "paquete", "Pr Ps6 T C6 A(dato) T Pr A(ojo)"},
    {"declaracion-isv", C::accountant, "impuesto", "Pr C3 A(ojo) T Pr A(peligro)"},
    {"libros-de-ventas-y-compras", C::accountant, "libro", "Pr T Pr Pt3 A(dato)"},
    {"respaldos", C::care, "respaldo", "A(peligro) Ps3 A(ojo) T Pr"},
    {"usuarios-y-permisos", C::care, "usuarios", "Pr Pt3"},
    {"olvide-el-pin", C::care, "llave", "Pr T Ps4 A(dato)"},
    {"bitacora", C::care, "bitacora", "Pr Pr Ps3"},
    {"al-cerrar-la-ventana", C::care, "escudo", "Pr Ps2 T Pt2 A(ojo) A(dato)"},
};

// Returns a reference into the list of guides(), so that list has to outlive the call.
const Guide& guideOf(const QString& id) {
    for (const Guide& guide : guides())
        if (guide.id == id)
            return guide;
    // An unknown id is recorded as a failure, and the first guide is returned so that the caller
    // still has a valid reference. The text comparisons that follow will then fail as well; the
    // message here names the real cause. The fallback needs at least one guide in the catalogue.
    ADD_FAILURE() << "no guide " << id.toStdString();
    return guides().first();
}

}  // namespace

TEST(GuideCatalogue, EachGuideHasItsPlaceIconAndBlocks) {
    const QList<Guide>& all = guides();
    // Stops the test on a mismatch, because the loop runs over the guides and would read past the
    // end of the table if it had fewer rows.
    ASSERT_EQ(all.size(), static_cast<qsizetype>(std::size(kCatalogue)));
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Entry& entry = kCatalogue[i];
        // Adds the id of the expected row to each failure message, which tells a shifted order
        // from a single wrong entry.
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(all[i].id, QString::fromUtf8(entry.id));
        EXPECT_EQ(all[i].category, entry.category);
        EXPECT_EQ(all[i].icon, QString::fromUtf8(entry.icon));
        EXPECT_EQ(legend(all[i]), QString::fromUtf8(entry.legend));
    }
}

TEST(GuideCatalogue, EveryGuideIsWrittenOut) {
    // Collects the ids so that a duplicate shows up at the end as a set smaller than the
    // catalogue.
    QSet<QString> ids;
    for (const Guide& guide : guides()) {
        SCOPED_TRACE(guide.id.toStdString());
        ids.insert(guide.id);
        EXPECT_FALSE(guide.title.isEmpty());
        EXPECT_FALSE(guide.summary.isEmpty());
        // A guide needs at least one phrase, and the loop below fails on a phrase that contains a
        // capital letter, accented ones included.
        EXPECT_FALSE(guide.phrases.isEmpty());
        for (const QString& phrase : guide.phrases)
            EXPECT_EQ(phrase, phrase.toLower());
        for (const Block& block : guide.blocks) {
            // Kinds store their content in different members: text for paragraphs, headings and
            // notes, items for steps and points, fields for field lists. One filled member is
            // enough here; whether it suits the kind is not checked.
            EXPECT_FALSE(block.text.isEmpty() && block.items.isEmpty() && block.fields.isEmpty());
            // Trimming first makes an item of nothing but spaces count as empty.
            for (const QString& item : block.items)
                EXPECT_FALSE(item.trimmed().isEmpty());
            // Both halves of a pair are required, since a field name without its explanation says
            // nothing to the reader.
            for (const auto& [field, value] : block.fields)
                EXPECT_FALSE(field.isEmpty() || value.isEmpty());
        }
    }
    EXPECT_EQ(ids.size(), guides().size());
}

// Compares one guide with its full text, which the legend table cannot do. An intended change of
// wording has to be made here too.
TEST(GuideCatalogue, FirstDayReadsAsWritten) {
    const Guide& guide = guideOf(QStringLiteral("el-primer-dia"));
    EXPECT_EQ(guide.title, QStringLiteral("El primer día: de cero a cobrar"));
    EXPECT_EQ(guide.summary,
              QStringLiteral("El orden en que conviene hacer las cosas para empezar hoy."));
    EXPECT_EQ(guide.phrases, QStringList({"empezar", "instalar", "primera vez", "configurar",
                                          "arrancar", "nuevo"}));
    // Must stop the test on failure, as the checks below index blocks 0 to 3 directly.
    ASSERT_EQ(guide.blocks.size(), 4);
    EXPECT_EQ(guide.blocks[0].text,
              QStringLiteral("No hace falta tener todo cargado para empezar a vender. Esto es lo "
                             "mínimo para cobrar hoy; el resto se va completando."));
    // The comparison covers the number, order and wording of the steps, so swapping two of them
    // fails although the legend would still read Ps7.
    EXPECT_EQ(
        guide.blocks[1].items,
        QStringList({"Poné los datos del negocio: nombre, RTN, dirección y teléfono. Van impresos "
                     "en cada ticket.",
                     "Elegí el rubro. Eso prende los módulos que usa tu tipo de negocio y cambia "
                     "cómo se llaman las cosas en pantalla.",
                     "Cargá tus productos, aunque sea los veinte que más vendés.",
                     "Configurá la impresora y hacé una impresión de prueba.",
                     "Si vas a facturar con CAI, cargá el rango del SAR.",
                     "Creá los usuarios de quienes van a cobrar, cada uno con su PIN.",
                     "Vendé algo de prueba y mirá cómo sale el ticket."}));
    EXPECT_EQ(guide.blocks[2].text,
              QStringLiteral("Tavrin funciona sin internet. Todo vive en esta computadora, así "
                             "que no importa si se cae la señal en medio de la tarde."));
    EXPECT_EQ(guide.blocks[3].text,
              QStringLiteral("Antes de confiarle el negocio, dejá configurado el respaldo "
                             "automático. Es lo único que no se puede recuperar después."));
}

// The second guide compared in full, chosen block by block: it is the one here with a field list
// and a heading, which the first-day guide lacks.
TEST(GuideCatalogue, IsvDeclarationReadsAsWritten) {
    const Guide& guide = guideOf(QStringLiteral("declaracion-isv"));
    EXPECT_EQ(guide.title, QStringLiteral("La declaración mensual del ISV"));
    EXPECT_EQ(guide.summary,
              QStringLiteral("De dónde sale el número que se declara y qué NO incluye."));
    // Six blocks match the legend "Pr C3 A(ojo) T Pr A(peligro)", and the indexes below follow
    // that order.
    ASSERT_EQ(guide.blocks.size(), 6);
    EXPECT_EQ(guide.blocks[0].text,
              QStringLiteral("En Informes hay un resumen que dice, para el período elegido, "
                             "cuánto ISV se cobró en las ventas y cuánto se pagó en las compras. "
                             "La diferencia es lo que se declara."));
    // A list of pairs and not a map, so the order of the three fields is compared along with their
    // texts.
    const QList<QPair<QString, QString>> fields = {
        {"ISV cobrado", "El impuesto que pagaron tus clientes en tus ventas."},
        {"ISV pagado", "El impuesto que vos pagaste al comprarle al proveedor."},
        {"A pagar", "Cobrado menos pagado. Si da negativo, quedó saldo a favor."}};
    EXPECT_EQ(guide.blocks[1].fields, fields);
    EXPECT_EQ(guide.blocks[2].text,
              QStringLiteral("Las facturas anuladas no suman. Salen de todos los informes menos "
                             "del libro de ventas, donde tienen que aparecer marcadas como "
                             "anuladas: el SAR exige que el correlativo esté justificado, no que "
                             "desaparezca."));
    // A heading keeps its words in the same text member as paragraphs and notes.
    EXPECT_EQ(guide.blocks[3].text, QStringLiteral("Lo que este número no sabe"));
    EXPECT_EQ(guide.blocks[4].text,
              QStringLiteral("Es un resumen de lo que pasó por la caja, no una declaración "
                             "armada. No conoce retenciones, pagos a cuenta, notas de crédito de "
                             "proveedores que no se cargaron, ni tu situación particular ante el "
                             "SAR. Sirve para que el contador parta de un número correcto y para "
                             "que vos sepas, antes de que llegue la fecha, más o menos cuánto hay "
                             "que separar."));
    EXPECT_EQ(guide.blocks[5].text,
              QStringLiteral("Quien presenta la declaración es tu contador. Tavrin te da los "
                             "datos; la responsabilidad de lo declarado es tuya y de él."));
}

TEST(GuideCatalogue, GroupsNineTopicsInOrderNoneEmpty) {
    // Held by value for the length of the test, because the fiscal list below is a reference into
    // it.
    const auto grouped = guidesByCategory();
    QStringList headings;
    qsizetype total = 0;
    for (const auto& [category, inCategory] : grouped) {
        headings << categoryHeading(category);
        // A topic without guides would leave a bare heading, so the grouping must not contain one.
        EXPECT_FALSE(inCategory.isEmpty());
        for (const Guide& guide : inCategory)
            EXPECT_EQ(guide.category, category);
        // The sum is compared with the catalogue size below. A guide left out of the grouping
        // makes it too small, one listed twice makes it too big.
        total += inCategory.size();
    }
    // Checks the order in which the grouping yields its topics as well as their names, so moving a
    // topic fails here even if its guides stay the same.
    EXPECT_EQ(headings, QStringList({"Para empezar", "Vender", "Facturación SAR", "Inventario",
                                     "El dinero", "Impresión", "Varias cajas", "Para el contador",
                                     "Respaldos y seguridad"}));
    EXPECT_EQ(total, guides().size());
    // Inside a topic the catalogue's order holds.
    const QList<Guide>& fiscal = grouped.at(GuideCategory::fiscal);
    // These are the first and last fiscal rows of the table above, so a grouping that reversed or
    // sorted the guides by id would fail.
    EXPECT_EQ(fiscal.first().id, QStringLiteral("configurar-el-sar"));
    EXPECT_EQ(fiscal.last().id, QStringLiteral("factura-con-rtn"));
}

TEST(GuideCatalogue, JsonFormCarriesTheTopicHeadingAndBlocks) {
    // The ordered type keeps keys as they were inserted. The plain nlohmann json type sorts them
    // by name, and the key comparison below would fail with "buscar" in front.
    const nlohmann::ordered_json json = guideOf(QStringLiteral("declaracion-isv")).toJson();
    std::vector<std::string> keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "titulo", "resumen", "categoria", "icono",
                                              "buscar", "contenido"}));
    // The JSON carries the heading shown to the user, not the name of the enumerator.
    EXPECT_EQ(json["categoria"], "Para el contador");
    // Block 1 is the field list: its kind is written as a word, and its pairs become objects under
    // "items". Index 2 is the third of them, "A pagar".
    EXPECT_EQ(json["contenido"][1]["tipo"], "campos");
    EXPECT_EQ(json["contenido"][1]["items"][2]["campo"], "A pagar");
    // The closing note is block 5, and its level is written with the same word the legend shows,
    // as in A(peligro).
    EXPECT_EQ(json["contenido"][5]["nivel"], "peligro");
}
