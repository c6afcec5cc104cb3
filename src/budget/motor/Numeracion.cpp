/*
 * Describes each numbered document kind through a fixed table: its own table and number column,
 * plus the other tables that carry its number. That description drives proposing and vetting
 * numbers. SiguienteLibre takes the highest number found in the document's table or any naming
 * table and adds one. NombradoPorOtros lists the naming tables that still hold a number whose
 * document row is gone. RevisarNumeroNombrado turns that list into a "numero" error with a
 * proposed number. Overloads taking Libros read inside the caller's transaction, and the others
 * open their own Libros.
 */
#include "budget/motor/Numeracion.h"

#include <algorithm>
#include <cmath>

namespace tv::motor {

namespace {

using tv::db::Cell;

std::int64_t Entero(const Cell& c) {
  return c.kind == Cell::Int ? c.i : static_cast<std::int64_t>(std::floor(c.Number()));
}

std::string Numero(std::int64_t n) { return std::to_string(n); }

}  // namespace

// The descriptions are function-local statics built on first use; any value other than the first
// three enumerators falls through default to the supply order.
const Numeracion& NumeracionDe(Numerado d) {
  static const Numeracion certificado{
      "mvtCertDisp", "icd", "CD", "certificado de disponibilidad", false,
      {{"pac", "icd", "un PAC"}, {"mvtRegPptal", "icd", "registros presupuestales"},
       {"certDispRubros", "icd", "rubros"}},
      "El primer número es 1. Imposible disminuir.", "El anterior CD debe tener un número no consecutivo."};
  static const Numeracion registro{
      "mvtRegPptal", "irp", "RP", "registro presupuestal", false,
      {{"mvtOrdenPago", "irp", "órdenes de pago"}, {"mvtOrdenServicio", "irp", "órdenes de servicio"},
       {"mvtOrdenSumiMaestro", "irp", "órdenes de suministro"}},
      "El anterior Reg. Pptal. debe tener un número no consecutivo.",
      "El anterior Reg. Pptal. debe tener un número no consecutivo."};
  static const Numeracion servicio{"mvtOrdenServicio", "iOrdenServicio", "OS", "orden de servicio", true, {},
                                   "Inicio de la numeración.",
                                   "La orden anterior debe tener un número no consecutivo."};
  static const Numeracion suministro{"mvtOrdenSumiMaestro", "iOrdenSuministro", "SU", "orden de suministro", true,
                                     {{"mvtOrdenSuministro", "iOrdenSuministro", "renglones"}},
                                     "Inicio de la numeración.",
                                     "La orden anterior debe tener un número no consecutivo."};
  switch (d) {
    case Numerado::Certificado: return certificado;
    case Numerado::Registro: return registro;
    case Numerado::OrdenServicio: return servicio;
    default: return suministro;
  }
}

std::int64_t SiguienteLibre(Libros& l, Numerado documento) {
  const Numeracion& d = NumeracionDe(documento);
  std::int64_t alto = 0;
  // max over an empty table is NULL and is skipped, so with nothing stored alto stays 0 and the
  // proposal is 1. Example: mvtCertDisp max 7, mvtRegPptal max icd 9, gives 10.
  Cell m = l.Valor(std::string("select max(") + d.campo + ") from " + d.tabla);
  if (!m.IsNull()) alto = std::max(alto, Entero(m));
  for (const Nombrador& n : d.siguen) {
    Cell c = l.Valor(std::string("select max(") + n.campo + ") from " + n.tabla);
    if (!c.IsNull()) alto = std::max(alto, Entero(c));
  }
  return alto + 1;
}

std::int64_t SiguienteLibre(Numerado documento) {
  Libros l;
  return SiguienteLibre(l, documento);
}

std::string NombradoPorOtros(Libros& l, Numerado documento, std::int64_t numero) {
  const Numeracion& d = NumeracionDe(documento);
  // An existing document makes the answer empty even if other tables name it, because only
  // leftovers of a deleted document count.
  if (l.Existe(std::string("select 1 from ") + d.tabla + " where " + d.campo + "=?", {NumeroCelda(numero)})) return "";
  std::vector<std::string> quienes;
  for (const Nombrador& n : d.siguen)
    if (l.Existe(std::string("select 1 from ") + n.tabla + " where " + n.campo + "=?", {NumeroCelda(numero)}))
      quienes.push_back(n.que);
  std::string t;
  // Names are joined with ", " and a final " y ": three names give "a, b y c", and one name stands
  // alone.
  for (std::size_t i = 0; i < quienes.size(); ++i)
    t += (i == 0 ? "" : i + 1 == quienes.size() ? " y " : ", ") + quienes[i];
  return t;
}

bool NumeroLibre(Numerado documento, std::int64_t numero) {
  const Numeracion& d = NumeracionDe(documento);
  Libros l;
  return !l.Existe(std::string("select 1 from ") + d.tabla + " where " + d.campo + "=?", {NumeroCelda(numero)}) &&
         NombradoPorOtros(l, documento, numero).empty();
}

void RevisarNumeroNombrado(Libros& l, Numerado documento, std::int64_t numero, Resultado& res) {
  std::string quienes = NombradoPorOtros(l, documento, numero);
  if (quienes.empty()) return;
  const Numeracion& d = NumeracionDe(documento);
  // res.siguiente is filled only on this error path, before the message, so the text quotes the
  // same number the caller receives.
  res.siguiente = SiguienteLibre(l, documento);
  res.Error("numero", "El número " + Numero(numero) + " sigue nombrado por " + quienes + " de " +
                          (d.femenino ? "una " : "un ") + d.nombre + (d.femenino ? " borrada" : " borrado") +
                          ": no puede ser el de " + (d.femenino ? "una nueva" : "uno nuevo") +
                          ". Se propone el número " + Numero(res.siguiente) + ".");
}

}  // namespace tv::motor
