/*
 * Works out a budget rubro's figures in integer cents from several tables. For expense (E) rubros,
 * the definitive is egreso minus ingreso, and the certified adds certDispRubros rows to
 * certificates that name the rubro only in their header. Registered and paid come from splitting
 * each registration and payment order among its certificate's rubros. For income rubros, the
 * definitive is ingreso minus egreso and the collected is credito minus debito. DisponiblesRubros
 * gets the balance of many rubros in one UNION ALL statement of signed parts, and
 * SqlSumasDisponible with CifrasDeSumas produce the same sums as five columns of another query.
 */
#include "budget/motor/CifrasRubro.h"

#include <algorithm>
#include <iterator>

#include "budget/motor/Partes.h"
#include "shared/motor/Montos.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

std::string S(const std::string& expr) { return SumaCentavosSql(expr); }

// A header rubro counts only for a certificate with no certDispRubros rows, so no certificate is
// counted twice.
const std::string kSinFilas = " AND NOT EXISTS (SELECT 1 FROM certDispRubros AS z WHERE z.icd=cdp.icd)";

std::string Sub(const std::string& sql) { return "(" + sql + ")"; }

std::int64_t C(const Cell& c) { return CentavosDeSuma(c); }

}  // namespace

// k is a SQL expression for the rubro, and a table that hayTabla reports absent yields a literal
// 0. Without certDispRubros the NOT EXISTS filter is left out, since it names that table. The
// column order is egreso, ingreso, certDispRubros, header certificates, reintegros.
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

// d is the index of the first of those five columns in row f; at throws if the row is shorter than
// d + 5.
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
    // Una sentencia: las sumas propias del rubro (t 10 a 14) y lo que se reparte, que se cuenta
    // aquí en centavos (budget/motor/Partes): los certificados que llegan al rubro, sus registros
    // (t 2) y sus órdenes de pago (t 3). El rubro vacío no tiene certificados.
    std::string certs = rubro.empty() ? "select z.icd from certDispRubros as z where 1=0" : CertificadosDelRubroSql("?1");
    sql = FilasCertificadosSql(certs) +
          " UNION ALL SELECT 2 AS t, rp.icd AS a, 0 AS b, '' AS r, encentavos(rp.valor) AS c FROM mvtRegPptal AS rp "
          "WHERE rp.icd IN (" + certs + ")" +
          " UNION ALL SELECT 3, rp.icd, 0, '', encentavos(op.valor) FROM mvtOrdenPago AS op JOIN mvtRegPptal AS rp ON "
          "rp.irp=op.irp WHERE rp.icd IN (" + certs + ")";
    const std::string sumas[] = {
        "SELECT " + S("egreso") + " FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='E'",
        "SELECT " + S("ingreso") + " FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='E'",
        "SELECT " + S("valor") + " FROM reintegros WHERE rubro=?1",
        rubro.empty() ? std::string("SELECT 0") : "SELECT " + S("valor") + " FROM certDispRubros WHERE rubroPptal=?1",
        rubro.empty() ? std::string("SELECT 0")
                      : "SELECT " + S("cdp.valor") + " FROM mvtCertDisp AS cdp WHERE cdp.rubroPptal=?1" + kSinFilas};
    // Tags the five sums 10 to 14 in the same column layout as the other rows: i = 0 gives "UNION
    // ALL SELECT 10, 0, 0, '', (SELECT ... egreso ...)".
    for (int i = 0; i < 5; ++i) sql += " UNION ALL SELECT " + std::to_string(10 + i) + ", 0, 0, '', " + Sub(sumas[i]);
    // (el mismo texto para todo rubro: se prepara una vez por conexión)
    tv::db::Stmt& st = conn.CachedStatement(sql);
    st.Bind(1, Cell::String(rubro));
    PartesCertificados partes;
    std::vector<std::pair<double, std::int64_t>> registros, ordenes;
    std::int64_t suma[5] = {0};
    while (st.Step()) {
      int t = static_cast<int>(st.Column(0).Number());
      double icd = st.Column(1).Number();
      std::int64_t centavos = C(st.Column(4));
      // Rows describing certificates are taken into partes by LeerFilaCertificado; everything else
      // falls through to the tags below.
      if (LeerFilaCertificado(partes, t, icd, st.Column(3).s, centavos)) continue;
      if (t == 2) registros.emplace_back(icd, centavos);
      if (t == 3) ordenes.emplace_back(icd, centavos);
      if (t >= 10 && t < 15) suma[t - 10] = centavos;
    }
    c.definitivo = suma[0] - suma[1];
    c.reintegrado = suma[2];
    c.certificado = suma[3] + suma[4];
    // Each registration or payment order goes to partes.Documento with its certificate and amount.
    // The callback receives each (rubro, part) pair and adds only this rubro's parts to registrado
    // or pagado.
    auto delRubro = [&](std::int64_t& cifra) {
      return [&](const std::string& r, std::int64_t parte) {
        if (r == rubro) cifra += parte;
      };
    };
    // These are applied only after the loop, once partes has received every certificate row.
    for (const auto& [icd, centavos] : registros) partes.Documento(icd, centavos, delRubro(c.registrado));
    for (const auto& [icd, centavos] : ordenes) partes.Documento(icd, centavos, delRubro(c.pagado));
    return c;
  }
  sql = "SELECT " + Sub("SELECT " + S("ingreso") + " FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='I'") + ", " +
        Sub("SELECT " + S("egreso") + " FROM mvtPptal WHERE iCuenta=?1 AND tipoCuenta='I'") + ", " +
        Sub("SELECT " + S("credito") + " FROM mvt WHERE rubro=?1") + ", " +
        Sub("SELECT " + S("debito") + " FROM mvt WHERE rubro=?1");
  tv::db::Stmt st = conn.Prepare(sql);
  st.Bind(1, Cell::String(rubro));
  // A statement that returns no row leaves every figure at 0.
  if (!st.Step()) return c;
  auto col = [&](int i) { return C(st.Column(i)); };
  c.definitivo = col(0) - col(1);
  c.recaudado = col(2) - col(3);
  return c;
}

DisponiblePorRubro DisponiblesRubros(tv::db::Connection& conn, const std::string& tipo,
                                     const std::vector<std::string>* rubros) {
  DisponiblePorRubro r;
  bool egreso = tipo == "E";
  // An empty list returns an empty map without a query; a null list means every rubro of the plan
  // for the type.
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
  // Each part groups by rubro and tags its rows with its index, which selects that part's sign in
  // signos.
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
    // Expense balance = egreso - ingreso + reintegros - certificate rows - header-only
    // certificates. Example: 1000000 - 200000 + 50000 - 400000 - 200000 = 250000.
    int s[] = {1, -1, 1, -1, -1};
    std::copy(std::begin(s), std::end(s), signos);
  } else {
    grupo("icuenta", 0, S("ingreso"), "FROM mvtPptal", " AND tipoCuenta='I'");
    grupo("icuenta", 1, S("egreso"), "FROM mvtPptal", " AND tipoCuenta='I'");
    grupo("rubro", 2, S("credito"), "FROM mvt", "");
    grupo("rubro", 3, S("debito"), "FROM mvt", "");
    // Income: ingreso - egreso - credito + debito, that is, the definitive less what was
    // collected.
    int s[] = {1, -1, -1, 1};
    std::copy(std::begin(s), std::end(s), signos);
  }
  std::string sql;
  for (size_t i = 0; i < partes.size(); ++i) sql += (i ? " UNION ALL " : "") + partes[i];
  tv::db::Stmt st = conn.Prepare(sql);
  if (rubros) {
    for (size_t i = 0; i < rubros->size(); ++i) st.Bind(static_cast<int>(i) + 1, Cell::String((*rubros)[i]));
    // Every requested rubro starts at 0, so it is in the map even with no movements.
    for (const auto& x : *rubros) r[x] = 0;
  } else {
    st.Bind(1, Cell::String(egreso ? "E" : "I"));
  }
  while (st.Step()) {
    Cell rubro = st.Column(0);
    // Null rubros and part indexes outside the expected range are skipped.
    if (rubro.kind != Cell::Text) continue;
    std::int64_t parte = static_cast<std::int64_t>(st.Column(1).Number());
    if (parte < 0 || parte > 5) continue;
    r[rubro.s] += signos[parte] * C(st.Column(2));
  }
  return r;
}

std::int64_t DisponibleRubro(tv::db::Connection& conn, const std::string& rubro, const std::string& tipo) {
  std::vector<std::string> uno = {rubro};
  // The one-rubro form of DisponiblesRubros; the rubro is always a key because requested rubros
  // start at 0.
  return DisponiblesRubros(conn, tipo, &uno)[rubro];
}

}  // namespace tv::motor
