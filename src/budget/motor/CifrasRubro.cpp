#include "budget/motor/CifrasRubro.h"

#include <algorithm>
#include <iterator>

#include "shared/motor/Montos.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

std::string S(const std::string& expr) { return SumaCentavosSql(expr); }

// Parte del certificado que toca a la fila cdr de certDispRubros: su monto sobre la suma de los
// montos del certificado (partes iguales cuando esa suma es 0).
const std::string kParte =
    "(case when (select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd)<>0 "
    "then 1.0*cdr.valor/(select sum(z.valor) from certDispRubros as z where z.icd=cdr.icd) "
    "else 1.0/(select count(*) from certDispRubros as z where z.icd=cdr.icd) end)";
const std::string kSinFilas = " AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd)";

std::string Sub(const std::string& sql) { return "(" + sql + ")"; }

// Lo que llega al rubro k por los registros (y, con `orden`, sus órdenes de pago): por las filas
// del certificado con su parte, y por el campo propio de los certificados sin filas.
std::string PorRegistros(const std::string& k, const std::string& valor, const std::string& union_) {
  return Sub("SELECT " + S(valor + "*" + kParte) +
             " FROM certDispRubros AS cdr JOIN mvtRegPptal AS rp ON rp.icd=cdr.icd " + union_ +
             " WHERE cdr.rubroPptal=" + k) +
         ", " +
         Sub("SELECT " + S(valor) + " FROM mvtCertDisp AS cdp JOIN mvtRegPptal AS rp ON rp.icd=cdp.icd " + union_ +
             " WHERE cdp.rubroPptal=" + k + kSinFilas);
}

std::int64_t C(const Cell& c) { return CentavosDeSuma(c); }

}  // namespace

std::string SqlSumasDisponible(const std::string& k, const std::function<bool(const std::string&)>& hayTabla) {
  auto parte = [&](const std::string& tabla, const std::string& sql) { return hayTabla(tabla) ? Sub(sql) : "0"; };
  // Egresos e ingresos en columnas aparte: la resta de dos sumas es nula cuando una lo es.
  return parte("mvtPptal", "SELECT " + S("egreso") + " FROM mvtPptal WHERE iCuenta=" + k + " AND tipoCuenta='E'") +
         ", " +
         parte("mvtPptal", "SELECT " + S("ingreso") + " FROM mvtPptal WHERE iCuenta=" + k + " AND tipoCuenta='E'") +
         ", " + parte("certDispRubros", "SELECT " + S("valor") + " FROM certDispRubros WHERE rubroPptal=" + k) +
         ", " +
         parte("mvtCertDisp", "SELECT " + S("cdp.valor") + " FROM mvtCertDisp AS cdp WHERE cdp.rubroPptal=" + k +
                                  (hayTabla("certDispRubros") ? kSinFilas : std::string())) +
         ", " + parte("reintegros", "SELECT " + S("valor") + " FROM reintegros WHERE rubro=" + k);
}

CifrasRubro CifrasDeSumas(const std::vector<Cell>& f, size_t d) {
  CifrasRubro c;
  c.definitivo = C(f.at(d)) - C(f.at(d + 1));
  c.certificado = C(f.at(d + 2)) + C(f.at(d + 3));
  c.reintegrado = C(f.at(d + 4));
  return c;
}

CifrasRubro LeerCifrasRubro(tv::db::Connection& conn, const std::string& rubro, const std::string& tipo) {
  CifrasRubro c;
  c.egreso = tipo == "E";
  std::string sql;
  if (c.egreso) {
    bool vacio = rubro.empty();
    sql = "SELECT " + Sub("SELECT " + S("egreso") + " FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='E'") + ", " +
          Sub("SELECT " + S("ingreso") + " FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='E'") + ", " +
          Sub("SELECT " + S("valor") + " FROM reintegros WHERE rubro=?1");
    if (!vacio)
      sql += ", " + Sub("SELECT " + S("valor") + " FROM certDispRubros WHERE rubroPptal=?1") + ", " +
             Sub("SELECT " + S("cdp.valor") + " FROM mvtCertDisp AS cdp WHERE cdp.rubroPptal=?1" + kSinFilas) + ", " +
             PorRegistros("?1", "rp.valor", "") + ", " +
             PorRegistros("?1", "op.valor", "JOIN mvtOrdenPago AS op ON op.irp=rp.irp");
  } else {
    sql = "SELECT " + Sub("SELECT " + S("ingreso") + " FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='I'") + ", " +
          Sub("SELECT " + S("egreso") + " FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='I'") + ", " +
          Sub("SELECT " + S("credito") + " FROM mvt WHERE rubro=?1") + ", " +
          Sub("SELECT " + S("debito") + " FROM mvt WHERE rubro=?1");
  }
  tv::db::Stmt st = conn.Prepare(sql);
  st.Bind(1, Cell::String(rubro));
  if (!st.Step()) return c;
  auto col = [&](int i) { return C(st.Column(i)); };
  if (c.egreso) {
    c.definitivo = col(0) - col(1);
    c.reintegrado = col(2);
    if (st.ColumnCount() > 3) {
      c.certificado = col(3) + col(4);
      c.registrado = col(5) + col(6);
      c.pagado = col(7) + col(8);
    }
  } else {
    c.definitivo = col(0) - col(1);
    c.recaudado = col(2) - col(3);
  }
  return c;
}

DisponiblePorRubro DisponiblesRubros(tv::db::Connection& conn, const std::string& tipo,
                                     const std::vector<std::string>* rubros) {
  DisponiblePorRubro r;
  bool egreso = tipo == "E";
  if (rubros && rubros->empty()) return r;
  // Los rubros como condición: la lista dada (?1, ?2...) o los del plan del tipo (?1).
  std::string en;
  if (rubros) {
    en = " IN (";
    for (size_t i = 0; i < rubros->size(); ++i) en += (i ? ",?" : "?") + std::to_string(i + 1);
    en += ")";
  } else {
    en = " IN (SELECT p.icuenta FROM plPpto AS p WHERE p.tipoCuenta=?1)";
  }
  // Cada parte da filas (rubro, parte, centavos); todas en una sentencia con "union all".
  std::vector<std::string> partes;
  auto grupo = [&](const std::string& campo, int parte, const std::string& suma, const std::string& desde,
                   const std::string& filtro) {
    partes.push_back("SELECT " + campo + " AS rubro, " + std::to_string(parte) + " AS parte, " + suma + " AS total " +
                     desde + " WHERE " + campo + en + filtro + " GROUP BY " + campo);
  };
  int signos[6] = {0};
  if (egreso) {
    grupo("icuenta", 0, S("egreso"), "FROM mvtPptal", " AND tipoCuenta='E'");
    grupo("icuenta", 1, S("ingreso"), "FROM mvtPptal", " AND tipoCuenta='E'");
    grupo("rubro", 2, S("valor"), "FROM reintegros", "");
    grupo("rubropptal", 3, S("valor"), "FROM certDispRubros", " AND rubropptal<>''");
    grupo("cdp.rubropptal", 4, S("cdp.valor"), "FROM mvtCertDisp AS cdp", " AND cdp.rubropptal<>''" + kSinFilas);
    int s[] = {1, -1, 1, -1, -1};
    std::copy(std::begin(s), std::end(s), signos);
  } else {
    grupo("icuenta", 0, S("ingreso"), "FROM mvtPptal", " AND tipoCuenta='I'");
    grupo("icuenta", 1, S("egreso"), "FROM mvtPptal", " AND tipoCuenta='I'");
    grupo("rubro", 2, S("credito"), "FROM mvt", "");
    grupo("rubro", 3, S("debito"), "FROM mvt", "");
    int s[] = {1, -1, -1, 1};
    std::copy(std::begin(s), std::end(s), signos);
  }
  std::string sql;
  for (size_t i = 0; i < partes.size(); ++i) sql += (i ? " UNION ALL " : "") + partes[i];
  tv::db::Stmt st = conn.Prepare(sql);
  if (rubros) {
    for (size_t i = 0; i < rubros->size(); ++i) st.Bind(static_cast<int>(i) + 1, Cell::String((*rubros)[i]));
    for (const auto& x : *rubros) r[x] = 0;
  } else {
    st.Bind(1, Cell::String(egreso ? "E" : "I"));
  }
  while (st.Step()) {
    Cell rubro = st.Column(0);
    if (rubro.kind != Cell::Text) continue;
    std::int64_t parte = static_cast<std::int64_t>(st.Column(1).Number());
    if (parte < 0 || parte > 5) continue;
    r[rubro.s] += signos[parte] * C(st.Column(2));
  }
  return r;
}

std::int64_t DisponibleRubro(tv::db::Connection& conn, const std::string& rubro, const std::string& tipo) {
  std::vector<std::string> uno = {rubro};
  return DisponiblesRubros(conn, tipo, &uno)[rubro];
}

}  // namespace tv::motor
