#pragma once
// Un límite de los libros rehusado al confirmar es un error del documento, en el campo
// kCampoLimite con las frases de la revisión; cualquier otra falla del motor de datos (ocupado,
// disco) sigue su camino. Se llama dentro del catch que la recibe; todos los motores lo usan.
#include <string>

#include "platform/db/DB.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "shared/motor/Resultado.h"

namespace tv::motor {

inline Resultado& Rehusado(const EDBEngineError& e, Resultado& r) {
  if (e.ErrorCode() != DBIERR_RULEVIOL) throw;
  r.Error(kCampoLimite, e.Message.str());
  r.codigo = static_cast<unsigned short>(e.ErrorCode());
  return r;
}

// Corre `escribir(conexión, resultado)` en una transacción de escritura de `baseDatos`: con
// errores la deshace; lo que la confirmación rehúsa vuelve por Rehusado. La forma de escribir de
// los motores que no llevan más estado que la conexión.
template <class Escribir>
Resultado EnTransaccion(const std::string& baseDatos, Escribir escribir) {
  Resultado r;
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  try {
    tv::db::Transaction tx(baseDatos.c_str());
    escribir(*conn, r);
    if (!r.errores.empty()) return r;
    tx.Commit();
  } catch (const EDBEngineError& e) {
    return Rehusado(e, r);
  }
  return r;
}

}  // namespace tv::motor
