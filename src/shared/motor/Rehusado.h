#pragma once
// Un límite de los libros rehusado al confirmar es un error del documento, en el campo
// kCampoLimite con las frases de la revisión; cualquier otra falla del motor de datos (ocupado,
// disco) sigue su camino. Se llama dentro del catch que la recibe; todos los motores lo usan.
#include "platform/db/DB.h"
#include "shared/motor/Resultado.h"

namespace tv::motor {

inline Resultado& Rehusado(const EDBEngineError& e, Resultado& r) {
  if (e.ErrorCode() != DBIERR_RULEVIOL) throw;
  r.Error(kCampoLimite, e.Message.str());
  r.codigo = static_cast<unsigned short>(e.ErrorCode());
  return r;
}

}  // namespace tv::motor
