// Motor de saldos: una fila de baltempestados por cuenta, con las sumas antes y dentro del
// periodo acumuladas sobre la cuenta y todo código que empieza por ella.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/DataModule.h"
#include "app/Validaciones.h"
#include "platform/core/Cents.h"
#include "platform/db/DBTables.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "reports/FrmBalances.h"
#include "reports/FrmMessage.h"
#include "shared/general/SqlUtil.h"

namespace {

constexpr const char* kAlias = "Contabilidad";

// Centavos enteros: la suma de cualquier número de líneas queda exacta.
struct Suma {
  std::int64_t debito = 0;
  std::int64_t credito = 0;
};
using Sumas = std::map<std::string, Suma>;

std::int64_t CentavosSumados(TField* f) { return f->IsNull ? 0 : static_cast<std::int64_t>(std::llround(f->AsFloat)); }
std::string Monto(std::int64_t centavos) { return NumeroSQL(CentsToAmount(centavos)).str(); }

// Las sumas por cuenta de las líneas de una ventana de fechas, en centavos: acumuladas también
// por clase y guardadas en la tabla de trabajo de la ventana (inserciones de varias filas).
void SumasDeVentana(TQuery* q, TQuery* escritura, const std::string& condicion, const char* tabla, Sumas& sumas,
                    std::int64_t* deb, std::int64_t* cre) {
  HagaSQL(kAlias, q,
          "select numecuen, sum(encentavos(debito)) as Debito, sum(encentavos(credito)) as Credito from mvt" +
              (condicion.empty() ? std::string() : " where " + condicion) + " group by numecuen");
  TField* cuenta = q->FieldByName("numecuen");
  TField* d = q->FieldByName("Debito");
  TField* c = q->FieldByName("Credito");
  auto valor = [](TField* f) { return f->IsNull ? std::string("null") : Monto(CentavosSumados(f)); };
  InsercionPorLotes filas(std::string("insert into ") + tabla + " (numecuen, Debito, Credito) values ",
                          [escritura](const std::string& sql) { HagaSQL(kAlias, escritura, sql); });
  for (q->First(); !q->Eof; q->Next()) {
    filas.Fila("(" + (cuenta->IsNull ? std::string("null") : TextoSQL(cuenta->AsString).str()) + ", " + valor(d) +
               ", " + valor(c) + ")");
    if (cuenta->IsNull) continue;
    std::string codigo = cuenta->AsString.str();
    Suma& s = sumas[codigo];
    std::int64_t dc = CentavosSumados(d), cc = CentavosSumados(c);
    s.debito += dc;
    s.credito += cc;
    unsigned char clase = static_cast<unsigned char>(codigo[0]);
    if (clase >= '0' && clase <= '9') {
      deb[clase - '0'] += dc;
      cre[clase - '0'] += cc;
    }
  }
  filas.Enviar();
}

// Suma de la cuenta y de todo código que empieza por ella (el mismo resultado que
// "numecuen like 'cuenta%'", sin armar un patrón con el código).
Suma Acumulada(const Sumas& sumas, const std::string& cuenta) {
  Suma total;
  for (auto it = sumas.lower_bound(cuenta); it != sumas.end(); ++it) {
    if (it->first.compare(0, cuenta.size(), cuenta) != 0) break;
    total.debito += it->second.debito;
    total.credito += it->second.credito;
  }
  return total;
}

// Débito y crédito netos: solo el lado mayor guarda la diferencia; iguales quedan como están.
void Neto(std::int64_t d, std::int64_t c, std::int64_t& od, std::int64_t& oc) {
  std::int64_t x = d - c;
  if (x > 0) {
    od = x;
    oc = 0;
  } else if (x < 0) {
    od = 0;
    oc = c - d;
  } else {
    od = d;
    oc = c;
  }
}

}  // namespace

void TFrmBalances::LlenarBalTempEstados() {
  TTable* plan = DM->TblPlan;
  TTable* bal = DM->TblBal;
  if (!plan->Active) plan->Open();
  FrmMessage->PBar->Max = plan->RecordCount;
  FrmMessage->Show();

  AnsiString desde = MesDiaAnio(EdFechaInicio->Text);
  AnsiString hasta = MesDiaAnio(EdFechaFinal->Text);
  HagaSQL(kAlias, Query1, "delete from SaldosAntes");
  HagaSQL(kAlias, Query1, "delete from SaldosEntre");

  // Con las estadísticas de los libros cada suma recorre solo su ventana de fechas dentro de
  // cada cuenta del índice de cuenta, que cubre fecha, débito y crédito.
  // Cuando toda línea cae en el periodo (el año entero) la suma del periodo no mira fechas.
  Sumas antes, entre;
  HagaSQL(kAlias, Query3,
          "select count(*) as n from (select 1 from mvt where fecha is null or fecha <'" + desde.str() +
              "' or fecha >'" + hasta.str() + "' limit 1)");
  bool todas = Query3->FieldByName("n")->AsInteger == 0;
  if (!todas)
    SumasDeVentana(Query1, Query3, "fecha <'" + desde.str() + "'", "SaldosAntes", antes, sumas_.debAntes,
                   sumas_.creAntes);
  SumasDeVentana(Query2, Query3, todas ? "" : "fecha >='" + desde.str() + "' and fecha<='" + hasta.str() + "'",
                 "SaldosEntre", entre, sumas_.debEntre, sumas_.creEntre);
  DM->TblSaldosAntes->Refresh();
  DM->TblSaldosEntre->Refresh();

  // Una pasada por el plan responde qué cuentas son auxiliares.
  struct Cuenta {
    std::string codigo;
    AnsiString nombre;
  };
  std::vector<Cuenta> lista;
  std::vector<std::string> codigos;
  codigos.reserve(plan->RecordCount);
  for (plan->First(); !plan->Eof; plan->Next()) {
    Cuenta c{plan->FieldByName("numecuen")->AsString.str(), plan->FieldByName("nombcuen")->AsString};
    codigos.push_back(c.codigo);
    if (!chbExpress->Checked) lista.push_back(std::move(c));
  }
  std::sort(codigos.begin(), codigos.end());
  if (chbExpress->Checked) {
    HagaSQL(kAlias, queryGral,
            "select numecuen,nombcuen from pl where numecuen in (select numecuen from mvt) order by numecuen");
    for (queryGral->First(); !queryGral->Eof; queryGral->Next())
      lista.push_back({queryGral->FieldByName("numecuen")->AsString.str(),
                       queryGral->FieldByName("nombcuen")->AsString});
    // La barra mide las cuentas que se recorren: contra el plan entero apenas avanzaba.
    FrmMessage->PBar->Max = std::max<int>(1, static_cast<int>(lista.size()));
  }
  auto esAuxiliar = [&codigos](const std::string& c) {
    if (c.size() <= 4) return false;
    auto it = std::lower_bound(codigos.begin(), codigos.end(), c);
    int debajo = 0;
    for (; it != codigos.end() && it->compare(0, c.size(), c) == 0 && debajo < 2; ++it) ++debajo;
    return debajo <= 1;
  };
  // Cuentas con líneas fuera de las dos sumas (posteriores al periodo o sin fecha): una sola
  // consulta, la primera vez que hace falta, y no una por cuenta.
  bool fueraLeidas = todas;
  std::set<std::string> fuera;
  auto tieneLineas = [&](const std::string& c) {
    if (antes.count(c) || entre.count(c)) return true;
    if (!fueraLeidas) {
      HagaSQL(kAlias, Query3,
              "select distinct numecuen from mvt where fecha is null or fecha >'" + hasta.str() + "'");
      TField* f = Query3->FieldByName("numecuen");
      for (Query3->First(); !Query3->Eof; Query3->Next())
        if (!f->IsNull) fuera.insert(f->AsString.str());
      fueraLeidas = true;
    }
    return fuera.count(c) > 0;
  };

  bool iguales = chbSaldosIguales->Checked;
  bool ceros = chbSaldosCero->Checked;
  bool neto = Llamado == 2 || Llamado == 5;
  int maxLargo = 0;
  if (Llamado == 1 || Llamado == 3) {
    if (RBCuatro->Checked) maxLargo = 4;
    else if (RBDos->Checked) maxLargo = 2;
  }
  // Las filas van al servidor en inserciones de varias filas, no una ida y vuelta por cuenta.
  InsercionPorLotes filas(
      "insert into baltempestados (Numecuen, NombCuen, Debito, Credito, Pasasaldo, NuevoSaldo, SaldoDebito, "
      "SaldoCredito, NuevoDebito, NuevoCredito) values ",
      [this](const std::string& sql) { HagaSQL(kAlias, Query3, sql); });
  auto n = [](std::int64_t centavos) { return Monto(centavos); };
  for (const Cuenta& cuenta : lista) {
    const std::string& c = cuenta.codigo;
    FrmMessage->PBar->Position = FrmMessage->PBar->Position + 1;
    FrmMessage->Label1->Caption = AnsiString(c);
    FrmMessage->Repaint();
    if (esAuxiliar(c) && !tieneLineas(c)) continue;
    if (Llamado == 3 && (c.empty() || c[0] <= '3')) continue;
    if (maxLargo && static_cast<int>(c.size()) > maxLargo) continue;
    Suma a = Acumulada(antes, c);
    std::int64_t dA = a.debito, cA = a.credito;
    if (dA == cA && iguales) {
      dA = 0;
      cA = 0;
    }
    Suma e = Acumulada(entre, c);
    std::int64_t dE = e.debito, cE = e.credito;
    if (!ceros && dA == 0 && cA == 0 && dE == 0 && cE == 0) continue;
    std::int64_t D = dE + dA, C = cE + cA;
    if (D == C && iguales) {
      D = 0;
      C = 0;
    }
    std::int64_t saldo = (dA - cA) + (dE - cE);
    std::int64_t sd = dA, sc = cA, nd = D, nc = C;
    if (neto) {
      Neto(dA, cA, sd, sc);
      Neto(D, C, nd, nc);
    }
    filas.Fila("(" + TextoSQL(AnsiString(c)).str() + ", " + TextoSQL(cuenta.nombre).str() + ", " + n(dE) + ", " +
               n(cE) + ", " + n(saldo) + ", " + n(saldo) + ", " + n(sd) + ", " + n(sc) + ", " + n(nd) + ", " +
               n(nc) + ")");
  }
  filas.Enviar();
  bal->Refresh();
}
