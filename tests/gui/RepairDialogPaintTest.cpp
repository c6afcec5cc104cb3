// La reparación al arrancar: su ventana se ve pintada y dice lo que hace mientras trabaja,
// leída de la pantalla desde dentro de la reparación (el bucle de eventos no corre).
#include <gtest/gtest.h>
#include <wx/wx.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui/Gui.h"
#include "gui/Pixels.h"
#include "platform/db/DBTables.h"
#include "platform/db/RepairStep.h"
#include "platform/forms/Vcl.h"
#include "shared/dialogs/RepairDialog.h"

namespace {

using tv::gui::WidgetOf;

class RepairDialogPaintTest : public ::testing::Test {
 protected:
  void SetUp() override { Application->ResetForTests(); }
  void TearDown() override {
    tv::db::WatchRepairSteps(nullptr);
    tv::gui::Pump(50);
  }
};

// Lo que la pantalla mostraba al llegar a un paso.
struct Visto {
  std::string paso;
  std::string texto;
  double negro = 1;
  wxImage etiqueta;
};

// Como al arrancar tras una salida sin cierre: la ventana se muestra y la reparación empieza
// en seguida, sin volver al bucle de eventos. En cada paso lento la ventana ya está pintada
// y su paso, escrito.
TEST_F(RepairDialogPaintTest, TheRepairWindowIsPaintedAndSaysItsStepWhileItWorks) {
  char tmpl[] = "/tmp/tvreparaXXXXXX";
  std::string carpeta = mkdtemp(tmpl);
  {
    TQuery q(nullptr);
    q.DatabaseName = carpeta.c_str();
    q.SQL->Add("CREATE TABLE MVT (numedocu VARCHAR(15))");
    q.ExecSQL();
    q.SQL->Clear();
    q.SQL->Add("INSERT INTO MVT VALUES ('1')");
    q.ExecSQL();
  }
  tv::db::ReleaseDatabase(carpeta.c_str());
  auto form = std::make_unique<TRepairDialog>(nullptr, carpeta.c_str());
  std::vector<Visto> vistos;
  tv::db::WatchRepairSteps([&](const char* paso) {
    Visto v;
    v.paso = paso;
    v.texto = form->LblPaso->Caption.str();
    wxWindow* cuerpo = WidgetOf(form.get());
    wxWindow* etiqueta = WidgetOf(form->LblPaso);
    if (cuerpo && etiqueta && cuerpo->IsShownOnScreen()) {
      v.negro = pixels::BlackShare(pixels::Grab(cuerpo));
      v.etiqueta = pixels::Grab(etiqueta);
    }
    vistos.push_back(v);
  });
  // La caja del final se acepta en cuanto sale.
  wxTimer aceptar;
  aceptar.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
    for (wxWindow* w : wxTopLevelWindows)
      if (w->GetName() == "tvMessageBox" && w->IsShown()) static_cast<wxDialog*>(w)->EndModal(wxID_OK);
  });
  aceptar.Start(50);
  form->Show();
  form->BtnReconstruirCarpetaClick(form.get());
  aceptar.Stop();

  std::vector<std::string> pasos;
  for (const Visto& v : vistos) pasos.push_back(v.paso);
  EXPECT_EQ(pasos, (std::vector<std::string>{"reading", "backup"}));
  for (const Visto& v : vistos) {
    SCOPED_TRACE(v.paso);
    EXPECT_LT(v.negro, 0.05) << "the window's body is not painted";
    EXPECT_FALSE(v.texto.empty());
    EXPECT_TRUE(v.etiqueta.IsOk() && pixels::Drawn(v.etiqueta)) << "the step is not on the screen";
  }
  form.reset();
  tv::db::ReleaseDatabase(carpeta.c_str());
  std::filesystem::remove_all(carpeta);
}

}  // namespace
