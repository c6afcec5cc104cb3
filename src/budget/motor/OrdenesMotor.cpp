/*
 * Validates and writes service and supply orders, each inside one EnTransaccion callback. Each
 * Grabar function first checks its own fields and the third party. Only if no error was recorded
 * does it run RevisarOrden for the number, the version and the budget record, and it writes only
 * while res.Grabado() still holds. A brought order is updated under its old number (t.numero) and
 * may be renumbered in the same statement; a supply order also has its lines deleted and
 * reinserted. After writing, res.version is read again under the new number.
 */
#include "budget/motor/OrdenesMotor.h"

#include "shared/motor/Numeracion.h"
#include "shared/motor/PorLotes.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

// Pairs the numbering series used to check a new number with the class code that Libros::Version
// takes ("OS" or "SU").
struct ClaseOrden {
  Numerado numerado;
  const char* clase;  // de la versión
};
const ClaseOrden kServicio{Numerado::OrdenServicio, "OS"};
const ClaseOrden kSuministro{Numerado::OrdenSuministro, "SU"};

std::string Numero(std::int64_t n) { return std::to_string(n); }

// Número libre, versión traída y registro grabado; lo que falla queda en el resultado.
void RevisarOrden(Libros& l, const ClaseOrden& c, std::int64_t numero, std::int64_t irp, const OrdenTraida& t,
                  Resultado& res) {
  // Un número nuevo no es de otra orden guardada ni lo nombran los renglones de una borrada.
  bool otroNumero = t.nueva || numero != t.numero;
  // Only a new or renumbered order has its number checked; a failure here or in the version check
  // returns at once, so the record check runs only after both passed.
  if (otroNumero && !RevisarNumeroNuevo(l.Conexion(), c.numerado, numero, res)) return;
  // The stored version is read under the number the order was brought with, so a renumbering edit
  // still notices that someone saved the original after it was read.
  if (!t.nueva && l.Version(c.clase, t.numero) != t.version) {
    res.Error("version", kDocumentoModificado);
    return;
  }
  // Solo el registro que la orden toma ahora: una orden antigua sigue con el suyo.
  if (irp != 0 && (t.nueva || irp != t.irp) &&
      !l.Existe("select 1 from mvtRegPptal where irp=?", {NumeroCelda(irp)}))
    res.Error("irp", "El registro presupuestal " + Numero(irp) +
                         " no está grabado: grabe primero el registro al cual pertenece la orden.");
}

// An empty id is rejected without querying TC.
void RevisarTercero(Libros& l, const std::string& tercero, Resultado& res) {
  if (tercero.empty() || !l.Existe("select 1 from TC where cedulaNit=?", {Cell::String(tercero)}))
    res.Error("tercero", "Cédula o NIT inexistente.");
}

// Cada renglón nombra un artículo de la tabla de artículos.
void RevisarArticulos(Libros& l, const std::vector<RenglonSuministro>& renglones, Resultado& res) {
  // Every line is checked and every failure recorded, so all of them reach the form at once;
  // messages count lines from 1, e.g. the third line is "renglón 3".
  for (size_t i = 0; i < renglones.size(); ++i) {
    const std::string& a = renglones[i].articulo;
    if (a.empty())
      res.Error("renglones", "Digite el artículo del renglón " + std::to_string(i + 1) + ".");
    else if (!l.Existe("select 1 from articulos where iArticulo=?", {Cell::String(a)}))
      res.Error("renglones", "El artículo " + a + " no está en la tabla de artículos.");
  }
}

// Record 0 means no budget record and is stored as a null cell rather than as 0.
Cell Registro(std::int64_t irp) { return irp == 0 ? Cell() : NumeroCelda(irp); }

}  // namespace

// Each line is rounded to cents before adding, so the total equals the sum of the lines' rounded
// amounts rather than one rounding of the exact sum.
std::int64_t TotalSuministro(const std::vector<RenglonSuministro>& renglones) {
  std::int64_t total = 0;
  for (const auto& r : renglones) total += CentavosDeProducto(r.cantidad, r.valorUnit);
  return total;
}

// Opens its own Libros for this single read; the form keeps the result as OrdenTraida::version to
// compare when saving.
long long VersionOrden(const std::string& clase, std::int64_t numero) {
  Libros l;
  return l.Version(clase, numero);
}

Resultado GrabarOrdenServicio(const OrdenServicio& o, const OrdenTraida& t) {
  return EnTransaccion([&](Libros& l, Resultado& res) {
    // Field errors accumulate instead of returning at the first, and the database checks in
    // RevisarOrden wait until all of them pass.
    if (o.numero <= 0) res.Error("numero", "El número de la orden de servicio debe ser un entero mayor que 0.");
    if (o.valor <= 0) res.Error("valor", "El valor debe ser mayor que 0.");
    RevisarTercero(l, o.tercero, res);
    if (!res.Grabado()) return;
    RevisarOrden(l, kServicio, o.numero, o.irp, t, res);
    if (!res.Grabado()) return;
    // The last cell is the old number for the update's where clause; the insert builds its own six
    // cells.
    std::initializer_list<Cell> valores = {NumeroCelda(o.numero),      Cell::String(o.fecha), TextoCelda(o.tercero),
                                           TextoCelda(o.descripcion), Registro(o.irp),       MontoCelda(o.valor),
                                           NumeroCelda(t.numero)};
    if (t.nueva)
      l.Ejecutar("insert into mvtOrdenServicio (iOrdenServicio, Fecha, itercero, descServicio, irp, valor) "
                 "values (?,?,?,?,?,?)",
                 {NumeroCelda(o.numero), Cell::String(o.fecha), TextoCelda(o.tercero), TextoCelda(o.descripcion),
                  Registro(o.irp), MontoCelda(o.valor)});
    else
      l.Ejecutar("update mvtOrdenServicio set iOrdenServicio=?, Fecha=?, itercero=?, descServicio=?, irp=?, valor=? "
                 "where iOrdenServicio=?",
                 valores);
    // Read under o.numero, the number just written, since a renumbered order no longer exists
    // under t.numero.
    res.version = l.Version(kServicio.clase, o.numero);
  });
}

Resultado GrabarOrdenSuministro(const OrdenSuministro& o, const OrdenTraida& t) {
  return EnTransaccion([&](Libros& l, Resultado& res) {
    if (o.numero <= 0) res.Error("numero", "El número de la orden de suministro debe ser un entero mayor que 0.");
    if (o.renglones.empty()) res.Error("renglones", "Digite al menos un renglón con cantidad y valor unitario.");
    RevisarTercero(l, o.tercero, res);
    RevisarArticulos(l, o.renglones, res);
    if (!res.Grabado()) return;
    RevisarOrden(l, kSuministro, o.numero, o.irp, t, res);
    if (!res.Grabado()) return;
    // Los renglones de la traída se reescriben y, si cambia de número, se mueven con ella. Los de
    // una orden nueva no reemplazan nada: su número no lo nombra ningún renglón.
    if (!t.nueva)
      l.Ejecutar("delete from mvtOrdenSuministro where iOrdenSuministro=?",
                 {NumeroCelda(t.numero)});
    // Collects one row of four cells per line, all under the new number; Enviar after the loop
    // sends them.
    InsercionMultiple renglones(
        l.Conexion(), "insert into mvtOrdenSuministro (iOrdenSuministro, iArticulo, cantidad, valorUnit) values ", 4);
    for (const auto& r : o.renglones)
      renglones.Fila({NumeroCelda(o.numero), TextoCelda(r.articulo), Cell::Float(r.cantidad), MontoCelda(r.valorUnit)});
    renglones.Enviar();
    // qItems and valorTotal come from the same vector as the lines just written, so header and
    // lines agree.
    Cell items = Cell::Integer(static_cast<std::int64_t>(o.renglones.size()));
    Cell total = MontoCelda(TotalSuministro(o.renglones));
    if (t.nueva)
      l.Ejecutar("insert into mvtOrdenSumiMaestro (iOrdenSuministro, Fecha, itercero, detalle, qItems, valorTotal, irp) "
                 "values (?,?,?,?,?,?,?)",
                 {NumeroCelda(o.numero), Cell::String(o.fecha), TextoCelda(o.tercero), TextoCelda(o.detalle), items,
                  total, Registro(o.irp)});
    else
      // El encabezado se edita: lo que la orden guarda y este formulario no toca (quién autorizó) queda.
      l.Ejecutar("update mvtOrdenSumiMaestro set iOrdenSuministro=?, Fecha=?, itercero=?, detalle=?, qItems=?, "
                 "valorTotal=?, irp=? where iOrdenSuministro=?",
                 {NumeroCelda(o.numero), Cell::String(o.fecha), TextoCelda(o.tercero), TextoCelda(o.detalle), items,
                  total, Registro(o.irp), NumeroCelda(t.numero)});
    // Read under the new number, as for service orders.
    res.version = l.Version(kSuministro.clase, o.numero);
  });
}

}  // namespace tv::motor
