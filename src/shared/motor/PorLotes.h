#pragma once
// Muchas filas por sentencia: en el servidor cada sentencia es una ida y vuelta, así que un
// ciclo de una sentencia por fila cuesta tanto como filas tenga.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/Engine.h"

namespace tv::motor {

using FilaCeldas = std::vector<tv::db::Cell>;

// Un INSERT de muchas filas, en su orden: `cabecera` es "INSERT INTO t (a, b) VALUES " y cada
// fila trae una celda por columna. Van de a varias filas por sentencia.
class InsercionMultiple {
 public:
  InsercionMultiple(tv::db::Connection& conn, std::string cabecera, size_t columnas)
      : conn_(conn), cabecera_(std::move(cabecera)), columnas_(columnas) {}
  void Fila(FilaCeldas fila);
  // Escribe lo que quede (se llama al final); un error sube.
  void Enviar();

 private:
  tv::db::Connection& conn_;
  std::string cabecera_;
  size_t columnas_;
  std::vector<FilaCeldas> filas_;
};

// Una consulta repetida para muchas claves en una sentencia: `consulta` recibe la lista de
// claves escrita como tabla, "(SELECT 0 AS n, CAST(?1 AS TEXT) AS k1, ... UNION ALL ...) AS c", y
// da un SELECT cuya primera columna es c.n. `fila` recibe el índice de la clave y la fila. Las
// listas tienen pocas medidas (potencias de dos hasta 256 claves, rellenas repitiendo la última),
// así hay pocos textos que preparar; las claves son textos (una parte por columna k1, k2...).
void LeerPorClaves(tv::db::Connection& conn, const std::vector<FilaCeldas>& claves,
                   const std::function<std::string(const std::string&)>& consulta,
                   const std::function<void(size_t, const tv::db::Stmt&)>& fila);
// Lo mismo para quien prepara sus sentencias de otro modo: la lista de `medida` filas de
// `partes` claves, la medida de la siguiente tanda de `quedan` claves, y sus parámetros.
std::string ListaDeClaves(size_t medida, size_t partes);
size_t MedidaDeLista(size_t quedan);
std::vector<tv::db::Cell> ParametrosDeLista(const std::vector<FilaCeldas>& claves, size_t desde, size_t medida);

}  // namespace tv::motor
