/*
 * Splits a document's cents among budget items with the largest-remainder rule in Repartir, using
 * the rows and own field that PartesCertificados holds for each certificate as weights. Rows
 * selected by FilasCertificadosSql are fed through LeerFilaCertificado into Fila and CampoPropio.
 * Documento, Parte and Comprobante then split amounts from that stored state only, so the reading
 * must come first. ComprobantesSql and OrdenesDelComprobante turn a voucher's five order fields
 * into OrdenPagada values for Comprobante.
 */
#include "budget/motor/Partes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tv::motor {

std::vector<std::int64_t> Repartir(std::int64_t total, const std::vector<std::int64_t>& pesos) {
  using I = __int128;
  const size_t n = pesos.size();
  std::vector<std::int64_t> partes(n, 0);
  if (n == 0) return partes;
  // Products of total and weight run in 128 bits, so two large int64 values cannot overflow before
  // the division.
  std::vector<I> w(pesos.begin(), pesos.end());
  I suma = 0;
  for (I x : w) suma += x;
  // Weights that sum to 0 are replaced by equal weights of 1.
  if (suma == 0) {
    w.assign(n, 1);
    suma = static_cast<I>(n);
  }
  // A negative sum has every weight flipped, so the divisor is positive and the shares keep their
  // proportions.
  if (suma < 0) {
    for (I& x : w) x = -x;
    suma = -suma;
  }
  const bool negativo = total < 0;
  const I t = negativo ? -static_cast<I>(total) : static_cast<I>(total);
  // Pisos exactos (también de un peso negativo) y sus restos; lo que falta es menos que n.
  std::vector<I> resto(n);
  I asignado = 0;
  for (size_t i = 0; i < n; ++i) {
    // C++ division truncates toward zero, so a negative numerator gives q one too high and a
    // negative r; moving q down and r up by suma makes 0 ≤ r < suma. E.g. num −7, suma 3: q −2, r
    // −1 becomes q −3, r 2.
    I num = t * w[i], q = num / suma, r = num % suma;
    if (r < 0) {
      q -= 1;
      r += suma;
    }
    partes[i] = static_cast<std::int64_t>(q);
    resto[i] = r;
    asignado += q;
  }
  std::vector<size_t> orden(n);
  std::iota(orden.begin(), orden.end(), size_t{0});
  std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return resto[a] > resto[b]; });
  // The remainders sum to suma × (t − asignado) and each is below suma, so falta is below n. E.g.
  // 10 over {1,1,1}: floors 3,3,3, each remainder 1, falta 1; stable_sort keeps the tie in input
  // order, giving {4,3,3}.
  for (I k = 0, falta = t - asignado; k < falta && k < static_cast<I>(n); ++k) partes[orden[static_cast<size_t>(k)]] += 1;
  // A negative total was split as its absolute value; negating every part keeps the sum equal to
  // total.
  if (negativo)
    for (auto& p : partes) p = -p;
  return partes;
}

void PartesCertificados::Fila(double icd, const std::string& rubro, std::int64_t centavos) {
  // Repeated rows of the same certificate and item add their cents and row count; the map keeps
  // items in code order, which is the order of the weights.
  Certificado& c = certificados_[icd];
  c.conFilas = true;
  Peso& p = c.rubros[rubro];
  p.centavos += centavos;
  p.filas += 1;
}

// Only the last own field read for a certificate is kept.
void PartesCertificados::CampoPropio(double icd, const std::string& rubro) { certificados_[icd].propio = rubro; }

void PartesCertificados::Documento(double icd, std::int64_t centavos, const Destino& a) const {
  Cada(icd, centavos, [&](const std::string& rubro, std::int64_t parte) {
    // An empty item took its share in Cada and only loses the delivery, so the other items do not
    // grow.
    if (!rubro.empty()) a(rubro, parte);
  });
}

std::int64_t PartesCertificados::Parte(double icd, std::int64_t centavos, const std::string& rubro) const {
  std::int64_t suya = 0;
  Cada(icd, centavos, [&](const std::string& r, std::int64_t parte) {
    if (r == rubro) suya += parte;
  });
  return suya;
}

// A certificate known only by its own field returns false here; one with rows but none for the
// item returns true with 0.
bool PartesCertificados::PedidoDelRubro(double icd, const std::string& rubro, std::int64_t& centavos) const {
  auto it = certificados_.find(icd);
  if (it == certificados_.end() || !it->second.conFilas) return false;
  auto r = it->second.rubros.find(rubro);
  centavos = r == it->second.rubros.end() ? 0 : r->second.centavos;
  return true;
}

void PartesCertificados::Cada(double icd, std::int64_t centavos, const Destino& a) const {
  auto it = certificados_.find(icd);
  if (it == certificados_.end()) return;
  const Certificado& c = it->second;
  // Without rows, the whole amount goes to the own field, or nowhere when that is empty.
  if (!c.conFilas) {
    if (!c.propio.empty()) a(c.propio, centavos);
    return;
  }
  // A single item takes the whole amount without calling Repartir.
  if (c.rubros.size() == 1) {
    a(c.rubros.begin()->first, centavos);
    return;
  }
  std::vector<std::int64_t> pesos;
  std::int64_t suma = 0;
  for (const auto& [rubro, p] : c.rubros) {
    pesos.push_back(p.centavos);
    suma += p.centavos;
  }
  // When the rows sum to 0 cents, each item is weighted by how many rows it has.
  if (suma == 0) {
    pesos.clear();
    for (const auto& [rubro, p] : c.rubros) pesos.push_back(p.filas);
  }
  std::vector<std::int64_t> partes = Repartir(centavos, pesos);
  size_t i = 0;
  for (const auto& [rubro, p] : c.rubros) a(rubro, partes[i++]);
}

void PartesCertificados::Comprobante(std::int64_t centavos, const std::vector<OrdenPagada>& ordenes,
                                     const Destino& a) const {
  // Los certificados en orden de número; las órdenes sin registro, aparte y primero.
  struct Grupo {
    std::int64_t centavos = 0, ordenes = 0;
  };
  // Every order without a record goes under key (false, 0.0); false < true makes that group sort
  // before any certificate.
  std::map<std::pair<bool, double>, Grupo> grupos;
  std::int64_t suma = 0;
  for (const OrdenPagada& o : ordenes) {
    Grupo& g = grupos[{o.conRegistro, o.conRegistro ? o.icd : 0.0}];
    g.centavos += o.centavos;
    g.ordenes += 1;
    suma += o.centavos;
  }
  if (grupos.empty()) return;
  std::vector<std::int64_t> pesos;
  // Weights are each group's cents, or its order count when all cents sum to 0.
  for (const auto& [clave, g] : grupos) pesos.push_back(suma != 0 ? g.centavos : g.ordenes);
  std::vector<std::int64_t> partes = Repartir(centavos, pesos);
  size_t i = 0;
  for (const auto& [clave, g] : grupos) {
    // The group without a record gets a part that is never delivered but still lowers what the
    // certificates receive. E.g. 100 cents over an unrecorded 40 and two orders of certificate 5
    // at 30 each gives 40 and 60; only the 60 is split among certificate 5's items.
    if (clave.first) Documento(clave.second, partes[i], a);
    ++i;
  }
}

std::string CertificadosDelRubroSql(const std::string& k) {
  // k is pasted into the text twice, so it must already be SQL. The second branch adds
  // certificates whose own field names the item only when they have no rows.
  return "select z.icd from certDispRubros as z where z.rubroPptal=" + k +
         " union select y.icd from mvtCertDisp as y where y.rubroPptal=" + k +
         " and not exists (select x.icd from certDispRubros as x where x.icd=y.icd)";
}

std::string FilasCertificadosSql(const std::string& certificados) {
  std::string en = certificados.empty() ? "" : " and cdr.icd in (" + certificados + ")";
  std::string enPropio = certificados.empty() ? "" : " and cdp.icd in (" + certificados + ")";
  // b is always 0 and own fields carry 0 cents; the own-field branch leaves out certificates that
  // have rows, as Cada does.
  return "select " + std::to_string(kFilaCertificado) +
         " as t, cdr.icd as a, 0 as b, cdr.rubroPptal as r, encentavos(cdr.valor) as c from certDispRubros as cdr "
         "where 1=1" + en +
         " union all select " + std::to_string(kCampoPropio) +
         " as t, cdp.icd as a, 0 as b, cdp.rubroPptal as r, 0 as c from mvtCertDisp as cdp where cdp.rubroPptal<>''" +
         enPropio + " and not exists (select x.icd from certDispRubros as x where x.icd=cdp.icd)";
}

bool LeerFilaCertificado(PartesCertificados& p, int t, double icd, const std::string& rubro, std::int64_t centavos) {
  if (t == kFilaCertificado) {
    p.Fila(icd, rubro, centavos);
    return true;
  }
  if (t == kCampoPropio) {
    p.CampoPropio(icd, rubro);
    return true;
  }
  return false;
}

std::string ComprobantesSql(const std::string& columnas, const std::string& desde, const std::string& donde) {
  // The caller's `desde` must name the voucher table as m, which the joins below refer to.
  std::string sql = "select " + columnas + (columnas.empty() ? "" : ", ") + "encentavos(m.valor) as valor";
  std::string uniones;
  for (int j = 1; j <= 5; ++j) {
    std::string s = std::to_string(j), o = "o" + s, r = "r" + s;
    // For j=1 this adds "o1.iop as iop1, r1.icd as icd1, encentavos(o1.valor) as c1"; the left
    // joins keep the voucher row when a field names no order or the order has no record.
    sql += ", " + o + ".iop as iop" + s + ", " + r + ".icd as icd" + s + ", encentavos(" + o + ".valor) as c" + s;
    uniones += " left join mvtOrdenPago as " + o + " on " + o + ".iop=m.op" + s + " left join mvtRegPptal as " + r +
               " on " + r + ".irp=" + o + ".irp";
  }
  return sql + " from " + desde + uniones + (donde.empty() ? "" : " where " + donde);
}

std::vector<OrdenPagada> OrdenesDelComprobante(
    const std::function<std::pair<bool, double>(const std::string&)>& columna) {
  std::vector<OrdenPagada> ordenes;
  for (int j = 1; j <= 5; ++j) {
    std::string s = std::to_string(j);
    auto iop = columna("iop" + s);
    if (iop.first) continue;  // el campo no nombra una orden que exista
    bool repetida = false;
    // An order named in two fields counts once, so its cents are not weighted twice.
    for (const auto& o : ordenes) repetida = repetida || o.iop == iop.second;
    if (repetida) continue;
    OrdenPagada o;
    o.iop = iop.second;
    auto icd = columna("icd" + s);
    // A null icd means the order's record does not exist; the order then falls into the group
    // without a certificate.
    o.conRegistro = !icd.first;
    o.icd = icd.second;
    // The column arrives as a double and is rounded to the nearest integer cent.
    o.centavos = std::llround(columna("c" + s).second);
    ordenes.push_back(o);
  }
  return ordenes;
}

}  // namespace tv::motor
