/*
 * Gives the budget engines a parameterized statement layer over the connection registered as
 * "Contabilidad", together with conversions between centavos and stored amounts. EnTransaccion
 * installs the ledger-limit check, opens the transaction and only then builds the Libros handed to
 * the writer. It commits only when the result holds no errors.
 */
#include "budget/motor/Libros.h"

#include <cmath>

#include "app/schema/Versiones.h"
#include "budget/motor/LimitesLibros.h"
#include "platform/db/DBTables.h"
#include "shared/motor/Celdas.h"
#include "shared/motor/Rehusado.h"

namespace tv::motor {

namespace {
constexpr const char* kAlias = "Contabilidad";
}


// For example, 12345 centavos become 123.45.
double PesosDe(std::int64_t centavos) { return static_cast<double>(centavos) / 100.0; }

tv::db::Cell NumeroCelda(std::int64_t numero) { return tv::db::Cell::Integer(numero); }
// El monto se guarda en pesos: la columna es numérica de coma flotante en los libros.
tv::db::Cell MontoCelda(std::int64_t centavos) { return tv::db::Cell::Float(PesosDe(centavos)); }
tv::db::Cell TextoCelda(const std::string& texto) { return TextoONulo(texto); }

Libros::Libros() : conn_(tv::db::ConnectionFor(kAlias)) {}

template <class Celdas>
tv::db::Stmt Libros::Preparar(const std::string& sql, const Celdas& p) {
  tv::db::Stmt st = conn_->Prepare(sql);
  int i = 1;
  // Parameters are bound in order starting at 1, matching the "?" placeholders.
  for (const auto& c : p) st.Bind(i++, c);
  return st;
}

int Libros::Ejecutar(const std::string& sql, std::initializer_list<tv::db::Cell> p) { return EjecutarCon(sql, p); }
int Libros::Ejecutar(const std::string& sql, const std::vector<tv::db::Cell>& p) { return EjecutarCon(sql, p); }

template <class Celdas>
int Libros::EjecutarCon(const std::string& sql, const Celdas& p) {
  tv::db::Stmt st = Preparar(sql, p);
  // Steps through every row so that the whole statement runs; the rows themselves are ignored.
  while (st.Step()) {
  }
  // Each table the statement wrote is taken from the connection and touched before the count of
  // changed rows is returned.
  for (const auto& t : conn_->TakeWrittenTables()) conn_->Touch(t);
  return conn_->Changes();
}

tv::db::Cell Libros::Valor(const std::string& sql, std::initializer_list<tv::db::Cell> p) {
  tv::db::Stmt st = Preparar(sql, p);
  return st.Step() ? st.Column(0) : tv::db::Cell();
}

std::int64_t Libros::Centavos(const std::string& sql, std::initializer_list<tv::db::Cell> p) {
  return CentavosDe(Valor(sql, p).Number());
}

bool Libros::Existe(const std::string& sql, std::initializer_list<tv::db::Cell> p) {
  tv::db::Stmt st = Preparar(sql, p);
  // True when at least one row exists; no column is read.
  return st.Step();
}

long long Libros::Version(const std::string& clase, std::int64_t numero) {
  return tv::schema::VersionDoc(*conn_, clase, tv::schema::ClaveDoc(numero));
}

Resultado EnTransaccion(const std::function<void(Libros&, Resultado&)>& escribir) {
  // The check is registered only once per process, so repeated calls cost nothing.
  InstalarLimitesLibros();
  Resultado r;
  try {
    tv::db::Transaction tx(kAlias);
    Libros libros;
    escribir(libros, r);
    // Any error the writer recorded discards everything it wrote.
    if (!r.Grabado()) {
      tx.Rollback();
      return r;
    }
    tx.Commit();
  } catch (EDBEngineError& e) {
    return Rehusado(e, r);
  }
  return r;
}

}  // namespace tv::motor
