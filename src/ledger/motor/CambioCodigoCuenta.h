#pragma once
// Cambio del código de una cuenta auxiliar del plan: la cuenta y sus líneas del movimiento
// toman el código nuevo juntas.
#include <string>

#include "ledger/motor/Resultado.h"

namespace tv::motor {

struct CambioCodigoCuenta {
  std::string viejo;  // la cuenta del plan que se recodifica
  std::string nuevo;  // sin blancos alrededor
};

// Promete: en una transacción de escritura revisa sobre el plan guardado que la cuenta vieja
// exista y sea auxiliar (campo "viejo") y que el código nuevo no esté vacío ni sea de otra
// cuenta (campo "nuevo"); cumplidas, la fila del plan y cada línea de la cuenta cambian, y cada
// documento tocado avanza su versión una vez. Si no, nada cambió. Las fallas del motor de datos
// se lanzan (nada quedó escrito).
Resultado CambiarCodigoCuenta(const std::string& baseDatos, const CambioCodigoCuenta& c);

}  // namespace tv::motor
