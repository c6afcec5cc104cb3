/*
 * Validates and saves a budget record in one EnTransaccion callback. GrabarRegistro runs the field
 * checks, then the number or version, then the certificate's balance, each only if the earlier
 * steps recorded no error. It then moves the order link, writes the row and reads the new version.
 * The record number keys both the insert and the update, so an edit cannot renumber it.
 * LeerVersionRegistro gives the form existence and version for a later save.
 */
#include "budget/motor/RegistroMotor.h"

#include <cmath>

#include "shared/motor/Montos.h"
#include "shared/motor/Numeracion.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

std::string Numero(std::int64_t n) { return std::to_string(n); }

// Any type other than Servicio maps to the supply tables; ConOrden keeps Descrito from reaching
// them.
const char* TablaOrden(TipoOrden t) { return t == TipoOrden::Servicio ? "mvtOrdenServicio" : "mvtOrdenSumiMaestro"; }
const char* CampoOrden(TipoOrden t) { return t == TipoOrden::Servicio ? "iOrdenServicio" : "iOrdenSuministro"; }
// A Descrito type or order 0 means no linked order.
bool ConOrden(TipoOrden t, std::int64_t orden) { return t != TipoOrden::Descrito && orden != 0; }

void RevisarNumeroYVersion(Libros& l, const RegistroPptal& r, const RegistroTraido& t,
                           Resultado& res) {
  // A new record has only its number checked, and an edit only its stored version, since its
  // number cannot change.
  if (t.nuevo) {
    // Tampoco uno que nombran las órdenes de un registro borrado.
    RevisarNumeroNuevo(l.Conexion(), Numerado::Registro, r.irp, res);
    return;
  }
  if (l.Version("RP", r.irp) != t.version) res.Error("version", kDocumentoModificado);
}

void RevisarCertificado(Libros& l, const RegistroPptal& r, const RegistroTraido& t, Resultado& res) {
  Cell valor = l.Valor("select valor from mvtCertDisp where icd=?", {NumeroCelda(r.icd)});
  if (!l.Existe("select 1 from mvtCertDisp where icd=?", {NumeroCelda(r.icd)})) {
    res.Error("icd", "Certificado de disponibilidad inexistente.");
    return;
  }
  // Solo lo que el registro aumenta sobre lo que ya tomaba de este certificado.
  std::int64_t antes = t.nuevo ? 0
                               : l.Centavos("select sum(encentavos(valor))/100.0 from mvtRegPptal where irp=? and icd=?",
                                            {NumeroCelda(r.irp), NumeroCelda(r.icd)});
  // This total includes the record's own current value when it is an edit.
  std::int64_t registros = l.Centavos("select sum(encentavos(valor))/100.0 from mvtRegPptal where icd=?", {NumeroCelda(r.icd)});
  std::int64_t queda = CentavosDe(valor.Number()) - registros;
  // Only the increase is checked against what remains. E.g. certificate 1000 with records of 700,
  // 300 of them this one: 300 remain; raising it to 500 asks 200 and passes, raising it to 700
  // asks 400 and fails.
  if (r.valor > antes && r.valor - antes > queda)
    res.Error("valor", std::string("Este certificado no tiene dinero para ser comprometido") +
                           (antes > 0 ? ": el aumento es " : ": se piden ") + TextoMonto(r.valor - antes) +
                           " y hay " + TextoMonto(queda) + " disponibles.");
}

void RevisarCampos(Libros& l, const RegistroPptal& r, Resultado& res) {
  if (r.irp <= 0) res.Error("irp", "El número del registro presupuestal debe ser un entero mayor que 0.");
  if (r.valor <= 0) res.Error("valor", "El valor debe ser mayor que 0.");
  // Investment plus operation must equal the value exactly in cents, e.g. 600 + 400 for 1000.
  if (r.func + r.inv != r.valor)
    res.Error("valor", "El valor del gasto no corresponde a la suma de la inversión  mas funcionamiento.");
  if (r.tercero.empty() || !l.Existe("select 1 from TC where cedulaNit=?", {Cell::String(r.tercero)}))
    res.Error("tercero", "Tercero inexistente.");
  // The table and key column come from the order type.
  if (ConOrden(r.tipoOrden, r.orden) &&
      !l.Existe(std::string("select 1 from ") + TablaOrden(r.tipoOrden) + " where " + CampoOrden(r.tipoOrden) + "=?",
                {NumeroCelda(r.orden)}))
    res.Error("orden", r.tipoOrden == TipoOrden::Servicio ? "Orden de servicio inexistente"
                                                           : "Orden de suministro inexistente");
}

void EscribirFila(Libros& l, const RegistroPptal& r, bool nuevo) {
  // irp comes last so one list fits both statements: as the insert's last column and as the
  // update's where value.
  std::initializer_list<Cell> valores = {
      Cell::String(r.fechaExped), Cell::String(r.fechaVenc), TextoCelda(r.tercero), NumeroCelda(r.icd),
      MontoCelda(r.valor),        MontoCelda(r.func),        MontoCelda(r.inv),     TextoCelda(r.vigFiscal),
      TextoCelda(r.objetoGasto),  TextoCelda(r.docAsociado), NumeroCelda(r.irp)};
  if (nuevo)
    l.Ejecutar("insert into mvtRegPptal (FechaExped, fechaVenc, itercero, ICD, valor, func, inv, vigFiscal, "
               "objetoGasto, docAsociado, irp) values (?,?,?,?,?,?,?,?,?,?,?)",
               valores);
  else
    l.Ejecutar("update mvtRegPptal set FechaExped=?, fechaVenc=?, itercero=?, ICD=?, valor=?, func=?, inv=?, "
               "vigFiscal=?, objetoGasto=?, docAsociado=? where irp=?",
               valores);
}

// La orden que tenía el registro lo suelta cuando pasa a otra; la que nombra ahora lo toma.
void EnlazarOrden(Libros& l, const RegistroPptal& r, const RegistroTraido& t, Resultado& res) {
  // misma compares both type and number with what the record had when it was brought.
  bool misma = r.tipoOrden == t.tipoOrden && r.orden == t.orden;
  // An edit that keeps the same order has nothing to relink; a new record continues so that its
  // order gets linked.
  if (!t.nuevo && misma) return;
  if (ConOrden(t.tipoOrden, t.orden) && !misma) {
    std::string donde = std::string(" where ") + CampoOrden(t.tipoOrden) + "=?";
    if (!l.Existe(std::string("select 1 from ") + TablaOrden(t.tipoOrden) + donde, {NumeroCelda(t.orden)}))
      res.avisos.push_back(t.tipoOrden == TipoOrden::Servicio
                               ? "Orden de servicio original Nº " + Numero(t.orden) + " no encontrado."
                               : "Orden de suministro original: " + Numero(t.orden) + " no encontrado.");
    // Clears the old order only while it still points to this record, so an order since taken by
    // another record keeps its link; the missing-order warning does not stop the save.
    l.Ejecutar(std::string("update ") + TablaOrden(t.tipoOrden) + " set irp=null" + donde + " and irp=?",
               {NumeroCelda(t.orden), NumeroCelda(r.irp)});
  }
  if (!ConOrden(r.tipoOrden, r.orden)) return;
  l.Ejecutar(std::string("update ") + TablaOrden(r.tipoOrden) + " set irp=? where " + CampoOrden(r.tipoOrden) + "=?",
             {NumeroCelda(r.irp), NumeroCelda(r.orden)});
}

}  // namespace

Resultado GrabarRegistro(const RegistroPptal& registro, const RegistroTraido& traido) {
  return EnTransaccion([&](Libros& l, Resultado& res) {
    RevisarCampos(l, registro, res);
    if (!res.Grabado()) return;
    RevisarNumeroYVersion(l, registro, traido, res);
    if (!res.Grabado()) return;
    RevisarCertificado(l, registro, traido, res);
    if (!res.Grabado()) return;
    // Linking runs only after every check passed; its warnings go to res.avisos and do not prevent
    // the row write.
    EnlazarOrden(l, registro, traido, res);
    EscribirFila(l, registro, traido.nuevo);
    // Read after writing, for the form's next save.
    res.version = l.Version("RP", registro.irp);
  });
}

RegistroGuardado LeerVersionRegistro(std::int64_t irp) {
  Libros l;
  // Existence and version are read through the same Libros.
  return {l.Existe("select 1 from mvtRegPptal where irp=?", {NumeroCelda(irp)}), l.Version("RP", irp)};
}

}  // namespace tv::motor
