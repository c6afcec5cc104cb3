#pragma once
// Reglas de las líneas de un asiento que escriben los motores de pagos (el de una orden de pago y
// el de un comprobante programado): cuadre al centavo, cuentas del plan que reciben movimiento,
// tercero y centro de costo como cada cuenta los pide. Las de cuentas, terceros y centros se
// revisan sobre lo guardado, en la conexión de la transacción de escritura del motor.
#include <cstdint>
#include <string>
#include <vector>

#include "ledger/motor/Resultado.h"

namespace tv::db {
class Connection;
}

namespace tv::motor {

struct LineaRevisada {
  std::string cuenta, tercero, centroCosto;
  bool debito = true;
  std::int64_t monto = 0;  // centavos
};

// Suma de los débitos, en centavos: el valor del asiento.
std::int64_t Debitos(const std::vector<LineaRevisada>& lineas);

// Promete: agrega a `r`, campo "lineas", "La suma de débitos: D no es igual a la de créditos:
// C" cuando los lados difieren en un centavo o más, y `sinValor` cuando cuadran en cero.
void RevisarCuadre(const std::vector<LineaRevisada>& lineas, const std::string& sinValor,
                   Resultado& r);

// Promete: agrega a `r` un error por cuenta que falta en el plan o que no es auxiliar (EsAuxiliar:
// corta o con subcuentas, la frase dice cuál; campo "lineas"), por tercero que la cuenta exige y
// falta o que no existe (campo "tercero") y por centro de costo que la cuenta exige y falta o que
// no existe (campo "centroCosto"). Cada texto nombra la cuenta, el tercero o el centro.
void RevisarCuentas(tv::db::Connection& conn, const std::vector<LineaRevisada>& lineas,
                    Resultado& r);

// Una fecha ISO "aaaa-mm-dd" que existe en el calendario.
bool FechaValida(const std::string& iso);

}  // namespace tv::motor
