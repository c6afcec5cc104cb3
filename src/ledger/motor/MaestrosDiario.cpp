#include "ledger/motor/MaestrosDiario.h"

#include <algorithm>

#include "app/schema/Versiones.h"
#include "ledger/motor/DuenoDiario.h"
#include "shared/motor/Centavos.h"
#include "shared/motor/Cuentas.h"

namespace tv::motor {

namespace {
// Como lo da el campo de texto de la tabla: nulo es vacío.
std::string Texto(const tv::db::Cell& c) {
  if (c.IsNull()) return std::string();
  return c.kind == tv::db::Cell::Text ? c.s : tv::db::CellText(c, ftString, false).str();
}

// Sin lectura abierta al terminar: la transacción de escritura que siga ve lo último.
struct Soltar {
  tv::db::Stmt& st;
  ~Soltar() { st.Reset(); }
};

// La cuenta de una fila leída: nombre, centro, cantidad, código de verificación, unidades, exige
// tercero y la marca de subcuenta, desde la columna `i`.
CuentaDiario CuentaDeFila(const tv::db::Stmt& st, int i, const std::string& codigo) {
  CuentaDiario c;
  c.existe = true;
  c.nombre = Texto(st.Column(i));
  c.centcost = Texto(st.Column(i + 1));
  c.cantidad = Texto(st.Column(i + 2));
  c.codiveri = Texto(st.Column(i + 3));
  c.unidades = Texto(st.Column(i + 4));
  c.exigterc = Texto(st.Column(i + 5));
  c.subcuentas = !st.Column(i + 6).IsNull();
  c.auxiliar = FaltaDe(ReglaCuenta::Diario, codigo, true, c.subcuentas) == FaltaCuenta::Ninguna;
  return c;
}

// El tercero de una fila leída: nombre y autorretenciones, desde la columna `i`.
TerceroDiario TerceroDeFila(const tv::db::Stmt& st, int i) {
  TerceroDiario t;
  t.existe = true;
  t.nombre = Texto(st.Column(i));
  t.retIva = st.Column(i + 1);
  t.retFuente = st.Column(i + 2);
  return t;
}
// Lee `sql` + "(?1, ?2, ...)" con los códigos en tandas: cada tanda rellena su lista hasta una
// de pocas medidas repitiendo el último código, así hay pocos textos que preparar y cada uno se
// prepara una vez por conexión. `fila` recibe cada fila leída.
template <class Fila>
void PorTandas(tv::db::Connection& conn, const std::string& sql, const std::set<std::string>& codigos, Fila fila) {
  constexpr size_t kTandaMaxima = 256;
  std::vector<const std::string*> pendientes;
  for (const std::string& c : codigos)
    if (!c.empty()) pendientes.push_back(&c);
  for (size_t desde = 0; desde < pendientes.size(); desde += kTandaMaxima) {
    size_t n = std::min(kTandaMaxima, pendientes.size() - desde);
    size_t medida = 8;
    while (medida < n) medida *= 2;
    std::string lista;
    for (size_t i = 1; i <= medida; ++i) lista += (i > 1 ? ", ?" : "?") + std::to_string(i);
    tv::db::Stmt& st = conn.CachedStatement(sql + "(" + lista + ")");
    for (size_t i = 0; i < medida; ++i)
      st.Bind(static_cast<int>(i + 1), tv::db::Cell::String(*pendientes[desde + std::min(i, n - 1)]));
    Soltar soltar{st};
    while (st.Step()) fila(st);
  }
}
}  // namespace

namespace {
// Las versiones del plan y de los terceros en una lectura; 0 la que no hay.
void VersionesMaestros(tv::db::Connection& conn, long long& plan, long long& terceros) {
  plan = terceros = 0;
  if (!conn.ResolveTable(tv::schema::kTablaVersionesDoc)) return;
  tv::db::Stmt& st = conn.CachedStatement(std::string("SELECT clave, version FROM \"") +
                                          tv::schema::kTablaVersionesDoc + "\" WHERE clase=?1");
  st.Bind(1, tv::db::Cell::String(tv::schema::kClaseTabla));
  Soltar soltar{st};
  while (st.Step()) {
    std::string clave = Texto(st.Column(0));
    if (clave == "PL") plan = st.Column(1).i;
    if (clave == "TC") terceros = st.Column(1).i;
  }
}
}  // namespace

void MaestrosLeidos::Empezar(tv::db::Connection& conn) {
  cuentas.clear();
  terceros.clear();
  VersionesMaestros(conn, versionPlan, versionTerceros);
}

bool MaestrosLeidos::Vigente(tv::db::Connection& conn) const {
  if (versionPlan == 0 || versionTerceros == 0) return false;
  long long plan = 0, terc = 0;
  VersionesMaestros(conn, plan, terc);
  return plan == versionPlan && terc == versionTerceros;
}

std::map<std::string, CuentaDiario> CuentasDeCodigos(tv::db::Connection& conn, const std::set<std::string>& codigos) {
  std::map<std::string, CuentaDiario> r;
  PorTandas(conn,
            "SELECT a.numecuen, a.nombcuen, a.centcost, a.Cantidad, a.codiveri, a.unidades, "
            "a.exigterc, " +
                SubcuentasDeFila("a") + " FROM PL a WHERE a.numecuen IN ",
            codigos, [&](const tv::db::Stmt& st) {
              std::string codigo = Texto(st.Column(0));
              r[codigo] = CuentaDeFila(st, 1, codigo);
            });
  return r;
}

std::map<std::string, TerceroDiario> TercerosDeCodigos(tv::db::Connection& conn, const std::set<std::string>& ids) {
  std::map<std::string, TerceroDiario> r;
  PorTandas(conn, "SELECT cedulanit, nombre, autoretiva, autoretret FROM TC WHERE cedulanit IN ", ids,
            [&](const tv::db::Stmt& st) { r[Texto(st.Column(0))] = TerceroDeFila(st, 1); });
  return r;
}

std::set<std::string> CodigosGuardados(tv::db::Connection& conn, const std::string& tabla, const std::string& columna,
                                       const std::set<std::string>& codigos) {
  std::set<std::string> r;
  PorTandas(conn, "SELECT " + columna + " FROM " + tabla + " WHERE " + columna + " IN ", codigos,
            [&](const tv::db::Stmt& st) { r.insert(Texto(st.Column(0))); });
  return r;
}

std::map<std::string, CuentaDiario> CuentasDeLineas(tv::db::Connection& conn, const std::string& lineas) {
  std::map<std::string, CuentaDiario> r;
  tv::db::Stmt& st = conn.CachedStatement(
      "SELECT a.numecuen, a.nombcuen, a.centcost, a.Cantidad, a.codiveri, a.unidades, "
      "a.exigterc, " +
      SubcuentasDeFila("a") + " FROM PL a WHERE a.numecuen IN (SELECT numecuen FROM " + lineas +
      ")");
  Soltar soltar{st};
  while (st.Step()) {
    std::string codigo = Texto(st.Column(0));
    r[codigo] = CuentaDeFila(st, 1, codigo);
  }
  return r;
}

std::map<std::string, TerceroDiario> TercerosDeLineas(tv::db::Connection& conn, const std::string& lineas) {
  std::map<std::string, TerceroDiario> r;
  tv::db::Stmt& st = conn.CachedStatement(
      "SELECT cedulanit, nombre, autoretiva, autoretret FROM TC WHERE cedulanit IN (SELECT cedulanit FROM " + lineas +
      ")");
  Soltar soltar{st};
  while (st.Step()) r[Texto(st.Column(0))] = TerceroDeFila(st, 1);
  return r;
}

CuentaDiario LeerCuentaDiario(tv::db::Connection& conn, const std::string& codigo) {
  CuentaDiario c;
  if (codigo.empty()) return c;
  // Las subcuentas en la misma lectura.
  tv::db::Stmt& st = conn.CachedStatement(
      "SELECT a.nombcuen, a.centcost, a.Cantidad, a.codiveri, a.unidades, "
      "a.exigterc, " +
      SubcuentasDeFila("a") + " FROM PL a WHERE a.numecuen=?1");
  st.Bind(1, tv::db::Cell::String(codigo));
  if (st.Step()) c = CuentaDeFila(st, 0, codigo);
  // Sin lectura abierta: la transacción de escritura que siga ve lo último.
  st.Reset();
  return c;
}

TerceroDiario LeerTerceroDiario(tv::db::Connection& conn, const std::string& id) {
  TerceroDiario t;
  if (id.empty()) return t;
  tv::db::Stmt& st = conn.CachedStatement("SELECT nombre, autoretiva, autoretret FROM TC WHERE cedulanit=?1");
  st.Bind(1, tv::db::Cell::String(id));
  if (st.Step()) t = TerceroDeFila(st, 0);
  st.Reset();
  return t;
}

std::vector<LineaDiario> LineasDeTrabajo(tv::db::Connection& conn, const std::string& lineas) {
  std::vector<LineaDiario> r;
  // En el orden de la grilla: el de la tabla de trabajo, que un cambio de línea no mueve.
  tv::db::Stmt& st = conn.CachedStatement(
      "SELECT numecuen, cedulanit, detalle, centcost, desccomp, numecomp, debito, credito, Cantidad, rubro FROM " +
      lineas + " ORDER BY rowid");
  Soltar soltar{st};
  while (st.Step()) {
    LineaDiario l;
    l.cuenta = Texto(st.Column(0));
    l.tercero = Texto(st.Column(1));
    l.detalle = Texto(st.Column(2));
    l.centroCosto = Texto(st.Column(3));
    l.descComp = Texto(st.Column(4));
    l.numeComp = Texto(st.Column(5));
    l.rubro = Texto(st.Column(9));
    l.debito = CentavosDe(st.Column(6).Number());
    l.credito = CentavosDe(st.Column(7).Number());
    l.cantidad = st.Column(8).Number();
    r.push_back(std::move(l));
  }
  return r;
}

}  // namespace tv::motor
