#pragma once
// Las plantillas de los asientos programados (asientosProgCfg) con sus cuentas (asientosprog).
// Cada operación es una transacción de escritura y promete:
// - una plantilla nueva toma el siguiente número libre de su numeración (Numeracion): ninguno
//   que lleve una plantilla guardada, ni las cuentas o las órdenes de pago de una borrada;
// - borrar una plantilla quita sus cuentas con ella, y solo si nadie la cambió después de traerla
//   (su versión, clase "AP"); se limpian además las cuentas sin código y las plantillas sin tipo
//   de comprobante.
#include <cstdint>
#include <string>

#include "shared/motor/Resultado.h"

namespace tv::motor {

// Agrega la plantilla del tipo de comprobante `descDocu`. Grabada: `siguiente` es su número y
// `version` su versión.
Resultado AgregarPlantilla(const std::string& baseDatos, const std::string& descDocu);

// Campos de los errores: "version" (otro la cambió o la borró después de traerla).
Resultado BorrarPlantilla(const std::string& baseDatos, std::int64_t numero,
                          long long versionTraida);

// La versión guardada de la plantilla, para traerla.
long long VersionPlantilla(const std::string& baseDatos, std::int64_t numero);

}  // namespace tv::motor
