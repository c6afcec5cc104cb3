/*
 * Builds a per-rubro budget execution report in a work table, infPpto, and exports it to CSV.
 * construir creates the table and fills one row per rubro, then fills the table column by column
 * in a fixed order, so that later steps read values that earlier steps wrote. The local steps
 * compute reintegros, the income windows and the balance, either as one grouped query per column
 * written back by rubro key through ActualizarPorClave, or as one UPDATE over the whole table.
 * volcarCSV then exports the finished table with fixed headers.
 */
#include "payments/FrmInfPptoTri.h"

#include <utility>
#include <vector>

#include "app/Sesion.h"
#include "app/Validaciones.h"
#include "platform/core/Classes.h"
#include "platform/db/DBTables.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/Exportar.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"

TfrmInfPptoTri* frmInfPptoTri = nullptr;

namespace {
const char* const kAlias = "Contabilidad";
}  // namespace

TfrmInfPptoTri::TfrmInfPptoTri(TComponent* Owner) : TfrmInfPpto(Owner) {
  Name = "frmInfPptoTri";
  Label2->Caption = "Si nota inconsistencias se recomienda hacer auditoría de presupuesto";
}

// The primary key on rubro gives one row per rubro, and every keyed update in this class matches
// on that column.
AnsiString TfrmInfPptoTri::textoCreacion() {
  return AnsiString("create table infPpto (") + "rubro char(18)," + "nrubro char(124)," + "apropiado float," +
         "adicionado float," + "Reducido float," + "trasladoMas float," + "trasladoMenos float," +
         "apropiadoReal float," + "cdpAntes float," + "cdpMvt  float," + "cdpHastaFecha  float," +
         "disponibleCDP float," + "reintegros float," + "primary key(rubro)" + ")";
}

// The order of these steps matters: apropiadoReal is computed after the appropriations, transfers,
// additions and reductions it depends on, and disponibleCDP only after the CDP and reintegros
// columns. fillIngresos runs last, so for rubros with movement its values replace the ones written
// earlier in cdpAntes, cdpMvt, cdpHastaFecha and disponibleCDP.
void TfrmInfPptoTri::construir() {
  crearTablaInfPpto();
  fillTableInfPptoWithRubros();
  fillMvtPptal("APR", "apropiado");
  fillTrasladoEgresos();
  fillTrasladoIngresos();
  fillMvtPptal("ADD", "adicionado");
  fillMvtPptalRedIngresos("RED", "reducido");
  fillMvtPptalRedEgresos("RED", "reducido");
  escribirPendientes();
  fillApropiadoReal();
  fillMvtCDP();
  fillMvtPptalReintegros();
  fillDisponibleCDP();
  fillIngresos();
}

void TfrmInfPptoTri::fillTableInfPptoWithRubros() {
  TfrmInfPpto::fillTableInfPptoWithRubros();
  // Starting every row at 0 gives rubros without reintegros a number, so the SQL sum in
  // fillDisponibleCDP does not come out null for them.
  HagaSQL(kAlias, queryGral, "update infPpto set reintegros=0");
}

void TfrmInfPptoTri::fillMvtCDP() {
  fillSeparado();
  escribirPendientes();
}

void TfrmInfPptoTri::fillMvtPptalReintegros() {
  // Un solo recorrido agrupado: cada rubro recibe la suma de sus reintegros del periodo.
  HagaSQL(kAlias, queryFill,
          "select rubro,sum(encentavos(valor))/100.0 as valor from  reintegros where fecha<='" + MesDiaAnio(fechaFinal) + "' " +
              " and fecha>='" + MesDiaAnio(fechaInicial) + "' and rubro is not null group by rubro");
  // Maps each rubro, quoted by TextoSQL, to its columns, so ActualizarPorClave writes one update
  // per rubro. Sums are taken in cents and divided by 100.0, then rounded to 2 decimals.
  ColumnasPorClave filas;
  for (queryFill->First(); !queryFill->Eof; queryFill->Next())
    filas[TextoSQL(queryFill->FieldByName("rubro")->AsString).str()]["reintegros"] =
        NumeroSQL(round(queryFill->FieldByName("valor")->AsFloat, 2, baseRound)).str();
  queryFill->Close();
  ActualizarPorClave(kAlias, queryGral, "infPpto", "rubro", filas);
}

void TfrmInfPptoTri::fillDisponibleCDP() {
  HagaSQL(kAlias, queryGral, "update infPpto set disponibleCDP=apropiadoReal-cdpHastaFecha+reintegros");
}

void TfrmInfPptoTri::fillIngresos() {
  // The three queries cover credits before the period, within the period with both ends included,
  // and up to its end, so for each rubro cdpAntes + cdpMvt equals cdpHastaFecha.
  AnsiString ini = MesDiaAnio(fechaInicial), fin = MesDiaAnio(fechaFinal);
  HagaSQL(kAlias, queryFill,
          AnsiString("select rubro,sum(encentavos(credito))/100.0 as ingreso ") + "from mvt " + "where Fecha<'" + ini + "' " +
              "and rubro is not null " + "group by rubro ");
  updateInfPptoWithIngresos(queryFill, "cdpAntes");
  HagaSQL(kAlias, queryFill,
          AnsiString("select rubro,sum(encentavos(credito))/100.0 as ingreso ") + "from mvt " + "where Fecha>='" + ini + "' " +
              "and   Fecha<='" + fin + "' " + "and rubro is not null " + "group by rubro ");
  updateInfPptoWithIngresos(queryFill, "cdpMvt");
  HagaSQL(kAlias, queryFill,
          AnsiString("select rubro,sum(encentavos(credito))/100.0 as ingreso ") + "from mvt " + "where Fecha<='" + fin + "' " +
              "and rubro is not null " + "group by rubro ");
  updateInfPptoWithIngresos(queryFill, "cdpHastaFecha");
}

void TfrmInfPptoTri::updateInfPptoWithIngresos(TDataSet* aResultado, const AnsiString& aColumna) {
  // The column name is compared in lower case, so "cdpHastaFecha" and "CDPHASTAFECHA" both select
  // the total branch.
  const bool total = aColumna.LowerCase() == "cdphastafecha";
  ColumnasPorClave filas;
  for (aResultado->First(); !aResultado->Eof; aResultado->Next()) {
    std::string valor = NumeroSQL(round(aResultado->FieldByName("ingreso")->AsFloat, 2, baseRound)).str();
    auto& fila = filas[TextoSQL(aResultado->FieldByName("rubro")->AsString).str()];
    fila[aColumna.str()] = valor;
    // En un update la derecha lee los valores viejos: el saldo sale del valor que se escribe.
    // Entre paréntesis: un valor negativo no forma "--", que en SQL abre un comentario.
    fila["disponibleCDP"] = total ? "apropiadoReal-(" + valor + ")" : std::string("apropiadoReal-cdpHastaFecha");
  }
  aResultado->Close();
  ActualizarPorClave(kAlias, queryGral, "infPpto", "rubro", filas);
}

void TfrmInfPptoTri::volcarCSV(const AnsiString& aArchivo) {
  // The order of these pairs sets the CSV column order and headers, which is why disponibleCDP is
  // exported last even though the table declares it earlier.
  static const char* const kColumnas[][2] = {
      {"rubro", "Cuenta"},
      {"nrubro", "Concepto"},
      {"apropiado", "Presupuesto Inicial"},
      {"adicionado", "Adición"},
      {"Reducido", "Reducción"},
      {"trasladoMas", "Traslados créditos"},
      {"trasladoMenos", "Traslados contracréditos"},
      {"apropiadoReal", "Presupuesto definitivo"},
      {"cdpAntes", "Ejecución trimestres anteriores"},
      {"cdpMvt", "Ejecución Trimestre Actual"},
      {"cdpHastaFecha", "Total Ejecutado"},
      {"reintegros", "Reintegros"},
      {"disponibleCDP", "Saldo por ejecutar"},
  };
  TStringList campos, titulos;
  for (const auto& c : kColumnas) {
    campos.Add(c[0]);
    titulos.Add(c[1]);
  }
  // Rewinds the table so the export starts at the first row.
  tblInfPpto->First();
  DBToCSV(tblInfPpto, aArchivo, &campos, 0, true, &titulos);
}
