/*
 * Writes a payment order's journal entry inside one transaction. EscribirAsientoOrdenPago declares
 * the order as the writer and gathers rule errors for the number, date, balance and accounts. If
 * any error exists it stops before asking who owns the number. Ocupado then decides whether the
 * order may use that number. Only after that does it delete the document at the number, delete the
 * order's entry at its old saved number when that entry is still the order's own, and insert the
 * lines and header. Commit is reached only after every write.
 */
#include "payments/motor/AsientoOrdenPago.h"

#include "ledger/motor/DuenoDiario.h"
#include "payments/motor/ReglasAsiento.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "shared/motor/Celdas.h"
#include "shared/motor/PorLotes.h"
#include "shared/motor/Rehusado.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

// La orden nombra el asiento como suyo (aunque otra orden lo nombre también).
bool EsDeLaOrden(tv::db::Connection& conn, const AsientoOrdenPago& a, const std::string& numero) {
  // The coalesce lets a row with no stored type match whatever type is asked for, so such an order
  // still counts as naming the entry.
  tv::db::Stmt st =
      conn.Prepare("SELECT 1 FROM mvtOrdenPago WHERE iop=?1 AND numeDocu=?2 AND coalesce(descdocu, ?3)=?3");
  st.Bind(1, Cell::Integer(a.orden));
  st.Bind(2, Cell::String(numero));
  st.Bind(3, Cell::String(a.tipo));
  return st.Step();
}

// Quién más tiene el número: "" cuando la orden puede escribirlo.
std::string Ocupado(tv::db::Connection& conn, const AsientoOrdenPago& a) {
  // The order's own link is checked first, so an entry the order names is writable whatever the
  // journal owner lookup would say.
  if (EsDeLaOrden(conn, a, a.numero)) return "";
  DuenoDiario d = DuenoDe(conn, a.tipo, a.numero);
  switch (d.clase) {
    case ClaseDueno::Libre:
      return "";
    case ClaseDueno::Manual:
      return kAsientoManual;
    case ClaseDueno::OrdenPago:
      if (d.orden == a.orden) return "";
      return "El asiento " + a.tipo + " " + a.numero + " es de la orden de pago " + std::to_string(d.orden) + ".";
    case ClaseDueno::Programado:
      // Hecho con plantilla y sin orden que lo nombre: el de una orden que ya no está.
      return "";
  }
  // Reached only if clase holds a value outside the four listed cases, and it is then treated as
  // free.
  return "";
}

void Escribir(tv::db::Connection& conn, const AsientoOrdenPago& a, std::int64_t valor) {
  // The 8 is the number of cells in each row.
  InsercionMultiple lineas(
      conn, "INSERT INTO mvt (numecuen, cedulanit, detalle, debito, credito, descdocu, numedocu, fecha) VALUES ", 8);
  for (const auto& l : a.lineas) {
    Cell monto = Cell::Float(MontoDe(l.monto));
    // Each line fills only one of debito and credito with the amount converted from cents. The
    // other gets an empty Cell.
    lineas.Fila({TextoONulo(l.cuenta), TextoONulo(a.tercero), TextoONulo(a.detalle), l.debito ? monto : Cell(),
                 l.debito ? Cell() : monto, Cell::String(a.tipo), Cell::String(a.numero), Cell::String(a.fecha)});
  }
  lineas.Enviar();
  // The header goes in after the lines, and valor is the debit total passed in by the caller.
  tv::db::Stmt enc = conn.Prepare(
      "INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, detalle, valor, qitems, iusuario) "
      "VALUES ('P', ?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  enc.Bind(1, Cell::String(a.tipo));
  enc.Bind(2, Cell::String(a.numero));
  enc.Bind(3, Cell::String(a.fecha));
  enc.Bind(4, TextoONulo(a.detalle));
  enc.Bind(5, Cell::Float(MontoDe(valor)));
  enc.Bind(6, Cell::Integer(a.qitems));
  enc.Bind(7, TextoONulo(a.usuario));
  enc.Step();
}

// Adapts the lines to the shared check format with an empty cost center. The same list feeds
// ValorAsiento, RevisarCuadre and RevisarCuentas.
std::vector<LineaRevisada> Revisables(const AsientoOrdenPago& a) {
  std::vector<LineaRevisada> v;
  for (const auto& l : a.lineas) v.push_back({l.cuenta, a.tercero, "", l.debito, l.monto});
  return v;
}

}  // namespace

std::int64_t ValorAsiento(const AsientoOrdenPago& a) { return Debitos(Revisables(a)); }

Resultado EscribirAsientoOrdenPago(const std::string& baseDatos, const AsientoOrdenPago& a) {
  Resultado r;
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  try {
    tv::db::Transaction tx(baseDatos.c_str());
    DeclararEscritor(*conn, {ClaseDueno::OrdenPago, a.orden});
    if (a.numero.empty()) r.Error("numeDocu", "Falta digitar el número del movimiento contable.");
    if (!FechaValida(a.fecha)) r.Error("fecha", "Fecha inválida: " + a.fecha);
    std::vector<LineaRevisada> lineas = Revisables(a);
    RevisarCuadre(lineas, kSinMovimiento, r);
    RevisarCuentas(*conn, lineas, r);
    if (!r.errores.empty()) return r;
    std::string ocupado = Ocupado(*conn, a);
    if (!ocupado.empty()) {
      r.errores.push_back({"numeDocu", ocupado});
      // Besides the error, the caller gets the next free number to offer instead.
      r.numeroLibre = SiguienteNumeroLibre(*conn, a.tipo, a.numero);
      return r;
    }
    // Reached only when Ocupado allowed the number, so this removes the order's own entry or one
    // Ocupado treats as free.
    BorrarDocumento(*conn, a.tipo, a.numero);
    // El asiento que la orden tenía con otro número se va con ella, si sigue siendo suyo.
    if (!a.numeroGuardado.empty() && a.numeroGuardado != a.numero && EsDeLaOrden(*conn, a, a.numeroGuardado))
      BorrarDocumento(*conn, a.tipo, a.numeroGuardado);
    Escribir(*conn, a, Debitos(lineas));
    tx.Commit();
  } catch (const EDBEngineError& e) {
    return Rehusado(e, r);
  }
  return r;
}

}  // namespace tv::motor
