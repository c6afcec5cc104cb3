#pragma once
// Cuándo una cuenta del plan recibe movimiento. Hay dos reglas y cada motor usa la suya:
// - Auxiliar (EsAuxiliar): el código tiene más de cuatro caracteres y ningún otro código del plan
//   empieza con él. La usan el cambio de código de una cuenta y los asientos que generan las
//   órdenes de pago y los comprobantes programados.
// - Diario (la del editor del diario): ningún código más largo del plan empieza con él, sin largo
//   mínimo.
// "Empieza con" es el prefijo exacto: los comodines de LIKE no cuentan ("11_5" no es padre de
// "1105").
#include <cstddef>
#include <string>

#include "platform/db/Engine.h"

namespace tv::motor {

enum class ReglaCuenta { Auxiliar, Diario };

// Lo que le falta a una cuenta para recibir movimiento según una regla.
enum class FaltaCuenta { Ninguna, Inexistente, Corta, Subcuentas };

// Un código de a lo sumo estos caracteres nunca es auxiliar (regla Auxiliar).
inline constexpr std::size_t kLargoMayor = 4;

// Sin leer nada: lo que falta a `codigo`, que existe o no en el plan y tiene o no subcuentas.
// Con la regla Auxiliar un código corto falta por corto aunque además tenga subcuentas.
FaltaCuenta FaltaDe(ReglaCuenta regla, const std::string& codigo, bool existe, bool subcuentas);

// La frase de lo que falta, que nombra la cuenta: "La cuenta 1105 no es auxiliar: tiene cuatro
// caracteres o menos." / "... no es auxiliar: tiene subcuentas." / "... no existe en el plan de
// cuentas."; vacía con Ninguna.
std::string FraseFalta(FaltaCuenta falta, const std::string& codigo);

// Una expresión SQL de la lectura de una fila `alias` de PL: 1 cuando otro código del plan empieza
// con el de esa fila, nulo si no. Para leer la marca en la misma sentencia que la cuenta.
std::string SubcuentasDeFila(const std::string& alias);

// Lee: otro código del plan empieza con `codigo`. Dentro o fuera de una transacción; no deja
// lectura abierta.
bool TieneSubcuentas(tv::db::Connection& conn, const std::string& codigo);

// EsAuxiliar sobre lo guardado: más de cuatro caracteres y ninguna subcuenta. Un código que no
// está en el plan responde por lo mismo (no se revisa que exista).
bool EsAuxiliar(tv::db::Connection& conn, const std::string& codigo);

}  // namespace tv::motor
