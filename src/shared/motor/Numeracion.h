#pragma once
// La numeración de los documentos numerados: certificado, registro, órdenes de servicio, de
// suministro y de pago, y plantillas de asientos programados. Un número lo lleva su documento y
// también otros que lo nombran: el certificado sus rubros, su PAC y sus registros; el registro sus
// órdenes de pago, de servicio y de suministro; la orden de suministro sus renglones; la orden de
// pago las órdenes de servicio que paga; la plantilla sus cuentas y las órdenes de pago hechas con
// ella. Borrar un documento deja a veces esos otros nombrándolo (así lo quiere el explorador, y
// la auditoría los lista). Promete:
// - el número que se propone es el siguiente al mayor que lleve cualquiera de esas tablas;
// - un número guardado o nombrado todavía por otro documento nunca se acepta para uno nuevo: el
//   documento nuevo heredaría lo que nombraba al borrado.
// Dentro de la transacción de escritura de la grabación, lo que se revisa es lo guardado en ese
// instante: ningún otro puesto escribe entre la revisión y la escritura.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/Engine.h"
#include "shared/motor/Resultado.h"

namespace tv::motor {

enum class Numerado { Certificado, Registro, OrdenServicio, OrdenSuministro, OrdenPago, Plantilla };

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
std::int64_t SiguienteLibre(tv::db::Connection& conn, Numerado documento);
// Sobre la contabilidad abierta ("Contabilidad"), para proponerlo en una ventana.
std::int64_t SiguienteLibre(Numerado documento);

// Verdadero cuando su documento guarda `numero`.
bool NumeroGuardado(tv::db::Connection& conn, Numerado documento, std::int64_t numero);
// Lo que todavía nombra `numero` sin que su documento esté guardado ("registros presupuestales",
// "órdenes de pago y órdenes de servicio"); vacío cuando nada lo nombra o el documento existe.
std::string NombradoPorOtros(tv::db::Connection& conn, Numerado documento, std::int64_t numero);
// Verdadero cuando `numero` sirve para un documento nuevo: ni guardado ni nombrado (en la
// contabilidad abierta).
bool NumeroLibre(Numerado documento, std::int64_t numero);

// Dentro de la grabación de un documento nuevo (o de uno que cambia de número): cuando `numero` ya
// está guardado ("... ya fue grabada por otro usuario") o lo nombran otros, un error en `campo`
// lo dice, propone el siguiente libre y lo deja en `res.siguiente` y `res.numeroLibre`.
// Verdadero cuando el número está libre.
bool RevisarNumeroNuevo(tv::db::Connection& conn, Numerado documento, std::int64_t numero,
                        Resultado& res, const std::string& campo = "numero");

// El número de un documento del diario que sigue a `numero`: el prefijo de letras se conserva y
// la parte de cifras se incrementa en texto ("CE0099" da "CE0100", "99" da "100"); "" cuando la
// parte de cifras falta o trae otra cosa que cifras.
std::string SiguienteNumeroTexto(const std::string& numero);

}  // namespace tv::motor
