#pragma once
// Las plantillas de los asientos programados (asientosProgCfg) con sus cuentas (asientosprog).
// Cada operación es una transacción de escritura y promete:
// - una plantilla nueva toma el siguiente número libre de su numeración (Numeracion): ninguno
//   que lleve una plantilla guardada, ni las cuentas o las órdenes de pago de una borrada;
// - borrar una plantilla quita sus cuentas con ella, y solo si nadie la cambió después de traerla
//   (su versión, clase "AP"); se limpian además las cuentas sin código y las plantillas sin tipo
//   de comprobante;
// - el nombre, "requiere tercero" y el detalle de una plantilla, y cada cuenta de sus líneas, se
//   escriben solo si la plantilla sigue en la versión traída y la línea (por su fila) sigue en
//   ella; si no, nada cambia ("version", kDocumentoModificado). Los valores quedan como vienen:
//   la ventana revisa la naturaleza y "requiere tercero" al cerrar.
#include <cstdint>
#include <optional>
#include <string>

#include "shared/motor/Resultado.h"

namespace tv::motor {

// Agrega la plantilla del tipo de comprobante `descDocu`. Grabada: `siguiente` es su número y
// `version` su versión.
Resultado AgregarPlantilla(const std::string& baseDatos, const std::string& descDocu);

// Campos de los errores: "version" (otro la cambió o la borró después de traerla).
Resultado BorrarPlantilla(const std::string& baseDatos, std::int64_t numero,
                          long long versionTraida);

// Los campos que no vienen quedan como están guardados; un texto vacío se guarda nulo.
struct CambioPlantilla {
  std::int64_t numero = 0;
  long long versionTraida = 0;
  std::optional<std::string> nombre, requiereTercero, detalle;
};
Resultado CambiarPlantilla(const std::string& baseDatos, const CambioPlantilla& c);

// Una línea de la plantilla `numero`: la fila (rowid de asientosprog) traída, o 0 para agregar
// una al final. Los campos que no vienen quedan como están (en una nueva, nulos).
struct LineaPlantilla {
  std::int64_t numero = 0;
  std::int64_t fila = 0;
  long long versionTraida = 0;
  std::optional<std::string> cuenta, naturaleza, rubro;
};
// Grabada: `version` es la nueva versión de la plantilla.
Resultado GrabarLineaPlantilla(const std::string& baseDatos, const LineaPlantilla& l);
Resultado BorrarLineaPlantilla(const std::string& baseDatos, std::int64_t numero, std::int64_t fila,
                               long long versionTraida);

// La versión guardada de la plantilla, para traerla.
long long VersionPlantilla(const std::string& baseDatos, std::int64_t numero);

}  // namespace tv::motor
