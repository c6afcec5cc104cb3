#pragma once
// El detalle general de un documento del diario, que el diálogo de detalle escribe en su
// encabezado (antes o después de grabar sus líneas).
#include <string>

#include "ledger/motor/Resultado.h"

namespace tv::motor {

struct DetalleDocumento {
  std::string tipo, numero;
  std::string fecha;  // ISO "aaaa-mm-dd"
  std::string detalle;
  long long versionLeida = -1;  // versión al abrir el diálogo; < 0 no se revisa
};

// Escribe fecha y detalle en el encabezado (lo crea si no hay) en una transacción. Se rehúsa,
// sin escribir nada, un documento de una orden de pago o de un comprobante programado ("dueno")
// o uno que otro cambió desde versionLeida (""). Grabado: r.version es la versión que quedó.
Resultado GrabarDetalleDiario(const std::string& baseDatos, const DetalleDocumento& d);

}  // namespace tv::motor
