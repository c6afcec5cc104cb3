/*
 * Saves a certificate of availability in one transaction through GrabarCertificado, which runs
 * three checks in order and stops after the first one that records errors. The checks are field
 * consistency, then the number (new) or stored version (edit), then the available balance of each
 * rubro the certificate increases. Only when all pass does Escribir write the header, the PAC
 * months and the rubro rows; the new version is then returned for the next edit. Amounts are
 * integers as CentavosDe gives them, and rubro balances come from DisponiblesRubros.
 */
#include "budget/motor/CertificadoMotor.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "budget/motor/CifrasRubro.h"
#include "shared/motor/Montos.h"
#include "shared/motor/Numeracion.h"
#include "shared/motor/PorLotes.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

std::string Numero(std::int64_t n) { return std::to_string(n); }

// Records every failing rule instead of stopping. Example: valor 100 with rubros 60 and 30 fails
// the rubro sum, while func 70 with inv 30 passes.
void RevisarCampos(const Certificado& c, Resultado& res) {
  if (c.icd <= 0) res.Error("icd", "El número del certificado de disponibilidad debe ser un entero mayor que 0.");
  if (c.valor <= 0) res.Error("valor", "El valor debe ser mayor que 0.");
  std::int64_t rubros = 0;
  for (const auto& r : c.rubros) rubros += r.valor;
  if (rubros != c.valor) res.Error("rubros", "El valor del CDP no coincide con la suma de separado para cada rubro.");
  if (c.func + c.inv != c.valor)
    res.Error("valor", "La suma de inversión mas funcionamiento es diferente del valor solicitado.");
}

void RevisarNumeroYVersion(Libros& l, const Certificado& c, const CertificadoTraido& t, Resultado& res) {
  if (t.nuevo) {
    // Tampoco uno que nombran los registros, rubros o PAC de un certificado borrado.
    RevisarNumeroNuevo(l.Conexion(), Numerado::Certificado, c.icd, res);
    return;
  }
  // An edit saves only if the stored version still equals the one read when the certificate was
  // loaded, so a change saved meanwhile is not overwritten.
  if (l.Version("CD", c.icd) != t.version) res.Error("version", kDocumentoModificado);
}

std::vector<RubroCertificadoMonto> FilasGuardadas(Libros& l, std::int64_t icd) {
  std::vector<RubroCertificadoMonto> filas;
  // Ordered by rowid so rows come back in insertion order, which lets the comparison in Escribir
  // recognise unchanged rows; a null rubro reads as empty.
  tv::db::Stmt st = l.Conexion().Prepare("select rubroPptal, valor from certDispRubros where icd=" + Numero(icd) +
                                         " order by rowid");
  while (st.Step()) {
    Cell rubro = st.Column(0);
    filas.push_back({rubro.IsNull() ? std::string() : rubro.s, CentavosDe(st.Column(1).Number())});
  }
  return filas;
}

// Lo que el certificado guardado separa en cada rubro: sus filas o, sin filas, su campo propio.
std::map<std::string, std::int64_t> SeparadoGuardado(Libros& l, std::int64_t icd) {
  std::map<std::string, std::int64_t> r;
  std::vector<RubroCertificadoMonto> filas = FilasGuardadas(l, icd);
  for (const auto& f : filas) r[f.rubro] += f.valor;
  // With no rubro rows, the header's rubroPptal and valor count instead.
  if (!filas.empty()) return r;
  tv::db::Stmt st = l.Conexion().Prepare("select rubroPptal, valor from mvtCertDisp where icd=?");
  st.Bind(1, NumeroCelda(icd));
  if (st.Step() && st.Column(0).kind == Cell::Text && !st.Column(0).s.empty())
    r[st.Column(0).s] += CentavosDe(st.Column(1).Number());
  return r;
}

std::string FraseSinDisponible(const std::string& rubro, std::int64_t pedido, bool aumento, std::int64_t disponible) {
  return "No hay disponible en el rubro " + rubro + (aumento ? ": el aumento es " : ": se piden ") +
         TextoMonto(pedido) + " y hay " + TextoMonto(disponible) + " disponibles.";
}

// Solo lo que el certificado aumenta en cada rubro se mide contra su disponible guardado.
void RevisarDisponibles(Libros& l, const Certificado& c, const CertificadoTraido& t, Resultado& res) {
  std::map<std::string, std::int64_t> pedido, antes;
  std::vector<std::string> orden;
  for (const auto& r : c.rubros) {
    if (!pedido.count(r.rubro)) orden.push_back(r.rubro);
    pedido[r.rubro] += r.valor;
  }
  // For a new certificate antes stays empty, so each rubro's whole amount is an increase.
  if (!t.nuevo) antes = SeparadoGuardado(l, c.icd);
  // Los disponibles de los rubros que aumentan, juntos: una consulta, no una por rubro.
  std::vector<std::string> aumentan;
  for (const std::string& rubro : orden)
    if (pedido[rubro] - antes[rubro] > 0) aumentan.push_back(rubro);
  // When no rubro increases, DisponiblesRubros returns at once without querying.
  DisponiblePorRubro disponibles = DisponiblesRubros(l.Conexion(), "E", &aumentan);
  for (const std::string& rubro : aumentan) {
    std::int64_t aumento = pedido[rubro] - antes[rubro];
    std::int64_t disponible = disponibles[rubro];
    if (aumento > disponible)
      res.Error("rubros", FraseSinDisponible(rubro, aumento, !t.nuevo && antes[rubro] != 0, disponible));
  }
}

void Escribir(Libros& l, const Certificado& c, bool nuevo) {
  if (nuevo)
    l.Ejecutar("insert into mvtCertDisp (FechaExped, fechaVenc, objetoGasto, valor, func, inv, vigFiscal, icd) "
               "values (?,?,?,?,?,?,?,?)",
               {Cell::String(c.fechaExped), Cell::String(c.fechaVenc), TextoCelda(c.objetoGasto), MontoCelda(c.valor),
                MontoCelda(c.func), MontoCelda(c.inv), TextoCelda(c.vigFiscal), NumeroCelda(c.icd)});
  else
    // Sus rubros quedan en certDispRubros: el campo propio se vacía para no separar dos veces.
    l.Ejecutar("update mvtCertDisp set FechaExped=?, fechaVenc=?, objetoGasto=?, valor=?, func=?, inv=?, "
               "vigFiscal=?, rubroPptal=null where icd=?",
               {Cell::String(c.fechaExped), Cell::String(c.fechaVenc), TextoCelda(c.objetoGasto), MontoCelda(c.valor),
                MontoCelda(c.func), MontoCelda(c.inv), TextoCelda(c.vigFiscal), NumeroCelda(c.icd)});
  // A pac row is created when missing, so the single update below always has a row in which to set
  // all twelve months.
  if (!l.Existe("select 1 from pac where icd=?", {NumeroCelda(c.icd)}))
    l.Ejecutar("insert into pac (icd) values (?)", {NumeroCelda(c.icd)});
  std::string meses;
  std::vector<Cell> montos;
  for (int m = 1; m <= 12; ++m) {
    // Builds "m1=?, m2=?, ... m12=?" with the amounts in the same order and appends the icd last
    // for the where clause.
    meses += (m > 1 ? ", m" : "m") + std::to_string(m) + "=?";
    montos.push_back(MontoCelda(c.pac[m - 1]));
  }
  montos.push_back(NumeroCelda(c.icd));
  l.Ejecutar("update pac set " + meses + " where icd=?", montos);
  // Filas iguales a las guardadas no se reescriben: sus rubros no cambian.
  if (FilasGuardadas(l, c.icd) == c.rubros) return;
  // Otherwise every stored row is deleted and the rubros are reinserted, three values per row, all
  // sent together by Enviar.
  l.Ejecutar("delete from certDispRubros where icd=?", {NumeroCelda(c.icd)});
  InsercionMultiple filas(l.Conexion(), "insert into certDispRubros (icd, rubropptal, valor) values ", 3);
  for (const auto& r : c.rubros) filas.Fila({NumeroCelda(c.icd), Cell::String(r.rubro), MontoCelda(r.valor)});
  filas.Enviar();
}

}  // namespace

Resultado GrabarCertificado(const Certificado& c, const CertificadoTraido& t) {
  return EnTransaccion([&](Libros& l, Resultado& res) {
    RevisarCampos(c, res);
    if (!res.Grabado()) return;
    RevisarNumeroYVersion(l, c, t, res);
    if (!res.Grabado()) return;
    RevisarDisponibles(l, c, t, res);
    if (!res.Grabado()) return;
    Escribir(l, c, t.nuevo);
    // The version is read after writing, for the caller to send back as t.version on the next
    // save.
    res.version = l.Version("CD", c.icd);
  });
}

long long VersionCertificado(std::int64_t icd) {
  // Opens its own Libros only to read the current version.
  Libros l;
  return l.Version("CD", icd);
}

}  // namespace tv::motor
