// Every administration form and shared dialog, opened over a fresh installation in the
// desktop front end: the real start-up (splash, chooser, login, new password, main window),
// the administration forms from the main menu and the shared dialogs.
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "app/Contabilidades.h"
#include "app/DataModule.h"
#include "app/Sesion.h"
#include "app/FrmClaveAdmin.h"
#include "app/FrmServidor.h"
#include "gui/Survey.h"
#include "shared/dialogs/Aviso.h"
#include "shared/dialogs/BuscTabla.h"
#include "shared/dialogs/Calendar.h"
#include "shared/dialogs/RepairDialog.h"

namespace survey {
namespace {

// Each main-menu item is queued as its own step through MenuStep, ahead of the forms that the
// steps below open directly.
TEST_F(SurveyTest, EveryFormReadsWellOnTheDesktop) {
  std::deque<std::function<void(TForm*)>> steps;
  for (const char* item : {"Abrir1", "Borrar1", "adicionarUsuarios", "ModificarUsuarios1", "BorrarUsuarios1",
                           "Contraseas1", "CuentasEspeciales1"})
    steps.push_back(MenuStep(item));
  // Only the last step sets this, after it has looked at FrmAviso. TFrmAviso is not in either
  // class list below, so this flag is the only evidence that the progress dialog was surveyed.
  bool aviso = false;
  steps.push_back([](TForm*) { frmClaveAdmin->ShowModal(); });
  steps.push_back([](TForm* f) {
    std::unique_ptr<TfrmEditarContabs> e(new TfrmEditarContabs(f));
    // The global points at the form while it runs modally, and the unique_ptr still deletes it
    // when the step returns.
    frmEditarContabs = e.get();
    e->ShowModal();
  });
  steps.push_back([](TForm* f) {
    std::unique_ptr<TFrmServidor> s(new TFrmServidor(f));
    FrmServidor = s.get();
    // Proponer runs before ShowModal, so the form is surveyed holding this proposed connection
    // text.
    s->Proponer("pg:host=servidor.oficina port=5432 dbname=oficina user=contador|colegio_2026");
    s->ShowModal();
    FrmServidor = nullptr;
  });
  steps.push_back([](TForm*) {
    // No owner is passed, so only the unique_ptr deletes this search dialog over DM->DSPlan, with
    // the two captions set over the two named fields.
    std::unique_ptr<TFrmBuscTabla> b(
        new TFrmBuscTabla(nullptr, DM->DSPlan, "Código", "Nombre", "numecuen", "nombcuen", false, ""));
    FrmBuscTabla = b.get();
    b->ShowModal();
  });
  steps.push_back([](TForm*) {
    std::unique_ptr<TFrmCalendar> c(new TFrmCalendar(nullptr));
    FrmCalendar = c.get();
    c->ShowModal();
  });
  steps.push_back([](TForm*) {
    std::unique_ptr<TRepairDialog> r(new TRepairDialog(nullptr, PathOrigen));
    RepairDialog = r.get();
    r->ShowModal();
    RepairDialog = nullptr;
  });
  steps.push_back([&aviso](TForm*) {
    TAviso a;
    a.Inicie("Realizando la exportación...", true, true, 1, 1000, 1);
    // The 400 increments advance the progress bar before the look, so the dialog is looked at
    // after progress rather than at its start.
    for (int i = 0; i < 400; ++i) a.IncrProgBar();
    // ASSERT_TRUE only returns from this lambda. If FrmAviso is null, aviso stays false, Termine
    // is skipped and the EXPECT_TRUE after the survey fails.
    ASSERT_TRUE(FrmAviso);
    Look(FrmAviso, "TFrmAviso");
    aviso = true;
    a.Termine();
  });
  auto looked = RunSurvey(std::move(steps), {"TFrmCambiarContabilidad", "TFrmBorrarContabilida", "TFrmAddPermisos",
                          "TFrmModiPermisos", "TFrmBorrarPermiso", "TfrmConfigContab", "TFrmCuentasEsp",
                          "TfrmClaveAdmin", "TfrmEditarContabs", "TFrmServidor", "TFrmBuscTabla", "TFrmCalendar",
                          "TRepairDialog"});
  EXPECT_TRUE(aviso);
  // Besides the forms named to RunSurvey, the five forms of the real start-up must also appear
  // among those looked at.
  std::set<std::string> want{"TFrmPresentacion", "TFrmSelContab", "TFrmClave", "TFrmNuevaClave", "TFrmMain",
                             "TFrmCambiarContabilidad", "TFrmBorrarContabilida", "TFrmAddPermisos",
                             "TFrmModiPermisos", "TFrmBorrarPermiso", "TfrmConfigContab", "TFrmCuentasEsp",
                             "TfrmClaveAdmin", "TfrmEditarContabs", "TFrmServidor", "TFrmBuscTabla", "TFrmCalendar",
                             "TRepairDialog"};
  // Each missing class fails separately and is named in the message.
  for (const std::string& cls : want) EXPECT_TRUE(looked.count(cls)) << cls << " was not seen";
}

}  // namespace
}  // namespace survey
