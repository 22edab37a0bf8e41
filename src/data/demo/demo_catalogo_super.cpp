/*
 * Keeps the supermarket sample's goods as plain literals grouped by category and turns them into
 * DemoProduct values the first time they are asked for. blocks() holds the raw table, product()
 * converts one row and fills in what the table leaves out, and products() walks the blocks in
 * order to build one flat list. Both lists are function-local statics, so each is built once and
 * then shared by reference for the rest of the program. supermercado() in demo_catalogues.cpp
 * reads the result and uses each code a second time as the picture key.
 */
#include "data/demo/demo_catalogo_super.h"

#include <cmath>

namespace {

// One line of the table, holding just what differs from product to product: the category comes
// from the enclosing Block, while unit and cost are filled in by product(). The strings point to
// literals, so a Row owns no memory and is cheap to copy. It is a separate type from the Row in
// demo_catalogues.cpp; both sit in unnamed namespaces, which keeps them from clashing at link
// time.
struct Row {
    // Not unique: two rows are called "Agua purificada 600 ml", one at 12 and one at 14, so a
    // lookup by name is ambiguous and the code is what tells them apart.
    const char* name;
    // An int, so a price with centavos does not fit: 12.5 in the braces of the table would be
    // rejected as a narrowing conversion until this type changes.
    int price;
    // Text rather than a number, because a 13-digit code overflows a 32-bit int and lengths vary:
    // "70887372" has 8 digits. It must not be left empty, since DemoCatalogueStep::codeOf() would
    // then make up a code such as SUP1001, and supermercado() would be left without a picture key.
    const char* code;
};

// Groups rows under one category, so its name is written once and cannot drift between rows. That
// matters because DemoCatalogueStep::ensureNames() compares the exact text, and a second spelling
// would become a second category.
struct Block {
    const char* category;
    // The order counts. products() keeps it, and DemoCatalogueStep::locationOf() derives the aisle
    // from the position in the flat list. "Refresco de uva 2 L" has index 8 and lands in Pasillo
    // 1, as 8 % 8 + 1; a row inserted before it would push it to Pasillo 2 and shift the ones
    // after it as well.
    QList<Row> rows;
};

// Prices in whole lempiras; every code is a barcode of its own.
const QList<Block>& blocks() {
    // Built on the first call rather than at program start, so no list is allocated until the
    // sample is wanted and nothing depends on the order in which globals of other files are
    // initialised. The language guards this initialisation, so two threads calling at once still
    // get a single table. A new product is one more line in its block, with name, price and code
    // in that order; a new category is one more Block, which products() picks up without further
    // changes.
    static const QList<Block> all = {
        {"Bebidas",
         {
             {"Agua purificada 600 ml", 12, "8181468439594"},
             {"Agua purificada 600 ml", 14, "4928043278438"},
             {"Agua purificada 1.5 L", 18, "5713183320043"},
             {"Agua mineral con gas 500 ml", 22, "7130240543524"},
             {"Refresco de cola 355 ml", 15, "70887372"},
             {"Refresco de cola 2 L", 48, "4141274470369"},
             {"Refresco de naranja 2 L", 45, "5856825182590"},
             {"Refresco de limón 1.5 L", 38, "5023305027188"},
             {"Refresco de uva 2 L", 45, "5841473447689"},
             {"Jugo de manzana 1 L", 42, "9089750478711"},
             {"Jugo de naranja 1 L", 44, "4792197135127"},
             {"Néctar de durazno 330 ml", 19, "9360193645374"},
             {"Néctar de mango 1 L", 39, "7096055444268"},
             {"Té frío de limón 500 ml", 24, "4319709985911"},
             {"Bebida de avena 1 L", 46, "5693189580934"},
             {"Bebida hidratante 600 ml", 28, "4144187303113"},
             {"Bebida energética 473 ml", 35, "6450701479645"},
             {"Limonada 1 L", 32, "4161939103234"},
             {"Agua de coco 330 ml", 27, "6139716922482"},
             {"Refresco de toronja 600 ml", 20, "8814976254471"},
         }},
        {"Galletas y snacks",
         {
             {"Galletas de vainilla 6 u", 24, "4901713919398"},
             {"Galletas de chocolate 6 u", 26, "5716297413724"},
             {"Galletas de soda 10 u", 30, "9941559528526"},
             {"Galletas integrales 250 g", 38, "7342959283930"},
             {"Galletas rellenas de fresa 6 u", 25, "9884262877249"},
             {"Galletas de avena 300 g", 42, "8807375736440"},
             {"Galletas de coco 200 g", 34, "7075747135912"},
             {"Barquillos de vainilla 120 g", 29, "9275704161420"},
             {"Papas fritas clásicas 150 g", 48, "7962820178969"},
             {"Papas fritas con limón 150 g", 48, "7022085525516"},
             {"Tajaditas de plátano 100 g", 18, "89947418"},
             {"Tajaditas de plátano picantes 100 g", 19, "6470740651352"},
             {"Chicharrones de harina 80 g", 14, "81141272"},
             {"Maní salado 200 g", 36, "8405999560832"},
             {"Maní japonés 150 g", 32, "5345099700840"},
             {"Palomitas de mantequilla 3 u", 40, "8134322237195"},
             {"Tortillitas de maíz 200 g", 33, "8813477688372"},
             {"Nachos con queso 180 g", 45, "8296735138565"},
             {"Rosquillas 250 g", 55, "9801661428087"},
             {"Semillas de marañón 100 g", 65, "9124571043677"},
         }},
        {"Lácteos",
         {
             {"Leche entera 1 L", 34, "6109839985411"},
             {"Leche descremada 1 L", 36, "7804339247401"},
             {"Leche deslactosada 1 L", 42, "8096823431468"},
             {"Leche en polvo 360 g", 98, "8144242172124"},
             {"Leche en polvo 800 g", 176, "7718510013214"},
             {"Leche condensada 397 g", 45, "5026430101709"},
             {"Leche evaporada 354 ml", 32, "6132073927176"},
             {"Yogur natural 1 L", 68, "4653821110340"},
             {"Yogur de fresa 170 g", 22, "8130472134209"},
             {"Yogur bebible de mora 200 ml", 18, "7316302917995"},
             {"Queso crema 226 g", 62, "6990968145865"},
             {"Queso rallado 100 g", 48, "5294497457125"},
             {"Queso en lonjas 12 u", 75, "7453438686033"},
             {"Mantequilla con sal 227 g", 70, "5112883675352"},
             {"Margarina 450 g", 44, "7702104247055"},
             {"Crema ácida 500 ml", 52, "9888604279593"},
             {"Quesillo 400 g", 85, "8326426845462"},
             {"Leche chocolatada 200 ml", 16, "7270569500065"},
             {"Queso mozzarella 400 g", 110, "4898305931831"},
             {"Requesón 400 g", 58, "9855641352534"},
         }},
        {"Abarrotes",
         {
             {"Arroz blanco 2 lb", 36, "9895486450842"},
             {"Arroz precocido 1 kg", 48, "8639704730634"},
             {"Frijoles rojos 2 lb", 44, "7098925885935"},
             {"Frijoles negros 2 lb", 46, "7742845843918"},
             {"Azúcar blanca 2 kg", 62, "6611590468305"},
             {"Azúcar morena 1 kg", 35, "4108589934252"},
             {"Sal refinada 1 kg", 12, "5661830490253"},
             {"Aceite vegetal 900 ml", 68, "8334978863032"},
             {"Aceite vegetal 3 L", 172, "6783518340717"},
             {"Harina de trigo 1 kg", 32, "5336126309884"},
             {"Harina de maíz 1 kg", 30, "5784956361075"},
             {"Espagueti 400 g", 22, "6038905002038"},
             {"Coditos 200 g", 13, "8433043065309"},
             {"Salsa de tomate 400 g", 38, "9075644568279"},
             {"Mayonesa 400 g", 56, "7603945733960"},
             {"Mostaza 200 g", 28, "7428607888914"},
             {"Consomé de pollo 12 cubos", 26, "7479859054350"},
             {"Sopa instantánea de pollo", 15, "50119639"},
             {"Vinagre blanco 500 ml", 18, "4847430032906"},
             {"Manteca vegetal 1 lb", 34, "7643617279969"},
         }},
        {"Café y té",
         {
             {"Café molido 250 g", 58, "8680491905620"},
             {"Café molido 500 g", 105, "6110212721526"},
             {"Café instantáneo 100 g", 78, "9831659714922"},
             {"Café instantáneo 200 g", 145, "8848820106098"},
             {"Café en grano 454 g", 120, "4224046467870"},
             {"Café descafeinado 100 g", 92, "4079331940381"},
             {"Café con leche 3 en 1 10 sobres", 65, "6327783344119"},
             {"Capuchino instantáneo 8 sobres", 72, "6563772193768"},
             {"Té negro 25 bolsitas", 42, "4061604350409"},
             {"Té verde 25 bolsitas", 48, "8628189902124"},
             {"Té de manzanilla 25 bolsitas", 38, "4766780928632"},
             {"Té de canela 20 bolsitas", 36, "7105295535688"},
             {"Té de jengibre y limón 20 bolsitas", 44, "6305105248659"},
             {"Té de hierbabuena 20 bolsitas", 36, "4303050173707"},
             {"Chocolate en polvo 400 g", 88, "6303717022773"},
             {"Cacao en polvo 200 g", 76, "6340605758895"},
             {"Crema para café 400 g", 82, "5824540180924"},
             {"Filtros para café 100 u", 30, "9554337303897"},
             {"Café de altura 340 g", 135, "6095412338234"},
             {"Té de jamaica 20 bolsitas", 40, "9931945775535"},
         }},
        {"Enlatados",
         {
             {"Atún en agua 140 g", 38, "9882997064101"},
             {"Atún en aceite 140 g", 40, "9180011604242"},
             {"Sardinas en salsa de tomate 155 g", 28, "9807677817891"},
             {"Maíz dulce 300 g", 30, "6841433601495"},
             {"Frijoles refritos 400 g", 26, "6474007037750"},
             {"Frijoles enteros en lata 400 g", 27, "8013923958596"},
             {"Chiles jalapeños 220 g", 24, "5155067642535"},
             {"Guisantes 300 g", 25, "5338786043856"},
             {"Vegetales mixtos 400 g", 34, "4210918359404"},
             {"Duraznos en almíbar 820 g", 78, "9224358534197"},
             {"Piña en rodajas 567 g", 55, "8461963616363"},
             {"Coctel de frutas 425 g", 52, "5825406695538"},
             {"Salchichas en lata 150 g", 22, "8330796747400"},
             {"Carne de res en lata 340 g", 85, "8583929668343"},
             {"Champiñones rebanados 186 g", 45, "9726659285599"},
             {"Leche de coco 400 ml", 48, "7783944749152"},
             {"Aceitunas verdes 200 g", 58, "6820008988766"},
             {"Sopa de verduras 400 g", 36, "8449085279758"},
             {"Tomates pelados 400 g", 32, "5054986765564"},
         }},
        {"Dulces y chocolates",
         {
             {"Chocolate de leche 40 g", 18, "84335180"},
             {"Chocolate amargo 100 g", 55, "4752686776941"},
             {"Chocolate con maní 45 g", 20, "6938450534575"},
             {"Barra de chocolate con galleta 38 g", 17, "6266269549252"},
             {"Bombones surtidos 150 g", 95, "9196514728866"},
             {"Caramelos de menta 100 g", 22, "53500212"},
             {"Caramelos de frutas 150 g", 25, "8175829084202"},
             {"Chicles de menta 10 u", 15, "83390289"},
             {"Gomitas de frutas 100 g", 21, "9300086294371"},
             {"Malvaviscos 200 g", 34, "8454526793403"},
             {"Paletas de dulce 24 u", 60, "5838532642352"},
             {"Dulce de leche 250 g", 46, "4037812460476"},
             {"Cajeta de coco 6 u", 30, "5116206681907"},
             {"Turrón de maní 120 g", 28, "7470984839386"},
             {"Mazapán de maní 10 u", 35, "4073952146658"},
             {"Chocolate blanco 90 g", 48, "7711327833488"},
             {"Confites de chocolate 50 g", 19, "6988714556683"},
             {"Jalea de guayaba 300 g", 38, "6997669061128"},
             {"Mermelada de fresa 300 g", 52, "9353533826427"},
             {"Gelatina de fresa 85 g", 12, "42473114"},
         }},
        {"Cereales",
         {
             {"Hojuelas de maíz 500 g", 85, "9147157819732"},
             {"Hojuelas de maíz azucaradas 300 g", 72, "4450031315851"},
             {"Aritos de frutas 300 g", 78, "8438272539942"},
             {"Bolitas de chocolate 350 g", 82, "8006501005805"},
             {"Granola con miel 400 g", 96, "8893033919225"},
             {"Avena en hojuelas 400 g", 32, "6084254867606"},
             {"Avena instantánea 800 g", 58, "7889810397776"},
             {"Salvado de trigo 400 g", 45, "9424430184894"},
             {"Cereal de arroz inflado 250 g", 64, "4832558658077"},
             {"Cereal integral con pasas 500 g", 98, "6100741344136"},
             {"Barra de cereal de fresa 6 u", 54, "6944734230422"},
             {"Barra de granola 6 u", 60, "7200462485763"},
             {"Cereal de almohaditas rellenas 300 g", 88, "7667245244533"},
             {"Muesli con frutas 375 g", 115, "5645095024699"},
             {"Hojuelas de trigo con miel 400 g", 92, "4360736693607"},
             {"Cereal infantil de arroz 200 g", 70, "6890151179793"},
             {"Cereal infantil multigrano 200 g", 74, "5690369616001"},
             {"Atol de maíz en polvo 400 g", 28, "6004908129294"},
             {"Linaza molida 250 g", 42, "5828061705451"},
             {"Avena con canela 400 g", 36, "4993715407331"},
         }},
        {"Cuidado personal",
         {
             {"Jabón de tocador 3 u", 45, "4695083357033"},
             {"Jabón antibacterial 110 g", 18, "57221311"},
             {"Champú 400 ml", 78, "9385845933951"},
             {"Champú anticaspa 375 ml", 92, "4231943669252"},
             {"Acondicionador 400 ml", 80, "7244874357348"},
             {"Crema dental 100 ml", 38, "5906366259838"},
             {"Crema dental blanqueadora 75 ml", 52, "5504246328829"},
             {"Cepillo dental suave", 25, "9884440017986"},
             {"Enjuague bucal 500 ml", 88, "9753813201324"},
             {"Hilo dental 50 m", 40, "7613559627173"},
             {"Desodorante en barra 50 g", 62, "7312607962982"},
             {"Desodorante en spray 150 ml", 75, "9882069598183"},
             {"Talco para pies 200 g", 48, "4042438171552"},
             {"Crema corporal 400 ml", 95, "6142373381677"},
             {"Gel para el cabello 250 g", 42, "5525670051763"},
             {"Máquinas de afeitar 3 u", 55, "5648868801220"},
             {"Espuma de afeitar 200 ml", 68, "9357606663971"},
             {"Toallas sanitarias 10 u", 36, "8116857227230"},
             {"Papel higiénico 4 rollos", 44, "7265801690437"},
             {"Algodón 100 g", 26, "7745987171260"},
         }},
        {"Limpieza del hogar",
         {
             {"Detergente en polvo 1 kg", 72, "5350044133895"},
             {"Detergente en polvo 500 g", 38, "5996638701721"},
             {"Detergente líquido 1 L", 85, "8549243807363"},
             {"Suavizante de ropa 1 L", 64, "8482385318321"},
             {"Cloro 1 galón", 58, "4970071297080"},
             {"Cloro 1 L", 22, "4054461393368"},
             {"Lavaplatos en crema 500 g", 34, "9800682541058"},
             {"Lavaplatos líquido 750 ml", 48, "5829217962773"},
             {"Desinfectante de pino 1 L", 42, "5919261345728"},
             {"Desinfectante de lavanda 1 L", 42, "6151532256381"},
             {"Limpiavidrios 500 ml", 45, "9633958417333"},
             {"Desengrasante 500 ml", 52, "4981489407336"},
             {"Esponjas de cocina 3 u", 24, "4388831887950"},
             {"Bolsas para basura 10 u", 30, "6691669031913"},
             {"Papel toalla 2 rollos", 46, "6832060068041"},
             {"Servilletas 100 u", 20, "8615423306558"},
             {"Escoba de cerdas plásticas", 95, "6761952007243"},
             {"Trapeador de algodón", 110, "7955107058900"},
             {"Insecticida en aerosol 400 ml", 98, "9353806235116"},
             {"Ambientador en aerosol 400 ml", 65, "5450936142414"},
         }},
    };
    return all;
}

// Expands a table row into a product: name, price and code come from the row, the category from
// the caller, unit and cost from fixed rules. Brand, exempt and fraction are not assigned here, so
// they keep what a fresh DemoProduct holds. The first row, priced 12, comes out with cost 8.64 and
// unit "Unidad".
DemoProduct product(const QString& category, const Row& row) {
    DemoProduct product;
    // Accented letters, as in "limón", take two bytes in UTF-8; read as Latin-1 each would turn
    // into two wrong characters.
    product.name = QString::fromUtf8(row.name);
    product.category = category;
    // Fixed even where the name states a volume or weight: "Leche entera 1 L" is sold as one
    // piece, not by the litre. The whole sample therefore brings a single unit for ensureNames()
    // to register.
    product.unit = QStringLiteral("Unidad");
    product.price = row.price;
    // The cost is 72 % of the price. Multiplying by 72 gives it in centavos and dividing by 100
    // brings it back to lempiras: 45 gives 3240 and then 32.40, 58 gives 4176 and then 41.76. The
    // floating-point division keeps the centavos, which an integer one would drop, leaving 32 and
    // 41. With whole prices the product is already whole, so the rounding starts to matter once
    // the price or the percentage has decimals.
    product.cost = std::round(row.price * 72.0) / 100.0;
    // The codes consist of digits, for which Latin-1 and UTF-8 agree, so the simpler conversion is
    // enough.
    product.code = QString::fromLatin1(row.code);
    return product;
}

}  // namespace

// Flattens the blocks into one list in which the rows of a category stay next to each other. The
// conversion runs on the first call and later calls return the same list. Callers share it through
// a const reference; one that needs changes takes a copy, which QList makes cheap until the copy
// is modified.
const QList<DemoProduct>& DemoCatalogoSuper::products() {
    // Calling the lambda on the spot lets the list be filled in loops and still be const
    // afterwards. The raw table is built from inside it, so the two statics come up in the right
    // order by themselves.
    static const QList<DemoProduct> rows = [] {
        QList<DemoProduct> list;
        for (const Block& block : blocks()) {
            // Converted once per block instead of once per row. QString is implicitly shared, so
            // the products of a block refer to the same text.
            const QString category = QString::fromUtf8(block.category);
            // A block without rows adds nothing, and its category would not be registered either,
            // because ensureNames() collects categories from the products.
            for (const Row& row : block.rows)
                list.append(product(category, row));
        }
        return list;
    }();
    return rows;
}
