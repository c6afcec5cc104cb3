#pragma once
// El plan de cuentas (PL) escrito por su motor. Cada operación es una transacción de escritura y
// promete:
// - una cuenta nueva no reescribe una guardada: con su código tomado se rehúsa ("codigo");
// - una cuenta traída se cambia o se borra solo si nadie la escribió después de traerla (su
//   versión, clase "PL", clave el código); si no, nada cambia ("version", kDocumentoModificado);
// - una cuenta con movimiento en ella o en sus subcuentas no se borra ("movimiento").
#include <optional>
#include <string>

#include "shared/motor/Resultado.h"

namespace tv::motor {

struct CuentaNueva {
  std::string codigo, nombre;
  bool exigeTercero = false;
  std::string codiveri;  // vacío: sin código de verificación
  bool cantidad = false;
  std::string unidades;
  bool centroCosto = false;
};
Resultado CrearCuenta(const std::string& baseDatos, const CuentaNueva& c);

// Los campos que no vienen quedan como están guardados.
struct CambioCuenta {
  std::string codigo;
  long long versionTraida = 0;
  std::optional<std::string> nombre, exigterc, codiveri, cantidad, unidades, centcost, naturaleza,
      rubro, tipoRubro;
};
Resultado CambiarCuenta(const std::string& baseDatos, const CambioCuenta& c);

Resultado BorrarCuenta(const std::string& baseDatos, const std::string& codigo,
                       long long versionTraida);

// La versión guardada de la cuenta, para traerla.
long long VersionCuenta(const std::string& baseDatos, const std::string& codigo);

}  // namespace tv::motor
