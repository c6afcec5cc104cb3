// Los informes de ejecución, la búsqueda presupuestal, el saldo de rubros y los reintegros en el
// escritorio, cada uno con datos a la vista.
#include <climits>
#include <deque>
#include <memory>
#include <set>
#include <string>

#include <wx/grid.h>

#include "app/DataModule.h"
#include "gui/Survey.h"
#include "payments/FrmBuscarPpto.h"
#include "payments/FrmReintegros.h"
#include "payments/FrmSaldosRubros.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/SqlUtil.h"

namespace survey {
namespace {

TEST_F(SurveyTest, BudgetReportFormsReadWellOnTheDesktop) {
  std::deque<std::function<void(TForm*)>> steps;
  // Seeds an expense line on 2.3.2, certificate 1 for 400000 on it, register 1 for 400000 with
  // third party 800, a service order of 250000 and a supply order of 90000 against register 1, and
  // a refund of 50000; the searches below look for text in these rows.
  steps.push_back([](TForm*) {
    Sql("insert into MvtPptalMaestro (iMvtPptal, tipoMvtPptal, fecha, detalle, iUsuario) "
        "values ('AP1', 'APR', '01/02/2026', 'Presupuesto inicial', 'gestordelibro')");
    Sql("insert into mvtPptal (iMvtPptal, tipoMvtPptal, icuenta, tipoCuenta, ingreso, egreso) "
        "values ('AP1', 'APR', '2.3.2', 'E', 0, 1500000)");
    Sql("insert into mvtCertDisp (icd, FechaExped, valor, rubroPptal, objetoGasto) values "
        "(1, '02/02/2026', 400000, '2.3.2', 'Mantenimiento de equipos')");
    Sql("insert into mvtRegPptal (irp, ICD, FechaExped, valor, itercero) values (1, 1, '03/02/2026', 400000, '800')");
    Sql("insert into mvtOrdenServicio (iOrdenServicio, Fecha, itercero, descServicio, irp, valor) values "
        "(3, '01/03/2026', '800', 'MANTENIMIENTO PREVENTIVO DE LOS EQUIPOS', 1, 250000)");
    Sql("insert into mvtOrdenSumiMaestro (iOrdenSuministro, Fecha, itercero, detalle, irp, valorTotal) values "
        "(4, '02/03/2026', '800', 'TONER Y PAPEL', 1, 90000)");
    Sql("insert into reintegros (cdp, rubro, valor, justificacion, fecha, iusuario) values "
        "(0, '2.3.2', 50000, 'Sobrante del contrato', '03/10/2026', 'gestordelibro')");
    // tblReintegros is refreshed so the refund form's table sees the inserted row.
    DM->tblReintegros->Refresh();
  });
  for (const char* item : {"Presupuestoenconstruccin1", "Presupuestoportrimeste1",
                           "Buscarenlainformacinpresupuestal1", "Saldorubros1", "Reintegros1"})
    steps.push_back(MenuStep(item));
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmBuscarPpto"] = [](TForm* f) {
    auto* b = static_cast<TfrmBuscarPpto*>(f);
    // Text i is searched with radio item i, so each text goes with the document kind whose seeded
    // row should match it.
    const char* textos[] = {"Mantenimiento", "800", "MANTENIMIENTO", "TONER"};
    for (int i = 0; i < 4; ++i) {
      b->edTexto->UserSetText(textos[i]);
      b->RG->ItemIndex = i;
      b->BitBtn1->UserClick();
      Look(f, "TfrmBuscarPpto_" + std::to_string(i));
      // El valor de cada clase de documento se ve entero sin correr la rejilla de lado.
      auto* grid = dynamic_cast<wxGrid*>(tv::gui::WidgetOf(b->DBGrid1));
      EXPECT_TRUE(grid);
      // A missing grid was already reported above; the fit check for this text is skipped.
      if (!grid) continue;
      // Right edge of the first row's value cell, one past its last pixel; INT_MAX when there are
      // no rows or no column labelled Valor or Valor total, so an empty result never passes the
      // fit check.
      auto finValor = [grid] {
        for (int c = 0; c < grid->GetNumberCols(); ++c)
          if (grid->GetColLabelValue(c) == "Valor" || grid->GetColLabelValue(c) == "Valor total")
            return grid->GetNumberRows() > 0 ? grid->CellToRect(0, c).GetRight() + 1 : INT_MAX;
        return INT_MAX;
      };
      // PumpUntil keeps processing events until the column fits, because column widths can settle
      // after the grid is filled; on failure the message prints the edge against the visible
      // width.
      EXPECT_TRUE(waits::PumpUntil([&] { return finValor() <= grid->GetGridWindow()->GetClientSize().x; }))
          << textos[i] << ": " << finValor() << " > " << grid->GetGridWindow()->GetClientSize().x;
    }
    Cancel(f);
    return false;
  };
  actions["TfrmReintegros"] = [](TForm* f) {
    auto* r = static_cast<TfrmReintegros*>(f);
    Look(f, "TfrmReintegros_lista");
    r->btnNuevo->UserClick();
    Look(f, "TfrmReintegros_nuevo");
    Cancel(f);
    return false;
  };
  // "Disponible" se ve entero al abrir, sin correr la rejilla.
  int saldos = 0;
  // saldos counts runs in which the grid was found, so the check after RunSurvey fails if it never
  // was.
  actions["TfrmSaldosRubros"] = [&saldos](TForm* f) {
    auto* grid = dynamic_cast<wxGrid*>(tv::gui::WidgetOf(static_cast<TfrmSaldosRubros*>(f)->DBGrid2));
    EXPECT_TRUE(grid);
    if (grid) {
      int x0 = 0, y0 = 0;
      // A horizontal view start of 0 means the grid opened without being scrolled sideways.
      grid->GetViewStart(&x0, &y0);
      EXPECT_EQ(x0, 0);
      // Cell of row 0 in column 3, whose label must read Disponible.
      wxRect disponible = grid->CellToRect(0, 3);
      EXPECT_EQ(grid->GetColLabelValue(3), "Disponible");
      EXPECT_LE(disponible.GetRight(), grid->GetGridWindow()->GetClientSize().x) << "Disponible off-screen";
      ++saldos;
    }
    Cancel(f);
    return false;
  };
  // The two report forms have no action and are looked at on their own; the other three are driven
  // by the actions above.
  auto looked = RunSurvey(std::move(steps), {"TfrmInfPpto", "TfrmInfPptoTri"}, actions);
  EXPECT_EQ(saldos, 1);
  for (const char* cls : {"TfrmInfPpto", "TfrmInfPptoTri", "TfrmBuscarPpto", "TfrmSaldosRubros", "TfrmReintegros"})
    EXPECT_TRUE(looked.count(cls)) << cls;
}

}  // namespace
}  // namespace survey
