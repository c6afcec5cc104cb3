#pragma once
// Lo que el plan de cuentas y el maestro de terceros dicen de un código de una línea del diario:
// lo que la ventana muestra y pregunta al grabar y lo que el motor revisa en su transacción.
// Cada lectura es una sentencia de la conexión, preparada una vez; un documento consulta muchas.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ledger/motor/DocumentoManual.h"
#include "platform/db/Engine.h"

namespace tv::motor {

struct CuentaDiario {
  bool existe = false;
  bool subcuentas = false;  // otro código del plan empieza con este
  bool auxiliar = false;    // recibe movimiento en el diario (ReglaCuenta::Diario)
  std::string nombre, centcost, cantidad, codiveri, unidades, exigterc;
};

struct TerceroDiario {
  bool existe = false;
  std::string nombre;
  tv::db::Cell retIva, retFuente;  // como están guardados: cada lector los lee a su manera
};

// Lo que la ventana leyó del plan y de los terceros para revisar un documento, con la versión de
// cada tabla leída antes que ellos: el motor lo toma sin releerlo cuando, dentro de su
// transacción, ninguna de las dos cambió desde entonces (una versión 0 no sirve).
struct MaestrosLeidos {
  long long versionPlan = 0, versionTerceros = 0;
  std::map<std::string, CuentaDiario> cuentas;  // lo que no está se lee
  std::map<std::string, TerceroDiario> terceros;
  // Empieza una lectura: las versiones de ahora, antes de leer cuentas o terceros.
  void Empezar(tv::db::Connection& conn);
  // Lo leído sigue como está guardado.
  bool Vigente(tv::db::Connection& conn) const;
};

// Solo leen; dentro o fuera de una transacción.
CuentaDiario LeerCuentaDiario(tv::db::Connection& conn, const std::string& codigo);
TerceroDiario LeerTerceroDiario(tv::db::Connection& conn, const std::string& id);

// Las cuentas (numecuen) y los terceros (cedulanit) que nombran las filas de la tabla `lineas`,
// cada uno una vez y en una sola lectura, por su código guardado; lo que no existe no aparece.
std::map<std::string, CuentaDiario> CuentasDeLineas(tv::db::Connection& conn, const std::string& lineas);
std::map<std::string, TerceroDiario> TercerosDeLineas(tv::db::Connection& conn, const std::string& lineas);

// Las mismas lecturas para los códigos de un registro (los vacíos no se buscan): unas pocas
// sentencias por documento, nunca una por línea. Lo que no existe no aparece.
std::map<std::string, CuentaDiario> CuentasDeCodigos(tv::db::Connection& conn, const std::set<std::string>& codigos);
std::map<std::string, TerceroDiario> TercerosDeCodigos(tv::db::Connection& conn, const std::set<std::string>& ids);
// Los de `codigos` que la columna `columna` de `tabla` guarda tal cual.
std::set<std::string> CodigosGuardados(tv::db::Connection& conn, const std::string& tabla, const std::string& columna,
                                       const std::set<std::string>& codigos);

// Las líneas de la tabla de trabajo `lineas` del editor en su orden, cada monto al centavo.
std::vector<LineaDiario> LineasDeTrabajo(tv::db::Connection& conn, const std::string& lineas);

}  // namespace tv::motor
