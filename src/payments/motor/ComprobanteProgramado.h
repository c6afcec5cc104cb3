#pragma once
// Comprobante hecho con una plantilla (`CE n`, `CP n`): su documento del diario lleva la marca
// de plantilla y, en un comprobante de pago, las órdenes que paga. Se graba y se borra solo
// cuando el documento es suyo o está libre, revisado en la misma transacción de escritura.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ledger/motor/Resultado.h"

namespace tv::motor {

struct LineaComprobante {
  std::string cuenta, rubro;
  bool debito = true;
  std::int64_t monto = 0;  // centavos
};

struct ComprobanteProgramado {
  std::string tipo, numero;
  std::string fecha;  // ISO
  std::string tercero, centroCosto, detalle, cheque, usuario;
  std::array<std::int64_t, 5> ordenes{};  // op1..op5; 0 = ninguna
  std::vector<LineaComprobante> lineas;  // el valor del comprobante es la suma de sus débitos
  int qitems = 0;                        // filas de la rejilla con la de títulos
  bool nuevo = true;                     // falso: traído de los libros, en versionTraida
  long long versionTraida = 0;
};

// La versión guardada del comprobante (la de su documento del diario, que avanza con toda
// escritura de sus líneas o su encabezado); se lee antes que sus filas al traerlo.
long long VersionComprobante(const std::string& baseDatos, const std::string& tipo, const std::string& numero);

// El texto con que se rehúsa un comprobante sin montos.
inline constexpr const char* kSinValorComprobante = "No ha colocado ningún valor en el débito ni en el crédito";

// Promete: grabado reemplaza el comprobante del mismo número y nada más, solo si cumple sus
// reglas sobre lo guardado dentro de la transacción: número y fecha ("numero", "fecha"),
// cuadre al centavo y cuentas del plan que reciben movimiento ("lineas"), tercero y centro de
// costo como cada cuenta los pide y existentes ("tercero", "centroCosto"). Un número con asiento
// manual o de una orden de pago se rehúsa con el error "numero" y el siguiente libre; uno nuevo
// cuyo número otro grabó entretanto, o uno traído que otro grabó o borró después, con el error
// "version" (kDocumentoModificado; al nuevo, el siguiente libre en numeroLibre). Grabado,
// `version` es la que el comprobante quedó teniendo.
Resultado GrabarComprobanteProgramado(const std::string& baseDatos, const ComprobanteProgramado& c);

// Promete: borra el comprobante solo si es un comprobante programado y, traído (con
// versionTraida), nadie lo escribió ni lo borró después; si no, nada cambia y el error lo dice:
// "numero" (de otro dueño) o "version" (kDocumentoModificado).
Resultado BorrarComprobanteProgramado(const std::string& baseDatos, const std::string& tipo,
                                      const std::string& numero,
                                      std::optional<long long> versionTraida = std::nullopt);

}  // namespace tv::motor
