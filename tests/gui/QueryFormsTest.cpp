// Las consultas, libros y listados en el escritorio: cada ventana con un resultado a la vista.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/DataModule.h"
#include "gui/Survey.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Mask.h"
#include "platform/forms/StdCtrls.h"
#include "reports/FrmExogena.h"
#include "reports/FrmInfComp.h"
#include "reports/FrmInfSop.h"
#include "reports/FrmLibroAuxiliar.h"
#include "reports/FrmLibros.h"
#include "reports/FrmMovimientos.h"

namespace survey {
namespace {

// Fills both date fields with January 2026, the month that holds the seeded lines of 2026-01-10
// and 2026-01-20. Every query form's action below calls it before setting its own fields.
void Periodo(TFrmConPeriodo* f) {
  f->EdFechaInicio->UserSetText("01/01/2026");
  f->EdFechaFinal->UserSetText("31/01/2026");
}

// A seed step runs first, then nine menu items. Each opened form is handed to its class's action,
// which checks its search buttons, fills it, accepts, pictures the result and cancels. At the end
// every class must be both seen by the survey and recorded as run.
TEST_F(SurveyTest, QueryFormsReadWellOnTheDesktop) {
  std::deque<std::function<void(TForm*)>> steps;
  // Unas líneas de enero con terceros, soportes y un documento sin encabezado.
  steps.push_back([](TForm*) {
    // Líneas sueltas, como las dejó otro cliente: la revisión al confirmar no las rehúsa.
    tv::db::SuspendCommitChecks semilla;
    // One query on the "Contabilidad" alias serves every statement; only its SQL text changes
    // between runs.
    TQuery q(nullptr);
    q.DatabaseName = "Contabilidad";
    for (const char* sql :
         {"insert into pl (numecuen, nombcuen) values ('1105', 'CAJA')",
          "insert into pl (numecuen, nombcuen) values ('110505', 'CAJA GENERAL')",
          "insert into pl (numecuen, nombcuen) values ('2408', 'IVA POR PAGAR')",
          "insert into tc (cedulanit, nombre) values ('800123', 'PAPELERÍA ÑANDÚ LTDA')",
          "insert into mvt (numecuen, cedulanit, descdocu, numedocu, desccomp, numecomp, fecha, detalle, debito, credito) "
          "values ('110505', '800123', 'CE', '1', 'FAC', '77', '2026-01-10', 'Venta de contado', 1500000.5, 0)",
          "insert into mvt (numecuen, cedulanit, descdocu, numedocu, desccomp, numecomp, fecha, detalle, debito, credito) "
          "values ('2408', '800123', 'CE', '1', 'FAC', '77', '2026-01-10', 'IVA de la venta', 0, 1500000.5)",
          "insert into mvt (numecuen, cedulanit, descdocu, numedocu, fecha, detalle, debito, credito) "
          "values ('110505', '800123', 'NC', '4', '2026-01-20', 'Ajuste', 250, 0)"}) {
      q.SQL->SetText(sql);
      // Each statement is tried on its own, so one refused insert does not stop the rest. Document
      // CE 1 ends balanced, with 1500000.5 as a debit and 1500000.5 as a credit, while the NC line
      // leaves desccomp and numecomp out.
      try {
        q.ExecSQL();
      } catch (EDBEngineError&) {
        // La cuenta ya estaba en el plan inicial.
      }
    }
    // The data module's open tables are refreshed so that forms opened later see the rows this
    // separate query wrote.
    DM->TblPlan->Refresh();
    DM->TblTerceros->Refresh();
  });
  // These are clicked in this order after the seed; RunSurvey appends its own exit step after
  // them.
  for (const char* item : {"Documentos2", "Comprobantes", "UnaCuenta1", "Todas1", "MovimientoGeneral1", "Saldo1",
                           "Movimiento1", "Libroauxiliar1", "Exgena1"})
    steps.push_back(MenuStep(item));

  // Cada botón "..." de búsqueda en la línea de su casilla, justo a su derecha.
  const std::multimap<std::string, std::pair<const char*, const char*>> busquedas = {
      {"TFrmTercUnaCta", {"EdICuenta", "BtnBuscar"}}, {"TFrmTercUnaCta", {"EdITercero", "BitBtn1"}},
      {"TFrmTercMovUnaCta", {"EdICuenta", "BitBtn1"}}, {"TFrmTercTodasCtas", {"EdITercero", "BitBtn1"}},
      {"TFrmAuxiliares", {"EdICuenta", "BitBtn1"}}};
  // Holds the class of every form whose action reached its end.
  std::set<std::string> corridos;
  // Shared body of the query actions. equal_range gives every (field, button) pair kept for the
  // class: two for TFrmTercUnaCta, none for classes missing from the map. It then fills, accepts,
  // pictures and cancels the form.
  auto correr = [&corridos, &busquedas](TForm* f, TBitBtn* aceptar, std::function<void()> llenar) {
    auto sitios = Places(f);
    auto [de, hasta] = busquedas.equal_range(f->ClassName().str());
    for (auto it = de; it != hasta; ++it) {
      // Places keys controls by name with rectangles relative to their parent, so both controls
      // must share a parent for this comparison to mean anything.
      const wxRect &casilla = sitios[it->second.first], &boton = sitios[it->second.second];
      // The button must start after the field's right edge by under 20 px, and the two vertical
      // spans must overlap. For example, with the right edge at 200, x 205 passes and x 225 fails.
      EXPECT_TRUE(boton.x > casilla.GetRight() && boton.x - casilla.GetRight() < 20 &&
                  boton.y <= casilla.GetBottom() && casilla.y <= boton.GetBottom())
          << f->ClassName().str() << " " << it->second.second << " no está al lado de " << it->second.first << ": "
          << boton.x << "," << boton.y << " / " << casilla.x << "," << casilla.y << " " << casilla.width << "x"
          << casilla.height;
    }
    // The fields are filled first and accepted after, so the picture shows the result of this
    // period and these accounts.
    llenar();
    aceptar->UserClick();
    Look(f, f->ClassName().str() + "_resultado");
    corridos.insert(f->ClassName().str());
    Cancel(f);
    // Returns false, as Guion does once its script is done with a form.
    return false;
  };
  // Keys are the forms' class names; each static_cast depends on its key matching the real class.
  std::map<std::string, Pilot::Action> actions;
  actions["TFrmInfSop"] = [&](TForm* f) {
    auto* c = static_cast<TFrmInfSop*>(f);
    return correr(f, c->BtnAceptar, [c] { Periodo(c); });
  };
  actions["TFrmInfComp"] = [&](TForm* f) {
    auto* c = static_cast<TFrmInfComp*>(f);
    return correr(f, c->BtnAceptar, [c] { Periodo(c); });
  };
  actions["TFrmTercUnaCta"] = [&](TForm* f) {
    auto* c = static_cast<TFrmTercUnaCta*>(f);
    return correr(f, c->BtnAceptar, [c] {
      Periodo(c);
      c->EdICuenta->UserSetText("110505");
      c->EdITercero->UserSetText("800123");
    });
  };
  actions["TFrmTercMovUnaCta"] = [&](TForm* f) {
    auto* c = static_cast<TFrmTercMovUnaCta*>(f);
    return correr(f, c->BtnAceptar, [c] {
      Periodo(c);
      c->EdICuenta->UserSetText("1");
    });
  };
  actions["TFrmTercTodasCtas"] = [&](TForm* f) {
    auto* c = static_cast<TFrmTercTodasCtas*>(f);
    return correr(f, c->BtnAceptar, [c] {
      Periodo(c);
      c->EdITercero->UserSetText("800123");
    });
  };
  actions["TFrmAuxiliares"] = [&](TForm* f) {
    auto* c = static_cast<TFrmAuxiliares*>(f);
    return correr(f, c->BtnAceptar, [c] {
      Periodo(c);
      c->EdICuenta->UserSetText("11");
    });
  };
  actions["TFrmMovimientos"] = [&](TForm* f) {
    auto* c = static_cast<TFrmMovimientos*>(f);
    return correr(f, c->BtnAceptar, [c] {
      Periodo(c);
      c->RG1->UserSelect(1);
      c->RG2->UserSelect(1);
      c->EdICuenta->UserSetText("1105");
      c->EdICuenta2->UserSetText("2408");
    });
  };
  // El libro auxiliar con filas abre la vista previa: aquí se mira el aviso de un periodo vacío.
  actions["TfrmLibroAuxiliar"] = [&](TForm* f) {
    auto* c = static_cast<TfrmLibroAuxiliar*>(f);
    return correr(f, c->BtnAceptar, [c] {
      Periodo(c);
      // "9" names none of the seeded accounts 1105, 110505 or 2408.
      c->EdICuenta->UserSetText("9");
    });
  };
  // No accept is clicked here. The memo gets two account patterns, the form is pictured and
  // cancelled, and it is recorded as run by hand.
  actions["TfrmExogena"] = [&](TForm* f) {
    auto* c = static_cast<TfrmExogena*>(f);
    c->Memo1->UserSetText("2408%\n2436%");
    Look(f, "TfrmExogena_cuentas");
    corridos.insert("TfrmExogena");
    Cancel(f);
    return false;
  };
  // Returns the classes of the forms it looked at; no class is in the cancel list.
  auto looked = RunSurvey(std::move(steps), {}, actions);
  for (const char* cls : {"TFrmInfSop", "TFrmInfComp", "TFrmTercUnaCta", "TFrmTercMovUnaCta", "TFrmTercTodasCtas",
                          "TFrmAuxiliares", "TFrmMovimientos", "TfrmLibroAuxiliar", "TfrmExogena"}) {
    // Seen and ran are checked apart: a form can open and still have its action fail to reach its
    // end.
    EXPECT_TRUE(looked.count(cls)) << cls << " was not seen";
    EXPECT_TRUE(corridos.count(cls)) << cls << " did not run";
  }
}

}  // namespace
}  // namespace survey
