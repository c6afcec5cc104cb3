#include "budget/motor/MovimientoMotor.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/schema/Versiones.h"
#include "budget/motor/CifrasRubro.h"
#include "platform/db/sql/Translator.h"
#include "shared/motor/Montos.h"
#include "shared/motor/PorLotes.h"

namespace tv::motor {

namespace {

using tv::db::Cell;

Cell Monto(const std::optional<std::int64_t>& centavos) { return centavos ? MontoCelda(*centavos) : Cell(); }

// Lo que un renglón de traslado saca de su rubro: un egreso negativo o un ingreso.
std::int64_t Saca(const RenglonMovimiento& r) {
  std::int64_t egreso = r.egreso.value_or(0), ingreso = r.ingreso.value_or(0);
  if (egreso < 0) return -egreso;
  return ingreso > 0 ? ingreso : 0;
}

// Cada rubro de los renglones en el plan: si es hoja (con punto, ningún código del tipo empieza
// por el código seguido de "."; sin punto, ningún otro código del tipo empieza por él) y si
// existe con su tipo. Todos en una consulta, no dos por renglón.
struct RubroEnPlan {
  bool hoja = true, existe = false;
};
using ClaveRubro = std::pair<std::string, std::string>;  // código y tipo en mayúsculas
std::map<ClaveRubro, RubroEnPlan> RubrosEnPlan(Libros& l, const MovimientoPptal& m) {
  std::vector<ClaveRubro> orden;
  std::vector<FilaCeldas> claves;
  std::map<ClaveRubro, RubroEnPlan> r;
  for (const RenglonMovimiento& x : m.renglones) {
    ClaveRubro k{x.rubro, AnsiString(x.tipo.c_str()).UpperCase().str()};
    if (r.count(k)) continue;
    r[k];
    orden.push_back(k);
    std::string patron = tv::db::EscapeLikePattern(k.first) + (k.first.find('.') != std::string::npos ? ".%" : "%");
    claves.push_back({Cell::String(k.second), Cell::String(patron), Cell::String(k.first)});
  }
  LeerPorClaves(
      l.Conexion(), claves,
      [](const std::string& c) {
        return "select c.n, case when exists (select 1 from PlPpto where tipoCuenta=c.k1 and icuenta like c.k2 "
               "escape '\\' and icuenta<>c.k3) then 0 else 1 end, case when exists (select 1 from PlPpto where "
               "icuenta=c.k3 and tipoCuenta=c.k1) then 1 else 0 end from " + c;
      },
      [&](size_t i, const tv::db::Stmt& st) {
        r[orden[i]] = {st.Column(1).Number() != 0, st.Column(2).Number() != 0};
      });
  return r;
}

// Las reglas del documento sobre lo guardado (el documento viejo ya salió); en el orden en que
// el editor siempre las mostró.
void RevisarReglas(Libros& l, const MovimientoPptal& m, Resultado& res) {
  if (m.anio != 0 && (m.fecha.size() < 4 || m.fecha.compare(0, 4, std::to_string(m.anio)) != 0))
    res.Error("fecha", "La fecha debe estar en el año " + std::to_string(m.anio) + ".");
  if (m.renglones.size() < 2) {
    const std::string sangria(14, ' ');
    res.Error("renglones", sangria + "Siempre deben ser dos rubros:\n" + sangria +
                               "En adición: se aumenta en un ingreso y también en un egreso.\n" + sangria +
                               "En Reducción: se disminuye en un ingreso y también en un egreso.\n" + sangria +
                               "Traslado: Se quita de un egreso para aumentarlo en otro.");
  }
  bool traslado = m.tipo == "TRA";
  if (traslado) {
    bool hayOrigen = false;
    for (const RenglonMovimiento& r : m.renglones) {
      std::int64_t saca = Saca(r);
      if (saca == 0) continue;
      hayOrigen = true;
      // Un rubro que no es de egreso ya se rechaza por su tipo: no tiene disponible que medir.
      if (AnsiString(r.tipo.c_str()).UpperCase() != "E") continue;
      // Medido sin el propio documento: el viejo ya salió.
      std::int64_t disponible = DisponibleRubro(l.Conexion(), r.rubro, "E");
      if (disponible < saca)
        res.Error("traslado", "No tiene fondos para hacer el traslado. El rubro de donde saca (" + r.rubro +
                                  ") solo tiene " + TextoMonto(disponible));
    }
    if (!hayOrigen) res.Error("origen", "No se ha podido detectar correctamente de cual rubro se esta sacando el dinero.");
  }
  std::set<std::string> llaves;
  std::map<ClaveRubro, RubroEnPlan> enPlan = RubrosEnPlan(l, m);
  std::int64_t ingresos = 0, egresos = 0;
  int renglon = 0;
  for (const RenglonMovimiento& r : m.renglones) {
    ++renglon;
    std::string tipo = AnsiString(r.tipo.c_str()).UpperCase().str();
    if (traslado && tipo != "E") res.Error("tipo", "Solo puede hacer traslado entre rubros de egreso.");
    std::string llave = AnsiString(r.rubro.c_str()).UpperCase().str() + tipo;
    if (!llaves.insert(llave).second) res.Error("repetido", llave + " se encuentra repetida.");
    const RubroEnPlan& plan = enPlan[{r.rubro, tipo}];
    if (!plan.hoja)
      res.Error("rubro", "El rubro " + r.rubro + " no es auxiliar.");
    else if (!plan.existe)
      res.Error("rubro", "Rubro " + r.rubro + " tipo de rubro: " + tipo + " es inexistente.");
    std::int64_t ingreso = r.ingreso.value_or(0), egreso = r.egreso.value_or(0);
    if (ingreso == 0 && egreso == 0)
      res.Error("cero", "Los ingresos y egresos en el renglón" + std::to_string(renglon) + " son cero.");
    ingresos += ingreso;
    egresos += egreso;
  }
  if (ingresos != egresos) {
    res.Error("saldos", "Saldos desiguales " + TextoMonto(ingresos) + " vs " + TextoMonto(egresos));
  }
}

}  // namespace

std::string TextoReglasMovimiento(const Resultado& res) {
  std::string t;
  for (const ErrorCampo& e : res.errores) t += e.campo == "saldos" ? "\n " + e.texto : e.texto + "\n";
  return t;
}

Resultado GrabarMovimiento(const MovimientoPptal& m, long long versionTraida) {
  return EnTransaccion([&](Libros& l, Resultado& res) {
    std::string clave = m.numero + "|" + m.tipo;
    if (tv::schema::VersionDoc(l.Conexion(), "MP", clave) != versionTraida) {
      res.Error("version", kDocumentoModificado);
      return;
    }
    Cell numero = Cell::String(m.numero), tipo = Cell::String(m.tipo);
    l.Ejecutar("delete from mvtPptal where iMvtPptal=? and tipoMvtPptal=?", {numero, tipo});
    l.Ejecutar("delete from MvtPptalMaestro where iMvtPptal=? and tipoMvtPptal=?", {numero, tipo});
    // Sin el documento viejo: su propio traslado no se cuenta dos veces.
    RevisarReglas(l, m, res);
    if (!res.Grabado()) return;
    InsercionMultiple renglones(l.Conexion(),
                                "insert into mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso, "
                                "cuentaDebito, cuentaCredito) values ",
                                8);
    for (const RenglonMovimiento& r : m.renglones)
      renglones.Fila({numero, tipo, TextoCelda(r.rubro), TextoCelda(AnsiString(r.tipo.c_str()).UpperCase().str()),
                      Monto(r.ingreso), Monto(r.egreso), TextoCelda(r.cuentaDebito), TextoCelda(r.cuentaCredito)});
    renglones.Enviar();
    l.Ejecutar("insert into MvtPptalMaestro (iMvtPptal, tipoMvtPptal, fecha, detalle, iUsuario, version) "
               "values (?,?,?,?,?,?)",
               {numero, tipo, Cell::String(m.fecha), TextoCelda(m.detalle.empty() ? m.tipo : m.detalle),
                TextoCelda(m.usuario), Cell::Integer(m.contadorEncabezado + 1)});
    res.version = tv::schema::VersionDoc(l.Conexion(), "MP", clave);
  });
}

}  // namespace tv::motor
