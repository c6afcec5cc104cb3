// Certificados y registros en el escritorio, con teclas y clics de verdad: Esc en el
// certificado con algo digitado pregunta antes de descartarlo; la auditoría que corre sola tras
// "Borrar Reg. Pptal" queda encima del explorador (abierto desde el registro o desde el menú),
// al borde izquierdo de la pantalla.
#include <wx/uiaction.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/DataModule.h"
#include "budget/FrmAudPpto.h"
#include "budget/FrmCertDisp.h"
#include "budget/FrmExplRegPptal.h"
#include "budget/FrmRegPptal.h"
#include "gui/Survey.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/SqlUtil.h"

namespace survey {
namespace {

using Reloj = std::chrono::steady_clock;

bool ActivaEnPantalla(TForm* f) {
  wxTopLevelWindow* t = tv::gui::WindowOf(f);
  return t && t->IsShownOnScreen() && t->IsActive();
}

// Los títulos de las ventanas en el orden en que el gestor de ventanas las apila, la de encima
// al final.
std::vector<std::string> Apiladas() {
  std::vector<std::string> out;
  if (FILE* p = popen("for w in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'); do "
                      "xdotool getwindowname $w 2>/dev/null || echo; done",
                      "r")) {
    char buf[256];
    while (fgets(buf, sizeof buf, p)) {
      std::string l = buf;
      while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
      out.push_back(l);
    }
    pclose(p);
  }
  return out;
}

int Lugar(const std::vector<std::string>& pila, const std::string& titulo) {
  for (size_t i = 0; i < pila.size(); ++i)
    if (pila[i] == titulo) return static_cast<int>(i);
  return -1;
}

Pilot::Action GuionQueCancela(std::vector<Paso>& pasos, size_t& paso) {
  auto desde = std::make_shared<Reloj::time_point>(Reloj::now());
  return [&pasos, &paso, desde](TForm* f) {
    if (paso >= pasos.size()) return false;
    Paso& p = pasos[paso];
    if (p.listo && !p.listo(f)) {
      if (Reloj::now() - *desde < std::chrono::milliseconds(waits::Deadline(20000))) return true;
      ADD_FAILURE() << "esperaba en vano, paso " << paso << ": " << p.espera;
      paso = pasos.size();
      Cancel(f);
      return false;
    }
    ++paso;
    *desde = Reloj::now();
    p.hacer(f);
    return paso < pasos.size();
  };
}

// Las cajas de mensaje de una prueba: cada una se anota ("título: texto") y se contesta con el
// botón de la respuesta que toca; sin respuesta, la contesta el piloto. Una caja nueva puede
// ocupar la dirección de la anterior: quien espera otra caja llama a Otra() antes.
struct Cajas {
  std::vector<std::string> vistas;
  std::deque<std::string> respuestas;
  wxTopLevelWindow* contestada = nullptr;
  wxTopLevelWindow* anotada = nullptr;
  void Otra() { contestada = anotada = nullptr; }
  std::function<bool(wxTopLevelWindow*)> Contestar() {
    return [this](wxTopLevelWindow* box) {
      if (box == contestada) return true;  // se está cerrando
      if (!box->IsActive()) return true;   // aparece enseguida encima
      if (box == anotada) return false;    // ya anotada: la contesta el piloto
      anotada = box;
      std::string texto;
      for (wxWindow* c : box->GetChildren())
        if (auto* st = dynamic_cast<wxStaticText*>(c)) texto = st->GetLabel().utf8_string();
      vistas.push_back(box->GetTitle().utf8_string() + ": " + texto);
      if (respuestas.empty()) return false;
      std::string respuesta = respuestas.front();
      respuestas.pop_front();
      for (wxWindow* c : box->GetChildren())
        if (auto* b = dynamic_cast<wxButton*>(c); b && b->GetLabel().utf8_string() == respuesta) {
          contestada = box;
          wxRect r = b->GetScreenRect();
          wxUIActionSimulator sim;
          sim.MouseMove(r.GetPosition() + wxPoint(r.width / 2, r.height / 2));
          wxMilliSleep(20);
          sim.MouseClick();
          return true;
        }
      return false;
    };
  }
};

// Esc con el objeto del gasto escrito pregunta: "No" deja la ventana con lo escrito; "Sí" la
// cierra.
TEST_F(SurveyTest, EscInTheCertificateAsksBeforeDroppingWhatWasTyped) {
  NoLayoutChecks keys;  // the layout is for the survey tests
  std::deque<std::function<void(TForm*)>> steps{MenuStep("Certificadodisponibilidad1")};
  auto cd = [](TForm* f) { return static_cast<TfrmCertDisp*>(f); };
  Cajas cajas;
  cajas.respuestas = {"No", "Sí"};
  bool abiertaTrasNo = false;
  std::string textoTrasNo;
  std::vector<Paso> pasos = {
      {"la ventana activa", ActivaEnPantalla, [cd](TForm* f) { ClickOn(cd(f)->edObjetoGasto); }},
      {"foco en el objeto del gasto", [cd](TForm* f) { return Enfocado(f, cd(f)->edObjetoGasto); },
       [](TForm*) { wxUIActionSimulator().Text("Papel carta"); }},
      {"lo digitado", [cd](TForm* f) { return AnsiString(cd(f)->edObjetoGasto->Text) == "Papel carta"; },
       [](TForm*) { wxUIActionSimulator().Char(WXK_ESCAPE); }},
      {"la respuesta No y la ventana activa",
       [&](TForm* f) { return cajas.vistas.size() == 1 && cajas.respuestas.size() == 1 && ActivaEnPantalla(f); },
       [&](TForm* f) {
         cajas.Otra();
         abiertaTrasNo = f->Showing();
         textoTrasNo = AnsiString(cd(f)->edObjetoGasto->Text).str();
         wxUIActionSimulator().Char(WXK_ESCAPE);
       }},
  };
  size_t paso = 0;
  std::map<std::string, Pilot::Action> actions;
  actions["TfrmCertDisp"] = GuionQueCancela(pasos, paso);
  RunSurvey(std::move(steps), {}, actions, cajas.Contestar());
  EXPECT_EQ(paso, pasos.size());
  ASSERT_EQ(cajas.vistas.size(), 2u) << (cajas.vistas.empty() ? "" : cajas.vistas[0]);
  for (const std::string& c : cajas.vistas)
    EXPECT_EQ(c, "Advertencia: Los datos del certificado de disponibilidad 1 no se han grabado. ¿Los descarta?");
  EXPECT_TRUE(abiertaTrasNo);
  EXPECT_EQ(textoTrasNo, "Papel carta");
  EXPECT_TRUE(cajas.respuestas.empty());
}

// "Borrar Reg. Pptal" en el explorador: tras la nota, la auditoría automática queda encima del
// explorador y al borde izquierdo; desde el registro ("&Explorar") y desde el menú.
void AuditoriaEncima(bool desdeElRegistro) {
  std::deque<std::function<void(TForm*)>> steps;
  steps.push_back([](TForm*) {
    SqlSinRevisar("insert into mvtCertDisp (icd, FechaExped, valor) values (1, '02/02/2026', 5000000)");
    SqlSinRevisar("insert into mvtRegPptal (irp, ICD, FechaExped, valor, itercero) values (1, 1, '03/02/2026', 2000000, '')");
    SqlSinRevisar("insert into mvtOrdenPago (iop, IRP, FechaExped, valor) values (1, 1, '04/02/2026', 2000000)");
    for (TTable* t : {DM->tblMvtCertDisp, DM->tblMvtRegPptal, DM->tblMvtOrdenPago}) t->Refresh();
  });
  steps.push_back(MenuStep(desdeElRegistro ? "Registropresupuestal1" : "Registrospresupuestales1"));
  Cajas cajas;
  TfrmExplRegPptal* explorador = nullptr;
  TForm* formaRegistro = nullptr;
  std::string arriba, titulo;
  std::vector<std::string> pila;
  int izquierda = -1;
  std::vector<Paso> pasosRegistro = {
      {"el registro activo", ActivaEnPantalla,
       [&](TForm* f) {
         formaRegistro = f;
         ClickOn(static_cast<TfrmRegPptal*>(f)->btnNavegar);
       }},
  };
  std::vector<Paso> pasosExplorador = {
      {"el explorador activo", ActivaEnPantalla,
       [&](TForm* f) {
         explorador = static_cast<TfrmExplRegPptal*>(f);
         ClickOn(explorador->btnBorrarSencillo);
       }},
  };
  // La auditoría está a la vista cuando la caja se contestó y el explorador volvió a tener el
  // teclado (entonces el gestor de ventanas lo sube) o ella lo tiene.
  std::vector<Paso> pasosAuditoria = {
      {"la nota contestada y el explorador o la auditoría activos",
       [&](TForm* f) {
         return !cajas.vistas.empty() && tv::gui::WindowOf(f)->IsShownOnScreen() && explorador &&
                (ActivaEnPantalla(explorador) || ActivaEnPantalla(f) || (formaRegistro && ActivaEnPantalla(formaRegistro)));
       },
       [&](TForm* f) {
         arriba = TopmostTitle();
         pila = Apiladas();

         titulo = tv::gui::WindowOf(f)->GetTitle().utf8_string();
         izquierda = tv::gui::WindowOf(f)->GetScreenRect().x;
         f->Hide();
         if (explorador->IsModal()) Cancel(explorador);
         else explorador->Close();
       }},
  };
  size_t pr = 0, pe = 0, pa = 0;
  std::map<std::string, Pilot::Action> actions;
  auto registro = GuionQueCancela(pasosRegistro, pr);
  actions["TfrmRegPptal"] = [&, registro](TForm* f) {
    if (pr < pasosRegistro.size()) {
      registro(f);
      return true;  // vuelve arriba tras el explorador
    }
    Cancel(f);
    return false;
  };
  actions["TfrmExplRegPptal"] = GuionQueCancela(pasosExplorador, pe);
  actions["TfrmAudPpto"] = GuionQueCancela(pasosAuditoria, pa);
  RunSurvey(std::move(steps), {}, actions, cajas.Contestar());
  EXPECT_EQ(pa, pasosAuditoria.size());
  ASSERT_FALSE(cajas.vistas.empty());
  EXPECT_NE(cajas.vistas[0].find("La orden de pago 1 ("), std::string::npos) << cajas.vistas[0];
  EXPECT_EQ(titulo, "Auditoría presupuesto");
  // Encima del explorador; abierto desde el menú, encima de todo.
  EXPECT_GT(Lugar(pila, titulo), Lugar(pila, "Explorar registro presupuestal")) << ::testing::PrintToString(pila);
  if (!desdeElRegistro) EXPECT_EQ(arriba, titulo) << "la ventana de encima";
  EXPECT_GE(izquierda, 0);
  EXPECT_LT(izquierda, 20) << "al borde izquierdo";
}

TEST_F(SurveyTest, TheAuditComesOnTopOfTheExplorerOpenedFromTheRegister) { AuditoriaEncima(true); }

TEST_F(SurveyTest, TheAuditComesOnTopOfTheExplorerOpenedFromTheMenu) { AuditoriaEncima(false); }

}  // namespace
}  // namespace survey
