#pragma once
// Los límites de los libros, revisados una sola vez: al confirmar cada transacción de la
// contabilidad, sobre las cifras guardadas de toda clave que la escritura tocó, la haga un
// formulario, un explorador, una renumeración, un borrado o cualquier otro camino.
//
// - Rubro de egreso: definitivo + reintegros - certificado >= 0.
// - Certificado: cada fila con rubro y valor, ninguna fila negativa, sus filas suman su valor,
//   registros <= certificado.
// - Registro: con certificado; sus órdenes (servicio y suministro) <= registro; sus órdenes de
//   pago <= registro.
// - Documento del diario: débitos = créditos al centavo (el cierre puede dejar descuadrados sus
//   documentos CCA y CSI); el asiento de una orden de pago lo cambia solo esa orden, un
//   comprobante programado solo su motor; una escritura masiva cambia cualquiera.
//
// Toda clave se anota, también vacía (NULL, '' o 0). Una clave que ya estaba fuera de su límite
// antes de la escritura (libros de versiones anteriores) puede quedar igual o mejor, nunca peor,
// fila por fila; una clave renumerada se compara con la que fue. Una violación, o un error de la
// revisión misma, deshace toda la escritura y la confirmación lanza EDBEngineError.
#include <cstdint>
#include <string>
#include <vector>

namespace tv::db {
class Connection;
}

namespace tv::motor {

// Lo que tocó una escritura: tipo ("rubro", "certificado", "registro") y clave.
struct ClaveTocada {
  std::string tipo;
  std::string clave;  // rubro, o número del documento tal como está guardado
};

// Cifras de una clave, en centavos. Cada límite da un exceso: mayor que cero cuando no se cumple.
struct ExcesoLimite {
  std::int64_t exceso = 0;
  std::string mensaje;  // frase para el usuario cuando exceso > 0
};
// Los excesos de la clave en la transacción en curso de conn, uno por límite, en orden fijo.
std::vector<ExcesoLimite> ExcesosDeClave(tv::db::Connection& conn, const ClaveTocada& clave);

// Registra la revisión en la capa de datos (una vez por proceso; llamarla de nuevo no hace nada).
void InstalarLimitesLibros();

}  // namespace tv::motor
