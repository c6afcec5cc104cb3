#pragma once
// Montos de los motores: centavos enteros entre la ventana y los libros, que guardan pesos.
// Un solo redondeo para motores, ventanas e impresos (platform/core/Cents.h): mitad lejos de
// cero sobre el valor decimal del monto (1,005 es 1,01).
#include <cstdint>

#include "platform/core/Cents.h"
#include "platform/core/SysUtils.h"

namespace tv::motor {

inline std::int64_t CentavosDe(double pesos) { return AmountToCents(pesos); }

// Centavos de un monto escrito con los separadores del usuario; vacío (o solo espacios) es 0.
// Un texto que no es monto lanza, como StrToAmount.
inline std::int64_t CentavosDeTexto(const AnsiString& texto) {
  AnsiString t = AnsiString(texto).Trim();
  return t.IsEmpty() ? 0 : AmountToCents(StrToAmount(t));
}

// Cantidad por valor unitario, al centavo sobre las cifras decimales de la cantidad: 0,57 ×
// 3,50 es 2,00 en el motor, en la ventana y en el impreso.
inline std::int64_t CentavosDeProducto(double cantidad, std::int64_t valorUnit) {
  return CentsOfProduct(cantidad, valorUnit);
}

}  // namespace tv::motor
