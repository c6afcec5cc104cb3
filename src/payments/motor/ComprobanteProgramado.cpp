/*
 * Saves and deletes template vouchers in the journal, checking the stored state against what the
 * caller saw. GrabarComprobanteProgramado opens a transaction declared as a template writer and
 * gathers rule errors. Next, Ajeno refuses numbers held by a manual entry or a payment order. A
 * new voucher then needs its number still unused, and a fetched voucher needs its journal version
 * to equal versionTraida. Only after these checks does it replace the document and read back the
 * new version before committing. BorrarComprobanteProgramado applies the same owner check and the
 * optional version check before deleting.
 */
#include "payments/motor/ComprobanteProgramado.h"

#include "ledger/motor/DuenoDiario.h"
#include "payments/motor/AsientoOrdenPago.h"
#include "payments/motor/ReglasAsiento.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "shared/motor/Celdas.h"
#include "shared/motor/PorLotes.h"
#include "shared/motor/Rehusado.h"

namespace tv::motor {

namespace {

using tv::db::Cell;


// Por qué el comprobante no puede escribir (tipo, numero); "" cuando puede.
std::string Ajeno(tv::db::Connection& conn, const std::string& tipo, const std::string& numero) {
  // Free numbers and template-owned numbers both pass here. Overwriting another voucher at the
  // same number is guarded later by the version check, not by ownership.
  DuenoDiario d = DuenoDe(conn, tipo, numero);
  if (d.clase == ClaseDueno::Manual) return kAsientoManual;
  if (d.clase == ClaseDueno::OrdenPago)
    return "El asiento " + tipo + " " + numero + " es de la orden de pago " + std::to_string(d.orden) + ".";
  return "";
}

void Escribir(tv::db::Connection& conn, const ComprobanteProgramado& c, std::int64_t valor) {
  // The 12 is the number of cells in each row.
  InsercionMultiple lineas(conn,
                          "INSERT INTO mvt (numecuen, cedulanit, centCost, debito, credito, rubro, descdocu, numedocu, "
                          "fecha, Detalle, descComp, numeComp) VALUES ",
                          12);
  for (const auto& l : c.lineas) {
    Cell monto = Cell::Float(MontoDe(l.monto));
    // descComp gets "CH" and numeComp gets the cheque number only when a cheque is given.
    // Otherwise both are null.
    lineas.Fila({TextoONulo(l.cuenta), TextoONulo(c.tercero), TextoONulo(c.centroCosto), l.debito ? monto : Cell(),
                 l.debito ? Cell() : monto, TextoONulo(l.rubro), Cell::String(c.tipo), Cell::String(c.numero),
                 Cell::String(c.fecha), TextoONulo(c.detalle), c.cheque.empty() ? Cell() : Cell::String("CH"),
                 TextoONulo(c.cheque)});
  }
  lineas.Enviar();
  tv::db::Stmt enc = conn.Prepare(
      "INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5, qitems, "
      "iusuario) VALUES ('P', ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
  enc.Bind(1, Cell::String(c.tipo));
  enc.Bind(2, Cell::String(c.numero));
  enc.Bind(3, Cell::String(c.fecha));
  enc.Bind(4, Cell::Float(MontoDe(valor)));
  // Parameters 5 to 9 map to op1..op5, and 0 becomes null. For example, ordenes {17,0,0,0,0}
  // stores op1=17 and leaves op2..op5 null.
  for (int i = 0; i < 5; ++i) enc.Bind(5 + i, c.ordenes[i] == 0 ? Cell() : Cell::Integer(c.ordenes[i]));
  enc.Bind(10, Cell::Integer(c.qitems));
  enc.Bind(11, TextoONulo(c.usuario));
  enc.Step();
}

}  // namespace

// Uses its own connection and no transaction, so the version is read apart from any later save.
long long VersionComprobante(const std::string& baseDatos, const std::string& tipo, const std::string& numero) {
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  return VersionDiario(*conn, tipo, numero);
}

Resultado GrabarComprobanteProgramado(const std::string& baseDatos, const ComprobanteProgramado& c) {
  Resultado r;
  std::vector<LineaRevisada> lineas;
  for (const auto& l : c.lineas) lineas.push_back({l.cuenta, c.tercero, c.centroCosto, l.debito, l.monto});
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  try {
    tv::db::Transaction tx(baseDatos.c_str());
    DeclararEscritor(*conn, {ClaseDueno::Programado});
    if (c.numero.empty()) r.Error("numero", "Debe especificar un número para el comprobante de pago.");
    if (!FechaValida(c.fecha)) r.Error("fecha", "Fecha inválida: " + c.fecha);
    RevisarCuadre(lineas, kSinValorComprobante, r);
    RevisarCuentas(*conn, lineas, r);
    if (!r.errores.empty()) return r;
    std::string ajeno = Ajeno(*conn, c.tipo, c.numero);
    if (!ajeno.empty()) {
      r.errores.push_back({"numero", ajeno});
      r.numeroLibre = SiguienteNumeroLibre(*conn, c.tipo, c.numero);
      return r;
    }
    // Nuevo: el número sigue libre. Traído: nadie lo escribió ni lo borró después.
    bool vigente = c.nuevo ? !DocumentoExiste(*conn, c.tipo, c.numero)
                           : VersionDiario(*conn, c.tipo, c.numero) == c.versionTraida;
    if (!vigente) {
      r.errores.push_back({"version", kDocumentoModificado});
      // Only a new voucher is offered another number, since a fetched one keeps its own.
      if (c.nuevo) r.numeroLibre = SiguienteNumeroLibre(*conn, c.tipo, c.numero);
      return r;
    }
    // Removes this voucher's earlier lines and header at the same number, so the write below fully
    // replaces them.
    BorrarDocumento(*conn, c.tipo, c.numero);
    Escribir(*conn, c, Debitos(lineas));
    // Read after the writes and before the commit, so it is the version the voucher ends with.
    r.version = VersionDiario(*conn, c.tipo, c.numero);
    tx.Commit();
  } catch (const EDBEngineError& e) {
    return Rehusado(e, r);
  }
  return r;
}

// Unlike the save, this function catches no engine errors, so they reach the caller.
Resultado BorrarComprobanteProgramado(const std::string& baseDatos, const std::string& tipo,
                                      const std::string& numero, std::optional<long long> versionTraida) {
  Resultado r;
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  tv::db::Transaction tx(baseDatos.c_str());
  DeclararEscritor(*conn, {ClaseDueno::Programado});
  std::string ajeno = Ajeno(*conn, tipo, numero);
  if (!ajeno.empty()) {
    r.errores.push_back({"numero", ajeno});
    return r;
  }
  // Without versionTraida the version check is skipped, and whatever template voucher holds the
  // number is deleted.
  if (versionTraida && VersionDiario(*conn, tipo, numero) != *versionTraida) {
    r.errores.push_back({"version", kDocumentoModificado});
    return r;
  }
  BorrarDocumento(*conn, tipo, numero);
  tx.Commit();
  return r;
}

}  // namespace tv::motor
