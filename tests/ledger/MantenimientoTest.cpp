// Borrar, renumerar y renombrar documentos contables enteros.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ledger/DocumentosFixture.h"
#include "ledger/FrmBorrarAsiento.h"
#include "ledger/FrmRenombrar.h"
#include "ledger/FrmRenumerar.h"
#include "platform/db/PrivateTable.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "shared/dialogs/Aviso.h"
#include "shared/general/Numeros.h"

namespace {

// CE 15 has two balanced lines and a header of 100, CE 16 has one line and a header of 7, and CP 9
// has one line and a header of 5. Tests check the documents they did not target to prove an action
// touched only its own.
class Mantenimiento : public ledger::Documentos {
 protected:
  void SetUp() override {
    Documentos::SetUp();
    Linea("CE", "15", "510506", 100, 0, "", "Gasto");
    Linea("CE", "15", "110505", 0, 100, "", "Caja");
    Encabezado("CE", "15", 100);
    Linea("CE", "16", "510506", 7, 0);
    Encabezado("CE", "16", 7);
    Linea("CP", "9", "510506", 5, 0);
    Encabezado("CP", "9", 5);
  }

  // The script is completed with a final Salir click. The global pointer is set to the new form
  // before ShowModal, so it points at the shown form while the script runs. The unique_ptr deletes
  // the form when Usar returns.
  template <class T>
  void Usar(T*& global, const char* clase, const std::function<void(tv::forms::Script&)>& guion) {
    auto& s = ui->onModal(clase);
    guion(s);
    s.click("Salir");
    global = new T(nullptr);
    std::unique_ptr<T> f(global);
    f->ShowModal();
  }
  // tipo and num are pasted between quotes, so callers pass any quote already doubled, as in
  // "O''30".
  int Lineas(const std::string& tipo, const std::string& num) {
    return Cuenta("select count(*) from mvt where descdocu='" + tipo + "' and numedocu='" + num + "'");
  }
  int Encabezados(const std::string& tipo, const std::string& num) {
    return Cuenta("select count(*) from mvtMaestro where descdocu='" + tipo + "' and numedocu='" + num + "'");
  }
};

// CE 15 also gets a row in asientos, and CE 17 has a line but no header. Five attempts follow in
// order: an empty number, 15 answered No, 15 answered Yes, 17, and 88, which does not exist.
TEST_F(Mantenimiento, BorrarPreguntaConEncabezadoYBorraLineasEncabezadoYTrabajo) {
  Sql("insert into asientos (DESCDOCU, NUMEDOCU, NUMECUEN, DEBITO) values ('CE', '15', '510506', 100)");
  Linea("CE", "17", "510506", 3, 0);  // sin encabezado
  // el valor se lee como todo monto: dos decimales y los separadores en uso
  const std::string pregunta = "Realmente desea borrar a CE 15 con un valor de " + std::string(Punto(100.0, 2)) + "?";
  // Answers to the same question are used in queue order. The first Aceptar on 15 gets IDNO and
  // the second gets IDYES.
  ui->answer(pregunta.c_str(), IDNO);
  ui->answer(pregunta.c_str(), IDYES);
  Usar(FrmBorrarAsiento, "TFrmBorrarAsiento", [](tv::forms::Script& s) {
    s.pick("CBDocumentos", "CE:COMPROBANTE DE EGRESO").set("EdDocumentos", "").click("Aceptar");
    s.set("EdDocumentos", "15").click("Aceptar");  // "No": nada cambia
    s.click("Aceptar");
    s.set("EdDocumentos", "17").click("Aceptar");  // sin encabezado: sin pregunta
    s.set("EdDocumentos", "88").click("Aceptar");
  });
  std::vector<std::string> textos;
  for (auto& m : ui->messages()) textos.push_back(m.Text.c_str());
  EXPECT_EQ(textos, (std::vector<std::string>{"Por favor Ingrese un Numero de Documento",
                                              pregunta,
                                              pregunta,
                                              "Documento Borrado", "Documento Borrado", "Documento no existe."}));
  // Index 1 is the first confirmation, since index 0 is the empty-number warning.
  EXPECT_EQ(ui->messages()[1].Caption, "Advertencia");
  EXPECT_EQ(Lineas("CE", "15"), 0);
  EXPECT_EQ(Encabezados("CE", "15"), 0);
  // Deleting CE 15 also removed its row in asientos.
  EXPECT_EQ(Cuenta("select count(*) from asientos"), 0);
  // CE 17 is deleted even though it has no header, and no question is asked for it.
  EXPECT_EQ(Lineas("CE", "17"), 0);
  EXPECT_EQ(Lineas("CE", "16"), 1);
  // An empty result means both queued answers were used.
  EXPECT_EQ(ui->unused(), "");
}

// El asiento de una orden de pago no se borra ni se renumera desde el diario: el mensaje nombra
// la orden. Borrar lo que solo está en las líneas de trabajo de este puesto no es borrar un
// documento.
TEST_F(Mantenimiento, ElAsientoDeUnaOrdenNoSeTocaYSoloTrabajoNoEsDocumento) {
  // Three inserts make _OP 5 the entry of a payment order: a header with tipoAsiento 'P', two
  // lines, and an mvtOrdenPago row that points back at it.
  Sql("insert into mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor) values ('P', '_OP', '5', '2026-03-02', 9)");
  Linea("_OP", "5", "510506", 9, 0);
  Linea("_OP", "5", "110505", 0, 9);
  Sql("insert into mvtOrdenPago (iop, numeDocu, descdocu, valor) values (5, '5', '_OP', 9)");
  // After this switch, the CE 88 row exists only in asientos and has no line or header in the
  // books.
  tv::db::UsePrivateTable("Contabilidad", "asientos");
  Sql("insert into asientos (DESCDOCU, NUMEDOCU, NUMECUEN, DEBITO) values ('CE', '88', '510506', 100)");
  const std::string pregunta = "Realmente desea borrar a _OP 5 con un valor de " + std::string(Punto(9.0, 2)) + "?";
  ui->answer(pregunta.c_str(), IDYES);
  Usar(FrmBorrarAsiento, "TFrmBorrarAsiento", [](tv::forms::Script& s) {
    s.set("CBDocumentos", "_OP:ORDEN").set("EdDocumentos", "5").click("Aceptar");
    s.set("CBDocumentos", "CE:COMPROBANTE DE EGRESO").set("EdDocumentos", "88").click("Aceptar");
  });
  Usar(FrmRenumerar, "TFrmRenumerar", [](tv::forms::Script& s) {
    s.set("CBDocumentos", "_OP:ORDEN").set("EdOriginal", "5").set("EdNuevo", "50").click("&Aceptar");
  });
  const std::string dueno =
      "El documento _OP 5 es el asiento de la orden de pago 5: se cambia o se borra desde esa orden de pago.";
  auto m = ui->messages();
  // Four messages appear: the deletion question, the refusal naming the payment order, "Documento
  // no existe." for CE 88, and the renumbering refusal, which comes without any question.
  ASSERT_EQ(m.size(), 4u) << ui->messageTexts().c_str();
  EXPECT_EQ(m[0].Text, pregunta);
  EXPECT_EQ(m[1].Text, dueno);
  EXPECT_EQ(m[1].Caption, "Error");
  EXPECT_EQ(m[2].Text, "Documento no existe.");
  EXPECT_EQ(m[3].Text, dueno);
  EXPECT_EQ(Lineas("_OP", "5"), 2);
  EXPECT_EQ(Encabezados("_OP", "5"), 1);
  EXPECT_EQ(Lineas("_OP", "50"), 0);
  // CE 88 is reported as missing, yet its asientos row is gone.
  EXPECT_EQ(Cuenta("select count(*) from asientos"), 0);
  EXPECT_EQ(FrmAviso, nullptr);
}

TEST_F(Mantenimiento, BorrarConF1AbreSuAyudaYEstadoConElRaton) {
  // A placeholder help page is written under the test directory before F1 is pressed. The launch
  // target must then name that page.
  std::filesystem::create_directories(dir + "/help");
  std::ofstream(dir + "/help/Asientoborrar.html") << "<html></html>";
  Usar(FrmBorrarAsiento, "TFrmBorrarAsiento", [](tv::forms::Script& s) {
    s.key("EdDocumentos", VK_F1);
    s.run([](TForm& f) {
      auto& b = static_cast<TFrmBorrarAsiento&>(f);
      // Moving over the Accept button shows the short status text. Moving over the form itself
      // adds the F1 hint.
      b.btnAceptar->OnMouseMove(&b, {}, 1, 1);
      EXPECT_EQ(b.StatusBar->SimpleText, "Borrar Asiento");
      b.OnMouseMove(&b, {}, 1, 1);
      EXPECT_EQ(b.StatusBar->SimpleText, "Borrar Asiento: Para obtener ayuda persione F1");
    });
  });
  ASSERT_EQ(ui->launches().size(), 1u);
  EXPECT_NE(ui->launches()[0].target.Pos("Asientoborrar.html"), 0);
}

// The four attempts are: all fields empty, a destination that exists, a document renumbered onto
// its own number, and a number containing a quote.
TEST_F(Mantenimiento, RenumerarValidaYMueveLineasYEncabezado) {
  Usar(FrmRenumerar, "TFrmRenumerar", [](tv::forms::Script& s) {
    s.set("CBDocumentos", "CE:COMPROBANTE DE EGRESO").set("EdOriginal", "").set("EdNuevo", "").click("&Aceptar");
    s.set("EdOriginal", "15").set("EdNuevo", "16").click("&Aceptar");  // el destino existe
    s.set("EdOriginal", "16").set("EdNuevo", "16").click("&Aceptar");  // su propio número: nada cambia
    s.set("EdOriginal", "15").set("EdNuevo", "O'30").click("&Aceptar");
  });
  auto m = ui->messages();
  ASSERT_EQ(m.size(), 4u) << ui->messageTexts().c_str();
  EXPECT_EQ(m[2].Text, "Cambio de número exitoso");
  // The same-number attempt reports success although nothing changes. Removing it moves the last
  // attempt's success to index 2.
  m.erase(m.begin() + 2);
  // With all fields empty, the three faults are joined in one error message, one per line.
  EXPECT_EQ(m[0].Text, "Documento  original inexistente\nNúmero original indefinido\nNúmero nuevo indefinido\n");
  EXPECT_EQ(m[0].Caption, "Error");
  EXPECT_EQ(m[1].Text, "Documento destino ya existe\n");
  EXPECT_EQ(m[2].Text, "Cambio de número exitoso");
  EXPECT_EQ(m[2].Caption, "Información");
  EXPECT_EQ(Lineas("CE", "15"), 0);
  EXPECT_EQ(Encabezados("CE", "15"), 0);
  // The quote in the new number is stored as typed, and the count query doubles it.
  EXPECT_EQ(Lineas("CE", "O''30"), 2);
  EXPECT_EQ(Encabezados("CE", "O''30"), 1);
  EXPECT_EQ(Lineas("CE", "16"), 1);
  EXPECT_EQ(FrmAviso, nullptr);
}

// CP 16 gets a line and no header. That line alone is enough for CP 16 to count as an existing
// destination.
TEST_F(Mantenimiento, RenombrarCambiaSoloEseDocumentoYRechazaDestinos) {
  Linea("CP", "16", "510506", 1, 0);
  Usar(FrmRenombrar, "TFrmRenombrar", [](tv::forms::Script& s) {
    s.set("CBDocOrig", "CE:COMPROBANTE DE EGRESO").set("EdNumOrig", "15").set("CBDocNuevo", "").click("&Aceptar");
    s.set("EdNumOrig", "16").set("CBDocNuevo", "CP:COMPROBANTE DE PAGO").click("&Aceptar");  // CP 16 existe
    // Renaming CE 16 to its own type reports success, and CE 16 keeps its line, as checked below.
    s.set("EdNumOrig", "16").set("CBDocNuevo", "CE").click("&Aceptar");  // el mismo tipo
    s.set("EdNumOrig", "15").set("CBDocNuevo", "ZZ").click("&Aceptar");  // tipo que no existe
    s.set("EdNumOrig", "15").set("CBDocNuevo", "CP:COMPROBANTE DE PAGO").click("&Aceptar");
  });
  auto m = ui->messages();
  ASSERT_EQ(m.size(), 5u) << ui->messageTexts().c_str();
  // With no new type the only fault is "Tipo nuevo indefinido". The original number is not
  // reported.
  EXPECT_EQ(m[0].Text, "Tipo nuevo indefinido\n");
  EXPECT_EQ(m[1].Text, "Documento destino ya existe\n");
  EXPECT_EQ(m[2].Text, "Cambio de nombre exitoso");
  EXPECT_EQ(m[3].Text, "Tipo nuevo inexistente\n");
  EXPECT_EQ(m[4].Text, "Cambio de nombre exitoso");
  EXPECT_EQ(Lineas("CE", "15"), 0);
  EXPECT_EQ(Encabezados("CE", "15"), 0);
  EXPECT_EQ(Lineas("CP", "15"), 2);
  EXPECT_EQ(Encabezados("CP", "15"), 1);
  EXPECT_EQ(Lineas("CE", "16"), 1);
  // CP 9 is untouched by the rename of CE 15 to CP 15.
  EXPECT_EQ(Lineas("CP", "9"), 1);
}

TEST_F(Mantenimiento, UnaFallaEnElEncabezadoDejaLasLineasComoEstaban) {
  // The trigger aborts every update of mvtMaestro, so renumbering fails at the header.
  Ejecutar(libros,
           "CREATE TRIGGER falla BEFORE UPDATE ON mvtMaestro BEGIN SELECT RAISE(ABORT, 'disco lleno'); END");
  Usar(FrmRenumerar, "TFrmRenumerar", [](tv::forms::Script& s) {
    s.set("CBDocumentos", "CE:COMPROBANTE DE EGRESO").set("EdOriginal", "15").set("EdNuevo", "40").click("&Aceptar");
  });
  // The one message is an exception, and the CE 15 lines are still under 15 with none under 40.
  // The line update is therefore not kept once the header update fails.
  ASSERT_EQ(ui->messages().size(), 1u);
  EXPECT_EQ(ui->messages()[0].Kind, MsgKind::Exception);
  EXPECT_EQ(Lineas("CE", "15"), 2);
  EXPECT_EQ(Lineas("CE", "40"), 0);
  EXPECT_EQ(FrmAviso, nullptr);
}

}  // namespace
