// El encabezado de las ventanas de documento sale de un solo juego de piezas: cada rótulo con su
// texto a la altura del de su caja, y cada "..." pegado a la caja que busca.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "budget/FrmCertDisp.h"
#include "budget/FrmRegPptal.h"
#include "budget/Presupuesto.h"
#include "payments/FrmOrdenPago.h"
#include "platform/forms/Headless.h"
#include "platform/forms/StdCtrls.h"
#include "shared/general/KitDocumento.h"

namespace {

TEST(KitDocumento, CampoPoneRotuloCajaYBotonesEnUnRenglon) {
  tv::forms::HeadlessDriver ui;
  TForm f(nullptr);
  TLabel* rotulo = documento::Etiqueta(&f, "rotulo", "Tercero:");
  auto* caja = Make<TEdit>(&f, "caja");
  auto* buscar = Make<TButton>(&f, "buscar");
  buscar->Caption = "...";
  auto* nuevo = Make<TButton>(&f, "nuevo");
  nuevo->Caption = "Nuevo";
  nuevo->Width = 70;
  documento::Campo(rotulo, 12, caja, 170, 216, 130, {buscar, nuevo});
  auto lugar = [](TControl* c) {
    return std::to_string(c->Left) + "," + std::to_string(c->Top) + " " + std::to_string(c->Width);
  };
  EXPECT_EQ(rotulo->Left, 12);
  EXPECT_EQ(rotulo->Top, 220);
  EXPECT_EQ(lugar(caja), "170,216 130");
  EXPECT_EQ(lugar(buscar), "304,216 28");
  EXPECT_EQ(lugar(nuevo), "336,216 70");
}

class EncabezadoDocumentos : public presupuesto::Presupuesto {};

// Lo que se ve mal en un encabezado armado a mano: un "..." lejos de su caja o en otro renglón,
// un rótulo más alto o más bajo que la caja que nombra.
std::vector<std::string> Desalineados(TForm* f) {
  std::vector<std::string> mal;
  std::vector<TControl*> controles;
  std::function<void(TComponent*)> recorrer = [&](TComponent* c) {
    for (int i = 0; i < c->ComponentCount(); ++i) {
      if (auto* k = dynamic_cast<TControl*>(c->Components(i))) controles.push_back(k);
      recorrer(c->Components(i));
    }
  };
  recorrer(f);
  for (TControl* b : controles) {
    if (b->Caption != "..." || !dynamic_cast<TButtonControl*>(b)) continue;
    bool junto = false;
    for (TControl* c : controles)
      if (c != b && c->Parent == b->Parent && c->Top == b->Top &&
          c->Left + c->Width + 4 == b->Left && dynamic_cast<TWinControl*>(c) &&
          !dynamic_cast<TButtonControl*>(c))
        junto = true;
    if (!junto) mal.push_back(b->Name.str() + ": sin caja a su izquierda");
  }
  for (TControl* c : controles) {
    auto* l = dynamic_cast<TLabel*>(c);
    // Solo los rótulos a la izquierda de su caja: uno encima de ella va en su propio renglón.
    if (l && l->FocusControl && l->Left < l->FocusControl->Left &&
        l->FocusControl->Top + 4 != l->Top)
      mal.push_back(l->Name.str() + " en " + std::to_string(l->Top) + ", su caja en " +
                    std::to_string(l->FocusControl->Top));
  }
  return mal;
}

TEST_F(EncabezadoDocumentos, CertificadoRegistroYOrdenDePagoSeArmanConElMismoJuego) {
  tv::forms::HeadlessDriver ui;
  const std::pair<const char*, std::function<TForm*()>> ventanas[] = {
      {"certificado", [] { return new TfrmCertDisp(nullptr); }},
      {"registro", [] { return new TfrmRegPptal(nullptr); }},
      {"orden de pago", [] { return new TfrmOrdenPago(nullptr); }},
  };
  for (const auto& [nombre, abrir] : ventanas) {
    std::unique_ptr<TForm> f(abrir());
    for (const std::string& m : Desalineados(f.get())) ADD_FAILURE() << nombre << ": " << m;
  }
}

}  // namespace
