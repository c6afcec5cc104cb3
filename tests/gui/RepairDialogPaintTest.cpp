// La reparación al arrancar: su ventana se ve pintada y dice lo que hace mientras trabaja,
// leída de la pantalla desde dentro de la reparación (el bucle de eventos no corre).
#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/wx.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui/Gui.h"
#include "gui/Pixels.h"
#include "gui/Waits.h"
#include "platform/db/DBTables.h"
#include "platform/db/RepairStep.h"
#include "platform/forms/Vcl.h"
#include "shared/dialogs/RepairDialog.h"

namespace {

using tv::gui::WidgetOf;

// Unos libros pequeños y sanos, y la ventana de su reparación.
class RepairDialogPaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Application->ResetForTests();
    char tmpl[] = "/tmp/tvreparaXXXXXX";
    carpeta = mkdtemp(tmpl);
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
    form = std::make_unique<TRepairDialog>(nullptr, carpeta.c_str());
  }
  void TearDown() override {
    tv::db::WatchRepairSteps(nullptr);
    form.reset();
    tv::gui::Pump(50);
    tv::db::ReleaseDatabase(carpeta.c_str());
    std::filesystem::remove_all(carpeta);
  }
  std::string carpeta;
  std::unique_ptr<TRepairDialog> form;
};

wxDialog* CajaVisible() {
  for (wxWindow* w : wxTopLevelWindows)
    if (w->GetName() == "tvMessageBox" && w->IsShown()) return static_cast<wxDialog*>(w);
  return nullptr;
}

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
    if (wxDialog* caja = CajaVisible()) caja->EndModal(wxID_OK);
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
}

// Mira las teclas Enter que llegan mientras hay una caja a la vista.
class EnterEnCaja : public wxEventFilter {
 public:
  EnterEnCaja() { wxEvtHandler::AddFilter(this); }
  ~EnterEnCaja() override { wxEvtHandler::RemoveFilter(this); }
  int FilterEvent(wxEvent& e) override {
    if (e.GetEventType() == wxEVT_CHAR_HOOK && static_cast<wxKeyEvent&>(e).GetKeyCode() == WXK_RETURN &&
        CajaVisible())
      ++vistas;
    return Event_Skip;
  }
  int vistas = 0;
};

// Un Enter tecleado mientras la reparación trabaja no cierra sin leer la caja que llega al
// final; uno tecleado con la caja a la vista, sí.
TEST_F(RepairDialogPaintTest, AKeyTypedWhileTheRepairWorksDoesNotCloseTheBoxThatFollows) {
  form->Show();
  tv::db::WatchRepairSteps([](const char* paso) {
    if (std::string(paso) == "backup") wxUIActionSimulator().Char(WXK_RETURN);
  });
  EnterEnCaja enter;
  bool seQuedo = false, tecleado = false;
  auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(waits::Deadline(20000));
  wxTimer mirar;
  mirar.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxDialog* caja = CajaVisible();
    if (!caja) return;
    if (std::chrono::steady_clock::now() > limite) {
      caja->EndModal(wxID_OK);
    } else if (enter.vistas >= 1 && !tecleado) {
      // El Enter de antes ya pasó por la caja y ella sigue ahí.
      seQuedo = true;
      tecleado = true;
      wxUIActionSimulator().Char(WXK_RETURN);
    }
  });
  mirar.Start(50);
  form->BtnReconstruirCarpetaClick(form.get());
  mirar.Stop();
  EXPECT_GE(enter.vistas, 1) << "the key typed during the repair never reached the box";
  EXPECT_TRUE(seQuedo) << "the key typed during the repair closed the box";
  EXPECT_TRUE(tecleado && enter.vistas >= 2) << "a key typed at the box did not close it";
}

}  // namespace
