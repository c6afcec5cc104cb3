// Lo que dice una ventana cuando su grabación falla: la falla de la grabación, aunque lo que la
// ventana vuelve a leer falle también (el servidor aún ausente), y nunca "no se grabó" de una
// grabación cuyo resultado no se sabe.
#include <gtest/gtest.h>

#include "platform/db/DB.h"
#include "platform/db/ServerErrors.h"
#include "platform/forms/Headless.h"
#include "shared/general/FallaAlGrabar.h"

TEST(FallaAlGrabar, DiceLaFallaDeLaGrabacionAunqueReleerFalle) {
  struct Caso {
    DBIResult codigo;
    const char* noSeGrabo;
    bool conPrefijo;
  } casos[] = {{DBIERR_COMMITUNKNOWN, "", false},
               {DBIERR_COMMITUNKNOWN, "Error grabando... la orden de pago no se grabó. ", false},
               {DBIERR_COMMITFOUND, "Error grabando... la orden de pago no se grabó. ", false},
               {DBIERR_SERVERLOST, "Error grabando... la orden de pago no se grabó. ", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    tv::forms::HeadlessDriver ui;
    EDBEngineError falla(c.codigo, DBIErrorText(c.codigo).str() + "\ndetalle");
    int releidas = 0;
    MostrarFallaAlGrabar(
        falla,
        [&] {
          ++releidas;
          throw EDBEngineError(DBIERR_NOSERVER, DBIErrorText(DBIERR_NOSERVER));
        },
        c.noSeGrabo);
    EXPECT_EQ(releidas, 1);
    ASSERT_EQ(ui.messages().size(), 1u);
    std::string texto = ui.messages()[0].Text.str();
    EXPECT_NE(texto.find(DBIErrorText(c.codigo).str()), std::string::npos) << texto;
    EXPECT_EQ(texto.find("revise el nombre del servidor"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("no se grabó") != std::string::npos, c.conPrefijo) << texto;
  }
}
