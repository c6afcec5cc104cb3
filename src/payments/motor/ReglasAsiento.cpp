/*
 * Checks the lines of an entry before a payments engine writes it. RevisarCuadre compares debit
 * and credit totals in cents. RevisarCuentas reads all the accounts at once and then checks each
 * line's account, third party and cost centre against the stored tables on the caller's
 * connection. Errors collect in the given Resultado rather than stopping at the first.
 */
#include "payments/motor/ReglasAsiento.h"

#include <algorithm>
#include <map>
#include <set>

#include "ledger/motor/DuenoDiario.h"
#include "ledger/motor/MaestrosDiario.h"
#include "platform/db/Engine.h"
#include "platform/db/sql/Translator.h"
#include "shared/motor/Cuentas.h"
#include "shared/motor/Montos.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

// True when the query, bound with `clave` as ?1, returns at least one row.
bool Hay(tv::db::Connection& conn, const char* sql, const std::string& clave) {
  tv::db::Stmt st = conn.Prepare(sql);
  st.Bind(1, Cell::String(clave));
  return st.Step();
}

std::string Pesos(std::int64_t centavos) { return TextoMonto(centavos); }

}  // namespace

std::int64_t Debitos(const std::vector<LineaRevisada>& lineas) {
  std::int64_t d = 0;
  for (const auto& l : lineas)
    if (l.debito) d += l.monto;
  return d;
}

void RevisarCuadre(const std::vector<LineaRevisada>& lineas, const std::string& sinValor,
                   Resultado& r) {
  std::int64_t debitos = 0, creditos = 0;
  // Each amount goes to the side its flag chooses.
  for (const auto& l : lineas) (l.debito ? debitos : creditos) += l.monto;
  // A mismatch is reported and sinValor is skipped. With 10000 debits and 9999 credits, only the
  // sum message appears. With both at 0, only sinValor appears.
  if (debitos != creditos)
    r.Error("lineas", "La suma de débitos: " + Pesos(debitos) +
                          " no es igual a la de créditos: " + Pesos(creditos));
  else if (debitos == 0)
    r.Error("lineas", sinValor);
}

void RevisarCuentas(tv::db::Connection& conn, const std::vector<LineaRevisada>& lineas,
                    Resultado& r) {
  std::vector<ErrorCampo> errores;
  auto agregar = [&](const std::string& campo, const std::string& texto) {
    // Identical texts are kept once, so two lines with the same missing account give one error.
    // The first line's field is kept.
    if (std::none_of(errores.begin(), errores.end(),
                     [&](const ErrorCampo& e) { return e.texto == texto; }))
      errores.push_back({campo, texto});
  };
  // Las cuentas del asiento en una sola lectura.
  std::set<std::string> codigos;
  for (const auto& l : lineas) codigos.insert(l.cuenta);
  std::map<std::string, CuentaDiario> cuentas = CuentasDeCodigos(conn, codigos);
  for (const auto& l : lineas) {
    if (l.cuenta.empty()) {
      agregar("lineas", "Hay una línea sin cuenta.");
      continue;
    }
    auto it = cuentas.find(l.cuenta);
    bool existe = it != cuentas.end();
    FaltaCuenta falta =
        FaltaDe(ReglaCuenta::Auxiliar, l.cuenta, existe, existe && it->second.subcuentas);
    if (falta != FaltaCuenta::Ninguna) agregar("lineas", FraseFalta(falta, l.cuenta));
    if (!existe) continue;
    const CuentaDiario& c = it->second;
    if (l.tercero.empty() && c.exigterc == "S")
      agregar("tercero", "Con la cuenta " + l.cuenta + " debe digitar el tercero.");
    if (!l.tercero.empty() && !Hay(conn, "SELECT 1 FROM TC WHERE cedulanit=?1", l.tercero))
      agregar("tercero", "Tercero inexistente: " + l.tercero + ".");
    if (l.centroCosto.empty() && c.centcost == "S")
      agregar("centroCosto", "Con la cuenta " + l.cuenta + " debe digitar el centro de costo.");
    if (!l.centroCosto.empty() && !Hay(conn, "SELECT 1 FROM CC WHERE CodiCent=?1", l.centroCosto))
      agregar("centroCosto", "Centro de costo inexistente: " + l.centroCosto + ".");
  }
  // Errors are appended only after every line has been checked, after any errors already in `r`.
  for (auto& e : errores) r.errores.push_back(std::move(e));
}

bool FechaValida(const std::string& iso) {
  if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return false;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (iso[i] < '0' || iso[i] > '9') return false;
  // stoi cannot fail here because every position it reads was checked to be a digit.
  int a = std::stoi(iso.substr(0, 4)), m = std::stoi(iso.substr(5, 2)),
      d = std::stoi(iso.substr(8, 2));
  if (a < 1 || m < 1 || m > 12 || d < 1) return false;
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Gregorian rule: 2024-02-29 passes, while 2023-02-29 and 1900-02-29 fail (1900 is divisible by
  // 100 but not by 400).
  bool bisiesto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
  return d <= dias[m - 1] + (m == 2 && bisiesto ? 1 : 0);
}

}  // namespace tv::motor
