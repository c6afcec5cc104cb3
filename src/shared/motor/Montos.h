#pragma once
// Montos de los motores fuera de los centavos mismos: su texto para las frases de los errores y
// la suma exacta de una columna de montos en SQL.
#include <cstdint>
#include <string>

#include "platform/db/Engine.h"

namespace tv::motor {

// El monto como lo muestran las ventanas (miles del usuario, decimales del programa, dos
// decimales), escrito desde los centavos enteros: ningún monto pierde un centavo en el texto.
std::string TextoMonto(std::int64_t centavos);

// La suma de una expresión de montos en centavos enteros, igual en los dos motores: cada monto
// pasa a centavos con el redondeo del programa y los enteros se suman sin perder ninguno. Nula
// sin filas o con todos los montos nulos.
std::string SumaCentavosSql(const std::string& expr);
// Lo que da SumaCentavosSql (entero, o numérico en el servidor); nulo = 0.
std::int64_t CentavosDeSuma(const tv::db::Cell& c);

}  // namespace tv::motor
