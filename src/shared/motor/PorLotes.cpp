/*
 * Sends many rows per SQL statement. InsercionMultiple buffers rows, and Fila flushes them through
 * Enviar when one more row would pass the parameter cap, so Enviar must be called at the end for
 * the rest. LeerPorClaves cuts the keys into batches sized by MedidaDeLista and writes each batch
 * as a derived table with ListaDeClaves. It then binds ParametrosDeLista and hands each result row
 * back with the index of its key.
 */
#include "shared/motor/PorLotes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tv::motor {

namespace {
// Bajo el tope de parámetros de una sentencia de SQLite (999 en sus versiones viejas).
constexpr size_t kParametrosPorSentencia = 900;
}  // namespace

// With 10 columns the 90th row gives 91*10 = 910 > 900, so those 90 rows (900 parameters) go out
// together.
void InsercionMultiple::Fila(FilaCeldas fila) {
  filas_.push_back(std::move(fila));
  // Otra fila ya no cabría: la sentencia sale con las que tiene.
  if ((filas_.size() + 1) * columnas_ > kParametrosPorSentencia) Enviar();
}

void InsercionMultiple::Enviar() {
  if (filas_.empty()) return;
  std::vector<FilaCeldas> filas;
  // The rows leave the buffer before the statement is prepared, so they are gone from it even if
  // Prepare or Step throws.
  filas.swap(filas_);
  std::string sql = cabecera_;
  for (size_t f = 0; f < filas.size(); ++f) {
    sql += f ? ", (" : "(";
    for (size_t c = 0; c < columnas_; ++c) sql += c ? ", ?" : "?";
    sql += ")";
  }
  tv::db::Stmt st = conn_.Prepare(sql);
  int p = 0;
  for (const auto& fila : filas)
    for (size_t c = 0; c < columnas_; ++c) st.Bind(++p, c < fila.size() ? fila[c] : tv::db::Cell());
  st.Step();
}

// 5 gives 8, 300 gives 256, and 0 gives 1.
size_t MedidaDeLista(size_t quedan) {
  // Potencias de dos: lo que se rellena nunca es más que lo pedido.
  size_t medida = 1;
  while (medida < quedan && medida < 256) medida *= 2;
  return medida;
}

std::string ListaDeClaves(size_t medida, size_t partes) {
  std::string lista = "(";
  int p = 0;
  for (size_t i = 0; i < medida; ++i) {
    lista += (i ? " UNION ALL SELECT " : "SELECT ") + std::to_string(i) + (i ? "" : " AS n");
    for (size_t k = 1; k <= partes; ++k) {
      lista += ", CAST(?" + std::to_string(++p) + " AS TEXT)";
      if (!i) lista += " AS k" + std::to_string(k);
    }
  }
  return lista + ") AS c";
}

std::vector<tv::db::Cell> ParametrosDeLista(const std::vector<FilaCeldas>& claves, size_t desde, size_t medida) {
  std::vector<tv::db::Cell> args;
  // Needs desde < claves.size(); 5 keys in a list of 8 fill slots 5 to 7 with claves[4].
  size_t cuantas = std::min(medida, claves.size() - desde);
  for (size_t i = 0; i < medida; ++i)
    for (const auto& c : claves[desde + std::min(i, cuantas - 1)]) args.push_back(c);
  return args;
}

void LeerPorClaves(tv::db::Connection& conn, const std::vector<FilaCeldas>& claves,
                   const std::function<std::string(const std::string&)>& consulta,
                   const std::function<void(size_t, const tv::db::Stmt&)>& fila) {
  if (claves.empty()) return;
  const size_t partes = claves.front().size();
  for (size_t desde = 0; desde < claves.size();) {
    size_t medida = MedidaDeLista(claves.size() - desde), cuantas = std::min(medida, claves.size() - desde);
    tv::db::Stmt st = conn.Prepare(consulta(ListaDeClaves(medida, partes)));
    std::vector<tv::db::Cell> args = ParametrosDeLista(claves, desde, medida);
    for (size_t i = 0; i < args.size(); ++i) st.Bind(static_cast<int>(i + 1), args[i]);
    while (st.Step()) {
      tv::db::Cell n = st.Column(0);
      // Padded slots have n >= cuantas and are dropped, so the repeated key reaches fila only
      // once; 300 keys run as a list of 256, then 44 keys in a list of 64.
      std::int64_t i = n.kind == tv::db::Cell::Int ? n.i : static_cast<std::int64_t>(std::llround(n.Number()));
      if (i >= 0 && static_cast<size_t>(i) < cuantas) fila(desde + static_cast<size_t>(i), st);
    }
    desde += cuantas;
  }
}

}  // namespace tv::motor
