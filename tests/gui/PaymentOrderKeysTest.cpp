// La orden de pago con teclas reales: al volver de "Calcular RteFte" el foco queda en el valor
// que falta del asiento, no en el número del registro.
#include <wx/grid.h>
#include <wx/uiaction.h>

#include <deque>
#include <map>
#include <memory>
#include <string>

#include "app/DataModule.h"
#include "gui/Survey.h"
#include "payments/FrmOrdenPago.h"
#include "payments/RteFte.h"
#include "platform/db/DBTables.h"
#include "platform/forms/Grids.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/Numeros.h"
#include "shared/general/SqlUtil.h"

namespace survey {
namespace {

TEST_F(SurveyTest, AfterTheWithholdingTheFocusIsOnTheValueLeftToType) {
  NoLayoutChecks keys;
  std::deque<std::function<void(TForm*)>> steps;
  steps.push_back([](TForm*) {
    Sql("insert into asientosProgCfg (iAstoProg, nAstoProg, descDocu) values (71, 'Pago de servicios', '_OP')");
    Sql("insert into asientosProg (iAstoProg, numeCuen, naturaleza) values (71, '510505', 'D'), "
        "(71, '236540', 'C'), (71, '111005', 'C')");
    // La retención de la cuenta 236540: 4 % desde una base de 0.
    Sql("insert into retenciones (cuenta, nombre, base, porcentaje, tipo, porcentajeNoDeclara) values "
        "('236540', 'Servicios', 0, 4, 'SER', 4)");
    for (TTable* t : {DM->tblAsientosProgCfg, DM->tblAsientosProg}) t->Refresh();
  });
  steps.push_back(MenuStep("Ordendepago1"));
  bool enRegistro = true, enRejilla = false;
  int fila = -1, col = -1;
  std::string retencion, registro, porPagar, total;
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmBeforeRteFte"] = [](TForm* f) {
    auto* d = static_cast<TfrmBeforeRteFte*>(f);
    d->edServicios->UserSetText("1000");
    ClickOn(d->btnCalcular);
    return false;
  };
  actions["TfrmOrdenPago"] = [&](TForm* f) {
    auto* o = static_cast<TfrmOrdenPago*>(f);
    EXPECT_TRUE(waits::PumpUntil([&] { return Enfocado(o->edIRP); })) << "the register number first";
    o->SGAsiento->Cells[3][1] = "1000";
    ClickOn(o->btnRteFte);
    waits::PumpUntil([&] { return !o->SGAsiento->Cells[3][2].IsEmpty(); });
    retencion = AnsiString(o->SGAsiento->Cells[3][2]).str();
    // La cuenta por pagar recibe lo que cuadra el asiento, y el total se ve antes de grabar.
    porPagar = AnsiString(o->SGAsiento->Cells[3][3]).str();
    total = AnsiString(o->lblTotal->Caption).str();
    // De vuelta en la orden, lo que se teclea va a la rejilla.
    wxTopLevelWindow* w = tv::gui::WindowOf(f);
    waits::PumpUntil([&] { return w->IsActive() && Enfocado(o->SGAsiento); });
    wxUIActionSimulator().Text("9");
    auto* g = dynamic_cast<wxGrid*>(tv::gui::WidgetOf(o->SGAsiento));
    waits::PumpUntil([&] { return (g && g->IsCellEditControlShown()) || !AnsiString(o->edIRP->Text).IsEmpty(); });
    enRejilla = g && g->IsCellEditControlShown();
    enRegistro = !AnsiString(o->edIRP->Text).IsEmpty();
    registro = AnsiString(o->edIRP->Text).str();
    fila = o->SGAsiento->Row;
    col = o->SGAsiento->Col;
    if (g) g->DisableCellEditControl();
    o->ModalResult = mrCancel;
    Application->AfterEvent();
    return false;
  };
  // La pregunta de descartar lo digitado se contesta que sí.
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(retencion, "40");
  EXPECT_EQ(porPagar, "960");
  EXPECT_EQ(total, std::string(Punto(1000.0, 2)));
  EXPECT_TRUE(enRejilla) << "the key went to the grid";
  EXPECT_FALSE(enRegistro) << "the key went to the register number: " << registro;
  EXPECT_EQ(fila, 3);
  EXPECT_EQ(col, 3);
}

}  // namespace
}  // namespace survey
