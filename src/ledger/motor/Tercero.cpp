/*
 * Saves a third party as a row of TC after trimming its name fields and checking the rules in
 * Validar, all inside one tv::db::Transaction opened by GrabarTercero. The write takes one of four
 * paths: insert a new row, rewrite the loaded row in place, rename its document, or merge it into
 * another existing row. Renaming and merging call Repuntar, which moves the journal lines in mvt
 * and the rows of the kTablasItercero tables from the old document to the new one. Engine errors
 * are caught and passed with the Resultado to Rehusado.
 */
#include "ledger/motor/Tercero.h"

#include <utility>
#include <vector>

#include "app/schema/Versiones.h"
#include "ledger/motor/DuenoDiario.h"
#include "platform/db/DB.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/sql/Translator.h"
#include "shared/motor/Rehusado.h"

namespace tv::motor {

// Budget and payment tables whose itercero column follows a document change; Repuntar skips any of
// them that the database lacks.
const char* const kTablasItercero[4] = {"mvtRegPptal", "mvtOrdenServicio", "mvtOrdenSumiMaestro", "mvtOrdenPago"};

namespace {

using tv::db::Cell;

// El tercero de un documento; "sin tercero" guarda el suyo vacío como nulo.
constexpr const char* kDeCedula = "(CedulaNIT = ?1 OR (?1 = '' AND CedulaNIT IS NULL))";

// Uses kDeCedula, so an empty cedula finds the row stored with a null CedulaNIT.
bool Existe(tv::db::Connection& conn, const std::string& cedula) {
  tv::db::Stmt st = conn.Prepare(std::string("SELECT 1 FROM TC WHERE ") + kDeCedula);
  st.Bind(1, Cell::String(cedula));
  return st.Step();
}

// Un nombre sin blancos al principio ni al final, y uno solo entre palabras: "PEREZ  JUAN "
// se guarda "PEREZ JUAN", y se busca y se imprime igual que lo que se teclea.
std::string SinBlancosDeMas(const std::string& v) {
  std::string out;
  for (char c : v) {
    // Only the space character is collapsed; tabs and other blanks stay as typed. A string of only
    // spaces ends up empty.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void Validar(const GrabacionTercero& g, tv::db::Connection& conn, Resultado& r) {
  const Tercero& t = g.tercero;
  // cambia is true only when an existing third party is saved under a different document.
  bool cambia = g.modificar && t.cedula != g.cedulaTraida;
  // An empty document is refused when creating or when renaming to it, but editing a row whose
  // loaded document is already empty is allowed.
  if (t.cedula.empty() && (!g.modificar || cambia)) r.Error("cedula", "Digite el documento de identidad ");
  // The duplicate check runs only on create; when modifying, a taken document is not an error but
  // leads to the merge in GrabarTercero.
  if (!g.modificar && !t.cedula.empty() && Existe(conn, t.cedula))
    r.Error("cedula", "Documento de identidad ya Existe");
  // Catches a row that another user removed or renamed after it was loaded, before anything is
  // written.
  if (g.modificar && !Existe(conn, g.cedulaTraida))
    r.Error("cedula", "El tercero " + g.cedulaTraida + " ya no existe: otro usuario lo borró o le cambió el documento.");
  // Document type "10" requires a business name; every other type requires the first surname and
  // the first name.
  if (t.tipoDocumento != "10") {
    if (t.apellido1.empty()) r.Error("apellido1", "Digite el primer apellido ");
    if (t.nombre1.empty()) r.Error("nombre1", "Digite el primer nombre ");
  } else if (t.razonSocial.empty()) {
    r.Error("razonSocial", "Digite la razón Social ");
  }
}

// Los campos de la fila con su valor, cortado al ancho de la columna como lo hace la tabla.
std::vector<std::pair<const char*, Cell>> Campos(tv::db::Connection& conn, const Tercero& t) {
  const tv::db::TableMeta* meta = conn.Table("TC");
  // The column width is looked up by name, ignoring case, in the table metadata; if the table or
  // the column is not found, the width passed is 0.
  auto texto = [meta](const char* campo, const std::string& v) {
    int ancho = 0;
    if (meta)
      for (const auto& c : meta->columns)
        if (tv::db::Lower(c.name) == tv::db::Lower(campo)) ancho = c.size;
    return tv::db::CellFromText(AnsiString(v.c_str()), ftString, ancho);
  };
  return {{"CedulaNIT", texto("CedulaNIT", t.cedula)},
          {"digitoVerificacion", texto("digitoVerificacion", t.digitoVerificacion)},
          {"tipoDocumento", texto("tipoDocumento", t.tipoDocumento)},
          {"apellido1", texto("apellido1", t.apellido1)},
          {"apellido2", texto("apellido2", t.apellido2)},
          {"nombre1", texto("nombre1", t.nombre1)},
          {"nombre2", texto("nombre2", t.nombre2)},
          {"nombre", texto("nombre", t.nombre)},
          {"direccion", texto("direccion", t.direccion)},
          {"telefono", texto("telefono", t.telefono)},
          {"ciudad", texto("ciudad", t.ciudad)},
          {"dpto", texto("dpto", t.dpto)},
          {"razonSocial", texto("razonSocial", t.razonSocial)},
          {"razonComercial", texto("razonComercial", t.razonComercial)},
          {"autoretiva", Cell::Integer(t.autoretiva ? 1 : 0)},
          {"autoretret", Cell::Integer(t.autoretret ? 1 : 0)},
          {"grado", texto("grado", t.grado)},
          {"grupo", texto("grupo", t.grupo)}};
}

// Builds "(CedulaNIT, ...) VALUES (?1, ?2, ...)" with one placeholder for each entry of Campos, in
// the same order.
void Insertar(tv::db::Connection& conn, const Tercero& t) {
  auto campos = Campos(conn, t);
  std::string nombres, valores;
  for (size_t i = 0; i < campos.size(); ++i) {
    nombres += std::string(i ? ", " : "") + campos[i].first;
    valores += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  tv::db::Stmt st = conn.Prepare("INSERT INTO TC (" + nombres + ") VALUES (" + valores + ")");
  for (size_t i = 0; i < campos.size(); ++i) st.Bind(static_cast<int>(i + 1), campos[i].second);
  st.Step();
}

// Reescribe la fila de `cedula` con los datos (el documento incluido).
void Actualizar(tv::db::Connection& conn, const std::string& cedula, const Tercero& t) {
  auto campos = Campos(conn, t);
  std::string sets;
  for (size_t i = 0; i < campos.size(); ++i)
    sets += std::string(i ? ", " : "") + campos[i].first + " = ?" + std::to_string(i + 2);
  tv::db::Stmt st = conn.Prepare("UPDATE TC SET " + sets + " WHERE " + kDeCedula);
  st.Bind(1, Cell::String(cedula));
  for (size_t i = 0; i < campos.size(); ++i) st.Bind(static_cast<int>(i + 2), campos[i].second);
  st.Step();
}

void Repuntar(tv::db::Connection& conn, const std::string& viejo, const std::string& nuevo) {
  DeclararEscrituraMasiva(conn);
  // Una versión por documento del diario tocado, no una por línea; los documentos del
  // presupuesto avanzan con sus propios disparadores, uno por fila.
  tv::schema::EscrituraMasiva masiva(conn);
  // Must run before the mvt update: its filter picks lines by the old document, and those lines no
  // longer match once they are rewritten.
  masiva.AvanzarDiario("cedulanit = " + tv::db::QuoteSqlValue(viejo));
  auto cambiar = [&](const std::string& sql) {
    tv::db::Stmt st = conn.Prepare(sql);
    st.Bind(1, Cell::String(nuevo));
    st.Bind(2, Cell::String(viejo));
    st.Step();
  };
  cambiar("UPDATE mvt SET cedulanit = ?1 WHERE cedulanit = ?2");
  // Closes the bulk write after mvt only; the itercero updates that follow advance their documents
  // through the per-row triggers.
  masiva.Terminar();
  for (const char* tabla : kTablasItercero)
    if (conn.Table(tabla)) cambiar(std::string("UPDATE ") + tabla + " SET itercero = ?1 WHERE itercero = ?2");
}

}  // namespace

Resultado GrabarTercero(const std::string& baseDatos, const GrabacionTercero& grabacion) {
  Resultado r;
  // Works on a copy, so the caller's data is not changed. Trimming comes before Validar, so a name
  // made only of spaces fails as empty.
  GrabacionTercero g = grabacion;
  for (std::string* v : {&g.tercero.apellido1, &g.tercero.apellido2, &g.tercero.nombre1, &g.tercero.nombre2,
                         &g.tercero.nombre, &g.tercero.razonSocial, &g.tercero.razonComercial, &g.tercero.direccion})
    *v = SinBlancosDeMas(*v);
  const Tercero& t = g.tercero;
  auto conn = tv::db::ConnectionFor(baseDatos.c_str());
  try {
    tv::db::Transaction tx(baseDatos.c_str());
    Validar(g, *conn, r);
    // Returning here skips Commit, so this call commits nothing.
    if (!r.errores.empty()) return r;
    if (!g.modificar) {
      Insertar(*conn, t);
    } else if (t.cedula == g.cedulaTraida) {
      Actualizar(*conn, g.cedulaTraida, t);
    } else if (Existe(*conn, t.cedula)) {
      // Unión: el otro tercero recibe los datos y el traído desaparece.
      Actualizar(*conn, t.cedula, t);
      // The order matters: the target row takes the data first, then the movement is pointed at
      // it, and only then is the loaded row deleted.
      Repuntar(*conn, g.cedulaTraida, t.cedula);
      tv::db::Stmt del = conn->Prepare(std::string("DELETE FROM TC WHERE ") + kDeCedula);
      del.Bind(1, Cell::String(g.cedulaTraida));
      del.Step();
    } else {
      // Plain rename: the loaded row is rewritten, its new CedulaNIT included, and then its
      // references follow it.
      Actualizar(*conn, g.cedulaTraida, t);
      Repuntar(*conn, g.cedulaTraida, t.cedula);
    }
    tx.Commit();
  } catch (const EDBEngineError& e) {
    return Rehusado(e, r);
  }
  return r;
}

}  // namespace tv::motor
