#pragma once
// Cambio del tipo o del número de un documento del diario (renumerar, renombrar).
#include <string>

#include "ledger/motor/Resultado.h"

namespace tv::motor {

// Pasa líneas y encabezado de (tipo, numero) a (tipoNuevo, numeroNuevo) en una transacción; el
// documento viejo y el nuevo avanzan su versión una vez, no una por línea. Dentro de la
// transacción, sobre lo guardado: el documento existe ("original"), el destino está libre
// ("destino"), no es de una orden de pago ni de un comprobante programado ("dueno", la frase
// nombra al dueño) y, con versionLeida >= 0, nadie lo cambió desde entonces (""). Grabado
// solo si todo se cumple; las fallas del motor de datos, también un límite rehusado al
// confirmar, se lanzan (nada quedó escrito).
Resultado CambiarClaveDocumento(const std::string& baseDatos, const std::string& tipo, const std::string& numero,
                                const std::string& tipoNuevo, const std::string& numeroNuevo,
                                long long versionLeida = -1);

}  // namespace tv::motor
