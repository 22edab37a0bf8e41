#pragma once

class AppDb;
class AppExec;
class QString;

// What the user chose to wipe besides the movements.
struct ResetOpciones {
    bool borrarProductos = false;
    bool borrarClientesYProveedores = false;
    bool reiniciarNumeracion = false;
};

// What there was before the wipe.
struct ResetResultado {
    long long ventas = 0;
    long long compras = 0;
    long long productos = 0;
    long long clientes = 0;
};

// "Empezar de cero": wipes the open company's movements while its set-up
// (business, users, settings and, by choice, catalogue and customers) stays.
class ResetService {
public:
    // On the open company. Raises when the wipe fails; then nothing was changed.
    static ResetResultado empezarDeCero(const ResetOpciones& opciones);
    // The same on a database of the caller's, such as a worker's own connection.
    static ResetResultado empezarDeCero(const ResetOpciones& opciones, AppDb& db);

private:
    static long long contar(AppDb& db, const QString& table, const QString& condition);
    static void wipe(AppExec& exec, const ResetOpciones& opciones);
};
