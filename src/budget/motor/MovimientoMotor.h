#pragma once
// Motor del movimiento presupuestal (apropiación, adición, reducción, traslado). Promete, en una
// sola transacción de escritura:
// - un documento se graba solo si nadie lo grabó después de traerlo (su versión, que nunca
//   vuelve a empezar tras borrarlo y crearlo de nuevo);
// - el documento viejo sale y el nuevo entra completo, o nada;
// - el documento cumple sus reglas sobre lo guardado: la fecha en el año abierto, dos rubros o
//   más, cada uno existente y auxiliar en el plan, sin repetir, ningún renglón en cero,
//   ingresos iguales a egresos al centavo, y un traslado solo entre rubros de egreso;
// - en un traslado, cada rubro de donde sale dinero lo tiene, medido sin el propio documento.
// Los límites de los libros (el disponible de cada rubro tocado) se revisan además al confirmar.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "budget/motor/Libros.h"

namespace tv::motor {

struct RenglonMovimiento {
  std::string rubro;
  std::string tipo;  // "I" ingreso, "E" egreso
  std::optional<std::int64_t> ingreso;  // centavos; sin valor se guarda nulo
  std::optional<std::int64_t> egreso;
  std::string cuentaDebito;
  std::string cuentaCredito;
};

struct MovimientoPptal {
  std::string numero;
  std::string tipo;   // "APR", "ADD", "RED", "TRA"
  std::string fecha;  // ISO
  std::string detalle;  // vacío: se guardan las letras del tipo
  std::string usuario;
  int contadorEncabezado = 0;  // columna "version" del encabezado al traerlo
  std::vector<RenglonMovimiento> renglones;
  int anio = 0;  // año abierto, donde debe caer la fecha; 0 no lo revisa
};

// Campos de los errores, en el orden en que se revisan: "fecha", "renglones" (menos de dos),
// "origen" (un traslado sin rubro de donde sale), "traslado" (sin fondos), "tipo" (traslado con
// un rubro que no es de egreso), "repetido", "rubro" (inexistente o no auxiliar), "cero",
// "saldos"; y "version", "limite". Las frases van sin salto de línea final.
Resultado GrabarMovimiento(const MovimientoPptal& movimiento, long long versionTraida);

// Las frases de las reglas como un solo texto, igual al que el editor siempre mostró.
std::string TextoReglasMovimiento(const Resultado& res);

}  // namespace tv::motor
