#pragma once
// Encabezados que faltan: documentos del diario con líneas y sin fila en el encabezado.
#include <string>

namespace tv::motor {

// Verdadero cuando algún documento con líneas no tiene encabezado (solo lee).
bool FaltanEncabezados(const std::string& baseDatos);

// Crea en una transacción de escritura el encabezado de cada documento que tiene líneas y no
// tiene encabezado, con el grupo de líneas de su fecha más temprana (sin fecha, la fecha cero):
// esa fecha, la suma de sus débitos al centavo y su número de líneas. Lo que falta se busca
// dentro de la transacción, así dos puestos no crean el mismo dos veces. Devuelve cuántos creó;
// una falla del motor de datos se lanza y no deja ninguno.
int CrearEncabezadosFaltantes(const std::string& baseDatos);

}  // namespace tv::motor
