#include "app/schema/Versiones.h"

#include <stdexcept>

#include "app/schema/Schema.h"
#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"

namespace tv::schema {

namespace {

// Avanza en uno la versión del documento de la fila vieja o nueva ("old" o "new") de un
// disparador, en una sola escritura; `ademas` limita cuándo. Una fila sin tipo o sin número no
// es de ningún documento.
std::string Avance(const std::string& fila, const std::string& ademas = "") {
  std::string t = std::string(kTablaVersiones);
  return "INSERT INTO \"" + t + "\" (descdocu, numedocu, version) SELECT " + fila + ".descdocu, " + fila +
         ".numedocu, 1 WHERE " + fila + ".descdocu IS NOT NULL AND " + fila + ".numedocu IS NOT NULL" + ademas +
         " ON CONFLICT (descdocu, numedocu) DO UPDATE SET version = version + 1";
}

// Columnas cuyo cambio cambia el documento: las que nadie escribe no avanzan su versión.
std::string ColumnasDiario(const char* tabla) {
  return std::string(tabla) == "MVT"
             ? "numecuen, cedulanit, detalle, centcost, desccomp, numecomp, debito, credito, Cantidad, rubro, "
               "descdocu, numedocu, fecha"
             : "descdocu, numedocu, fecha, valor, op1, op2, op3, op4, op5, qitems, descuadre, iusuario, "
               "tipoAsiento, detalle";
}

// El número guardado (real o entero) como texto de entero cuando lo es.
std::string Numero(const std::string& campo) {
  return "(CASE WHEN " + campo + " = CAST(" + campo + " AS INTEGER) THEN CAST(CAST(" + campo +
         " AS INTEGER) AS TEXT) ELSE CAST(" + campo + " AS TEXT) END)";
}

struct DocumentoVersionado {
  const char* tabla;
  const char* clase;
  std::string (*clave)(const std::string& fila);
  // Columnas cuyo cambio avanza la versión; "" = todas. Fuera quedan solo las que ninguna
  // grabación escribe (quién autorizó un suministro, la orden de pago de una orden de
  // servicio, quién registró un reintegro).
  const char* columnas = "";
};

const std::vector<DocumentoVersionado>& Documentos() {
  static const std::vector<DocumentoVersionado> d = {
      {"MvtPptalMaestro", "MP",
       [](const std::string& f) { return f + ".iMvtPptal || '|' || " + f + ".tipoMvtPptal"; }},
      {"mvtPptal", "MP",
       [](const std::string& f) { return f + ".iMvtPptal || '|' || " + f + ".tipoMvtPptal"; }},
      {"mvtCertDisp", "CD", [](const std::string& f) { return Numero(f + ".icd"); }},
      {"certDispRubros", "CD", [](const std::string& f) { return Numero(f + ".icd"); }},
      {"mvtRegPptal", "RP", [](const std::string& f) { return Numero(f + ".irp"); }},
      {"mvtOrdenServicio", "OS", [](const std::string& f) { return Numero(f + ".iOrdenServicio"); },
       "iOrdenServicio, Fecha, itercero, descServicio, irp, valor"},
      {"mvtOrdenSumiMaestro", "SU",
       [](const std::string& f) { return Numero(f + ".iOrdenSuministro"); },
       "iOrdenSuministro, Fecha, itercero, detalle, qItems, valorTotal, irp"},
      {"mvtOrdenSuministro", "SU",
       [](const std::string& f) { return Numero(f + ".iOrdenSuministro"); }},
      {"mvtOrdenPago", "OP", [](const std::string& f) { return Numero(f + ".iop"); }},
      {"PL", "PL", [](const std::string& f) { return f + ".numecuen"; }},
      {"asientosProgCfg", "AP", [](const std::string& f) { return Numero(f + ".iAstoProg"); }},
      {"asientosprog", "AP", [](const std::string& f) { return Numero(f + ".iAstoProg"); }},
      // Cada reintegro por su fila: uno que se agrega no deja viejos a los demás.
      {"reintegros", "RI", [](const std::string& f) { return "CAST(" + f + ".rowid AS TEXT)"; },
       "cdp, rubro, valor, justificacion, fecha"},
  };
  return d;
}

std::string AvanceDoc(const DocumentoVersionado& d, const std::string& fila, const std::string& ademas = "") {
  std::string t = kTablaVersionesDoc;
  std::string clave = d.clave(fila);
  return "INSERT INTO \"" + t + "\" (clase, clave, version) SELECT '" + d.clase + "', " + clave + ", 1 WHERE " +
         clave + " IS NOT NULL" + ademas + " ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1";
}

// Mientras la tabla de pausa tiene una fila (solo dentro de la transacción de una escritura
// masiva, que la borra antes de confirmar) ningún disparador de versión escribe: quien escribe
// avanza cada documento una vez. SQL estándar: cualquier cliente de los libros los dispara igual.
std::string Cuando() { return std::string("NOT EXISTS (SELECT 1 FROM \"") + kTablaPausa + "\")"; }

// "a, b, c" → {"a", "b", "c"}
std::vector<std::string> Lista(const std::string& columnas) {
  std::vector<std::string> r;
  size_t i = 0;
  while (i < columnas.size()) {
    size_t coma = columnas.find(", ", i);
    if (coma == std::string::npos) coma = columnas.size();
    r.push_back(columnas.substr(i, coma - i));
    i = coma + 2;
  }
  return r;
}

using Disparador = tv::db::TriggerSpec;

void AgregarTres(std::vector<Disparador>& s, const std::string& prefijo, const std::string& tabla,
                 const std::string& columnas, std::vector<std::string> alta, std::vector<std::string> cambio,
                 std::vector<std::string> baja) {
  auto uno = [&](const char* sufijo, Disparador::Event evento, std::vector<std::string> cuerpo) {
    Disparador d;
    d.name = prefijo + "_" + tabla + "_" + sufijo;
    d.table = tabla;
    d.event = evento;
    if (evento == Disparador::Event::Update) d.columns = Lista(columnas);
    d.when = Cuando();
    d.body = std::move(cuerpo);
    s.push_back(std::move(d));
  };
  uno("alta", Disparador::Event::Insert, std::move(alta));
  uno("cambio", Disparador::Event::Update, std::move(cambio));
  uno("baja", Disparador::Event::Delete, std::move(baja));
}

std::vector<Disparador> DisparadoresDoc(const std::vector<const DocumentoVersionado*>& docs) {
  std::vector<Disparador> s;
  for (const DocumentoVersionado* d : docs)
    // la clave nueva avanza aparte solo cuando no es la vieja
    AgregarTres(s, kTablaVersionesDoc, d->tabla, d->columnas, {AvanceDoc(*d, "new")},
                {AvanceDoc(*d, "old"), AvanceDoc(*d, "new", " AND " + d->clave("new") + " IS NOT " + d->clave("old"))},
                {AvanceDoc(*d, "old")});
  return s;
}

std::vector<std::string> Tablas() {
  return {std::string("CREATE TABLE IF NOT EXISTS \"") + kTablaVersiones +
              "\" (descdocu VARCHAR(3), numedocu VARCHAR(15), version INTEGER NOT NULL DEFAULT 0, "
              "PRIMARY KEY (descdocu, numedocu))",
          std::string("CREATE TABLE IF NOT EXISTS \"") + kTablaVersionesDoc +
              "\" (clase VARCHAR(3) NOT NULL, clave VARCHAR(40) NOT NULL, version INTEGER NOT NULL DEFAULT 0, "
              "PRIMARY KEY (clase, clave))",
          std::string("CREATE TABLE IF NOT EXISTS \"") + kTablaPausa + "\" (pausa INTEGER)"};
}

std::int64_t Entero(tv::db::Connection& conn, const std::string& sql) {
  tv::db::Stmt st = conn.Prepare(sql);
  return st.Step() ? st.Column(0).i : -1;
}

bool Existe(tv::db::Connection& conn, const std::string& tabla) { return tv::db::Catalog(conn).TableExists(tabla); }

std::vector<const DocumentoVersionado*> DocumentosPresentes(tv::db::Connection& conn) {
  std::vector<const DocumentoVersionado*> r;
  for (const auto& d : Documentos())
    if (Existe(conn, d.tabla)) r.push_back(&d);
  return r;
}

// Los del diario, sobre MVT y mvtMaestro; sin alguna de las dos no hay sobre qué ponerlos.
std::vector<Disparador> DisparadoresDiario(tv::db::Connection& conn) {
  std::vector<Disparador> s;
  if (!Existe(conn, "MVT") || !Existe(conn, "mvtMaestro")) return s;
  for (const char* tabla : {"MVT", "mvtMaestro"})
    AgregarTres(s, kTablaVersiones, tabla, ColumnasDiario(tabla), {Avance("new")},
                {Avance("old"),
                 Avance("new", " AND (new.descdocu IS NOT old.descdocu OR new.numedocu IS NOT old.numedocu)")},
                {Avance("old")});
  return s;
}

// Las tablas con versión de tabla entera.
const char* const kTablasVersionadas[] = {"PL", "TC"};
// Prefijo de sus disparadores: otro que el de los documentos, así una escritura masiva no los
// quita ni los pausa.
const char* const kPrefijoTabla = "tablaVersion";

std::string AvanceTabla(const std::string& tabla) {
  return std::string("INSERT INTO \"") + kTablaVersionesDoc + "\" (clase, clave, version) VALUES ('" + kClaseTabla +
         "', '" + tabla + "', 1) ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1";
}

std::vector<Disparador> DisparadoresTabla(tv::db::Connection& conn) {
  std::vector<Disparador> s;
  for (const char* tabla : kTablasVersionadas) {
    if (!Existe(conn, tabla)) continue;
    AgregarTres(s, kPrefijoTabla, tabla, "", {AvanceTabla(tabla)}, {AvanceTabla(tabla)}, {AvanceTabla(tabla)});
    for (auto it = s.end() - 3; it != s.end(); ++it) it->when.clear();  // sin pausa
  }
  return s;
}

std::vector<Disparador> Esperados(tv::db::Connection& conn) {
  std::vector<Disparador> s = DisparadoresDiario(conn);
  for (auto& d : DisparadoresDoc(DocumentosPresentes(conn))) s.push_back(std::move(d));
  for (auto& d : DisparadoresTabla(conn)) s.push_back(std::move(d));
  return s;
}

// Los disparadores de versión guardados; los de tabla entera solo con `tambienTablas`.
std::vector<tv::db::CatalogTrigger> Guardados(tv::db::Connection& conn, bool tambienDoc = true,
                                              bool tambienTablas = true) {
  tv::db::Catalog cat(conn);
  auto r = cat.Triggers(std::string(kTablaVersiones) + "_");
  if (tambienDoc)
    for (auto& t : cat.Triggers(std::string(kTablaVersionesDoc) + "_")) r.push_back(std::move(t));
  if (tambienTablas)
    for (auto& t : cat.Triggers(std::string(kPrefijoTabla) + "_")) r.push_back(std::move(t));
  return r;
}

// Sin distinguir mayúsculas: el servidor guarda los nombres en minúsculas.
const Disparador* Buscar(const std::vector<Disparador>& esperados, const std::string& nombre) {
  for (const auto& e : esperados)
    if (tv::db::Lower(e.name) == tv::db::Lower(nombre)) return &e;
  return nullptr;
}

// Las tablas están y los disparadores guardados son justo los de ahora: los de una versión
// anterior del programa (sin pausa, en toda columna, dos escrituras por fila) se rehacen.
bool Completas(tv::db::Connection& conn) {
  for (const char* t : {kTablaVersiones, kTablaVersionesDoc, kTablaPausa})
    if (!Existe(conn, t)) return false;
  if (Entero(conn, std::string("SELECT count(*) FROM \"") + kTablaPausa + "\"") != 0) return false;
  std::vector<Disparador> esperados = Esperados(conn);
  auto guardados = Guardados(conn);
  if (esperados.size() != guardados.size()) return false;
  tv::db::Catalog cat(conn);
  for (const auto& g : guardados) {
    const Disparador* e = Buscar(esperados, g.name);
    if (!e || !cat.TriggerCurrent(*e)) return false;
  }
  return true;
}

}  // namespace

void CreateDocumentVersions(tv::db::Connection& conn) {
  for (const auto& sql : Tablas()) conn.Exec(sql);
  tv::db::Catalog cat(conn);
  std::vector<Disparador> esperados = Esperados(conn);
  for (const auto& g : Guardados(conn)) {
    const Disparador* e = Buscar(esperados, g.name);
    if (!e || !cat.TriggerCurrent(*e)) cat.DropTrigger(g.name);
  }
  for (const auto& e : esperados) cat.CreateTrigger(e);
  // Una pausa confirmada por error (otro cliente) no deja los documentos sin versión.
  conn.Exec(std::string("DELETE FROM \"") + kTablaPausa + "\"");
  // Con sus disparadores puestos, la versión de cada tabla existe: avanza aunque ya estuviera
  // (pudo quedar sin disparadores un tiempo).
  for (const char* tabla : kTablasVersionadas)
    if (Existe(conn, tabla)) conn.Exec(AvanceTabla(tabla));
}


long long VersionDoc(tv::db::Connection& conn, const std::string& clase, const std::string& clave) {
  // sin tabla (libros abiertos solo para leer): ningún cambio registrado
  if (!conn.ResolveTable(kTablaVersionesDoc)) return 0;
  tv::db::Stmt st =
      conn.Prepare(std::string("SELECT version FROM \"") + kTablaVersionesDoc + "\" WHERE clase=?1 AND clave=?2");
  st.Bind(1, tv::db::Cell::String(clase));
  st.Bind(2, tv::db::Cell::String(clave));
  return st.Step() ? st.Column(0).i : 0;
}

EscrituraMasiva::EscrituraMasiva(tv::db::Connection& conn, Filas filas) : conn_(conn), todos_(filas != Filas::Diario) {
  // Donde quitar un disparador deja a los otros puestos esperando para leer, se pausan siempre.
  if (filas == Filas::Pocas || conn_.Dialect().SchemaChangeStallsReaders()) {
    // Libros cuyos disparadores aún no tienen pausa: escriben por fila, y las versiones avanzan igual.
    if (!Existe(conn_, kTablaPausa)) return;
    conn_.Exec(std::string("INSERT INTO \"") + kTablaPausa + "\" (pausa) VALUES (1)");
    pausada_ = true;
    return;
  }
  // Muchas filas: sin disparadores no se paga ni la pausa por fila.
  auto quitar = Guardados(conn_, filas == Filas::Todas, false);
  tv::db::Catalog cat(conn_);
  for (const auto& t : quitar) {
    cat.DropTrigger(t.name);
    disparadores_.push_back(t);
  }
}

EscrituraMasiva::~EscrituraMasiva() {
  avance_.reset();
  try {
    if (pausada_) conn_.Exec(std::string("DELETE FROM \"") + kTablaPausa + "\"");
  } catch (...) {
  }
  tv::db::Catalog cat(conn_);
  for (const auto& t : disparadores_) {
    try {
      cat.RestoreTrigger(t);
    } catch (...) {
    }
  }
}

void EscrituraMasiva::AvanzarDiario(const std::string& dondeMvt) {
  if (!Existe(conn_, kTablaVersiones)) return;
  conn_.Exec(std::string("INSERT INTO \"") + kTablaVersiones +
             "\" (descdocu, numedocu, version) SELECT DISTINCT descdocu, numedocu, 1 FROM MVT WHERE (" + dondeMvt +
             ") AND descdocu IS NOT NULL AND numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) "
             "DO UPDATE SET version = version + 1");
}

void EscrituraMasiva::AvanzarDocumento(const std::string& tipo, const std::string& numero) {
  if (!avance_) {
    if (!Existe(conn_, kTablaVersiones)) return;  // libros sin versiones del diario
    avance_ = std::make_unique<tv::db::Stmt>(conn_.Prepare(
        std::string("INSERT INTO \"") + kTablaVersiones +
        "\" (descdocu, numedocu, version) VALUES (?1, ?2, 1) ON CONFLICT (descdocu, numedocu) DO "
        "UPDATE SET version = version + 1"));
  }
  avance_->Reset();
  avance_->Bind(1, tv::db::Cell::String(tipo));
  avance_->Bind(2, tv::db::Cell::String(numero));
  while (avance_->Step()) {
  }
}

void EscrituraMasiva::AvanzarTodos() {
  if (Existe(conn_, kTablaVersiones))
    for (const char* tabla : {"MVT", "mvtMaestro"})
      if (Existe(conn_, tabla))
        conn_.Exec(std::string("INSERT INTO \"") + kTablaVersiones +
                   "\" (descdocu, numedocu, version) SELECT DISTINCT descdocu, numedocu, 1 FROM \"" + tabla +
                   "\" WHERE descdocu IS NOT NULL AND numedocu IS NOT NULL ON CONFLICT (descdocu, numedocu) "
                   "DO UPDATE SET version = version + 1");
  if (!todos_ || !Existe(conn_, kTablaVersionesDoc)) return;
  for (const DocumentoVersionado* d : DocumentosPresentes(conn_)) {
    std::string clave = d->clave(std::string("\"") + d->tabla + "\"");
    conn_.Exec(std::string("INSERT INTO \"") + kTablaVersionesDoc + "\" (clase, clave, version) SELECT DISTINCT '" +
               d->clase + "', " + clave + ", 1 FROM \"" + d->tabla + "\" WHERE " + clave +
               " IS NOT NULL ON CONFLICT (clase, clave) DO UPDATE SET version = version + 1");
  }
}

void EscrituraMasiva::Terminar() {
  if (pausada_) conn_.Exec(std::string("DELETE FROM \"") + kTablaPausa + "\"");
  pausada_ = false;
  tv::db::Catalog cat(conn_);
  for (const auto& t : disparadores_) cat.RestoreTrigger(t);
  disparadores_.clear();
}

long long VersionDoc(const std::string& clase, const std::string& clave) {
  return VersionDoc(*tv::db::ConnectionFor("Contabilidad"), clase, clave);
}

std::string ClaveDoc(long long numero) { return std::to_string(numero); }

bool KeepDocumentVersions(tv::db::Connection& conn) {
  if (conn.ReadOnly() || conn.InTransaction() || Completas(conn)) return false;
  // Sin esperar: con otro puesto escribiendo, la apertura sigue y lo hará otra.
  if (!conn.TryBegin()) return false;
  try {
    CreateDocumentVersions(conn);
    conn.Commit();
  } catch (const std::exception&) {
    conn.Rollback();
    return false;
  }
  return true;
}

}  // namespace tv::schema
