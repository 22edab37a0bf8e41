/*
 * Holds the Spanish text of the help guides as data and serves it whole, grouped by category or
 * filtered by a search. Each group function builds the guides of one category, catalogue() joins
 * the groups in display order, and guides() keeps the joined list for the life of the program. The
 * grouping and the search both read through guides(), so they share one list and one order. The
 * texts are plain literals: nothing ties a button name, a limit or a file name quoted in them to
 * the code it describes, so such a change has to be typed here as well.
 */
#include "help/guide_catalogue.h"

namespace {

using Fields = QList<QPair<QString, QString>>;

// The block gets "nivel" "dato", and its search text starts with "aviso dato", so a search for
// "dato" brings up any guide that holds a tip. The literal passed in becomes a QString by being
// read as UTF-8; the source has to stay saved in that encoding or the accents and the ñ come out
// wrong.
Block tip(const QString& text) {
    return Block::note(NoteLevel::tip, text);
}

// Gives "nivel" "ojo". The level is the only difference between this helper and its two
// neighbours, so raising or lowering a warning means changing the function name at the call and
// leaving the text alone.
Block caution(const QString& text) {
    return Block::note(NoteLevel::caution, text);
}

// Gives "nivel" "peligro". The word is part of the block's search text, so searching "peligro"
// lists the guides with a note of this level: se-acaba-el-rango, varias-cajas-en-la-tienda,
// caja-de-otra-sucursal, declaracion-isv and respaldos. Turning one of those notes into a caution
// drops its guide from that search.
Block danger(const QString& text) {
    return Block::note(NoteLevel::danger, text);
}

// Entries fill Guide by position: id, title, summary, category, icon, phrases, blocks. The first
// three are all strings, so swapping two of them still compiles and shows only on screen, and a
// member added in the middle of Guide shifts the ones after it. Adjacent literals are joined with
// nothing between them: a wrapped sentence needs its space before the closing quote, and a comma
// lost between two steps makes them one step. The same holds for the other group functions.
QList<Guide> startGuides() {
    // The first-day guide only names each task; the details are in other guides, such as
    // rubro-y-modulos, balanza-lector-y-impresora, configurar-el-sar and respaldos, and there are
    // no links between them, so the reader gets there by the list or a search. Phrases carry words
    // the text lacks: "pistola" finds the scanner guide though its title and body say "lector".
    // The customer «Consumidor Final», kept when the data is wiped, is also named in
    // factura-con-rtn, cuentas-por-cobrar and libros-de-ventas-y-compras, so a new name for it
    // touches four guides.
    return {
        {"el-primer-dia",
         "El primer día: de cero a cobrar",
         "El orden en que conviene hacer las cosas para empezar hoy.",
         GuideCategory::start,
         "bandera",
         {"empezar", "instalar", "primera vez", "configurar", "arrancar", "nuevo"},
         {Block::paragraph("No hace falta tener todo cargado para empezar a vender. Esto es lo "
                           "mínimo para cobrar hoy; el resto se va completando."),
          Block::steps({"Poné los datos del negocio: nombre, RTN, dirección y teléfono. Van "
                        "impresos en cada ticket.",
                        "Elegí el rubro. Eso prende los módulos que usa tu tipo de negocio y "
                        "cambia cómo se llaman las cosas en pantalla.",
                        "Cargá tus productos, aunque sea los veinte que más vendés.",
                        "Configurá la impresora y hacé una impresión de prueba.",
                        "Si vas a facturar con CAI, cargá el rango del SAR.",
                        "Creá los usuarios de quienes van a cobrar, cada uno con su PIN.",
                        "Vendé algo de prueba y mirá cómo sale el ticket."}),
          tip("Tavrin funciona sin internet. Todo vive en esta computadora, así que no importa "
              "si se cae la señal en medio de la tarde."),
          caution("Antes de confiarle el negocio, dejá configurado el respaldo automático. Es lo "
                  "único que no se puede recuperar después.")}},
        {"empezar-de-cero",
         "Empezar de cero (salir de la demo)",
         "Borrar lo que cargaste de prueba y dejar el negocio listo para lo de verdad.",
         GuideCategory::start,
         "reiniciar",
         {"empezar de cero", "borrar todo", "demo", "datos de prueba", "limpiar", "reiniciar",
          "arrancar limpio", "quitar la demo"},
         {Block::paragraph("Mientras aprendés, vendé y comprá sin miedo. Cuando ya lo tengas "
                           "claro, borrás las pruebas y arrancás limpio el mismo día."),
          tip("Antes de borrar, Tavrin hace un respaldo solo. Si te arrepentís, lo restaurás "
              "desde \"Respaldos guardados\" y vuelve todo como estaba."),
          Block::steps({"Entrá a Datos y buscá el cuadro \"Empezar de cero\".",
                        "Marcá si también se van con \"Borrar también los productos\" y con "
                        "\"Borrar también los clientes y proveedores\".",
                        "Tocá \"Borrar los datos y empezar de cero\" y confirmá con \"Borrar y "
                        "empezar de cero\"."}),
          Block::heading("Qué se queda"),
          Block::points({"Si no marcás los productos, se quedan y su existencia vuelve a cero.",
                         "El «Consumidor Final», porque sin él el POS no cobra."}),
          caution("Lo borrado solo vuelve restaurando un respaldo. Si en esta computadora ya "
                  "hay ventas de verdad, no lo hagás.")}},
        {"balanza-lector-y-impresora",
         "Conectar la balanza, el lector y la impresora",
         "Qué hay que configurar de cada aparato, y qué no hace falta.",
         GuideCategory::start,
         "dispositivos",
         {"balanza", "lector", "escaner", "pistola", "codigo de barras", "impresora nueva",
          "conectar", "dispositivo", "no detecta"},
         {Block::paragraph("Los tres aparatos se ven en Config, en la sección Dispositivos. "
                           "Cada uno tiene su cuadro y su prueba."),
          Block::heading("El lector de códigos"),
          Block::paragraph("El lector se porta como un teclado: escribe el código y da Enter. "
                           "No lleva instalación. En \"Lector de códigos\" pasá un producto y "
                           "mirá si dice que leyó bien y que el producto existe."),
          tip("Si el código llega cortado o con letras de más, el lector trae un manual con "
              "códigos para configurarlo. Buscá el que quita prefijos y sufijos."),
          Block::heading("La balanza"),
          Block::paragraph("Tavrin no se conecta a la balanza por cable. Lee la etiqueta que "
                           "ella imprime: un código que lleva el producto y el peso, o el "
                           "precio."),
          tip("En el cuadro \"Balanza\" ponés el prefijo y el divisor que usa tu balanza. Vienen "
              "en su manual o en su menú de configuración."),
          Block::heading("La impresora de tickets"),
          Block::paragraph("La impresora se configura en \"Impresora y recibos\". No hace "
                           "falta el disco del fabricante si la conectás por red."),
          Block::steps({"Conectá la impresora y prendela.", "Entrá a Config y abrí Dispositivos.",
                        "En \"Impresora y recibos\" elegí cómo está conectada.",
                        "Elegí el ancho de papel que usa.", "Tocá \"Guardar cambios\".",
                        "Tocá \"Probar impresora\" y mirá el papel."}),
          Block::fieldList(
              {{"Impresora de Windows", "La que ya está instalada en la computadora."},
               {"Red / Wi-Fi (IP)", "La dirección de la impresora en tu red y su puerto."},
               {"Ancho de papel", "58 u 80 mm, según el rollo que le entra."},
               {"Imprimir acentos y eñes",
                "Apagalo si en el papel salen signos raros en vez de letras."}}),
          caution("Si la prueba sale en blanco, el rollo está al revés. El papel térmico "
                  "imprime de un solo lado.")}},
        {"rubro-y-modulos",
         "El rubro y los módulos",
         "Por qué la pantalla dice \"plato\" en un restaurante y \"producto\" en una "
         "ferretería.",
         GuideCategory::start,
         "modulos",
         {"rubro", "modulos", "esconder", "no me sirve", "restaurante", "taller", "activar",
          "quitar pantalla"},
         {Block::paragraph("En Config, sección \"Rubro y módulos\", decís a qué se dedica el "
                           "negocio. Con eso Tavrin prende los módulos que usa un negocio así "
                           "y llama a las cosas con las palabras de tu rubro."),
          tip("Los módulos que no usás se apagan y desaparecen del menú. No se pierde nada: si "
              "los volvés a prender, vuelve todo lo que tenían."),
          Block::heading("Prender o apagar uno por uno"),
          Block::paragraph("Si solo te sobra uno, como Mesas o Reparaciones, apagalo en el "
                           "cuadro \"Módulos\" de la misma sección: queda guardado al tocarlo. "
                           "El menú se acomoda al salir y volver a entrar a la sesión.")}},
        {"varias-empresas",
         "Varias empresas en la misma computadora",
         "Dos negocios distintos, cada uno con su información aparte.",
         GuideCategory::start,
         "empresas",
         {"dos negocios", "otra empresa", "separar", "cambiar de empresa"},
         {Block::paragraph("En la pantalla de entrada tocás \"Administrar negocios\", luego "
                           "\"Nueva empresa\", y le ponés nombre. Cada empresa lleva su "
                           "inventario, sus ventas y sus usuarios aparte. Con más de una, la "
                           "pantalla de entrada pregunta en qué negocio entrás: tocás el que "
                           "querés y ponés tu PIN."),
          caution("Cada empresa tiene su propio respaldo. Respaldar una no respalda la otra: "
                  "configurá el respaldo automático en cada una.")}},
    };
}

// Runs from the plain sale to the ones that need a module. Apartados, reparaciones and
// cotizaciones each say where their module is switched on, because a module that is off is gone
// from the menu, as rubro-y-modulos explains. The section name "Rubro y módulos" is repeated in
// series-e-imei, planilla and comisiones too, seven guides in all, and has to change in each. The
// first two guides share the icon "caja": an icon may repeat, while the id is what tells guides
// apart, and no check here catches a repeated one.
QList<Guide> sellGuides() {
    // Two texts lean on each other: a layaway takes the goods out of the stock that can be sold, a
    // quotation does not, and the closing caution of cotizaciones sends the reader to Apartados
    // for that reason. In reparaciones the final account is labour plus parts less the advance:
    // 500 of labour, 300 of parts and 200 in advance leave 600 to pay. Parts added "Del
    // inventario" lower the stock and those added as "Suelto" do not. The service charge is kept
    // out of sales but counted in the drawer, so 10 percent on 500 adds 50 to the cash and nothing
    // to the sales.
    return {
        {"cobrar-en-el-pos",
         "Cobrar",
         "La pantalla de venta, de principio a fin.",
         GuideCategory::sell,
         "caja",
         {"vender", "cobrar", "pos", "punto de venta", "caja", "efectivo", "vuelto"},
         {Block::steps({"Abrí la caja en Caja con \"Abrir caja\" y declará el efectivo con "
                        "que empezás.",
                        "Entrá al POS y pasá los productos con el lector, o buscalos por "
                        "nombre.",
                        "Revisá las cantidades en el carrito.",
                        "Tocá \"Cobrar\" y elegí cómo paga el cliente.",
                        "Si paga en efectivo, escribí con cuánto paga y Tavrin te dice el "
                        "vuelto."}),
          Block::heading("Antes de cobrar"),
          Block::points({"Si el cliente quiere factura a su nombre, agregá su RTN.",
                         "Revisá el total en pantalla antes de tocar \"Cobrar\".",
                         "Si te equivocaste de producto, quitalo del carrito antes de "
                         "cobrar."}),
          tip("Sin caja abierta no se cobra. Así cada venta queda en el turno de quien la "
              "hizo.")}},
        {"propina-o-servicio",
         "Cobrar propina o 10% de servicio",
         "Cómo se cobra, qué sale en el ticket y por qué no es una venta tuya.",
         GuideCategory::sell,
         "caja",
         {"propina", "servicio", "10%", "mesero", "restaurante", "comedor"},
         {Block::paragraph("En un comedor es normal cobrar un porcentaje de servicio al "
                           "cerrar la cuenta. Tavrin lo suma aparte de los platos."),
          Block::heading("Cómo se prende"),
          Block::steps({"Entrá a Config y abrí \"Punto de venta\".",
                        "En \"Propina / servicio\" poné el porcentaje, por ejemplo 10.",
                        "Tocá \"Guardar cambios\"."}),
          Block::heading("En el ticket"),
          Block::paragraph("El servicio sale en su propio renglón, aparte de los platos. El "
                           "cliente ve cuánto es."),
          tip("El porcentaje se pone una sola vez y vale para todas las cuentas."),
          Block::heading("En los informes"),
          Block::points({"La propina no suma a tus ventas.",
                         "Queda anotada aparte, para repartirla entre el personal.",
                         "Es dinero que entra a la gaveta: contalo al cerrar la caja."}),
          Block::heading("El impuesto"),
          Block::paragraph("Si tu contador dice que en tu caso la propina paga ISV, prendé "
                           "\"La propina paga ISV\" en el mismo cuadro."),
          caution("Ese dinero es de los meseros, no del negocio. Entregalo completo y anotá a "
                  "quién se le dio.")}},
        {"apartados",
         "Apartados",
         "Mercadería reservada que el cliente paga de a poco.",
         GuideCategory::sell,
         "apartado",
         {"apartado", "separar", "abono", "reservar", "me lo guarda"},
         {Block::paragraph("Un apartado guarda la mercadería a nombre de un cliente mientras "
                           "él la va pagando. Se usa en el módulo Apartados, que se prende en "
                           "Config, en \"Rubro y módulos\"."),
          Block::points({"La mercadería apartada sale de la existencia que se puede vender.",
                         "Cada abono queda anotado con su fecha y el saldo que falta.",
                         "Cuando termina de pagar, se entrega y se hace la venta."}),
          tip("Ponele el teléfono al cliente. Así podés avisarle cuando ya terminó de pagar y "
              "puede pasar por su mercadería.")}},
        {"reparaciones",
         "Reparaciones en el taller",
         "Del equipo que entra al taller hasta la factura y la garantía.",
         GuideCategory::sell,
         "taller",
         {"reparacion", "reparaciones", "taller", "recibir equipo", "diagnostico", "garantia",
          "repuesto", "orden de trabajo", "entregar equipo"},
         {Block::paragraph("Reparaciones lleva cada equipo ajeno que entra al taller: de quién "
                           "es, qué le pasa, cuánto va a costar y cuándo se entregó. El módulo "
                           "se prende en Config, en \"Rubro y módulos\"."),
          Block::heading("Recibir el equipo"),
          Block::steps({"Entrá a Reparaciones y tocá \"Recibir equipo\".",
                        "Elegí al cliente, o escribí su nombre y su \"Teléfono / WhatsApp\".",
                        "Anotá la marca, el modelo, la serie y la \"Falla que reporta el "
                        "cliente\".",
                        "En \"Estado en que se recibe\" anotá rayones y golpes: es lo que te "
                        "respalda si después reclama.",
                        "Si ya le diste precio, ponelo en \"Cotizado\". Si deja plata, va en "
                        "\"Adelanto\" y entra a la caja de hoy.",
                        "Tocá \"Recibir equipo\" y dale al cliente el comprobante que se "
                        "imprime."}),
          Block::heading("El trabajo"),
          Block::points({"Abrí la reparación y tocá \"Anotar el diagnóstico\": qué tiene y "
                         "cuánto es la \"Mano de obra\".",
                         "Los repuestos se agregan \"Del inventario\", que descuenta la "
                         "existencia, o \"Suelto\", si lo compraste solo para este trabajo.",
                         "Con \"Pasar a en reparación\" y \"Pasar a listo para entregar\" "
                         "todos ven en qué va.",
                         "Cuando está listo, \"Avisarle que está listo\" abre el WhatsApp del "
                         "cliente con el mensaje escrito."}),
          Block::heading("Entregar"),
          Block::steps({"Tocá \"Entregar y facturar\".",
                        "Revisá la cuenta: mano de obra y repuestos, menos el adelanto.",
                        "Escribí \"Cuánto paga ahora\" y los días de \"Garantía (días)\".",
                        "Confirmá con \"Entregar y facturar\": la factura queda en Ventas."}),
          tip("Si no tuvo arreglo, tocá \"Sin arreglo\"; si nadie vino a recogerlo, \"No "
              "reclamado\". Ninguno de los dos hace factura, y ahí mismo ponés cuánto del "
              "adelanto se le devuelve."),
          caution("La garantía queda fija al entregar: cambiar después los días de garantía "
                  "del negocio no la toca.")}},
        {"cotizaciones",
         "Cotizaciones",
         "Un precio por escrito que, si el cliente acepta, se vuelve venta.",
         GuideCategory::sell,
         "cotizacion",
         {"cotizacion", "cotizaciones", "cotizar", "presupuesto", "proforma",
          "precio por escrito", "convertir en venta"},
         {Block::paragraph("Una cotización le pasa un precio por escrito al cliente sin tocar el "
                           "inventario. El módulo Cotizaciones se prende en Config, en \"Rubro "
                           "y módulos\"."),
          Block::steps({"Entrá a Cotizaciones y elegí el \"Cliente\". Si es nuevo, tocá "
                        "\"Registrar cliente nuevo\".",
                        "Tocá \"Agregar productos\", marcá lo que le vas a cotizar y, si hace "
                        "falta, cambiá el \"Precio cotizado\" de cada uno.",
                        "En \"Válida hasta\" poné hasta qué día vale el precio.",
                        "Guardala con el botón de abajo, que muestra el total cotizado."}),
          Block::heading("Cuando el cliente responde"),
          Block::points({"Tocá la cotización en la lista de la derecha para ver qué se puede "
                         "hacer con ella.",
                         "\"Imprimir la cotización\" saca el PDF en carta o media carta.",
                         "\"Enviar por WhatsApp\" abre el chat del cliente con el mensaje; el "
                         "PDF lo adjuntás vos.",
                         "\"El cliente aceptó: convertir en venta\" hace la venta de contado y "
                         "descuenta la existencia."}),
          caution("Guardar una cotización no aparta la mercadería. Si otro cliente se la lleva "
                  "antes, ya no está: para reservarla está Apartados.")}},
    };
}

// This group stands before stock and money in the source, yet catalogue() joins it after them, so
// its place here does not decide its place on screen. The warning limits, 50 numbers and 30 days,
// are words inside a literal: if the warnings start to appear sooner or later, the field list in
// se-acaba-el-rango must be edited by hand. Both limits are written as inclusive, "50 números o
// menos" and "desde 30 días antes", so exactly 50 left already counts as few. Phrases hold
// complaints as well as topics, so "no puedo facturar" leads to the guide on ranges.
QList<Guide> fiscalGuides() {
    // The guides agree on how an invoice number is made: establishment, issue point, document type
    // and running number, as in 000, 001, 01 and then the correlative. The next correlative
    // follows the last one used, so 120 gives 121, while a new range starts at its own first
    // number; configurar-el-sar and se-acaba-el-rango both state this and have to stay alike. A
    // voided invoice keeps its number and its line in the sales book. That rule comes back in
    // declaracion-isv and libros-de-ventas-y-compras, so a change here means a change in the
    // accountant group.
    return {
        {"configurar-el-sar",
         "Configurar el CAI y el rango del SAR",
         "Dónde va cada dato del papel que te dio el SAR.",
         GuideCategory::fiscal,
         "fiscal",
         {"cai", "sar", "rango", "correlativo", "autoimpresor", "facturar", "numero de factura",
          "establecimiento", "punto de emision"},
         {Block::paragraph("Cuando el SAR te autoriza a imprimir tus facturas, te da un papel "
                           "con el CAI, el rango de números y la fecha límite. Todo eso se "
                           "copia una vez en Tavrin y de ahí en adelante cada factura sale "
                           "con su número."),
          caution("Copiá los datos tal como vienen en el papel, con sus guiones. Un número "
                  "mal puesto hace que tus facturas no valgan."),
          Block::heading("Dónde se carga"),
          Block::steps({"Entrá a Config.", "Abrí la sección \"Facturación SAR\".",
                        "Prendé la facturación con CAI.",
                        "Llená los datos de \"Facturas\" con lo que dice el papel.",
                        "Tocá \"Guardar cambios\"."}),
          Block::heading("Cada dato"),
          Block::fieldList(
              {{"CAI (Clave de Autorización)", "La clave larga, en grupos separados por guiones."},
               {"Establecimiento", "Los primeros tres dígitos del número, por ejemplo 000."},
               {"Punto de emisión", "Los tres siguientes: la caja que emite, por ejemplo 001."},
               {"Tipo doc.", "Dos dígitos: 01 para factura."},
               {"Rango inicial", "El primer número autorizado."},
               {"Rango final", "El último número autorizado."},
               {"Fecha límite de emisión", "El último día en que se puede emitir con este CAI."}}),
          caution("Cada caja que factura necesita su propio punto de emisión y su propio rango. "
                  "Dos cajas con el mismo rango repiten números."),
          Block::heading("El correlativo siguiente"),
          Block::paragraph("Si ya venías facturando con otro sistema o a mano, poné en "
                           "\"Correlativo siguiente\" el número que sigue al último que "
                           "usaste. Si es un rango nuevo, es el mismo número del rango "
                           "inicial."),
          tip("El número de la factura se arma solo: establecimiento, punto de emisión, tipo "
              "de documento y correlativo."),
          Block::heading("Las notas de crédito"),
          Block::paragraph("Si el SAR te dio también un rango para notas de crédito, se "
                           "carga igual en \"Notas de crédito\", con su propio CAI."),
          caution("No inventés un rango para probar. Para aprender, usá la demo o una empresa "
                  "de prueba."),
          tip("La leyenda que el SAR pide en el recibo va en \"Leyenda obligatoria del "
              "recibo\".")}},
        {"se-acaba-el-rango",
         "Cuando se acaban los números o vence el CAI",
         "Qué avisa Tavrin, cuándo, y qué hacer antes de quedar parado.",
         GuideCategory::fiscal,
         "alerta",
         {"se acabaron las facturas", "no puedo facturar", "cai vencido", "rango agotado",
          "fecha limite", "renovar cai"},
         {Block::paragraph("Un CAI sirve hasta que se acaba el rango o llega la fecha límite, "
                           "lo que pase primero. Tavrin cuenta las dos cosas y te avisa con "
                           "tiempo."),
          Block::heading("Los avisos"),
          Block::fieldList(
              {{"Quedan pocos números",
                "Con 50 números o menos, los avisos de arriba dicen cuántos te quedan, para "
                "que pidás otro rango."},
               {"Se acerca la fecha límite",
                "Desde 30 días antes, el aviso dice en cuántos días vence el CAI."},
               {"Se acabó el rango", "Aviso rojo: ya no sale factura con ese CAI."},
               {"Venció el CAI", "Aviso rojo: pasada la fecha límite no se puede emitir."}}),
          caution("El trámite en el SAR lleva días. Pedí el rango nuevo en cuanto salga el "
                  "primer aviso, no el último día."),
          Block::heading("Cuando llega el nuevo"),
          Block::steps({"Entrá a Config y abrí \"Facturación SAR\".",
                        "Cambiá el CAI, el rango y la fecha límite por los del papel nuevo.",
                        "Revisá el correlativo siguiente: es el primero del rango nuevo.",
                        "Tocá \"Guardar cambios\" y hacé una venta de prueba."}),
          danger("Facturar con un CAI vencido o fuera del rango es una falta ante el SAR. Si "
                 "se te acabó, no inventés números: vendé sin factura fiscal hasta que "
                 "llegue el nuevo.")}},
        {"anular-una-factura",
         "Anular una factura",
         "Qué pasa con la mercadería, con el número y con los informes.",
         GuideCategory::fiscal,
         "anular",
         {"anular", "cancelar venta", "me equivoqué en la factura", "devolver", "nota de credito"},
         {Block::paragraph("Si una factura salió mal, no se borra: se anula. Queda guardada, "
                           "marcada como anulada, y su número no se vuelve a usar."),
          Block::steps({"Entrá a Ventas y buscá la factura.", "Abrila y tocá \"Anular esta factura\".",
                        "Escribí el motivo y confirmá."}),
          Block::heading("Qué pasa después"),
          Block::points({"La mercadería vuelve a la existencia.",
                         "La venta sale de los informes y del cierre de caja.",
                         "En el libro de ventas aparece con la marca de anulada."}),
          caution("Si el cliente ya se llevó la mercadería y la devuelve días después, lo que "
                  "corresponde puede ser una nota de crédito. Preguntale a tu contador.")}},
        {"factura-con-rtn",
         "Facturar con el RTN del cliente",
         "El \"¿se la hago con RTN?\" del mostrador, sin teclear dos veces.",
         GuideCategory::fiscal,
         "rtn",
         {"rtn", "razon social", "credito fiscal", "factura a nombre de", "empresa"},
         {Block::paragraph("Las empresas piden la factura con su RTN para descontar el ISV. "
                           "Tavrin guarda el RTN con el cliente, así la próxima vez solo lo "
                           "buscás."),
          Block::steps({"En el POS, con los productos en el carrito, tocá el botón que dice "
                        "cómo sale la venta (está cuando la facturación SAR está configurada) "
                        "y luego \"Agregar RTN del cliente\".",
                        "Buscá al cliente por nombre o RTN.",
                        "Si es nuevo, tocá \"Registrar un cliente nuevo\" y escribí el RTN y el "
                        "\"Nombre o razón social\" como aparece en el RTN.",
                        "Tocá \"Guardar y usar\" y cobrá como siempre."}),
          tip("Si te equivocaste de cliente, tocá \"Quitar el RTN\" antes de cobrar."),
          Block::points({"El RTN tiene 14 dígitos.",
                         "El nombre va tal como está en el RTN, no el nombre comercial.",
                         "La factura sale con el RTN y el nombre impresos.",
                         "Sin RTN, la venta va a «Consumidor Final»."})}},
    };
}

// The first guide rests on one rule: stock is counted in the smallest unit and each presentation
// says how many of them it holds. Ten boxes of 24 raise the stock by 240, and selling one box by
// its own barcode then leaves 216. A presentation of a single unit would be the base unit again,
// which is why the closing caution rules it out. Products sold by serial number follow another
// count, the number of serials available, so a unit bought without noting its serial cannot be
// sold.
QList<Guide> stockGuides() {
    // Three of these guides depend on the product history: historial-de-un-producto explains it,
    // auditoria-de-inventario says that each applied difference lands there, and costo-real sends
    // breakage to an adjustment with a reason, which is recorded there too. If adjustments were to
    // work in another way, the three texts change together. Some phrases are shared across groups
    // on purpose of the search: "faltante" brings up the stock count, then cierre-de-caja, then
    // paquete-del-contador, which has it inside "Faltantes de traslado". que-comprar warns that a
    // product with no sales yet does not show as urgent, since the reckoning divides by what is
    // sold.
    return {
        {"comprar-por-caja",
         "Comprar por caja y vender por unidad",
         "Una sola existencia: comprás la caja o el quintal y vendés suelto.",
         GuideCategory::stock,
         "presentacion",
         {"caja", "quintal", "rollo", "docena", "presentacion", "presentaciones", "por mayor",
          "por bulto", "comprar por caja", "vender por unidad", "porcelanato", "metro cuadrado",
          "unidad de medida"},
         {Block::paragraph("Una presentación es el mismo producto en otro empaque: la caja de "
                           "24, el fardo, el quintal. La existencia se lleva en la unidad más "
                           "chica y cada presentación dice cuántas trae."),
          Block::heading("Cómo se crea"),
          Block::steps({"Entrá a Productos y abrí el producto. Si es nuevo, guardalo primero.",
                        "En la pestaña \"Inventario\", en \"Presentaciones\", tocá "
                        "\"Agregar\".",
                        "Poné cómo se llama, cuántas unidades trae y su precio.", "Guardala."}),
          Block::fieldList({{"Cómo se llama", "Como le dice el cliente: caja, quintal, rollo."},
                            {"Cuántas unidades trae", "Cuántas unidades sueltas lleva adentro."},
                            {"Precio de la presentación entera", "Lo que cuesta la caja completa."},
                            {"Código de barras de la presentación",
                             "El de la caja, que no es el mismo que el de la unidad."}}),
          Block::heading("Al vender"),
          Block::points({"Si pasás el código de la caja, sale la caja con su precio.",
                         "Si pasás el de la unidad, sale una unidad.",
                         "En los dos casos baja la misma existencia."}),
          Block::heading("Al comprar"),
          Block::paragraph("En Compras, tocá la unidad del renglón y elegí la presentación en "
                           "que te llegó, o por unidad. Diez cajas de 24 suben la "
                           "existencia en 240."),
          tip("Para el porcelanato o la tela, la unidad puede ser el metro cuadrado o el metro. "
              "Se elige en Unidades."),
          caution("Una presentación tiene que traer más de una unidad. Si trae una sola, ya es la "
                  "unidad base y no hace falta crearla.")}},
        {"series-e-imei",
         "Vender por número de serie o IMEI",
         "Cada aparato entra con su serie y se elige cuál sale al vender.",
         GuideCategory::stock,
         "serie",
         {"serie", "serial", "imei", "numero de serie", "celular", "telefono", "electrodomestico",
          "garantia"},
         {Block::paragraph("Para celulares y electrodomésticos no basta con saber cuántos "
                           "hay: hay que saber cuál. Con el módulo \"Números de serie / IMEI\" "
                           "prendido en Config, en \"Rubro y módulos\", abrí la ficha del "
                           "producto y, en la pestaña \"Inventario\", prendé \"Lleva número "
                           "de serie / IMEI\"."),
          Block::steps(
              {"Al comprar, anotá el número de serie o IMEI de cada aparato que entra.",
               "Al vender, Tavrin te pide cuál sale: escribí los últimos dígitos del IMEI.",
               "La serie queda guardada con la venta."}),
          tip("Si el cliente vuelve por garantía, en Productos tocá \"Buscar IMEI\" y escribí "
              "el número: sale la venta, la fecha y el cliente."),
          caution("La existencia de estos productos es la cantidad de series disponibles. Un "
                  "aparato sin su serie anotada no se puede vender.")}},
        {"historial-de-un-producto",
         "El historial de un producto (kardex)",
         "Todo lo que entró y salió, con quién y cuándo.",
         GuideCategory::stock,
         "historial",
         {"kardex", "historial", "movimientos", "por que bajó el stock", "quien ajustó",
          "entradas y salidas"},
         {Block::paragraph("Cada venta, compra, ajuste, traslado o devolución deja un "
                           "renglón en el historial del producto, con la cantidad, el usuario "
                           "y la hora."),
          Block::steps({"Entrá a Historial.",
                        "Tocá \"Elegir producto\" y buscalo por nombre o código.",
                        "Elegí el período: 7, 30 o 90 días."}),
          tip("Cada renglón dice cuánto había después del movimiento. Así encontrás el día en "
              "que la cuenta dejó de cuadrar."),
          Block::heading("Corregir la existencia"),
          Block::paragraph("Si lo que hay en el estante no es lo que dice el sistema, usá "
                           "\"Ajustar existencia\" y escribí el motivo. El ajuste queda en el "
                           "historial con tu nombre, como todo lo demás.")}},
        {"auditoria-de-inventario",
         "Contar el inventario (auditoría)",
         "Comparar lo que dice el sistema con lo que hay en el estante.",
         GuideCategory::stock,
         "conteo",
         {"auditoria", "conteo", "toma fisica", "contar", "faltante", "sobrante",
          "cuadrar inventario"},
         {Block::steps({"Entrá a Auditoría y tocá \"Nueva auditoría\".",
                        "Ponele un nombre, como «Conteo general» o «Solo bebidas», y tocá "
                        "\"Crear auditoría\".",
                        "Buscá cada producto y tocá \"Contar\".",
                        "Escribí lo que contaste en el estante y tocá \"Guardar conteo\".",
                        "Revisá los faltantes y los sobrantes, y anotá por qué en la nota.",
                        "Tocá \"Finalizar y aplicar\" para dejar la existencia como la "
                        "contaste."}),
          tip("Mientras la auditoría está en proceso no se toca el inventario: contá tranquilo "
              "y aplicá al final."),
          Block::paragraph("Lo que quede sin contar no se toca. Cada diferencia aplicada "
                           "aparece en el historial del producto, así se ve cuándo faltó.")}},
        {"que-comprar",
         "Qué comprar",
         "Qué reponer según lo que de verdad se vende, y dónde está dormida la plata.",
         GuideCategory::stock,
         "comprar",
         {"que comprar", "reponer", "pedido al proveedor", "se me acaba", "plata dormida",
          "no se vende"},
         {Block::paragraph("En Qué comprar, Tavrin mira cuánto vendés al día de cada producto "
                           "y te dice cuántos días te aguanta lo que hay. Lo que se acaba "
                           "primero sale arriba."),
          Block::heading("La plata dormida"),
          Block::paragraph("También muestra lo que tiene existencia y no se vende. Es dinero "
                           "parado en el estante: mejor ponerlo en oferta que comprar más."),
          caution("El cálculo usa tus ventas. Un producto nuevo, sin ventas todavía, no sale "
                  "como urgente aunque se esté acabando.")}},
        {"costo-real",
         "Lo que de verdad te cuesta la mercadería",
         "El flete y la merma repartidos, no ignorados.",
         GuideCategory::stock,
         "costo",
         {"costo real", "flete", "merma", "margen", "ganancia", "cuanto gano", "utilidad"},
         {Block::paragraph("El precio de la factura del proveedor no es todo lo que pagás. Si "
                           "el flete o lo que se arruina no se cuentan, la ganancia que ves es "
                           "más grande que la de verdad."),
          Block::points({"Al registrar la compra, poné el flete en \"Flete y gastos\": "
                         "Tavrin lo reparte entre los productos que llegaron.",
                         "Lo que se vence o se quiebra, sacalo con un ajuste que diga el "
                         "motivo."}),
          Block::paragraph("Con eso el costo de cada producto es el real, y el margen que "
                           "ves al poner precios también.")}},
    };
}

// Accents count in a search, and cuentas-por-cobrar shows the way round it: its phrases hold both
// "vender al credito" and "vender al crédito", so either spelling finds it. A new phrase whose
// accented form is not in the title, the summary or the blocks needs the same pair if both
// spellings are to work. Everyday words get in by the phrases too: "fiado" appears in no title or
// block here, only in that list. Expenses and payroll are said to stay out of the accountant's
// package both in gastos and in paquete-del-contador.
QList<Guide> moneyGuides() {
    // The credit steps leave the unpaid part on the customer's account: of 1000 with 300 paid now,
    // 700 is owed. A later payment cannot go over the debt, so a customer who hands over 800
    // against those 700 gets 100 back. A paid payroll enters Gastos by itself under its own
    // category; gastos also names wages among its examples, so typing in a payroll already marked
    // as paid would count it twice. In comisiones the base matters: 5 percent on 1000 sold is 50,
    // while on a profit of 200 it is 10, which is what the caution on discounts is about.
    return {
        {"cierre-de-caja",
         "Cerrar la caja",
         "Contar el dinero, y que el cajero no vea antes cuánto debería haber.",
         GuideCategory::money,
         "caja_fuerte",
         {"cierre", "cuadrar caja", "arqueo", "faltante", "sobrante", "cerrar el dia",
          "a ciegas"},
         {Block::steps({"Entrá a Caja y tocá \"Cerrar caja (arqueo)\".",
                        "Contá el efectivo de la gaveta y escribí cuánto hay.",
                        "Confirmá. Tavrin te dice si sobra o falta."}),
          Block::heading("Que el cajero cuente sin ver el número"),
          Block::paragraph("Prendé \"Cierre de caja a ciegas\" en Config, en \"Punto de "
                           "venta\". Si el cajero ve el número antes de contar, es muy fácil "
                           "que cuente hasta llegar a él; contando a ciegas, la diferencia que "
                           "sale es la de verdad. El administrador sigue viendo todo."),
          tip("Cada cierre queda en \"Historial de cajas\", con quién la cerró y la diferencia. "
              "Desde ahí podés imprimir el corte.")}},
        {"cuentas-por-cobrar",
         "Lo que te deben",
         "Ventas al crédito, abonos y comprobante para el cliente.",
         GuideCategory::money,
         "cobrar",
         {"credito", "fiado", "me deben", "abono", "cobrar deuda", "cuentas por cobrar",
          "vender al credito", "vender al crédito", "fiar", "venta sin pago"},
         {Block::paragraph("Cuando vendés al crédito, lo que falta queda en la cuenta del "
                           "cliente. En Por cobrar ves cada factura con saldo, de quién es y "
                           "cuánto debe."),
          Block::steps({"Entrá a Por cobrar.", "Buscá al cliente o el número de factura.",
                        "En su factura tocá \"Abonar\" y escribí cuánto te da.",
                        "Confirmá con el botón que dice cuánto abona y dale el recibo del "
                        "abono."}),
          tip("No se puede abonar más de lo que debe. Si el cliente te da de más, el vuelto va "
              "aparte."),
          Block::paragraph("Para recordarle a un cliente lo que debe, tocá \"Cobrar por "
                           "WhatsApp\" en su factura."),
          Block::heading("Para vender al crédito"),
          Block::steps({"En el POS tocá donde dice \"Consumidor Final\" y elegí al cliente. "
                        "Sin cliente no hay a quién cobrarle después.",
                        "Tocá \"Cobrar\" y poné solo lo que paga ahora: lo que falta queda en "
                        "su cuenta.",
                        "Si no paga nada, primero prendé \"Permitir la venta sin pago\" en "
                        "Config, en \"Punto de venta\". Sin eso, toda venta lleva algún "
                        "pago."}),
          caution("Quien cobra necesita el permiso \"Vender al crédito\" en Usuarios. Con "
                  "\"Permitir la venta sin pago\" prendido el POS deja fiar sin cliente, pero "
                  "esa deuda no queda a nombre de nadie: elegí siempre al cliente.")}},
        {"gastos",
         "Anotar un gasto",
         "La renta, la luz y todo lo que sale del negocio que no es mercadería.",
         GuideCategory::money,
         "gasto",
         {"gasto", "gastos", "renta", "alquiler", "luz", "agua", "pago de servicios",
          "salida de dinero", "recibo de energia"},
         {Block::paragraph("En Gastos anotás lo que sale del negocio y no es mercadería: "
                           "renta, luz, agua, sueldos o un arreglo del local. Así la ganancia "
                           "de Informes descuenta lo que de verdad gastaste."),
          Block::steps({"Entrá a Gastos y tocá \"Nuevo gasto\".",
                        "Escribí el monto y, si no fue hoy, cambiá la fecha.",
                        "Elegí la categoría. Si no está, tocá \"Nueva categoría\" y "
                        "escribila.",
                        "Completá la \"Descripción\" y la \"Forma de pago\"; si querés, la "
                        "\"Referencia\" y el \"Proveedor / beneficiario\".",
                        "Tocá \"Guardar\"."}),
          Block::heading("Si salió de la gaveta"),
          Block::paragraph("Con una caja abierta y pago en efectivo, dejá marcado "
                           "\"Descontar de la caja abierta\": el gasto sale también como "
                           "salida de efectivo y el arqueo cuadra."),
          tip("Arriba elegís de qué período ver los gastos. Las tarjetas dicen el \"Total "
              "gastado\" y la \"Mayor categoría\"."),
          caution("Los gastos no van en el paquete del contador. Si los necesita, pasáselos "
                  "aparte.")}},
        {"planilla",
         "Pagar la planilla",
         "Tus empleados, su sueldo y lo que se les paga cada período.",
         GuideCategory::money,
         "planilla",
         {"planilla", "sueldo", "sueldos", "empleado", "empleados", "ihss", "rap", "quincena",
          "pagar sueldos", "deducciones"},
         {Block::paragraph("Planilla lleva a tus empleados y lo que se les paga cada período. "
                           "El módulo se prende en Config, en \"Rubro y módulos\"."),
          Block::heading("Los empleados"),
          Block::steps({"Entrá a Planilla y tocá \"Nuevo empleado\".",
                        "Escribí el \"Nombre completo\", el \"Sueldo del período\" y "
                        "\"Cada cuánto se le paga\".",
                        "Dejá prendido \"Entra en la planilla\" y guardalo con el botón de "
                        "abajo."}),
          Block::heading("Pagar"),
          Block::steps({"Tocá \"Nueva planilla\": se arma sola con los empleados activos y su "
                        "sueldo, con el IHSS y el RAP ya descontados.",
                        "Revisá cada renglón: horas extra, otras deducciones y lo que ya se le "
                        "dio.",
                        "Si ya les pagaste, dejá marcado \"Marcar como pagada y registrar el "
                        "gasto\". Si no, queda en borrador y la pagás después.",
                        "Guardala con el botón de abajo."}),
          tip("Una planilla pagada entra en Gastos con la categoría Planilla, así el informe de "
              "ganancias descuenta los sueldos."),
          caution("Los porcentajes del IHSS y del RAP y su techo cambian por ley. Revisalos en "
                  "\"Deducciones\" con tu contador.")}},
        {"comisiones",
         "Las comisiones de los vendedores",
         "Cuánto le toca a cada vendedor por lo que vendió.",
         GuideCategory::money,
         "comision",
         {"comision", "comisiones", "vendedor", "vendedores", "porcentaje", "cuanto le toca",
          "liquidacion"},
         {Block::paragraph("Comisiones calcula lo que le toca a cada vendedor por lo que vendió "
                           "en el período. El módulo se prende en Config, en \"Rubro y "
                           "módulos\"."),
          Block::steps({"En Usuarios, abrí al vendedor y en \"Comisión por vender\" poné el "
                        "\"Porcentaje\".",
                        "En \"Sobre qué\" elegí \"Lo vendido (sin ISV)\" o \"La "
                        "ganancia\".",
                        "Entrá a Comisiones y elegí el período con el botón de las fechas.",
                        "Tocá \"Guardar\" para sacar la liquidación en un archivo .csv."}),
          tip("Las ventas anuladas y lo devuelto no cuentan."),
          caution("Si el vendedor puede dar descuentos, conviene pagarle sobre la ganancia: "
                  "sobre lo vendido le sale más a cuenta rebajar.")}},
    };
}

// Much of this group overlaps with balanza-lector-y-impresora in the start group. The settings box
// "Impresora y recibos", the two ways to connect, the 58 and 80 mm papers and the button "Probar
// impresora" are named in both places. So are two signs on the paper: a blank print means the roll
// is the wrong way round, and odd characters mean switching off "Imprimir acentos y eñes". A
// change to the printer settings has to be made in both groups, or the two guides give different
// instructions.
QList<Guide> printGuides() {
    // Blocks appear in the order given, so impresora-termica opens with a tip: the reader sees the
    // advice to connect by IP before the step that makes them choose between the network and a
    // Windows printer. In no-imprime the steps go from the paper and the cover to the cable, the
    // test and the settings, so the easy causes are ruled out first. comanda-de-cocina states the
    // rule for rounds: sending the order again prints only what was added, and with nothing new a
    // notice appears instead of a ticket.
    return {
        {"impresora-termica",
         "Conectar la impresora de tickets",
         "Una térmica de 58 u 80 mm, sin instalar el disco del fabricante.",
         GuideCategory::print,
         "impresora",
         {"impresora", "termica", "ticket", "recibo", "instalar impresora", "80mm", "58mm",
          "driver"},
         {tip("Si la impresora tiene cable de red o Wi-Fi, conectarla por IP es lo más "
              "estable: no depende de lo que tenga instalado Windows."),
          Block::steps({"Cargá el rollo de papel y prendé la impresora.",
                        "Entrá a Config y abrí Dispositivos.",
                        "En \"Impresora y recibos\" elegí \"Red / Wi-Fi (IP)\" o \"Impresora "
                        "de Windows\".",
                        "Por red, escribí la IP de la impresora; si no, elegila de la lista.",
                        "Elegí el ancho de papel: 58 u 80 mm.", "Tocá \"Guardar cambios\".",
                        "Tocá \"Probar impresora\"."}),
          Block::heading("Dónde sale la IP"),
          Block::paragraph("La mayoría de las térmicas imprime su configuración si la "
                           "prendés con el botón de avance apretado. Ahí viene la IP."),
          caution("Si la impresora cambia de IP cada vez que se prende, pedile a quien "
                  "configuró tu red que le deje una fija."),
          Block::heading("Sin impresora"),
          Block::paragraph("Si todavía no tenés impresora, elegí \"Vista previa en "
                           "pantalla\". El ticket se ve en la pantalla como saldría en papel.")}},
        {"no-imprime",
         "No imprime",
         "Qué revisar, en orden, cuando no sale el ticket.",
         GuideCategory::print,
         "alerta",
         {"no imprime", "no sale el ticket", "impresora no responde", "sale en blanco", "papel"},
         {Block::steps({"Mirá que esté prendida, con papel y con la tapa bien cerrada.",
                        "Revisá el cable, o que esté en la misma red que la computadora.",
                        "En Config, en Dispositivos, tocá \"Probar impresora\".",
                        "Si la prueba no sale, revisá la IP o la impresora elegida."}),
          Block::heading("Lo que se ve en el papel"),
          Block::points({"Sale en blanco: el rollo está al revés.",
                         "Salen signos raros: apagá \"Imprimir acentos y eñes\".",
                         "Sale cortado: el ancho de papel no es el de tu rollo.",
                         "Sale muy claro: el cabezal está sucio o el papel es viejo."}),
          tip("Mientras lo arreglás podés seguir vendiendo. La venta se guarda igual; el "
              "ticket se reimprime después desde Ventas.")}},
        {"comanda-de-cocina",
         "La comanda de cocina",
         "Que lo que se pide salga impreso donde se cocina.",
         GuideCategory::print,
         "cocina",
         {"comanda", "cocina", "barra", "restaurante", "otra impresora", "rondas"},
         {Block::paragraph("En un restaurante, la orden de la mesa sale en una impresora de "
                           "la cocina. Las bebidas pueden salir en otra, en la barra."),
          Block::steps({"En Config, abrí Dispositivos.",
                        "En \"Impresoras por tipo de documento\" elegí la de \"Comandas de "
                        "cocina\" y, si hay, la de \"Órdenes de barra (bebidas)\".",
                        "Tocá \"Guardar cambios\" y luego \"Probar comanda de cocina\"."}),
          caution("Probá la comanda antes de abrir. Si la impresora de la cocina no responde, el "
                  "pedido no llega aunque la mesa esté anotada."),
          Block::heading("Las rondas"),
          Block::paragraph("Si la mesa pide más, mandá la comanda otra vez: sale como una "
                           "ronda nueva, solo con lo agregado. Si no hay nada nuevo, Tavrin te "
                           "avisa.")}},
    };
}

// The first two guides describe the same link, one inside the shop and one between branches, so
// they repeat each other: the path through "Administrar negocios" and "Conectar a otra
// computadora", the connection code, and the point that the backup is made on the main computer. A
// change to how a till joins has to be made in both. The third guide explains the screen a till
// shows once that link is lost. al-cerrar-la-ventana, in the care group, belongs to the same
// subject, since closing the program on the main computer leaves the tills without it.
QList<Guide> tillGuides() {
    // In caja-de-otra-sucursal the order of the headings matters. The private network comes first,
    // because the main computer authorises the till by the address that network gave it, and the
    // till then connects to the address the network gave the main computer. With the sections the
    // other way round, the reader would be asked for an address that does not exist yet. For the
    // same reason a change of VPN program means authorising the till again. In the shop guide, the
    // address and the connection code are noted down on the main computer before the part about
    // each till asks for them.
    return {
        {"varias-cajas-en-la-tienda",
         "Varias cajas en la misma tienda",
         "Dos o más computadoras cobrando sobre el mismo inventario.",
         GuideCategory::tills,
         "lan",
         {"red", "segunda caja", "otra computadora", "compartir", "servidor", "conectar dos pc"},
         {Block::paragraph("Una computadora es la principal: guarda la información. Las "
                           "demás son cajas que se conectan a ella por la red de la tienda y "
                           "cobran sobre el mismo inventario."),
          tip("No hace falta internet. Basta con que estén en la misma red, por cable o "
              "Wi-Fi."),
          Block::heading("En la computadora principal"),
          Block::paragraph("Elegí la que más tiempo pasa prendida y la que tiene los datos "
                           "del negocio."),
          Block::steps({"Entrá a Config y abrí \"Varias cajas\".",
                        "Prendé \"Esta es la computadora principal\".", "Tocá \"Guardar cambios\".",
                        "Anotá la dirección de esta computadora y el código de conexión."}),
          tip("Si Windows pregunta si dejás que Tavrin use la red, decile que sí en redes "
              "privadas."),
          Block::heading("En cada caja"),
          Block::steps({"Instalá Tavrin.", "En la pantalla de entrada tocá \"Administrar negocios\" y luego "
                        "\"Conectar a otra computadora\".",
                        "Elegí la principal de la lista, o tocá \"Escribir la dirección a "
                        "mano\".",
                        "Escribí el código de conexión.", "Tocá \"Conectar\"."}),
          Block::paragraph("Desde ese momento la caja ve los mismos productos, clientes y "
                           "existencia que la principal."),
          Block::heading("Usuarios y PIN"),
          Block::paragraph("Los usuarios son los de la principal. Cada cajero entra con su "
                           "PIN en la caja que le toque."),
          Block::heading("Bueno saber"),
          Block::points({"La principal tiene que estar prendida para que las cajas cobren.",
                         "Las cajas no guardan nada aparte: todo queda en la principal.",
                         "El respaldo se hace en la principal.",
                         "Si la red dice que es pública, Windows no deja entrar a las "
                         "cajas."}),
          caution("Si generás un código de conexión nuevo, las cajas que se conecten después "
                  "necesitan el código nuevo."),
          danger("No copies el archivo del negocio a otra computadora para usar las dos a la "
                 "vez. Son dos negocios distintos que ya no se juntan.")}},
        {"caja-de-otra-sucursal",
         "Conectar una caja de otra sucursal",
         "Una caja lejos, por internet, sin dejar el negocio expuesto.",
         GuideCategory::tills,
         "vpn",
         {"remoto", "por internet", "otra ciudad", "sucursal", "vpn", "radmin", "desde mi casa",
          "acceso remoto"},
         {Block::paragraph("Una caja en otra sucursal se conecta a la principal igual que "
                           "una de la tienda, pero a través de una VPN: una red privada que "
                           "une las dos computadoras por internet."),
          danger("Nunca abrás el puerto de Tavrin en el router de internet. Cualquiera podría "
                 "intentar entrar a tu negocio. Siempre por VPN."),
          Block::heading("Qué necesitás"),
          Block::points({"Internet en las dos computadoras.",
                         "Un programa de VPN instalado en las dos.",
                         "La principal prendida mientras la sucursal vende."}),
          tip("Hay programas de VPN gratis para pocas computadoras. El técnico que te instala "
              "las computadoras seguro conoce uno."),
          Block::heading("En las dos computadoras"),
          Block::steps({"Instalá el programa de VPN.", "Creá la red privada en una de las dos.",
                        "Uní la otra a esa red.", "Mirá la dirección que la VPN le dio a cada una.",
                        "Probá que se vean entre ellas."}),
          Block::heading("En la principal"),
          Block::paragraph("La principal tiene que dejar entrar a esa caja, y a ninguna "
                           "otra de afuera."),
          Block::steps({"Entrá a Config y abrí \"Varias cajas\".",
                        "Con \"Esta es la computadora principal\" prendido, buscá el cuadro "
                        "\"Una caja en otra sucursal\".",
                        "Tocá \"Autorizar una caja remota\".",
                        "Escribí la dirección de la caja en la VPN.", "Tocá \"Autorizar\"."}),
          tip("La caja queda en \"Cajas remotas autorizadas\". De ahí se le quita el permiso "
              "cuando ya no se use."),
          Block::heading("En la caja de la sucursal"),
          Block::steps({"Instalá Tavrin.", "En la pantalla de entrada tocá \"Administrar negocios\" y luego "
                        "\"Conectar a otra computadora\".",
                        "Tocá \"Escribir la dirección a mano\" y poné la de la principal en "
                        "la VPN.",
                        "Escribí el código de conexión.", "Tocá \"Conectar\"."}),
          Block::heading("Si va lento"),
          Block::points({"Depende del internet de las dos puntas, sobre todo de la principal.",
                         "Buscar productos por nombre tarda más que pasarlos con el lector.",
                         "Un cable en vez de Wi-Fi en la principal ayuda mucho."}),
          caution("Si se cae el internet, la caja de la sucursal no puede cobrar hasta que "
                  "vuelva."),
          Block::heading("Bueno saber"),
          Block::points({"La sucursal ve el mismo inventario que la principal.",
                         "Lo que cobra la sucursal queda guardado en la principal.",
                         "El respaldo se hace en la principal.",
                         "Si cambiás de programa de VPN, la dirección cambia y hay que "
                         "autorizarla otra vez."})}},
        {"se-perdio-la-principal",
         "Se perdió la conexión con la principal",
         "Qué significa el cartel que tapa la pantalla y qué revisar.",
         GuideCategory::tills,
         "alerta",
         {"no conecta", "se cayó", "cartel", "no puedo cobrar", "perdió conexión"},
         {Block::paragraph("Cuando una caja no alcanza a la principal, sale el cartel \"Sin "
                           "contacto con la computadora principal\". Tapa la pantalla para "
                           "que nadie cobre sin que la venta se guarde."),
          tip("Lo que ya estaba cobrado está a salvo en la principal. No se pierde nada."),
          Block::heading("Qué revisar"),
          Block::steps({"Que la principal esté prendida y con Tavrin abierto.",
                        "Que las dos estén en la misma red, o en la VPN.",
                        "Que el cable o el Wi-Fi de la caja funcionen.", "Tocá \"Reintentar\"."}),
          Block::heading("Si sigue sin contestar"),
          Block::paragraph("Reiniciá el router y luego la principal. Si igual no conecta, "
                           "con \"Usar otro negocio\" podés abrir otro negocio mientras tanto.")}},
    };
}

// The field list in paquete-del-contador describes up to six files, named with their numbers:
// 1-libro-de-ventas, 2-libro-de-compras, 3-declaracion-isv and 4-inventario-valorizado. The last
// two entries carry no number and come with a condition, goods short on a transfer or purchases
// loaded in the period. The names are typed by hand, so a file renamed or renumbered in the export
// has to be renamed here. The word "contador" appears in guides of other groups too, such as
// propina-o-servicio and planilla, and a search for it lists those first because their groups are
// joined earlier.
QList<Guide> accountantGuides() {
    // The tax to declare is what was charged less what was paid: 1500 charged and 900 paid leave
    // 600, while 900 charged and 1500 paid give -600, a balance in favour. Voided sales add
    // nothing to those sums yet keep their line in the sales book, a difference that both
    // declaracion-isv and libros-de-ventas-y-compras spell out. Stock is the exception to the
    // chosen period, since the package takes it as it stands on the day it is made. The books go
    // by date and not by number, which is why the last tip tells how to sort by document.
    return {
        {"paquete-del-contador",
         "Todo para el contador, en un solo paquete",
         "Los informes del período en un .zip listo para adjuntar al correo.",
         GuideCategory::accountant,
         "paquete",
         {"contador", "contabilidad", "cierre de mes", "mandar al contador", "exportar", "zip",
          "excel"},
         {Block::paragraph("A fin de mes el contador te pide lo mismo de siempre. En Informes "
                           "se arma todo junto en un solo archivo .zip."),
          Block::steps({"Entrá a Informes.",
                        "Elegí el período arriba, por ejemplo \"Mes pasado\".",
                        "Tocá \"Todo para el contador\".",
                        "Marcá los informes que le vas a mandar y tocá el botón de guardar, que "
                        "dice cuántos van.",
                        "Elegí dónde guardarlo. El archivo se llama Contador_ seguido de las "
                        "fechas del período.",
                        "Adjuntalo a un correo o mandalo por WhatsApp."}),
          Block::heading("Qué trae"),
          Block::fieldList(
              {{"Libro de ventas", "El archivo \"1-libro-de-ventas\": un renglón por venta del "
                                   "período, las anuladas marcadas."},
               {"Libro de compras",
                "El archivo \"2-libro-de-compras\": un renglón por compra cargada."},
               {"Resumen de ISV",
                "El archivo \"3-declaracion-isv\": cobrado, pagado y a pagar."},
               {"Inventario",
                "El archivo \"4-inventario-valorizado\": la existencia del día en que armás "
                "el paquete, no la del cierre del mes, valorizada al costo y al precio de "
                "venta."},
               {"Faltantes de traslado",
                "Solo si en el período salió mercadería hacia otra sucursal y no llegó "
                "completa."},
               {"Costo real",
                "Solo si en el período cargaste compras: el flete y la merma repartidos en el "
                "costo de cada producto."}}),
          tip("Los archivos son .csv: se abren con Excel o con cualquier hoja de cálculo."),
          Block::heading("Antes de mandarlo"),
          Block::paragraph("Revisá que estén cargadas todas las compras del período: lo que no "
                           "se cargó no aparece. Los gastos y la planilla no van en el paquete. "
                           "Si el contador quiere el inventario del cierre, armalo el último día "
                           "del mes, antes de vender al día siguiente."),
          caution("El paquete lleva datos de tus clientes. Mandalo solo a tu contador.")}},
        {"declaracion-isv",
         "La declaración mensual del ISV",
         "De dónde sale el número que se declara y qué NO incluye.",
         GuideCategory::accountant,
         "impuesto",
         {"isv", "impuesto", "declarar", "sar mensual", "cuanto pago de impuesto",
          "credito fiscal"},
         {Block::paragraph("En Informes hay un resumen que dice, para el período elegido, "
                           "cuánto ISV se cobró en las ventas y cuánto se pagó en las compras. "
                           "La diferencia es lo que se declara."),
          Block::fieldList(
              {{"ISV cobrado", "El impuesto que pagaron tus clientes en tus ventas."},
               {"ISV pagado", "El impuesto que vos pagaste al comprarle al proveedor."},
               {"A pagar", "Cobrado menos pagado. Si da negativo, quedó saldo a favor."}}),
          caution("Las facturas anuladas no suman. Salen de todos los informes menos del libro "
                  "de ventas, donde tienen que aparecer marcadas como anuladas: el SAR exige "
                  "que el correlativo esté justificado, no que desaparezca."),
          Block::heading("Lo que este número no sabe"),
          Block::paragraph("Es un resumen de lo que pasó por la caja, no una declaración "
                           "armada. No conoce retenciones, pagos a cuenta, notas de crédito de "
                           "proveedores que no se cargaron, ni tu situación particular ante el "
                           "SAR. Sirve para que el contador parta de un número correcto y para "
                           "que vos sepas, antes de que llegue la fecha, más o menos cuánto hay "
                           "que separar."),
          danger("Quien presenta la declaración es tu contador. Tavrin te da los datos; la "
                 "responsabilidad de lo declarado es tuya y de él.")}},
        {"libros-de-ventas-y-compras",
         "Libro de ventas y libro de compras",
         "Un renglón por documento, como lo pide el SAR.",
         GuideCategory::accountant,
         "libro",
         {"libro de ventas", "libro de compras", "anuladas", "consumidor final", "rtn en el libro"},
         {Block::paragraph("El libro de ventas lleva cada venta del período y el de compras, "
                           "cada compra que cargaste en Compras. Los dos van en orden de fecha, "
                           "no de número. Se ven en Informes, en las pestañas \"Libro de "
                           "ventas\" y \"Libro de compras\", y van en el paquete del "
                           "contador."),
          Block::heading("Qué lleva cada renglón"),
          Block::paragraph("La fecha, el documento, el cliente o proveedor y su RTN, lo "
                           "gravado, lo exento, el ISV, el descuento, el total y el estado: "
                           "pagada, al crédito o anulada."),
          Block::points({"Las anuladas siguen en su renglón, marcadas «ANULADA» con su motivo.",
                         "Las ventas sin cliente salen a nombre de «Consumidor Final».",
                         "Toda compra cargada entra al libro de compras, lleve o no el número "
                         "de factura del proveedor: revisá que cada una lo tenga."}),
          tip("Si el contador busca una factura por su número, que ordene la hoja por la "
              "columna Documento.")}},
    };
}

// catalogue() joins this group last, so its guides close the list. The phrase "historial" in
// bitacora is shared with other subjects: the search lists the product history, the stock count
// and the till closing before the log. Accents pull results apart here as well: "bitacora" reaches
// the log through its phrases, while "bitácora" also finds usuarios-y-permisos, which uses the
// word in its last point. Backups are mentioned beyond this group too, in el-primer-dia,
// empezar-de-cero, varias-empresas and the guides on tills, so a change to how they work reaches
// those texts.
QList<Guide> careGuides() {
    // respaldos opens with its danger note, before any step, so the loss is read first. Its steps
    // go on to a folder outside the computer because a copy kept on the same disk goes with it.
    // olvide-el-pin splits by role: a cashier's PIN is changed by the administrator in Usuarios,
    // and only the administrator needs the unlock code. al-cerrar-la-ventana says its switch is
    // saved on touch, as rubro-y-modulos says of the module switches; other settings in these
    // guides end with "Guardar cambios", so the difference has to be kept when steps are copied
    // from one guide to another.
    return {
        {"respaldos",
         "Respaldos",
         "Lo único que no se puede recuperar si se quema la computadora.",
         GuideCategory::care,
         "respaldo",
         {"respaldo", "backup", "copia de seguridad", "se dañó la computadora", "restaurar",
          "perdí todo"},
         {danger("Si la computadora se quema o se la roban y no hay respaldo fuera de ella, se "
                 "pierden las ventas, el inventario y las cuentas. No hay forma de sacarlos de "
                 "otro lado."),
          Block::steps({"Entrá a Datos y, en \"Respaldo automático\", elegí cada cuánto se respalda.",
                        "Elegí cuántos respaldos conservar.",
                        "En \"Copia fuera de la computadora\" tocá \"Elegir carpeta\" y "
                        "elegí una memoria USB o una carpeta que se sincronice con la nube."}),
          caution("Un respaldo que solo está en la misma computadora no te salva de un robo ni "
                  "de un disco dañado. Mirá que Datos diga que tus datos están respaldados "
                  "dentro y fuera de la PC."),
          Block::heading("Restaurar"),
          Block::paragraph("En Datos, en \"Respaldos guardados\", buscá el respaldo y tocá "
                           "su botón de restaurar. Si el respaldo está en una memoria, "
                           "usá \"Restaurar desde un archivo\". Lo que se hizo después de ese "
                           "respaldo se pierde.")}},
        {"usuarios-y-permisos",
         "Usuarios y permisos",
         "Cada quien con su PIN, y cada quien viendo lo suyo.",
         GuideCategory::care,
         "usuarios",
         {"usuarios", "permisos", "cajero", "pin", "administrador", "que no vea"},
         {Block::paragraph("En Usuarios creás a cada persona que usa el sistema, con su "
                           "propio PIN. El PIN es con lo que entra al sistema, y todo lo que "
                           "hace queda a su nombre."),
          Block::points({"El administrador ve y cambia todo.",
                         "A un cajero le dejás solo lo que necesita: cobrar y su caja.",
                         "Nadie debe usar el PIN de otro: así la bitácora dice la verdad."})}},
        {"olvide-el-pin",
         "Olvidé el PIN",
         "Cómo volver a entrar sin perder nada.",
         GuideCategory::care,
         "llave",
         {"pin", "contraseña", "no puedo entrar", "olvidé", "bloqueado", "desbloquear"},
         {Block::paragraph("Si un cajero olvidó su PIN, el administrador se lo cambia en "
                           "Usuarios. Si el que lo olvidó es el administrador, hay un camino "
                           "aparte."),
          Block::heading("Si sos el administrador"),
          Block::steps({"En la pantalla de entrada tocá \"Olvidé mi PIN\".",
                        "Mandale a Olvantec por WhatsApp el código del equipo.",
                        "Escribí el código de desbloqueo que te manden y tocá \"Comprobar "
                        "el código\".",
                        "Poné el PIN nuevo dos veces y guardalo."}),
          tip("Cambiar el PIN no borra nada: las ventas, el inventario y los usuarios siguen "
              "igual.")}},
        {"bitacora",
         "La bitácora: quién hizo qué",
         "Quién bajó ese precio, quién anuló esa venta, quién cerró descuadrado.",
         GuideCategory::care,
         "bitacora",
         {"bitacora", "historial", "quien hizo", "auditoria de usuarios", "robo", "control"},
         {Block::paragraph("Tavrin anota en la Bitácora cada cosa importante: precios "
                           "cambiados, ventas anuladas, ajustes de inventario, cajas cerradas "
                           "con diferencia."),
          Block::paragraph("Cada renglón dice quién lo hizo, qué pasó y cuándo. Se guarda un "
                           "año de historia."),
          Block::steps({"Entrá a Bitácora.",
                        "Elegí cuándo: \"Un día\", \"7 días\", \"30 días\" o \"Entre dos "
                        "fechas\".",
                        "Buscá por descripción, documento o usuario."})}},
        {"al-cerrar-la-ventana",
         "Que no se cierre al tocar la X",
         "Dejar Tavrin abierto junto al reloj en vez de cerrarlo.",
         GuideCategory::care,
         "escudo",
         {"cerrar", "minimizar", "bandeja", "reloj", "se cierra", "esconder"},
         {Block::paragraph("Si esta es la computadora principal o la de la pantalla del "
                           "cliente, conviene que Tavrin siga corriendo aunque alguien toque "
                           "la X."),
          Block::steps({"En Config, abrí \"Punto de venta\" y buscá el cuadro \"Al cerrar la "
                        "ventana\".",
                        "Prendelo. Queda guardado al tocarlo: desde ese momento la X lo "
                        "esconde junto al reloj."}),
          Block::heading("Después"),
          Block::points({"La X esconde la ventana y Tavrin sigue en el ícono junto al reloj.",
                         "Para volver, tocá ese ícono."}),
          caution("Un cajero que toca la X cree que cerró, pero Tavrin sigue abierto. Que "
                  "bloquee la sesión antes de irse."),
          tip("Así las cajas conectadas a esta computadora no se quedan sin la principal por "
              "un descuido.")}},
    };
}

// The nine groups give 39 guides: 5 to start, 5 on selling, 6 on stock, 5 on money, 4 fiscal, 3 on
// printing, 3 on tills, 3 for the accountant and 5 on care. Each call builds the whole list again
// from the literals, which is why callers go through guides() and its stored copy.
QList<Guide> catalogue() {
    QList<Guide> all;
    // The loop walks a braced list of function pointers, so the functions must share one
    // signature, no arguments and a QList<Guide> back. The order of the names is the order of the
    // guides: the start group takes positions 0 to 4, selling 5 to 9, stock 10 to 15, and so on. A
    // group function that is written but not named here never reaches the help, neither in the
    // list nor in a search.
    for (QList<Guide> (*group)() : {startGuides, sellGuides, stockGuides, moneyGuides, fiscalGuides,
                                    printGuides, tillGuides, accountantGuides, careGuides})
        all += group();
    return all;
}

}  // namespace

// Hands out a reference to the one stored list, so reading it copies nothing, and the const keeps
// a caller from adding to or reordering what the others see. The reference stays good until the
// program's statics are destroyed.
const QList<Guide>& guides() {
    // Built the first time a caller asks, not at program start; the language guarantees that this
    // runs once even if two threads arrive together. Being fixed from then on, the list cannot
    // pick up guides or text that change while the program runs.
    static const QList<Guide> all = catalogue();
    return all;
}

// Returns a fresh map that the caller owns, so changing it does not touch the stored list. The map
// is put together again on each call; a caller that needs it often should keep the result.
std::map<GuideCategory, QList<Guide>> guidesByCategory() {
    std::map<GuideCategory, QList<Guide>> grouped;
    // The group is chosen by the guide's own category and not by the function that built it: an
    // entry placed in stockGuides() but marked GuideCategory::money would land under money.
    // Indexing creates the empty list on first sight of a category, so a category without guides
    // has no key, and a reader should use find() instead of expecting an entry. Within a category
    // the guides keep their order in the catalogue, while the categories come out in the map's key
    // order, which need not be the order in which catalogue() joins the groups.
    for (const Guide& guide : guides())
        grouped[guide.category].append(guide);
    return grouped;
}

// Results keep the order of the catalogue and are not ranked: a guide that has the word in its
// title can come after one that only mentions it in a step. A blank search returns the 39 guides,
// so a search box that is cleared shows the full list again, and a search with no hit returns an
// empty list. For "restaurante", rubro-y-modulos comes first, then propina-o-servicio, then
// comanda-de-cocina.
QList<Guide> searchGuides(const QString& search) {
    QList<Guide> found;
    // Guide::matches looks for a run of letters, not a whole word, so "pin" also finds
    // propina-o-servicio, whose title contains it. The id, the icon and the category are not
    // looked at; a word found only there needs a phrase. For "  Kardex " the spaces and the
    // capital are dropped and the title of historial-de-un-producto matches. Each call goes
    // through the guides and lowers their texts anew, stopping early only within a guide that has
    // already matched.
    for (const Guide& guide : guides())
        if (guide.matches(search))
            found.append(guide);
    // The guides in the result are copies, so they remain valid whatever the caller does with the
    // list.
    return found;
}
