#pragma once
// Las cifras de un rubro del presupuesto, en centavos: una sola definición para las ventanas,
// los informes, los motores y la revisión de los libros al confirmar. Cada monto guardado pasa a
// centavos antes de sumarse (la suma es exacta en los dos motores); un monto nulo vale 0.
//
// Rubro de egreso:
// - definitivo: egresos menos ingresos de sus renglones de movimiento (apropiación, adiciones,
//   reducciones y traslados);
// - certificado: sus filas en los certificados, más el valor de los certificados sin filas que
//   lo nombran en su campo propio;
// - registrado y pagado: los registros de esos certificados y sus órdenes de pago, cada uno por
//   la parte del rubro en su certificado (partes iguales cuando las filas suman 0);
// - reintegrado: sus reintegros;
// - disponible: definitivo + reintegrado - certificado.
// Rubro de ingreso: definitivo, ingresos menos egresos de sus renglones; recaudado, créditos
// menos débitos del diario en el rubro; disponible, definitivo - recaudado.
// El rubro vacío solo suma el movimiento y los reintegros (sus filas son del certificado).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/db/Engine.h"

namespace tv::motor {

struct CifrasRubro {
  bool egreso = true;
  std::int64_t definitivo = 0, certificado = 0, registrado = 0, pagado = 0, reintegrado = 0, recaudado = 0;
  std::int64_t Disponible() const { return egreso ? definitivo + reintegrado - certificado : definitivo - recaudado; }
};

// Las cifras del rubro del tipo dado ("E" egreso; otro, ingreso) leídas en conn, dentro o fuera
// de una transacción; leer no escribe. Una sola sentencia.
CifrasRubro LeerCifrasRubro(tv::db::Connection& conn, const std::string& rubro, const std::string& tipo);

// El disponible de los rubros dados (están todos, también sin cifras) o, sin lista, de todos los
// del plan del tipo. Una sola sentencia, cualquiera sea el número de rubros.
using DisponiblePorRubro = std::map<std::string, std::int64_t>;
DisponiblePorRubro DisponiblesRubros(tv::db::Connection& conn, const std::string& tipo,
                                     const std::vector<std::string>* rubros);

// El disponible de un rubro: el de DisponiblesRubros con ese solo rubro.
std::int64_t DisponibleRubro(tv::db::Connection& conn, const std::string& rubro, const std::string& tipo);

// Para la revisión al confirmar, que lee muchos rubros a la vez y libros viejos: las sumas del
// disponible de un rubro de egreso como columnas de un SELECT, con la clave en `k` ("?1", "c.k1");
// una tabla que falta (hayTabla) suma 0. CifrasDeSumas las lee desde la columna `desde`.
std::string SqlSumasDisponible(const std::string& k, const std::function<bool(const std::string&)>& hayTabla);
CifrasRubro CifrasDeSumas(const std::vector<tv::db::Cell>& fila, size_t desde);

}  // namespace tv::motor
