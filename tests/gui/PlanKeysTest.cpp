// El plan de cuentas a teclado: Esc en una descripción que se está escribiendo la abandona y
// deja la ventana abierta; el siguiente Esc la cierra. Nada de lo abandonado llega a los libros,
// ni siquiera cuando la tabla se mueve después. La rejilla no abre filas nuevas: las cuentas las
// crea "Nuevo".
#include <wx/grid.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "app/DataModule.h"
#include "gui/Survey.h"
#include "ledger/FrmPlan.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "ledger/motor/Resultado.h"
#include "platform/forms/DBGrids.h"

namespace survey {
namespace {

TEST_F(SurveyTest, EscInTheChartOfAccountsGivesUpTheDescriptionBeforeClosing) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  std::deque<std::function<void(TForm*)>> steps{MenuStep("Plan1")};
  std::map<std::string, Pilot::Action> actions;
  std::string cuenta, nombre;
  bool abiertaTrasEsc = false, editorTrasEsc = true;
  int estadoTrasEsc = -1, estadoTrasTab = -1, estadoTrasCerrar = -1, estadoTrasSegundoEsc = -1;
  int filasAntes = -1, filasConNueva = -1, filasTrasEsc = -1, estadoNueva = -1, estadoTrasEscNueva = -1;
  bool abiertaTrasEscNueva = false;
  std::vector<std::function<void(TFrmPlan*)>> pasos = {
      [](TFrmPlan* p) { ClickCell(p->DBGrid1, 1, 0); },
      [&](TFrmPlan*) {
        cuenta = DM->TblPlan->FieldByName("numecuen")->AsString().str();
        nombre = DM->TblPlan->FieldByName("nombcuen")->AsString().str();
        Type("Lo que abandone");
      },
      [](TFrmPlan*) { Key(WXK_ESCAPE); },
      [&](TFrmPlan* p) {
        abiertaTrasEsc = p->Showing();
        editorTrasEsc = Editando(p->DBGrid1);
        estadoTrasEsc = DM->TblPlan->State;
      },
      // Escrita y dejada con Tab la fila queda en edición: Esc la cancela, el siguiente cierra.
      [](TFrmPlan*) { Type("Otra cosa"); },
      [](TFrmPlan*) { Key(WXK_TAB); },
      [&](TFrmPlan*) { estadoTrasTab = DM->TblPlan->State; },
      [](TFrmPlan*) { Key(WXK_ESCAPE); },
      [&](TFrmPlan*) { estadoTrasSegundoEsc = DM->TblPlan->State; },
      // Insert no abre una fila en blanco; lo escrito luego en la fila se va con un solo Esc.
      [&](TFrmPlan* p) {
        filasAntes = p->DBGrid1->DisplayRowCount();
        Key(WXK_INSERT);
      },
      [&](TFrmPlan* p) {
        filasConNueva = p->DBGrid1->DisplayRowCount();
        estadoNueva = DM->TblPlan->State;
        Type("Cuenta nueva");
      },
      [](TFrmPlan*) { Key(WXK_ESCAPE); },
      [&](TFrmPlan* p) {
        filasTrasEsc = p->DBGrid1->DisplayRowCount();
        estadoTrasEscNueva = DM->TblPlan->State;
        abiertaTrasEscNueva = p->Showing();
      },
      [](TFrmPlan*) { Key(WXK_ESCAPE); },
  };
  size_t paso = 0;
  actions["TFrmPlan"] = [&](TForm* f) {
    if (paso < pasos.size()) {
      pasos[paso++](static_cast<TFrmPlan*>(f));
      return true;
    }
    ADD_FAILURE() << "the chart of accounts stayed open after the second Esc";
    Cancel(f);
    return false;
  };
  steps.push_back([&](TForm*) {
    estadoTrasCerrar = DM->TblPlan->State;
    DM->TblPlan->Next();  // the next move of the table posts nothing
  });
  RunSurvey(std::move(steps), {}, actions);
  EXPECT_EQ(paso, pasos.size());
  EXPECT_TRUE(abiertaTrasEsc);
  EXPECT_FALSE(editorTrasEsc);
  EXPECT_EQ(estadoTrasEsc, dsBrowse);
  EXPECT_EQ(estadoTrasTab, dsEdit);
  EXPECT_EQ(estadoTrasSegundoEsc, dsBrowse);
  EXPECT_EQ(filasConNueva, filasAntes);
  EXPECT_EQ(estadoNueva, dsBrowse);
  EXPECT_EQ(filasTrasEsc, filasAntes);
  EXPECT_EQ(estadoTrasEscNueva, dsBrowse);
  EXPECT_TRUE(abiertaTrasEscNueva);
  EXPECT_EQ(estadoTrasCerrar, dsBrowse);
  ASSERT_FALSE(cuenta.empty());
  tv::db::Stmt st = tv::db::ConnectionFor(libros_.c_str())->Prepare("SELECT nombcuen FROM PL WHERE numecuen = '" + cuenta + "'");
  ASSERT_TRUE(st.Step());
  EXPECT_EQ(st.Column(0).s, nombre);
}

// Una descripción escrita en la rejilla y dejada con la flecha abajo queda guardada; escrita
// sobre una cuenta que otro puesto cambió después de traerla se rehúsa con su mensaje y la fila
// muestra lo guardado. En los dos casos la rejilla y la tabla quedan en la misma fila.
TEST_F(SurveyTest, TheChartGridSavesATypedDescriptionAndRefusesOneOverAnotherStationsChange) {
  NoLayoutChecks keys;
  std::deque<std::function<void(TForm*)>> steps{MenuStep("Plan1")};
  std::map<std::string, Pilot::Action> actions;
  std::string cuenta, guardada, trasRehusar;
  int estado = -1, estadoTrasRehusar = -1;
  bool editorTrasGrabar = true;
  std::vector<std::pair<int, int>> filas;  // rejilla, tabla
  std::vector<std::string> cajas;
  wxTopLevelWindow* contestada = nullptr;
  auto caja = [&](wxTopLevelWindow* box) {
    if (box == contestada || !box->IsActive()) return true;
    std::string texto = TextoDe(box);
    std::replace(texto.begin(), texto.end(), '\n', ' ');  // la caja parte las líneas largas
    cajas.push_back(texto);
    contestada = box;
    Key(WXK_RETURN);
    return true;
  };
  auto guardado = [&] {
    tv::db::Stmt st =
        tv::db::ConnectionFor(libros_.c_str())->Prepare("SELECT nombcuen FROM PL WHERE numecuen = '" + cuenta + "'");
    return st.Step() ? st.Column(0).s : std::string("<sin fila>");
  };
  auto fila = [&](TFrmPlan* p) {
    auto* grid = dynamic_cast<wxGrid*>(tv::gui::WidgetOf(p->DBGrid1));
    filas.emplace_back(grid ? grid->GetGridCursorRow() : -2, DM->TblPlan->ActiveRow());
  };
  std::vector<std::function<void(TFrmPlan*)>> pasos = {
      [](TFrmPlan* p) { ClickCell(p->DBGrid1, 1, 0); },
      [&](TFrmPlan*) {
        cuenta = DM->TblPlan->FieldByName("numecuen")->AsString().str();
        Type("Nombre nuevo");
      },
      [](TFrmPlan*) { Key(WXK_DOWN); },
      [&](TFrmPlan* p) {
        guardada = guardado();
        estado = DM->TblPlan->State;
        editorTrasGrabar = Editando(p->DBGrid1);
        fila(p);
        ClickCell(p->DBGrid1, 1, 0);
      },
      [&](TFrmPlan* p) {
        fila(p);
        // Otro puesto escribe la cuenta mientras este está en ella: lo que este escriba encima
        // se rehúsa.
        tv::db::Connection otro(libros_ + "/");
        otro.Exec("UPDATE PL SET codiveri='otro' WHERE numecuen='" + cuenta + "'");
        Type("Tarde");
      },
      [](TFrmPlan*) { Key(WXK_DOWN); },
      [&](TFrmPlan* p) {
        trasRehusar = guardado();
        estadoTrasRehusar = DM->TblPlan->State;
        fila(p);
      },
  };
  size_t paso = 0;
  actions["TFrmPlan"] = [&](TForm* f) {
    if (paso < pasos.size()) {
      pasos[paso++](static_cast<TFrmPlan*>(f));
      return true;
    }
    Cancel(f);
    return false;
  };
  RunSurvey(std::move(steps), {}, actions, caja);
  EXPECT_EQ(paso, pasos.size());
  ASSERT_FALSE(cuenta.empty());
  EXPECT_EQ(guardada, "Nombre nuevo");
  EXPECT_EQ(estado, dsBrowse);
  EXPECT_FALSE(editorTrasGrabar);
  EXPECT_EQ(trasRehusar, "Nombre nuevo");
  EXPECT_EQ(estadoTrasRehusar, dsBrowse);
  EXPECT_EQ(cajas, std::vector<std::string>{tv::motor::kDocumentoModificado});
  ASSERT_FALSE(filas.empty());
  EXPECT_EQ(filas.front().second, 1);  // grabada, la flecha llevó a la fila de abajo
  for (auto [rejilla, tabla] : filas) EXPECT_EQ(rejilla, tabla);
}

}  // namespace
}  // namespace survey
