#pragma once
// Borrado de un documento del diario (líneas y encabezado).
#include <string>

#include "ledger/motor/Resultado.h"

namespace tv::motor {

// Borra líneas y encabezado de (tipo, numero) en una transacción. Dentro de ella, sobre lo
// guardado: el documento existe ("numero", "Documento no existe."), no es de una orden de pago
// ni de un comprobante programado ("dueno", la frase nombra al dueño) y, con versionLeida >= 0,
// nadie lo cambió desde que se leyó (""). Grabado (borrado) solo si todo se cumple; otras
// fallas del motor de datos, también un límite rehusado al confirmar, se lanzan (nada quedó borrado).
Resultado BorrarDocumentoDiario(const std::string& baseDatos, const std::string& tipo, const std::string& numero,
                                long long versionLeida = -1);

}  // namespace tv::motor
