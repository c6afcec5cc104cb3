// Las ventanas de comprobantes, cierre y mantenimiento de documentos en el escritorio: ver e
// imprimir con su lista y las dos vistas previas, el cierre, borrar (con F1), renumerar y
// renombrar, el cambio masivo con su vista previa y la búsqueda con resultados.
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "gui/Survey.h"
#include "ledger/FrmBorrarAsiento.h"
#include "ledger/FrmBuscar.h"
#include "ledger/FrmCambioMasivoCta.h"
#include "ledger/FrmVerImp.h"
#include "platform/db/Engine.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/StdCtrls.h"
#include "platform/os/Launch.h"

namespace survey {
namespace {

TEST_F(SurveyTest, DocumentFormsReadWellOnTheDesktop) {
  auto libros = tv::db::ConnectionFor(libros_.c_str());
  libros->Exec("INSERT INTO TC (CedulaNIT, nombre, direccion) VALUES ('900', 'PROVEEDOR UNO', 'CALLE 1 # 2-3')");
  libros->Exec("INSERT INTO MVT (numecuen, cedulanit, detalle, debito, credito, descdocu, numedocu, fecha) VALUES "
             "('510506', '900', 'Arriendo de marzo de la sede principal', 1500000, 0, 'CE', '15', '2026-03-09'), "
             "('110505', '900', 'Caja', 0, 1000000, 'CE', '15', '2026-03-09'), "
             "('111005', '900', 'Banco', 0, 500000, 'CE', '15', '2026-03-09'), "
             "('110505', '900', 'Matrículas', 800000, 0, 'IN', '7', '2026-03-10'), "
             "('416005', '900', 'Matrículas', 0, 800000, 'IN', '7', '2026-03-10')");
  libros->Exec("INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, detalle) VALUES "
             "('CE', '15', '2026-03-09', 1500000, NULL), "
             "('IN', '7', '2026-03-10', 800000, 'Recaudo de matrículas del primer semestre')");
  std::filesystem::create_directories(prog_ / "help");
  if (!std::filesystem::exists(prog_ / "help" / "Asientoborrar.html"))
    std::ofstream(prog_ / "help" / "Asientoborrar.html") << "<html></html>";
  std::vector<tv::os::LaunchRequest> abiertos;
  tv::os::SetLaunchRecorder([&abiertos](const tv::os::LaunchRequest& r) { abiertos.push_back(r); });

  // Cada vista previa se mira y se cierra.
  int previas = 0;
  // Polls every 150 ms and closes a preview only after it has been found on four ticks in a row
  // (about 600 ms), so each one is drawn before its screenshot; any tick without a preview resets
  // the count.
  wxTimer cierre;
  int visto = 0;
  cierre.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxWindow* pv = Preview();
    if (!pv) {
      visto = 0;
      return;
    }
    // Counting from 0, the fourth consecutive sighting is the first to get past this check.
    if (++visto < 4) return;
    visto = 0;
    Screenshot("TFrmVerImp_vista" + std::to_string(++previas));
    pv->Close();
  });
  cierre.Start(150);

  // RunSurvey opens these menu items in this order; each may show one of the forms handled below.
  std::deque<std::function<void(TForm*)>> steps;
  for (const char* item : {"VerImprimir1", "CierreAoi1", "Asiento1", "Renumerar1", "Renombrar1",
                           "Cambiomasivodeunacuenta1", "Buscarregistro1"})
    steps.push_back(MenuStep(item));

  std::map<std::string, Pilot::Action> actions;
  int paso = 0;
  // `paso` persists across calls: call 0 asks for CE 15, call 1 takes the list screenshot and asks
  // for IN 7, and any later call cancels the form, which makes `previas` end at 2.
  actions["TFrmVerImp"] = [&paso](TForm* f) {
    auto* v = static_cast<TFrmVerImp*>(f);
    // While a preview is open, the form is left untouched and kept active so that the timer can
    // close the preview first.
    if (Preview()) return true;
    switch (paso++) {
      case 0:
        v->CBDocumentos->ItemIndex = v->CBDocumentos->Items->IndexOf("CE:COMPROBANTE DE EGRESO");
        v->edNumeDocu->UserSetText("15");
        // CallAfter lets this action return before the print click runs.
        wxTheApp->CallAfter([v] { v->btnImprimir->UserClick(); });
        return true;
      case 1:
        Look(f, "TFrmVerImp_lista");
        v->CBDocumentos->ItemIndex = v->CBDocumentos->Items->IndexOf("IN:RECIBO DE CAJA");
        v->edNumeDocu->UserSetText("7");
        // The second print calls the handler directly rather than simulating a button click.
        wxTheApp->CallAfter([v] { v->btnImprimirClick(v); });
        return true;
      default: Cancel(f); return false;
    }
  };
  // F1 should launch exactly one request: the help page created above. The form is then cancelled
  // without deleting anything.
  actions["TFrmBorrarAsiento"] = [](TForm* f) {
    auto* b = static_cast<TFrmBorrarAsiento*>(f);
    Word k = VK_F1;
    b->FormKeyDown(b, k, {});
    Cancel(f);
    return false;
  };
  actions["TfrmCambioMasivoCta"] = [](TForm* f) {
    auto* c = static_cast<TfrmCambioMasivoCta*>(f);
    // Fills the two account fields and requests only the preview view, which is photographed
    // before cancelling.
    c->edNumeCuen1->UserSetText("11%");
    c->edNumeCuen2->UserSetText("12");
    c->btnOnlyVer->UserClick();
    Look(f, "TfrmCambioMasivoCta_vista");
    Cancel(f);
    return false;
  };
  actions["TfrmBuscar"] = [](TForm* f) {
    auto* b = static_cast<TfrmBuscar*>(f);
    // Picks the second option of RG and searches for "a", which appears in several MVT details.
    b->RG->UserSelect(1);
    b->edTexto->UserSetText("a");
    b->BitBtn1->UserClick();
    Look(f, "TfrmBuscar_resultados");
    Cancel(f);
    return false;
  };
  // The three classes in the middle list have no action, yet all seven classes must still show up
  // in `looked`.
  auto looked = RunSurvey(std::move(steps), {"TFrmCierreAnio", "TFrmRenumerar", "TFrmRenombrar"}, actions);
  // Stopped and cleared before the checks, so that no timer or launch recorder is left behind once
  // this test ends.
  cierre.Stop();
  tv::os::SetLaunchRecorder({});
  for (const char* cls : {"TFrmVerImp", "TFrmCierreAnio", "TFrmBorrarAsiento", "TFrmRenumerar", "TFrmRenombrar",
                          "TfrmCambioMasivoCta", "TfrmBuscar"})
    EXPECT_TRUE(looked.count(cls)) << cls << " was not seen";
  EXPECT_EQ(previas, 2);
  ASSERT_EQ(abiertos.size(), 1u);
  // Pos returns 0 when the text is absent, so a nonzero result means the launch target names the
  // help page.
  EXPECT_NE(abiertos[0].target.Pos("Asientoborrar.html"), 0);
}

}  // namespace
}  // namespace survey
