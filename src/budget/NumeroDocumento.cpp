/*
 * Validation rules for what users type into budget document forms, exact integer text for document
 * numbers, and the table, field and wording of each numbered document used in messages.
 */
#include "budget/NumeroDocumento.h"

#include <cmath>
#include <string>

#include "app/Sesion.h"
#include "platform/db/DBTables.h"

const NumeracionDoc kNumCertificado{"mvtCertDisp", "icd", "El", "certificado de disponibilidad", "grabado"};
const NumeracionDoc kNumRegistro{"mvtRegPptal", "irp", "El", "registro presupuestal", "grabado"};
const NumeracionDoc kNumOrdenServicio{"mvtOrdenServicio", "iOrdenServicio", "La", "orden de servicio", "grabada"};
const NumeracionDoc kNumOrdenSuministro{"mvtOrdenSumiMaestro", "iOrdenSuministro", "La", "orden de suministro",
                                        "grabada"};
const NumeracionDoc kNumOrdenPago{"mvtOrdenPago", "iop", "La", "orden de pago", "grabada"};

namespace {

AnsiString Entero(std::int64_t n) { return AnsiString(std::to_string(n).c_str()); }

AnsiString Nombre(const NumeracionDoc& d, std::int64_t numero) {
  return AnsiString(d.articulo) + " " + d.nombre + " " + TextoNumeroDoc(numero);
}

}  // namespace

AnsiString TextoNumeroDoc(std::int64_t aNumero) { return Entero(aNumero); }

// aNumero is reset to 0 first, so it is non-zero only when the text is accepted; an empty text is
// no error here.
AnsiString ErrorNumeroDoc(const AnsiString& aCampo, const AnsiString& aTexto, std::int64_t& aNumero) {
  aNumero = 0;
  std::string t = AnsiString(aTexto).Trim().str();
  if (t.empty()) return "";
  // Solo cifras: el signo, la coma, el punto o el exponente no son de un número de documento.
  for (char c : t)
    if (c < '0' || c > '9') return aCampo + " debe ser un entero mayor que 0.\n";
  // Leading zeros are skipped before counting digits: "000123" counts 3, and an all-zero text is
  // rejected as not greater than 0.
  std::size_t primera = t.find_first_not_of('0');
  if (primera == std::string::npos) return aCampo + " debe ser un entero mayor que 0.\n";
  // At most 15 significant digits always fit in a 64-bit integer, so stoll cannot overflow.
  if (t.size() - primera > static_cast<std::size_t>(kCifrasNumeroDoc))
    return aCampo + " no puede tener más de " + AnsiString(kCifrasNumeroDoc) + " cifras.\n";
  aNumero = std::stoll(t.substr(primera));
  return "";
}

AnsiString ErrorMayorQueCero(const AnsiString& aCampo, const AnsiString& aTexto, double& aValor) {
  aValor = 0;
  AnsiString t = AnsiString(aTexto).Trim();
  if (t.IsEmpty()) return "";
  // Non-numeric or infinite input resets aValor to 0; the later test !(aValor > 0) rejects 0 and
  // negatives.
  if (!TryStrToNumber(t, aValor) || !std::isfinite(aValor)) {
    aValor = 0;
    return aCampo + " debe ser numérico.\n";
  }
  if (!(aValor > 0)) return aCampo + " debe ser mayor que 0.\n";
  return "";
}

bool NumeroDocTecleado(const AnsiString& aTexto, std::int64_t& aNumero) {
  AnsiString t = AnsiString(aTexto).Trim();
  std::int64_t n = 0;
  // An empty field also counts as no number here, unlike in ErrorNumeroDoc; aNumero is left
  // untouched on failure.
  if (t.IsEmpty() || !ErrorNumeroDoc("", t, n).IsEmpty()) return false;
  aNumero = n;
  return true;
}

AnsiString ErrorFechaFueraDelAnio(const AnsiString& aCampo, const AnsiString& aFecha) {
  TDateTime f;
  if (!TryStrToDate(AnsiString(aFecha).Trim(), f)) return "";
  unsigned short a = 0, m = 0, d = 0;
  DecodeDate(f, a, m, d);
  if (a == anioGlobal) return "";
  return aCampo + " debe estar en el año " + AnsiString(static_cast<int>(anioGlobal)) + ".\n";
}

AnsiString MensajeNumeroExistente(const NumeracionDoc& aDoc, std::int64_t aNumero, const AnsiString& aSiguiente) {
  return Nombre(aDoc, aNumero) + " ya existe. Se propone el número " + aSiguiente + ".";
}
