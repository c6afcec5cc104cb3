#pragma once
// Grabación de un tercero: uno nuevo, la modificación del guardado y, cuando su documento de
// identidad cambia, el paso del movimiento y de los documentos del presupuesto al documento
// nuevo; si ese documento es de otro tercero, los dos quedan unidos en él.
#include <string>

#include "ledger/motor/Resultado.h"

namespace tv::motor {

struct Tercero {
  std::string cedula, digitoVerificacion, tipoDocumento, apellido1, apellido2, nombre1, nombre2, nombre;
  std::string direccion, telefono, ciudad, dpto, razonSocial, razonComercial, grado, grupo;
  bool autoretiva = false, autoretret = false;
};

struct GrabacionTercero {
  Tercero tercero;
  bool modificar = false;    // falso: uno nuevo
  std::string cedulaTraida;  // al modificar, el documento con que se abrió
};

// Promete: en una transacción de escritura revisa las reglas sobre los terceros guardados
// (campo "cedula": vacío, ya existe al crear, el modificado ya no existe; "apellido1",
// "nombre1", "razonSocial" según el tipo de documento) y, cumplidas, escribe la fila (los
// textos cortados al ancho de su columna). Al cambiar el documento, las líneas del movimiento
// y los documentos del presupuesto y de pagos del documento viejo pasan al nuevo (cada
// documento del diario avanza su versión una vez) y, si el nuevo era de otro tercero, esa
// fila recibe los datos y la traída se borra. Apellidos, nombres, razones y dirección se
// guardan sin blancos al principio ni al final y con uno solo entre palabras (un nombre de
// solo blancos cuenta como vacío). Si una regla falla nada cambió. Las fallas del
// motor de datos se lanzan (nada quedó escrito).
Resultado GrabarTercero(const std::string& baseDatos, const GrabacionTercero& g);

// Tablas del presupuesto y de pagos que nombran un tercero en `itercero`.
extern const char* const kTablasItercero[4];

}  // namespace tv::motor
