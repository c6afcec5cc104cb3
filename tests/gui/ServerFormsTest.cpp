// The window "Subir al servidor" on the desktop: as it opens from the menu over folder books,
// and as it stands after the server refused values of the books.
#include "gui/Survey.h"
#include "main/FrmSubirServidor.h"
#include "platform/forms/StdCtrls.h"

namespace survey {
namespace {

TEST_F(SurveyTest, SubirAlServidorReadsWellOnTheDesktop) {
  std::deque<std::function<void(TForm*)>> steps;
  steps.push_back(MenuStep("Subiralservidor1"));
  bool rechazos = false;
  std::map<std::string, Pilot::Action> actions;
  actions["TFrmSubirServidor"] = [&rechazos](TForm* f) {
    auto* s = static_cast<TFrmSubirServidor*>(f);
    s->UsarConexion("host=servidor.oficina port=5432 dbname=oficina user=contador");
    s->MemoAvance->Lines->Add("Valores que el servidor no acepta (tabla, fila, columna: valor):");
    s->MemoAvance->Lines->Add("mvtMaestro, fila 77, fecha: \"2026-02-30\"");
    s->MemoAvance->Lines->Add("mvtMaestro, fila 78, valor: \"doce\"");
    s->MemoAvance->Lines->Add("No se copió nada al servidor.");
    s->LblResultado->Font->Color = clRed;
    s->LblResultado->Caption =
        "El servidor no acepta valores de estos libros: no se copió nada al servidor. Corríjalos y vuelva a subirlos.";
    Application->AfterEvent();
    Look(f, "TFrmSubirServidor-rechazos");
    rechazos = true;
    Cancel(f);
    return false;
  };
  auto looked = RunSurvey(std::move(steps), {}, actions);
  EXPECT_TRUE(looked.count("TFrmSubirServidor"));
  EXPECT_TRUE(rechazos);
}

}  // namespace
}  // namespace survey
