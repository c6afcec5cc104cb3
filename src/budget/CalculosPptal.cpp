#include "budget/CalculosPptal.h"


#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <tuple>

#include "app/DataModule.h"
#include "app/Validaciones.h"
#include "budget/Explorado.h"
#include "budget/motor/CifrasRubro.h"
#include "budget/motor/Libros.h"
#include "budget/motor/LimitesLibros.h"
#include "budget/motor/Partes.h"
#include "shared/motor/Centavos.h"
#include "shared/motor/Montos.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/sql/Translator.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"

namespace {

const char* const kAlias = "Contabilidad";

// Consulta propia de cada cálculo; un campo nulo o de un resultado vacío vale 0.
class Consulta {
 public:
  Consulta() : q_(new TQuery(nullptr)) {}
  void sql(const std::string& texto) { HagaSQL(kAlias, q_.get(), texto); }
  double num(const char* campo) const {
    if (q_->IsEmpty() || q_->Eof) return 0;
    TField* f = q_->FieldByName(campo);
    return f->IsNull ? 0 : static_cast<double>(f->AsFloat);
  }
  // Suma de la primera columna de una consulta de una fila.
  double valor(const std::string& texto, const char* campo) {
    sql(texto);
    return num(campo);
  }
  TQuery* operator->() const { return q_.get(); }
  TQuery* get() const { return q_.get(); }

 private:
  std::unique_ptr<TQuery> q_;
};

// Todo programa que usa las cifras del presupuesto también revisa sus límites al grabar.
[[maybe_unused]] const bool kLimitesInstalados = (tv::motor::InstalarLimitesLibros(), true);

std::string T(const AnsiString& s) { return TextoSQL(s).str(); }
// Suma exacta de montos: centavos enteros, pesos solo para mostrar.
std::string SC(const std::string& expr) { return tv::motor::SumaCentavosSql(expr); }
double Pesos(std::int64_t centavos) { return tv::motor::PesosDe(centavos); }
std::shared_ptr<tv::db::Connection> Libros() { return tv::db::ConnectionFor(kAlias); }
std::string N(double v) { return NumeroSQL(v).str(); }
std::string E(std::int64_t v) { return std::to_string(v); }
std::string F(const AnsiString& fechaTexto) { return "'" + MesDiaAnio(fechaTexto).str() + "'"; }
std::string F(TDateTime fecha) { return "'" + MesDiaAnio(fecha).str() + "'"; }

// Certificados de un solo rubro por su campo propio, sin filas en certDispRubros.
const std::string kSoloCampoPropio =
    " not exists (select z.icd from certDispRubros as z where z.icd=cdp.icd)";

// Una sentencia de filas (t, a, b, r, c) de budget/motor/Partes: los certificados van a `partes`
// y cada documento (a su número de certificado, b, c sus centavos) a `documento`.
void LeerPartes(const std::string& sql, tv::motor::PartesCertificados& partes,
                const std::function<void(double a, double b, const std::string& r, std::int64_t c)>& documento) {
  Consulta q;
  q.sql(sql);
  if (q->IsEmpty()) return;
  TField *t = q->FieldByName("t"), *a = q->FieldByName("a"), *b = q->FieldByName("b"), *r = q->FieldByName("r"),
         *c = q->FieldByName("c");
  auto num = [](TField* f) { return f->IsNull ? 0.0 : static_cast<double>(f->AsFloat); };
  for (q->First(); !q->Eof; q->Next()) {
    std::int64_t centavos = std::llround(num(c));
    std::string rubro = r->IsNull ? std::string() : r->AsString.str();
    if (tv::motor::LeerFilaCertificado(partes, t->AsInteger, num(a), rubro, centavos)) continue;
    documento(num(a), num(b), rubro, centavos);
  }
}

// Una fecha de las ventanas como la guardan los libros (un texto que no es fecha queda como está y
// no halla filas).
std::string FechaIso(const AnsiString& texto) {
  TDateTime d;
  return TryStrToDate(texto, d) ? DateToIso(d).str() : texto.str();
}
std::string FechaIso(TDateTime d) { return DateToIso(d).str(); }

// Lo que toca al rubro de los documentos que se reparten por su certificado: `valor` de las filas
// de `desde` (con rp, el registro) con su `fecha` entre las dos dadas, cada documento repartido
// una vez. Solo se leen los certificados con documentos en la ventana; la sentencia es la misma
// para todo rubro y ventana (se prepara una vez).
double PartesDelRubro(const AnsiString& aRubro, const std::string& valor, const std::string& desde, const char* fecha,
                      const std::string& desdeIso, const std::string& hastaIso) {
  if (aRubro.IsEmpty()) return 0;
  std::string donde = " FROM " + desde + " WHERE rp.icd IN (" + tv::motor::CertificadosDelRubroSql("?1") + ") AND " +
                      fecha + ">=?2 AND " + fecha + "<=?3";
  auto conn = Libros();
  tv::db::Stmt& st = conn->CachedStatement(tv::motor::FilasCertificadosSql("SELECT rp.icd" + donde) +
                                           " UNION ALL SELECT " + std::to_string(tv::motor::kDocumento) +
                                           " AS t, rp.icd AS a, 0 AS b, '' AS r, encentavos(" + valor + ") AS c" + donde);
  st.Bind(1, tv::db::Cell::String(aRubro.str()));
  st.Bind(2, tv::db::Cell::String(desdeIso));
  st.Bind(3, tv::db::Cell::String(hastaIso));
  tv::motor::PartesCertificados partes;
  std::vector<std::pair<double, std::int64_t>> documentos;
  while (st.Step()) {
    int t = static_cast<int>(st.Column(0).Number());
    double icd = st.Column(1).Number();
    std::int64_t c = tv::motor::CentavosDeSuma(st.Column(4));
    if (!tv::motor::LeerFilaCertificado(partes, t, icd, st.Column(3).s, c)) documentos.emplace_back(icd, c);
  }
  std::int64_t total = 0;
  std::string rubro = aRubro.str();
  for (const auto& [icd, c] : documentos)
    partes.Documento(icd, c, [&](const std::string& r, std::int64_t parte) {
      if (r == rubro) total += parte;
    });
  return Pesos(total);
}

// Varias sumas en centavos en una sola sentencia ("union all": dos sumas iguales nunca se
// juntan); el resultado es el total de todas, en pesos.
double SumaDeSumas(const std::vector<std::string>& sumas) {
  std::string sql;
  for (size_t i = 0; i < sumas.size(); ++i) sql += (i ? " union all " : "") + sumas[i];
  Consulta q;
  q.sql(sql);
  std::int64_t total = 0;
  for (q->First(); !q->Eof; q->Next()) total += std::llround(q.num("total"));
  return Pesos(total);
}

// Montos del rubro en los certificados (filas propias del certificado o su campo propio).
double SeparadoPorRubro(const AnsiString& aRubro, const std::string& filtroFecha) {
  if (aRubro.IsEmpty()) return 0;
  return SumaDeSumas({"select " + SC("cdr.valor") + " as total from certDispRubros as cdr join mvtCertDisp as cdp on "
                      "cdp.icd=cdr.icd where cdr.rubroPptal=" + T(aRubro) + filtroFecha,
                      "select " + SC("cdp.valor") + " as total from mvtCertDisp as cdp where cdp.rubroPptal=" + T(aRubro) +
                          " and" + kSoloCampoPropio + filtroFecha});
}

std::string Ventana(const char* campo, const std::string& desde, const std::string& hasta) {
  return std::string(" and ") + campo + ">=" + desde + " and " + campo + "<=" + hasta;
}

}  // namespace

// ---- Numeración y pendientes --------------------------------------------------------------

namespace {

// Valor del documento menos lo que cuelga de él, en centavos. Ubicado: el documento es la fila
// actual de la tabla, con su número tal como está guardado.
std::int64_t Pendiente(TTable* tabla, const char* campo, std::int64_t numero, bool ubicado, const std::string& valorSql,
                       const std::string& sumaSql) {
  Consulta q;
  std::string clave = ubicado ? N(tabla->FieldByName(campo)->AsFloat) : E(numero);
  std::int64_t valor = tv::motor::CentavosDe(ubicado ? static_cast<double>(tabla->FieldByName("valor")->AsFloat)
                                                     : q.valor(valorSql + clave, "valor"));
  return valor - std::llround(q.valor(sumaSql + clave, "total"));
}

}  // namespace

std::int64_t getCompromisoPendiente(std::int64_t aICD, bool ubicado) {
  return Pendiente(DM->tblMvtCertDisp, "icd", aICD, ubicado, "select valor from mvtcertdisp where icd=",
                   "select " + SC("valor") + " as total from mvtRegpptal where icd=");
}

std::int64_t getPagoPendienteRP(std::int64_t aIRP, bool ubicado) {
  return Pendiente(DM->tblMvtRegPptal, "irp", aIRP, ubicado, "select valor from mvtRegPptal where irp=",
                   "select " + SC("valor") + " as total from mvtOrdenPago where irp=");
}

std::int64_t getPendienteParaOrden(std::int64_t aIRP, std::int64_t aIOP) {
  Consulta q;
  return getPagoPendienteRP(aIRP, false) +
         std::llround(
             q.valor("select " + SC("valor") + " as total from mvtOrdenPago where iop=" + E(aIOP) + " and irp=" + E(aIRP), "total"));
}

namespace {

std::int64_t OrdenDe(const std::string& irp, AnsiString& aFecha, int& atipoOrden) {
  Consulta q;
  q.sql("select iOrdenServicio,fecha from mvtOrdenServicio where irp=" + irp);
  int filas = q->RecordCount;
  if (filas == 1) {
    aFecha = DateToStr(q->FieldByName("fecha")->AsDateTime);
    atipoOrden = 0;
    return NumeroDocDe(q->FieldByName("iOrdenServicio"));
  }
  if (filas > 1) {
    atipoOrden = 0;
    return -1;
  }
  q.sql("select iOrdenSuministro, fecha from mvtOrdenSumiMaestro where irp=" + irp);
  filas = q->RecordCount;
  if (filas == 1) {
    aFecha = DateToStr(q->FieldByName("fecha")->AsDateTime);
    atipoOrden = 1;
    return NumeroDocDe(q->FieldByName("iOrdenSuministro"));
  }
  if (filas > 1) {
    atipoOrden = 1;
    return -2;
  }
  atipoOrden = 2;
  return 0;
}

}  // namespace

std::int64_t getOrden(std::int64_t airp, AnsiString& aFecha, int& atipoOrden) { return OrdenDe(E(airp), aFecha, atipoOrden); }

std::int64_t getOrden(TField* airp, AnsiString& aFecha, int& atipoOrden) {
  return OrdenDe(airp->IsNull ? std::string("0") : N(airp->AsFloat), aFecha, atipoOrden);
}

AnsiString MensajeVariasOrdenes(std::int64_t aOrden) {
  if (aOrden == -1) return "Existen varias órdenes de servicio asociadas a este registro presupuestal";
  if (aOrden == -2) return "Existen varias órdenes de suministro asociadas a este registro presupuestal";
  return "";
}

bool CPCuadraConOP(std::int64_t valorCP, std::int64_t sumaOP) { return valorCP <= sumaOP && sumaOP * 10 <= valorCP * 13; }

bool validaCP_OP(const AnsiString& aCP) {
  Consulta q;
  // Cada orden una vez; "in" sobre op1..op5 usa el índice de iop en lugar de recorrer todo.
  q.sql(std::string("select a.iop,a.valor as valorOP,b.descdocu,b.numedocu,b.valor \t\t") +
        "from mvtmaestro as b \t\tjoin mvtOrdenPago as a \t\t" +
        "on a.iop in (b.op1,b.op2,b.op3,b.op4,b.op5) \t\t" +
        "where b.descdocu='CP' and b.numedocu=" + T(aCP));
  std::int64_t valorCP = tv::motor::CentavosDe(q.num("valor"));
  std::int64_t suma = 0;
  for (q->First(); !q->Eof; q->Next()) suma += tv::motor::CentavosDe(q.num("valorOP"));
  return CPCuadraConOP(valorCP, suma);
}

// ---- Rubros de un certificado -------------------------------------------------------------

std::vector<RubroCertificado> RubrosDeCertificado(std::int64_t aICD) {
  std::vector<RubroCertificado> rubros;
  Consulta q;
  q.sql("select rubroPptal, valor from certDispRubros where icd=" + std::to_string(aICD));
  double suma = 0;
  for (q->First(); !q->Eof; q->Next()) {
    RubroCertificado r;
    r.rubro = q->FieldByName("rubroPptal")->AsString;
    r.valor = q.num("valor");
    suma += r.valor;
    rubros.push_back(r);
  }
  if (rubros.empty()) {
    q.sql("select rubroPptal, valor from mvtCertDisp where icd=" + std::to_string(aICD));
    if (!q->IsEmpty() && !q->FieldByName("rubroPptal")->AsString.IsEmpty()) {
      RubroCertificado r;
      r.rubro = q->FieldByName("rubroPptal")->AsString;
      r.valor = q.num("valor");
      r.participacion = 1;
      rubros.push_back(r);
    }
    return rubros;
  }
  for (auto& r : rubros)
    r.participacion = suma != 0 ? r.valor / suma : 1.0 / static_cast<double>(rubros.size());
  return rubros;
}

// ---- Saldos de rubros ---------------------------------------------------------------------

double getSumaReintegrosRubro(const AnsiString& aRubro) {
  return Pesos(tv::motor::LeerCifrasRubro(*Libros(), aRubro.str(), "E").reintegrado);
}

double getSumaOPRubro(const AnsiString& aRubro) {
  return Pesos(tv::motor::LeerCifrasRubro(*Libros(), aRubro.str(), "E").pagado);
}

double getSumaOPRubro(const AnsiString& aRubro, TDateTime aFecha1, TDateTime aFecha2) {
  return PartesDelRubro(aRubro, "op.valor", "mvtOrdenPago AS op JOIN mvtRegPptal AS rp ON rp.irp=op.irp", "op.fechaExped",
                        FechaIso(aFecha1), FechaIso(aFecha2));
}

namespace {

// Lee comprobantes de ComprobantesSql (con b entre sus columnas), cada uno una vez, y los reparte:
// a(b, rubro, centavos).
void RepartirComprobantes(const std::string& sql, const tv::motor::PartesCertificados& partes,
                          const std::function<void(double b, const std::string& rubro, std::int64_t c)>& a) {
  Consulta q;
  q.sql(sql);
  if (q->IsEmpty()) return;
  std::map<std::string, TField*> porNombre;
  for (const char* n : {"b", "valor", "iop1", "icd1", "c1", "iop2", "icd2", "c2", "iop3", "icd3", "c3", "iop4", "icd4",
                        "c4", "iop5", "icd5", "c5"})
    porNombre[n] = q->FieldByName(n);
  for (q->First(); !q->Eof; q->Next()) {
    auto columna = [&](const std::string& n) {
      TField* f = porNombre.at(n);
      return std::pair<bool, double>(f->IsNull, f->IsNull ? 0.0 : static_cast<double>(f->AsFloat));
    };
    double b = columna("b").second;
    partes.Comprobante(std::llround(columna("valor").second), tv::motor::OrdenesDelComprobante(columna),
                       [&](const std::string& rubro, std::int64_t c) { a(b, rubro, c); });
  }
}

}  // namespace

double getSumaCPRubro(const AnsiString& aRubro, TDateTime aFecha1, TDateTime aFecha2) {
  // Los comprobantes del periodo que pagan órdenes de los certificados del rubro, buscados desde
  // esas órdenes por el índice de cada campo op ("cross join" fija ese orden: si no, la búsqueda
  // parte de la fecha y recorre todos los comprobantes del periodo). Un comprobante que paga dos
  // órdenes del rubro llega dos veces: se toma una (el mismo documento, valor y órdenes).
  if (aRubro.IsEmpty()) return 0;
  std::string certs = tv::motor::CertificadosDelRubroSql(T(aRubro));
  std::string sql = "select m.descdocu as dd, m.numedocu as nd, encentavos(m.valor) as valor";
  for (int k = 1; k <= 5; ++k) sql += ", m.op" + std::to_string(k) + " as op" + std::to_string(k);
  sql += " from mvtOrdenPago as op join mvtRegPptal as rp on rp.irp=op.irp cross join mvtmaestro as m on (";
  for (int k = 1; k <= 5; ++k) sql += std::string(k > 1 ? " or " : "") + "m.op" + std::to_string(k) + "=op.iop";
  sql += ") where rp.icd in (" + certs + ")" + Ventana("m.fecha", F(aFecha1), F(aFecha2));
  struct Comprobante {
    std::int64_t valor = 0;
    std::vector<double> ordenes;  // sus campos op llenos, en orden
  };
  std::vector<Comprobante> comprobantes;
  std::set<double> nombradas;
  {
    Consulta q;
    q.sql(sql);
    std::set<std::string> vistos;
    for (q->First(); !q->Eof; q->Next()) {
      Comprobante c;
      c.valor = std::llround(q.num("valor"));
      std::string clave = q->FieldByName("dd")->AsString.str() + "|" + q->FieldByName("nd")->AsString.str() + "|" +
                          std::to_string(c.valor);
      for (int k = 1; k <= 5; ++k) {
        TField* f = q->FieldByName(("op" + std::to_string(k)).c_str());
        if (f->IsNull) continue;
        c.ordenes.push_back(static_cast<double>(f->AsFloat));
        clave += "|" + std::to_string(c.ordenes.back());
      }
      if (!vistos.insert(clave).second) continue;
      nombradas.insert(c.ordenes.begin(), c.ordenes.end());
      comprobantes.push_back(std::move(c));
    }
  }
  if (comprobantes.empty()) return 0;
  // Las órdenes que nombran (su certificado, cuando su registro existe) y los certificados del
  // rubro, en una sentencia.
  std::string lista;
  for (double iop : nombradas) lista += (lista.empty() ? "" : ",") + N(iop);
  tv::motor::PartesCertificados partes;
  std::map<double, tv::motor::OrdenPagada> ordenes;
  // (los certificados de esas órdenes: lo de los demás rubros se reparte y no se suma)
  LeerPartes(tv::motor::FilasCertificadosSql("select w.icd from mvtOrdenPago as v join mvtRegPptal as w on w.irp=v.irp "
                                             "where v.iop in (" + lista + ")") +
                 " union all select " + std::to_string(tv::motor::kDocumento) + " as t, op.iop as a, rp.icd as b, (case when rp.icd is null then 'x' else '' end) as r, "
                 "encentavos(op.valor) as c from mvtOrdenPago as op left join mvtRegPptal as rp on rp.irp=op.irp "
                 "where op.iop in (" + lista + ")",
             partes, [&](double iop, double icd, const std::string& sinRegistro, std::int64_t c) {
               tv::motor::OrdenPagada& o = ordenes[iop];
               o.iop = iop;
               o.conRegistro = sinRegistro.empty();
               o.icd = icd;
               o.centavos = c;
             });
  std::int64_t total = 0;
  std::string rubro = aRubro.str();
  for (const Comprobante& c : comprobantes) {
    std::vector<tv::motor::OrdenPagada> suyas;
    for (double iop : c.ordenes) {
      auto it = ordenes.find(iop);
      bool repetida = false;
      for (const auto& o : suyas) repetida = repetida || o.iop == iop;
      if (it != ordenes.end() && !repetida) suyas.push_back(it->second);
    }
    partes.Comprobante(c.valor, suyas, [&](const std::string& r, std::int64_t parte) {
      if (r == rubro) total += parte;
    });
  }
  return Pesos(total);
}

double getDisponibilidadRubro(const AnsiString& aRubro, const AnsiString& aTipo, double* aPagado) {
  std::string tipo = aTipo == "E" ? "E" : "I";
  if (!aPagado || tipo != "E") return Pesos(tv::motor::DisponibleRubro(*Libros(), aRubro.str(), tipo));
  tv::motor::CifrasRubro c = tv::motor::LeerCifrasRubro(*Libros(), aRubro.str(), tipo);
  *aPagado = Pesos(c.pagado);
  return Pesos(c.Disponible());
}

double getApropiadoRubro(const AnsiString& aRubro, const AnsiString& aTipo, const AnsiString& aFechaInicial,
                         const AnsiString& aFechaFinal) {
  if (aTipo != "E") return 0;
  return getSeparadoRubro(aRubro, aFechaInicial, aFechaFinal);
}

double getPresupuestadoRubro(const AnsiString& aRubro, const AnsiString& aTipo, const AnsiString& aFechaInicial,
                             const AnsiString& aFechaFinal) {
  Consulta q;
  std::string columna = aTipo == "E" ? "egreso" : "ingreso";
  return Pesos(std::llround(q.valor("select " + SC("a." + columna) + " as aprobado from mvtPptal as a " +
                     " left join mvtPptalMaestro as b on(a.imvtPptal=b.ImvtPptal and a.tipomvtPptal=b.tipoMvtPptal)" +
                     " where icuenta=" + T(aRubro) + " and b.fecha<=" + F(aFechaFinal) +
                     " and b.fecha>=" + F(aFechaInicial),
                 "aprobado")));
}

double getComprometidoRubro(const AnsiString& aRubro, const AnsiString& aTipo, const AnsiString& aFechaInicial,
                            const AnsiString& aFechaFinal) {
  if (aTipo == "E") return getComprometidoRubro(aRubro, aFechaInicial, aFechaFinal);
  Consulta q;
  q.sql("select " + SC("credito") + " as sumaCred, " + SC("debito") + " as sumaDeb from mvt where rubro=" + T(aRubro) +
        " and fecha<=" + F(aFechaFinal) + " and fecha>=" + F(aFechaInicial));
  return Pesos(std::llround(q.num("sumaCred")) - std::llround(q.num("sumaDeb")));
}

double getComprometidoRubro(const AnsiString& aRubro, const AnsiString& aFechaInicial,
                            const AnsiString& aFechaFinal) {
  return PartesDelRubro(aRubro, "rp.valor", "mvtRegPptal AS rp", "rp.fechaExped", FechaIso(aFechaInicial),
                        FechaIso(aFechaFinal));
}

double getSeparadoRubro(const AnsiString& aRubro, const AnsiString& aFechaInicial, const AnsiString& aFechaFinal) {
  return SeparadoPorRubro(aRubro, Ventana("cdp.fechaExped", F(aFechaInicial), F(aFechaFinal)));
}

// ---- Saldos de todos los rubros --------------------------------------------------------------

namespace {

// Las dos ventanas de un saldo agrupado: antes del periodo y el periodo.
struct Ventanas {
  std::string antesDesde, antesHasta, desde, hasta;  // fechas ya escritas para SQL
  // La expresión dentro de cada ventana de la fecha dada, nula fuera de ella.
  std::string antes(const char* fecha, const std::string& expr) const {
    return "(case when " + Entre(fecha, antesDesde, antesHasta) + " then " + expr + " end)";
  }
  std::string periodo(const char* fecha, const std::string& expr) const {
    return "(case when " + Entre(fecha, desde, hasta) + " then " + expr + " end)";
  }
  // Filas en alguna de las dos ventanas.
  std::string alguna(const char* fecha) const {
    return " and ((" + Entre(fecha, antesDesde, antesHasta) + ") or (" + Entre(fecha, desde, hasta) + "))";
  }
  static std::string Entre(const char* fecha, const std::string& d, const std::string& h) {
    return std::string(fecha) + ">=" + d + " and " + fecha + "<=" + h;
  }
};

// Cada consulta da filas (rubro, parte, antes, periodo) en centavos.
CadenaPorRubro SumarPartes(const std::vector<std::string>& consultas, int partes) {
  std::map<std::string, std::vector<MontoVentanas>> porParte;
  Consulta q;
  for (const auto& sql : consultas) {
    q.sql(sql);
    for (q->First(); !q->Eof; q->Next()) {
      std::string rubro = q->FieldByName("rubro")->AsString.str();
      if (rubro.empty()) continue;
      auto& v = porParte[rubro];
      v.resize(partes);
      auto& m = v.at(static_cast<size_t>(q->FieldByName("parte")->AsInteger));
      m.antes = q.num("antes");
      m.periodo = q.num("periodo");
    }
  }
  // Las partes vienen en centavos enteros: se suman enteras y pasan a pesos al final.
  CadenaPorRubro totales;
  for (const auto& [rubro, v] : porParte) {
    std::int64_t antes = 0, periodo = 0;
    for (const auto& m : v) {
      antes += std::llround(m.antes);
      periodo += std::llround(m.periodo);
    }
    totales[rubro] = {Pesos(antes), Pesos(periodo)};
  }
  return totales;
}

// Lo repartido de cada rubro en las dos ventanas, en pesos; b dice en cuáles cae el documento
// (1 antes, 2 el periodo, 3 ambas).
struct CadenaEnCentavos {
  std::map<std::string, std::pair<std::int64_t, std::int64_t>> porRubro;
  void Sumar(double b, const std::string& rubro, std::int64_t c) {
    auto& v = porRubro[rubro];
    int ventanas = static_cast<int>(b);
    if (ventanas & 1) v.first += c;
    if (ventanas & 2) v.second += c;
  }
  CadenaPorRubro EnPesos() const {
    CadenaPorRubro r;
    for (const auto& [rubro, v] : porRubro) r[rubro] = {Pesos(v.first), Pesos(v.second)};
    return r;
  }
};

std::string EnVentanas(const Ventanas& v, const char* fecha) {
  return "(case when " + Ventanas::Entre(fecha, v.antesDesde, v.antesHasta) + " then 1 else 0 end)+(case when " +
         Ventanas::Entre(fecha, v.desde, v.hasta) + " then 2 else 0 end)";
}

// Los documentos de `desde` (con rp, el registro) en alguna ventana de su `fecha`, cada uno
// repartido por su certificado; todos los certificados se leen en la misma sentencia.
CadenaPorRubro DocumentosPorRubro(const Ventanas& v, const char* fecha, const std::string& valor,
                                  const std::string& desde) {
  tv::motor::PartesCertificados partes;
  std::vector<std::tuple<double, double, std::int64_t>> documentos;
  LeerPartes(tv::motor::FilasCertificadosSql("") + " union all select " + std::to_string(tv::motor::kDocumento) +
                 " as t, rp.icd as a, " + EnVentanas(v, fecha) + " as b, '' as r, encentavos(" + valor +
                 ") as c from " + desde + " where rp.icd is not null" + v.alguna(fecha),
             partes, [&](double icd, double b, const std::string&, std::int64_t c) { documentos.emplace_back(icd, b, c); });
  CadenaEnCentavos cadena;
  for (const auto& [icd, b, c] : documentos)
    partes.Documento(icd, c, [&, b = b](const std::string& rubro, std::int64_t parte) { cadena.Sumar(b, rubro, parte); });
  return cadena.EnPesos();
}

}  // namespace

CadenaPorRubro getSeparadoRubros(const AnsiString& aAntesDesde, const AnsiString& aAntesHasta,
                                 const AnsiString& aDesde, const AnsiString& aHasta) {
  Ventanas v{F(aAntesDesde), F(aAntesHasta), F(aDesde), F(aHasta)};
  const char* fecha = "cdp.fechaExped";
  auto via = [&](const char* tabla, const char* parte, const std::string& resto) {
    std::string campo = std::string(tabla) + ".rubroPptal", valor = std::string(tabla) + ".valor";
    return "select " + campo + " as rubro, " + parte + " as parte, " + SC(v.antes(fecha, valor)) +
           " as antes, " + SC(v.periodo(fecha, valor)) + " as periodo " + resto + " and " + campo +
           " is not null" + v.alguna(fecha) + " group by " + campo;
  };
  return SumarPartes(
      // Desde los certificados: por el índice de rubros serían saltos sueltos a ambas tablas.
      {via("cdr", "0", "from mvtCertDisp as cdp cross join certDispRubros as cdr on cdr.icd=cdp.icd where 1=1"),
       via("cdp", "1", "from mvtCertDisp as cdp where" + kSoloCampoPropio)},
      2);
}

CadenaPorRubro getComprometidoRubros(const AnsiString& aAntesDesde, const AnsiString& aAntesHasta,
                                     const AnsiString& aDesde, const AnsiString& aHasta) {
  return DocumentosPorRubro({F(aAntesDesde), F(aAntesHasta), F(aDesde), F(aHasta)}, "rp.fechaExped", "rp.valor",
                            "mvtRegPptal as rp");
}

CadenaPorRubro getSumaOPRubros(TDateTime aAntesDesde, TDateTime aAntesHasta, TDateTime aDesde, TDateTime aHasta) {
  return DocumentosPorRubro({F(aAntesDesde), F(aAntesHasta), F(aDesde), F(aHasta)}, "op.fechaExped", "op.valor",
                            "mvtOrdenPago as op join mvtRegPptal as rp on rp.irp=op.irp");
}

CadenaPorRubro getSumaCPRubros(TDateTime aAntesDesde, TDateTime aAntesHasta, TDateTime aDesde, TDateTime aHasta) {
  Ventanas v{F(aAntesDesde), F(aAntesHasta), F(aDesde), F(aHasta)};
  tv::motor::PartesCertificados partes;
  LeerPartes(tv::motor::FilasCertificadosSql(""), partes, [](double, double, const std::string&, std::int64_t) {});
  // Cada comprobante de las ventanas una vez, con las órdenes de sus cinco campos.
  CadenaEnCentavos cadena;
  RepartirComprobantes(
      tv::motor::ComprobantesSql(EnVentanas(v, "m.fecha") + " as b",
                                 "mvtmaestro as m",
                                 "(m.op1 is not null or m.op2 is not null or m.op3 is not null or m.op4 is not null or "
                                 "m.op5 is not null)" + v.alguna("m.fecha")),
      partes, [&](double b, const std::string& rubro, std::int64_t c) { cadena.Sumar(b, rubro, c); });
  return cadena.EnPesos();
}

// ---- Cifras de muchos rubros -------------------------------------------------------------

namespace {

// Los rubros del plan del tipo, como condición SQL sobre un campo de rubro.
std::string EnPlan(const AnsiString& aTipo) {
  return " in (select p.icuenta from plPpto as p where p.tipoCuenta=" + T(aTipo) + ")";
}

// Una sentencia de filas (rubro, parte, total): las partes de cada rubro en su lugar, 0 las que
// no vinieron. Las partes se juntan con "union all" en una sola ida y vuelta.
std::map<std::string, std::vector<double>> PartesPorRubro(const std::vector<std::string>& aPartes) {
  std::string sql;
  for (size_t i = 0; i < aPartes.size(); ++i) sql += (i ? " union all " : "") + aPartes[i];
  std::map<std::string, std::vector<double>> porRubro;
  Consulta q;
  q.sql(sql);
  for (q->First(); !q->Eof; q->Next()) {
    TField* rubro = q->FieldByName("rubro");
    if (rubro->IsNull) continue;
    auto& v = porRubro[rubro->AsString.str()];
    v.resize(aPartes.size());
    v.at(static_cast<size_t>(q->FieldByName("parte")->AsInteger)) = q.num("total");
  }
  return porRubro;
}

// Cada rubro con su cifra; los rubros dados quedan aunque no tengan filas.
CifraPorRubro Combinar(const std::map<std::string, std::vector<double>>& aPartes, size_t aCuantas,
                       const std::vector<std::string>* aDados, double (*aCifra)(const std::vector<double>&)) {
  CifraPorRubro cifras;
  std::vector<double> ceros(aCuantas, 0.0);
  if (aDados)
    for (const auto& r : *aDados) cifras[r] = aCifra(ceros);
  for (const auto& [rubro, v] : aPartes) cifras[rubro] = aCifra(v);
  return cifras;
}

// Cifras en centavos de PartesPorRubro, en pesos.
double EnPesos(double centavos) { return Pesos(std::llround(centavos)); }

CifraPorRubro EnPesos(const tv::motor::DisponiblePorRubro& d) {
  CifraPorRubro r;
  for (const auto& [rubro, c] : d) r[rubro] = Pesos(c);
  return r;
}

}  // namespace

double CifraDe(const CifraPorRubro& aCifras, const AnsiString& aRubro) {
  auto it = aCifras.find(aRubro.str());
  return it == aCifras.end() ? 0 : it->second;
}

CifraPorRubro getDisponibilidadRubros(const AnsiString& aTipo, const std::vector<std::string>& aRubros) {
  return EnPesos(tv::motor::DisponiblesRubros(*Libros(), aTipo == "E" ? "E" : "I", &aRubros));
}

CifraPorRubro getDisponibilidadRubros(const AnsiString& aTipo) {
  return EnPesos(tv::motor::DisponiblesRubros(*Libros(), aTipo == "E" ? "E" : "I", nullptr));
}

CifraPorRubro getPresupuestadoRubros(const AnsiString& aTipo, const AnsiString& aFechaInicial,
                                     const AnsiString& aFechaFinal) {
  std::string columna = aTipo == "E" ? "egreso" : "ingreso";
  auto partes = PartesPorRubro(
      {"select a.icuenta as rubro, 0 as parte, " + SC("a." + columna) + " as total from mvtPptal as a" +
       " left join mvtPptalMaestro as b on(a.imvtPptal=b.ImvtPptal and a.tipomvtPptal=b.tipoMvtPptal)" +
       " where a.icuenta" + EnPlan(aTipo) + " and b.fecha<=" + F(aFechaFinal) + " and b.fecha>=" +
       F(aFechaInicial) + " group by a.icuenta"});
  return Combinar(partes, 1, nullptr, [](const std::vector<double>& v) { return EnPesos(v[0]); });
}

CifraPorRubro getEjecutadoIngresoRubros(const AnsiString& aFechaInicial, const AnsiString& aFechaFinal) {
  std::string filtro = " where rubro" + EnPlan("I") + " and fecha<=" + F(aFechaFinal) + " and fecha>=" +
                       F(aFechaInicial) + " group by rubro";
  auto partes = PartesPorRubro({"select rubro as rubro, 0 as parte, " + SC("credito") + " as total from mvt" + filtro,
                                "select rubro as rubro, 1 as parte, " + SC("debito") + " as total from mvt" + filtro});
  return Combinar(partes, 2, nullptr, [](const std::vector<double>& v) { return EnPesos(v[0] - v[1]); });
}

// ---- Plan de rubros -----------------------------------------------------------------------

bool EsRubroHoja(const AnsiString& aCuenta, const AnsiString& aTipoCuenta) {
  std::string patron = tv::db::EscapeLikePattern(aCuenta.str());
  std::string sql = "select icuenta from plPpto where tipoCuenta=" + T(aTipoCuenta);
  if (aCuenta.Pos(".") > 0)
    sql += " and icuenta like '" + patron + ".%' escape '\\'";
  else
    sql += " and icuenta like '" + patron + "%' escape '\\' and icuenta<>" + T(aCuenta);
  Consulta q;
  q.sql(sql);
  return q->IsEmpty();
}
