/*
 * Decides which writer owns a journal document (type and number) and provides the reads and
 * deletes the editor runs inside its write transaction. DuenoDe looks at header rows first, then
 * lines, then payment orders. DuenoAjeno and DocumentoDelEditor turn that owner into refusal
 * messages, and DocumentoDelEditor also compares the stored version with the one the caller read.
 * Every repeated read goes through Lectura, so no statement is left mid-read once a function
 * returns. Writer declarations are transaction notes kept under a single key, which
 * EscritoresDeclarados reads back.
 */
#include "ledger/motor/DuenoDiario.h"

#include <cmath>
#include <cstdint>

#include "app/schema/Versiones.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"
#include "shared/motor/Numeracion.h"

namespace tv::motor {

namespace {

// Prepares a new statement on every call, with the type bound to ?1 and the number to ?2;
// BorrarDocumento uses it to run its deletes.
tv::db::Stmt Consulta(tv::db::Connection& conn, const std::string& sql, const std::string& tipo,
                      const std::string& numero) {
  tv::db::Stmt st = conn.Prepare(sql);
  st.Bind(1, tv::db::Cell::String(tipo));
  st.Bind(2, tv::db::Cell::String(numero));
  return st;
}

// Una lectura con la sentencia de la conexión, preparada una vez: se consulta en cada
// grabación. Al salir se suelta, para no dejar abierta una lectura fuera de la transacción.
class Lectura {
 public:
  // Binds the same ?1 type and ?2 number as Consulta, but on the connection's cached statement, so
  // the SQL text is prepared only once.
  Lectura(tv::db::Connection& conn, const std::string& sql, const std::string& tipo, const std::string& numero)
      : st_(conn.CachedStatement(sql)) {
    st_.Bind(1, tv::db::Cell::String(tipo));
    st_.Bind(2, tv::db::Cell::String(numero));
  }
  // Resetting on exit closes the read even when the caller returns early from inside a row loop.
  ~Lectura() { st_.Reset(); }
  // Copying is deleted so that each Reset runs exactly once for each binding.
  Lectura(const Lectura&) = delete;
  Lectura& operator=(const Lectura&) = delete;
  tv::db::Stmt* operator->() { return &st_; }

 private:
  tv::db::Stmt& st_;
};

constexpr const char* kNotaEscritor = "duenoDiario";

}  // namespace

void DeclararEscritor(tv::db::Connection& conn, const DuenoDiario& quien) {
  switch (quien.clase) {
    // The note values are "M", "OP:" followed by the order number (for example "OP:5"), and "CE";
    // a Libre owner records nothing.
    case ClaseDueno::Manual: conn.NoteTransaction(kNotaEscritor, "M"); break;
    case ClaseDueno::OrdenPago: conn.NoteTransaction(kNotaEscritor, "OP:" + std::to_string(quien.orden)); break;
    case ClaseDueno::Programado: conn.NoteTransaction(kNotaEscritor, "CE"); break;
    case ClaseDueno::Libre: break;
  }
}

void DeclararEscrituraMasiva(tv::db::Connection& conn) { conn.NoteTransaction(kNotaEscritor, "MASIVA"); }

std::vector<std::string> EscritoresDeclarados(tv::db::Connection& conn) { return conn.TransactionNotes(kNotaEscritor); }

DuenoDiario DuenoDe(tv::db::Connection& conn, const std::string& tipo, const std::string& numero) {
  DuenoDiario d;
  Lectura enc(conn, "SELECT coalesce(tipoAsiento, '') FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2", tipo,
              numero);
  bool hayEncabezado = false, plantilla = false;
  // A document may have several header rows, and if any one of them has tipoAsiento "P" it counts
  // as made from a template.
  while (enc->Step()) {
    hayEncabezado = true;
    plantilla = plantilla || enc->Column(0).s == "P";
  }
  // With no header, any line makes the document Manual; with no lines either, the default Libre is
  // kept.
  if (!hayEncabezado) {
    Lectura lin(conn, "SELECT 1 FROM mvt WHERE descdocu=?1 AND numedocu=?2 LIMIT 1", tipo, numero);
    if (lin->Step()) d.clase = ClaseDueno::Manual;
    return d;
  }
  if (!plantilla) {
    d.clase = ClaseDueno::Manual;
    return d;
  }
  // Las órdenes viejas pueden no tener guardado su tipo de documento: es el del asiento.
  Lectura op(conn,
             "SELECT iop FROM mvtOrdenPago WHERE numeDocu=?2 AND coalesce(descdocu, ?1)=?1 "
             "ORDER BY iop LIMIT 1",
             tipo, numero);
  if (op->Step()) {
    d.clase = ClaseDueno::OrdenPago;
    tv::db::Cell c = op->Column(0);
    // iop can come back as a non-integer cell, so it is rounded: 5.0 becomes 5. When several
    // orders name the document, the lowest iop wins because of ORDER BY.
    d.orden = c.kind == tv::db::Cell::Int ? c.i : static_cast<std::int64_t>(std::llround(c.Number()));
  } else {
    d.clase = ClaseDueno::Programado;
  }
  return d;
}

std::string DuenoAjeno(tv::db::Connection& conn, const std::string& tipo, const std::string& numero) {
  DuenoDiario d = DuenoDe(conn, tipo, numero);
  std::string doc = "El documento " + tipo + " " + numero;
  if (d.clase == ClaseDueno::OrdenPago)
    return doc + " es el asiento de la orden de pago " + std::to_string(d.orden) +
           ": se cambia o se borra desde esa orden de pago.";
  if (d.clase == ClaseDueno::Programado)
    return doc + " es un comprobante programado: se cambia o se borra desde los comprobantes programados.";
  return "";
}

bool DocumentoExiste(tv::db::Connection& conn, const std::string& tipo, const std::string& numero) {
  Lectura st(conn,
             "SELECT EXISTS (SELECT 1 FROM mvt WHERE descdocu=?1 AND numedocu=?2) OR EXISTS "
             "(SELECT 1 FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2)",
             tipo, numero);
  // An empty result reads as not existing.
  return st->Step() && st->Column(0).i != 0;
}

std::string SiguienteNumeroLibre(tv::db::Connection& conn, const std::string& tipo, const std::string& numero) {
  std::string n = numero;
  // Un tope holgado: tantos documentos seguidos ocupados no los escribe nadie a mano.
  for (int i = 0; i < 100000; ++i) {
    n = SiguienteNumeroTexto(n);
    if (n.empty() || !DocumentoExiste(conn, tipo, n)) return n;
  }
  return "";
}

void BorrarDocumento(tv::db::Connection& conn, const std::string& tipo, const std::string& numero) {
  // Deletes the lines first and then the header, both using the same type and number.
  for (const char* sql : {"DELETE FROM mvt WHERE descdocu=?1 AND numedocu=?2",
                          "DELETE FROM mvtMaestro WHERE descdocu=?1 AND numedocu=?2"}) {
    tv::db::Stmt st = Consulta(conn, sql, tipo, numero);
    st.Step();
  }
}

bool DocumentoDelEditor(tv::db::Connection& conn, const std::string& tipo, const std::string& numero,
                        long long versionLeida, const char* campo, const char* textoNoExiste, Resultado& r) {
  if (!DocumentoExiste(conn, tipo, numero)) {
    r.Error(campo, textoNoExiste);
    return false;
  }
  // Un documento de una orden o de un comprobante programado lo cambia solo su dueño: con
  // otra clave, su dueño lo escribiría de nuevo y el pago quedaría dos veces.
  std::string ajeno = DuenoAjeno(conn, tipo, numero);
  if (!ajeno.empty()) {
    r.Error("dueno", ajeno);
    return false;
  }
  // Lo que el usuario confirmó es lo que había al preguntarle.
  if (versionLeida >= 0 && VersionDiario(conn, tipo, numero) != versionLeida) {
    r.Error("", kDocumentoModificado);
    return false;
  }
  return true;
}

long long VersionDiario(tv::db::Connection& conn, const std::string& tipo, const std::string& numero) {
  std::string tabla = tv::schema::kTablaVersiones;
  // Libros de antes de las versiones: nada cambió todavía.
  if (!tv::db::Catalog(conn).TableExists(tabla)) return 0;
  Lectura st(conn, "SELECT version FROM \"" + tabla + "\" WHERE descdocu=?1 AND numedocu=?2", tipo, numero);
  return st->Step() ? st->Column(0).i : 0;
}


// For example, 12345 cents becomes 123.45.
double MontoDe(std::int64_t centavos) { return static_cast<double>(centavos) / 100.0; }

bool NumeroDocumento(const std::string& texto, std::int64_t& numero) {
  size_t a = texto.find_first_not_of(' '), b = texto.find_last_not_of(' ');
  if (a == std::string::npos) return false;
  std::int64_t n = 0;
  for (size_t i = a; i <= b; ++i) {
    char c = texto[i];
    if (c < '0' || c > '9') return false;
    // Checks before multiplying that n*10 plus the digit cannot go past INT64_MAX. For example, "
    // 0042 " gives 42.
    if (n > (INT64_MAX - (c - '0')) / 10) return false;
    n = n * 10 + (c - '0');
  }
  numero = n;
  return true;
}

}  // namespace tv::motor
