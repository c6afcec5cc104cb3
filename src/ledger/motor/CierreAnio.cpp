#include "ledger/motor/CierreAnio.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/schema/Schema.h"
#include "app/schema/Versiones.h"
#include "ledger/motor/DuenoDiario.h"
#include "platform/db/DB.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Storage.h"
#include "shared/motor/Celdas.h"
#include "shared/motor/PorLotes.h"
#include "shared/motor/Centavos.h"

namespace fs = std::filesystem;

namespace tv::motor {

namespace {

using tv::db::Cell;

std::string Minusculas(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// Las tablas que el año siguiente recibe vacías, por su nombre guardado.
bool EsTablaDeMovimiento(const std::string& guardada) {
  std::string n = Minusculas(guardada);
  for (const char* t : kTablasMovimiento) {
    std::string m = Minusculas(t);
    if (m.size() > 3 && m.compare(m.size() - 3, 3, ".db") == 0) m.resize(m.size() - 3);
    if (n == m) return true;
  }
  return false;
}

bool Existe(const std::string& baseDatos, const std::string& carpeta) {
  return tv::db::BooksExist(carpeta.c_str(), baseDatos.c_str());
}

bool EnElPlan(tv::db::Connection& conn, const std::string& cuenta) {
  tv::db::Stmt st = conn.Prepare("SELECT 1 FROM pl WHERE numecuen = ?1");
  st.Bind(1, Cell::String(cuenta));
  return st.Step();
}

// Centavos de una suma (nula = 0).
std::int64_t Suma(const Cell& c) { return c.IsNull() ? 0 : CentavosDe(c.Number()); }

void TipoDocumento(tv::db::Connection& conn, const char* codigo, const char* nombre) {
  tv::db::Stmt st = conn.Prepare(
      "INSERT INTO dg (codidocu, nombdocu) SELECT ?1, ?2 WHERE NOT EXISTS (SELECT 1 FROM dg WHERE codidocu = ?1)");
  st.Bind(1, Cell::String(codigo));
  st.Bind(2, Cell::String(nombre));
  st.Step();
}

class Cierre {
 public:
  Cierre(tv::db::Connection& libros, const CierreAnio& c)
      : libros_(libros), c_(c), fecha_(std::to_string(c.anio) + "-12-31") {}

  void Paso(const std::string& texto) const {
    if (c_.paso) c_.paso(texto);
  }

  // El "CCA" en los libros que se cierran (en su transacción abierta).
  void CerrarLibros(ResumenCierre& r) {
    DeclararEscrituraMasiva(libros_);
    TipoDocumento(libros_, "CCA", "Comprobante de cierre anual");
    // Pocas líneas: un documento, una versión.
    tv::schema::EscrituraMasiva masiva(libros_, tv::schema::EscrituraMasiva::Filas::Pocas);
    libros_.Exec("DELETE FROM mvt WHERE descdocu = 'CCA'");
    libros_.Exec("DELETE FROM mvtmaestro WHERE descdocu = 'CCA'");

    Paso("Calculando utilidad...");
    std::int64_t ingresos = 0, gastos = 0;
    {
      tv::db::Stmt st = libros_.Prepare("SELECT sum(encentavos(credito))/100.0, sum(encentavos(debito))/100.0 FROM mvt WHERE numecuen LIKE '4%'");
      if (st.Step()) ingresos = Suma(st.Column(0)) - Suma(st.Column(1));
    }
    {
      tv::db::Stmt st =
          libros_.Prepare("SELECT sum(encentavos(debito))/100.0, sum(encentavos(credito))/100.0 FROM mvt WHERE numecuen >= '5' AND numecuen < '8'");
      if (st.Step()) gastos = Suma(st.Column(0)) - Suma(st.Column(1));
    }
    r.utilidad = ingresos - gastos;
    InsercionMultiple lineas(libros_, "INSERT INTO mvt (fecha, descdocu, numedocu, numecuen, debito, credito) VALUES ",
                             6);
    std::int64_t descuadre = 0;
    auto agregar = [&](const std::string& cuenta, std::int64_t debito, std::int64_t credito) {
      lineas.Fila({Cell::String(fecha_), Cell::String("CCA"), Cell::String("1"), Cell::String(cuenta),
                   Cell::Float(MontoDe(debito)), Cell::Float(MontoDe(credito))});
      descuadre += debito - credito;
    };
    // Una pérdida va con valores negativos en los mismos lados.
    agregar(c_.cuentaUtilidad, 0, r.utilidad);
    agregar("590501", r.utilidad, 0);
    lineas.Enviar();  // los saldos que siguen ya cuentan estas dos líneas

    Paso("Cancelando cuentas de resultado...");
    // Después de las dos líneas: la 590501 se cancela con la utilidad recién llevada a ella.
    tv::db::Stmt grupos = libros_.Prepare(
        "SELECT numecuen, sum(encentavos(debito))/100.0, sum(encentavos(credito))/100.0 FROM mvt WHERE (numecuen >= '4' AND numecuen < '8') OR "
        "numecuen LIKE '0%' GROUP BY numecuen");
    std::vector<std::pair<std::string, std::int64_t>> saldos;
    while (grupos.Step()) {
      std::int64_t saldo = Suma(grupos.Column(1)) - Suma(grupos.Column(2));
      if (saldo != 0) saldos.emplace_back(grupos.Column(0).s, saldo);
    }
    grupos = tv::db::Stmt();
    for (const auto& [cuenta, saldo] : saldos) {
      if (saldo > 0) agregar(cuenta, 0, saldo);
      else agregar(cuenta, -saldo, 0);
    }
    lineas.Enviar();
    tv::db::Stmt enc = libros_.Prepare(
        "INSERT INTO mvtmaestro (descdocu, numedocu, fecha, qitems, valor, descuadre) VALUES ('CCA', '1', ?1, 1, ?2, ?3)");
    enc.Bind(1, Cell::String(fecha_));
    enc.Bind(2, Cell::Float(MontoDe(r.utilidad)));
    enc.Bind(3, Cell::Float(MontoDe(descuadre)));
    enc.Step();
    masiva.AvanzarDocumento("CCA", "1");
    masiva.Terminar();
    TipoDocumento(libros_, "CSI", "Comprobante de saldos iniciales");
  }

  // Los saldos de las cuentas de balance por tercero, leídos de los libros que se cierran, que
  // ven su "CCA" aún sin confirmar. Se leen antes de abrir el año siguiente: en el servidor este
  // se arma sobre la misma conexión.
  void LeerSaldos() {
    tv::db::Stmt grupos = libros_.Prepare(
        "SELECT numecuen, cedulanit, sum(encentavos(debito))/100.0, sum(encentavos(credito))/100.0 FROM mvt WHERE numecuen >= '1' AND numecuen < '4' "
        "GROUP BY numecuen, cedulanit");
    saldos_.clear();
    while (grupos.Step()) saldos_.push_back({grupos.Column(0), grupos.Column(1), grupos.Column(2), grupos.Column(3)});
  }

  // Saldos iniciales en la base de `nuevo` (en la transacción de quien llama).
  void EscribirCSI(tv::db::Connection& nuevo, ResumenCierre& r) {
    InsercionMultiple lineas(
        nuevo, "INSERT INTO mvt (fecha, descdocu, numedocu, numecuen, cedulanit, debito, credito) VALUES ", 7);
    r.lineasCSI = 0;
    r.valorCSI = r.descuadreCSI = 0;
    for (const auto& g : saldos_) {
      std::int64_t debito = Suma(g[2]), credito = Suma(g[3]);
      const Cell& tercero = g[1];
      // Sin tercero, la línea queda sin él (un texto vacío se guarda como nulo).
      lineas.Fila({Cell::String(fecha_), Cell::String("CSI"), Cell::String("1"), g[0],
                   tercero.IsNull() || tercero.s.empty() ? Cell() : tercero, Cell::Float(MontoDe(debito)),
                   Cell::Float(MontoDe(credito))});
      ++r.lineasCSI;
      r.valorCSI += debito;
      r.descuadreCSI += debito - credito;
    }
    lineas.Enviar();
    nuevo.Exec("DELETE FROM mvtmaestro WHERE descdocu = 'CSI'");
    tv::db::Stmt enc = nuevo.Prepare(
        "INSERT INTO mvtmaestro (descdocu, numedocu, fecha, qitems, valor, descuadre) VALUES ('CSI', '1', ?1, ?2, ?3, "
        "?4)");
    enc.Bind(1, Cell::String(fecha_));
    enc.Bind(2, Cell::Integer(r.lineasCSI));
    enc.Bind(3, Cell::Float(MontoDe(r.valorCSI)));
    enc.Bind(4, Cell::Float(MontoDe(r.descuadreCSI)));
    enc.Step();
  }

  // La contabilidad del año siguiente se arma aparte: los demás archivos de la carpeta, el
  // esquema entero de los libros, las filas de toda tabla que no sea de movimiento, los tipos
  // "CCA" y "CSI" y los saldos iniciales. Solo completa y en disco toma su nombre.
  void ArmarAnioNuevo(const std::string& baseDatos, const std::string& armado, ResumenCierre& r) {
    auto llenar = [&](tv::db::Connection& nuevo) {
      TipoDocumento(nuevo, "CCA", "Comprobante de cierre anual");
      TipoDocumento(nuevo, "CSI", "Comprobante de saldos iniciales");
      // Los saldos iniciales son un documento: una versión, no una por línea.
      tv::schema::EscrituraMasiva masiva(nuevo);
      EscribirCSI(nuevo, r);
      masiva.AvanzarDiario("descdocu = 'CSI'");
      masiva.Terminar();
    };
    if (tv::db::IsServerLocation(c_.carpetaNueva)) {
      // En el servidor el año siguiente es otro esquema, hecho en la transacción del cierre:
      // existe entero con el "CCA" confirmado, o nada de él.
      tv::db::CopyDatabaseStructure(
          baseDatos.c_str(), c_.carpetaNueva.c_str(), [](const std::string& t) { return !EsTablaDeMovimiento(t); },
          llenar);
      return;
    }
    std::string carpeta = tv::db::ResolveDatabaseFolder(baseDatos.c_str()).str();
    std::string base = tv::db::kDatabaseFileName;
    for (const auto& e : fs::directory_iterator(carpeta)) {
      std::string nombre = e.path().filename().string();
      if (!e.is_regular_file() || nombre.rfind(base, 0) == 0) continue;
      fs::copy_file(e.path(), fs::path(armado) / nombre, fs::copy_options::overwrite_existing);
    }
    tv::db::CopyDatabaseStructure(
        baseDatos.c_str(), armado.c_str(), [](const std::string& t) { return !EsTablaDeMovimiento(t); },
        llenar);
    tv::db::ReleaseDatabase(armado.c_str());
    tv::schema::CreateBookTables(armado);
    // Nada queda abierto sobre la carpeta en armado: se publica con otro nombre.
    tv::db::ReleaseDatabase(armado.c_str());
    tv::db::PublishDatabaseFolder(armado.c_str(), c_.carpetaNueva.c_str());
  }

  // Un año siguiente que ya existe conserva sus documentos: solo su "CSI" se rehace.
  void RehacerCSI(ResumenCierre& r) {
    auto nuevo = tv::db::ConnectionFor(c_.carpetaNueva.c_str());
    tv::db::Transaction tx(c_.carpetaNueva.c_str());
    DeclararEscrituraMasiva(*nuevo);
    TipoDocumento(*nuevo, "CSI", "Comprobante de saldos iniciales");
    tv::schema::EscrituraMasiva masiva(*nuevo);
    nuevo->Exec("DELETE FROM mvt WHERE descdocu = 'CSI'");
    EscribirCSI(*nuevo, r);
    masiva.AvanzarDiario("descdocu = 'CSI'");
    masiva.Terminar();
    tx.Commit();
  }

 private:
  tv::db::Connection& libros_;
  const CierreAnio& c_;
  std::string fecha_;
  std::vector<std::vector<Cell>> saldos_;  // cuenta, tercero, débitos, créditos
};

void Quitar(const std::string& carpeta) {
  // En el servidor lo que no se confirmó no existe.
  if (tv::db::IsServerLocation(carpeta)) return;
  tv::db::ReleaseDatabase(carpeta.c_str());
  std::error_code ec;
  fs::remove_all(carpeta, ec);
}

}  // namespace

std::string LibrosDelAnioSiguiente(const std::string& librosAbiertos, const std::string& carpetaPrograma,
                                   const std::string& nombre, int anioNuevo) {
  if (!tv::db::IsServerLocation(librosAbiertos)) return carpetaPrograma + "/" + nombre + std::to_string(anioNuevo);
  tv::db::ServerLocation donde = tv::db::ParseServerLocation(librosAbiertos);
  std::string esquema = Minusculas(donde.schema), anio = std::to_string(anioNuevo);
  size_t n = esquema.size();
  bool conAnio = n >= 4 && std::all_of(esquema.end() - 4, esquema.end(), [](char ch) {
                   return std::isdigit(static_cast<unsigned char>(ch)) != 0;
                 }) && (n == 4 || !std::isdigit(static_cast<unsigned char>(esquema[n - 5])));
  esquema = conAnio ? esquema.substr(0, n - 4) + anio : esquema + "_" + anio;
  return tv::db::ServerLocationText(donde.conninfo, esquema);
}

std::string CarpetaEnArmado(const std::string& carpetaNueva) { return carpetaNueva + ".parcial"; }

Resultado CerrarAnio(const std::string& baseDatos, const CierreAnio& c, ResumenCierre* resumen) {
  Resultado r;
  ResumenCierre propio;
  ResumenCierre& res = resumen ? *resumen : propio;
  auto libros = tv::db::ConnectionFor(baseDatos.c_str());
  std::string armado = CarpetaEnArmado(c.carpetaNueva);
  bool armando = false, puesta = false;
  try {
    // El bloqueo de escritura del año que se cierra se toma antes de preparar la carpeta en
    // armado y de leer saldos, y dura hasta confirmar el "CCA": otro cierre del mismo año
    // espera, y lo que otro puesto graba queda antes o después del cierre, nunca a medias. El
    // "CCA" se confirma solo con el año siguiente completo en su lugar.
    tv::db::Transaction cierre(baseDatos.c_str());
    if (!EnElPlan(*libros, c.cuentaUtilidad)) {
      r.Error("cuentaUtilidad", "La cuenta de utilidad no está definida en el plan de cuentas");
      return r;
    }
    // El cierre lleva la utilidad también a 590501: sin ella en el plan el balance no cuadraría.
    if (!EnElPlan(*libros, "590501")) {
      r.Error("590501", "La cuenta de cierre 590501 no está definida en el plan de cuentas");
      return r;
    }
    if (c.nueva == Existe(baseDatos, c.carpetaNueva)) {
      r.Error("nueva", "La contabilidad del año siguiente cambió mientras se esperaba: el cierre empieza de nuevo.");
      return r;
    }
    if (c.nueva && !tv::db::IsServerLocation(c.carpetaNueva)) {
      // Lo que dejó una corrida interrumpida no sirve: se arma de nuevo.
      Quitar(armado);
      armando = true;
      std::error_code ec;
      fs::create_directories(armado, ec);
      if (!fs::is_directory(armado, ec)) {
        Quitar(armado);
        r.Error("carpetaNueva", "No se pudo crear la nueva contabilidad en " + c.carpetaNueva);
        return r;
      }
    }
    Cierre k(*libros, c);
    k.CerrarLibros(res);
    k.LeerSaldos();
    k.Paso("Creando CSI en el nuevo año...");
    if (c.nueva) {
      k.ArmarAnioNuevo(baseDatos, armado, res);
      puesta = true;
    } else {
      k.RehacerCSI(res);
    }
    cierre.Commit();
  } catch (...) {
    // Una contabilidad nueva sin su "CCA" no queda; la carpeta en armado es de este cierre solo
    // si este la preparó con el bloqueo tomado.
    if (armando) Quitar(armado);
    if (puesta) Quitar(c.carpetaNueva);
    throw;
  }
  return r;
}

}  // namespace tv::motor
