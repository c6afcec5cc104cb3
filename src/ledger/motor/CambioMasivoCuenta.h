#pragma once
// Cambio masivo de una cuenta en el movimiento: toda línea cuya cuenta cumple el patrón toma el
// código nuevo en sus primeras posiciones, en todos los documentos o en los de un tipo.
#include <string>

#include "ledger/motor/Resultado.h"

namespace tv::motor {

struct CambioMasivoCuenta {
  std::string patron;        // "111005" (exacta) o "036%" (las que empiezan así)
  std::string nuevo;         // solo dígitos
  std::string tipo;          // tipo de documento; "" = todos
  bool vistaPrevia = false;  // el cambio va a una copia del movimiento (copiaMvt), no a él
};

// La tabla que recibe la vista previa.
inline constexpr const char* kCopiaMovimiento = "copiaMvt";

// Promete: con las reglas cumplidas, en una transacción de escritura, cambia las líneas (cada
// documento tocado avanza su versión una vez) o, en vista previa, rehace copiaMvt como copia
// del movimiento y la cambia a ella sola. Si una regla falla nada cambió y hay un error por
// falla, en el orden de la ventana: campo "patron" o "nuevo". Las fallas del motor de datos se
// lanzan (nada quedó escrito).
Resultado CambiarCuentaMasivo(const std::string& baseDatos, const CambioMasivoCuenta& c);

}  // namespace tv::motor
