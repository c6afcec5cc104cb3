#pragma once
// La numeración de los documentos de la cadena presupuestal. Un número lo lleva su documento y
// también otros que lo nombran: el certificado sus rubros, su PAC y sus registros; el registro
// sus órdenes de pago, de servicio y de suministro; la orden de suministro sus renglones. Borrar
// un documento deja a veces esos otros nombrándolo (así lo quiere el explorador, y la auditoría
// los lista). Promete:
// - un número nombrado todavía por otro documento nunca se propone ni se acepta para uno nuevo:
//   el documento nuevo heredaría lo que nombraba al borrado;
// - el número que se propone es el siguiente al mayor que lleve cualquiera de esas tablas.
// Dentro de la transacción de escritura de la grabación (Libros), lo que se revisa es lo guardado
// en ese instante: ningún otro puesto escribe entre la revisión y la escritura.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "budget/motor/Libros.h"

namespace tv::motor {

enum class Numerado { Certificado, Registro, OrdenServicio, OrdenSuministro };

// Un documento numerado: su tabla, su número, su clase de versión y las columnas de otras tablas
// que llevan su número, con el nombre de lo que guardan (en plural) para los mensajes.
struct Nombrador {
  const char* tabla;
  const char* campo;
  const char* que;
};
struct Numeracion {
  const char* tabla;
  const char* campo;
  const char* clase;
  const char* nombre;  // "certificado de disponibilidad"
  bool femenino;       // "una orden ... borrada"
  std::vector<Nombrador> siguen;
  const char* primero;   // bajar sin ninguno debajo y sin hueco
  const char* sinHueco;  // bajar con el número de abajo tomado
};
const Numeracion& NumeracionDe(Numerado documento);

// El número que se propone para un documento nuevo: la parte entera del mayor que lleve su tabla
// o cualquiera que lo nombre, más 1.
std::int64_t SiguienteLibre(Libros& l, Numerado documento);
std::int64_t SiguienteLibre(Numerado documento);

// Lo que todavía nombra `numero` sin que su documento esté guardado ("registros presupuestales",
// "órdenes de pago y órdenes de servicio"); vacío cuando nada lo nombra o el documento existe.
std::string NombradoPorOtros(Libros& l, Numerado documento, std::int64_t numero);
// Verdadero cuando `numero` sirve para un documento nuevo: ni guardado ni nombrado.
bool NumeroLibre(Numerado documento, std::int64_t numero);

// Dentro de la grabación de un documento nuevo: cuando otros nombran todavía su número, el error
// "numero" lo dice y `res.siguiente` propone el siguiente libre.
void RevisarNumeroNombrado(Libros& l, Numerado documento, std::int64_t numero, Resultado& res);

}  // namespace tv::motor
