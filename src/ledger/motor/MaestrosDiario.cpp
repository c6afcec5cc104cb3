#include "ledger/motor/MaestrosDiario.h"

#include "ledger/motor/DuenoDiario.h"
#include "shared/motor/Centavos.h"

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
CuentaDiario CuentaDeFila(const tv::db::Stmt& st, int i) {
  CuentaDiario c;
  c.existe = true;
  c.nombre = Texto(st.Column(i));
  c.centcost = Texto(st.Column(i + 1));
  c.cantidad = Texto(st.Column(i + 2));
  c.codiveri = Texto(st.Column(i + 3));
  c.unidades = Texto(st.Column(i + 4));
  c.exigterc = Texto(st.Column(i + 5));
  c.auxiliar = st.Column(i + 6).IsNull();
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
}  // namespace

std::map<std::string, CuentaDiario> CuentasDeLineas(tv::db::Connection& conn, const std::string& lineas) {
  std::map<std::string, CuentaDiario> r;
  // El tope del rango de los códigos que empiezan con la cuenta, como literal: el último
  // carácter de Unicode.
  tv::db::Stmt& st = conn.CachedStatement(
      "SELECT a.numecuen, a.nombcuen, a.centcost, a.Cantidad, a.codiveri, a.unidades, a.exigterc, (SELECT 1 FROM PL h "
      "WHERE h.numecuen>a.numecuen AND h.numecuen<a.numecuen || '\xF4\x8F\xBF\xBF' AND "
      "substr(h.numecuen, 1, length(a.numecuen))=a.numecuen LIMIT 1) FROM PL a WHERE a.numecuen IN (SELECT numecuen "
      "FROM " + lineas + ")");
  Soltar soltar{st};
  while (st.Step()) r[Texto(st.Column(0))] = CuentaDeFila(st, 1);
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
  // Auxiliar en la misma lectura: ningún código mayor del rango de los que empiezan con este (los
  // comodines no cuentan; el tope es el último carácter de Unicode).
  tv::db::Stmt& st = conn.CachedStatement(
      "SELECT nombcuen, centcost, Cantidad, codiveri, unidades, exigterc, (SELECT 1 FROM PL h WHERE "
      "h.numecuen>?1 AND h.numecuen<?2 AND substr(h.numecuen, 1, ?3)=?1 LIMIT 1) FROM PL WHERE numecuen=?1");
  st.Bind(1, tv::db::Cell::String(codigo));
  st.Bind(2, tv::db::Cell::String(codigo + "\xF4\x8F\xBF\xBF"));
  st.Bind(3, tv::db::Cell::Integer(static_cast<std::int64_t>(codigo.size())));
  if (st.Step()) c = CuentaDeFila(st, 0);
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
