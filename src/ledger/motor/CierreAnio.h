#pragma once
// Cierre del año: el comprobante de cierre ("CCA") en el año que se cierra y la contabilidad
// del año siguiente con sus saldos iniciales ("CSI"). Repetible: rehace sus propios documentos
// y conserva lo demás de un año siguiente que ya existe.
#include <cstdint>
#include <functional>
#include <string>

#include "ledger/motor/Resultado.h"

namespace tv::motor {

// Tablas de movimiento, y las versiones de sus documentos, que el año siguiente recibe vacías.
inline constexpr const char* kTablasMovimiento[14] = {
    "mvt.db",           "mvtmaestro.db",         "mvtcertDisp.db",         "mvtPptal.db",
    "mvtPptalMaestro.db", "mvtOrdenSuministro.db", "mvtOrdenSumiMaestro.db", "mvtOrdenServicio.db",
    "mvtRegPptal.db",   "pac.db",                "mvtOrdenPago.db",        "certDispRubros.db",
    "reintegros.db",    "mvtVersion.db"};

struct CierreAnio {
  std::string cuentaUtilidad;
  int anio = 0;              // el año que se cierra
  std::string carpetaNueva;  // la contabilidad del año siguiente
  // Lo que la ventana vio antes de empezar: la carpeta nueva no existía (si existía, ya se
  // pidió entrar a ella).
  bool nueva = true;
  // Cada paso largo se anuncia con su texto ("Calculando utilidad...", ...), con el bloqueo
  // de escritura ya tomado.
  std::function<void(const std::string&)> paso;
};

struct ResumenCierre {
  std::int64_t utilidad = 0;    // centavos; negativa si hubo pérdida
  int lineasCSI = 0;
  std::int64_t valorCSI = 0;    // suma de los débitos de los saldos iniciales, en centavos
  std::int64_t descuadreCSI = 0;
};

// Dónde queda la contabilidad del año `anioNuevo`: la carpeta "<nombre><año>" de la carpeta del
// programa; para libros abiertos en el servidor, otro esquema de la misma base de datos: el de
// los libros abiertos con su año final cambiado ("libros_2026" → "libros_2027"), o con
// "_<año>" al final, en minúsculas.
std::string LibrosDelAnioSiguiente(const std::string& librosAbiertos, const std::string& carpetaPrograma,
                                   const std::string& nombre, int anioNuevo);

// Carpeta junto a la nueva donde esta se arma antes de tomar su nombre.
std::string CarpetaEnArmado(const std::string& carpetaNueva);

// Promete: dentro de la transacción de escritura de los libros que se cierran (tomada antes de
// leer un saldo) revisa que la cuenta de utilidad y la 590501 estén en el plan (campos
// "cuentaUtilidad", "590501") y que la carpeta nueva siga como la vio la ventana (campo "nueva":
// si no, nada se escribió y basta con volver a empezar); escribe "CCA" con montos al centavo y,
// antes de confirmarlo, deja el año siguiente completo en su lugar: armado aparte y puesto con
// su nombre cuando no existía, o con su "CSI" rehecho en su propia transacción cuando existía.
// Los documentos del cierre pueden quedar con descuadre (guardado en su encabezado). Una falla
// no deja "CCA" sin año siguiente ni un año siguiente a medias (la carpeta en armado se borra)
// y se lanza como la dio el motor de datos (también un rechazo al confirmar).
Resultado CerrarAnio(const std::string& baseDatos, const CierreAnio& c, ResumenCierre* resumen = nullptr);

}  // namespace tv::motor
