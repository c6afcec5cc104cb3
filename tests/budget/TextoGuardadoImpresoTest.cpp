// Los impresos presupuestales muestran entero el texto guardado: un objeto del gasto del largo
// máximo del campo y una lista larga de rubros crecen hacia abajo y empujan lo que sigue; se
// lee del PDF.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "budget/FrmRptCertDisp.h"
#include "budget/FrmRptRegistroPptal.h"
#include "budget/Presupuesto.h"
#include "impresos/Impresos.h"
#include "platform/db/DBTables.h"
#include "platform/report/QuickRpt.h"
#include "shared/general/SqlUtil.h"

namespace {

// 254 caracteres, el límite del campo, en mayúsculas anchas; termina en una marca.
std::string ObjetoLargo() {
  std::string s;
  const char* palabras[] = {"ADQUISICION", "DE", "MATERIALES", "WWW", "MANTENIMIENTO", "PREVENTIVO", "Y",
                            "CORRECTIVO", "DEL", "EDIFICIO"};
  // Cycles through the ten words until the text is at least 240 characters long, so with the
  // 16-character marker it always reaches 254 or more.
  for (int i = 0; s.size() < 240; ++i) s += std::string(palabras[i % 10]) + " ";
  s += "FINAL DEL OBJETO";
  // Keeps the last 254 characters, so the "FINAL DEL OBJETO" marker always stays at the end while
  // the start of the text is cut off.
  s = s.substr(s.size() - 254);
  while (s.front() == ' ') s.insert(s.begin(), 'X');
  return s;
}

// SetUp creates nine expense rubros of 100 each, certifies them together for 900, registers 500
// against that certificate, and then writes the 254-character object straight into both stored
// rows.
class TextoGuardadoImpreso : public presupuesto::Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    std::vector<std::pair<std::string, double>> rubros;
    for (int i = 1; i <= 9; ++i) {
      std::string codigo = "2101010" + std::to_string(i);
      Rubro("E", codigo, "RUBRO DE GASTOS GENERALES NUMERO " + std::to_string(i) + " MANTENIMIENTO DE SEDES");
      rubros.push_back({codigo, 100});
    }
    Certificado(1, "2026-02-01", 900, "", rubros);
    Registro(1, 1, "2026-02-02", 500);
    // The object is written with SQL after the helpers run, so both documents hold the full field
    // length regardless of what the helpers store.
    Sql("UPDATE mvtCertDisp SET objetoGasto=" + presupuesto::ayuda::Q(ObjetoLargo()) + " WHERE icd=1");
    Sql("UPDATE mvtRegPptal SET objetoGasto=" + presupuesto::ayuda::Q(ObjetoLargo()) + " WHERE irp=1");
  }
};

TEST_F(TextoGuardadoImpreso, ObjetoDelGastoYRubrosEnterosEnCadaImpreso) {
  // Checks that the helper returns exactly the field limit before any report is built from it.
  ASSERT_EQ(ObjetoLargo().size(), 254u);
  struct Impreso {
    const char* nombre;
    const char* consulta;
    // Prepara el impreso sobre la fila leída y devuelve su reporte.
    std::function<std::unique_ptr<TForm>(TQuery&, TQuickRep*&)> hacer;
    const char* despues;  // lo que el objeto empuja y debe seguir impreso
  };
  const Impreso formas[] = {
      {"registro", "select * from mvtRegPptal where irp=1",
       [](TQuery& q, TQuickRep*& rep) {
         auto r = std::make_unique<TfrmRptRegistroPptal>(nullptr);
         // The report reads the single row that the query fetched through the form's data source.
         r->DataSource1->DataSet = &q;
         rep = r->QuickReport1;
         return std::unique_ptr<TForm>(std::move(r));
       },
       "VALOR SOLICITADO:"},
      {"certificado", "select * from mvtCertDisp where icd=1",
       [](TQuery& q, TQuickRep*& rep) {
         auto r = std::make_unique<TfrmRptCertDisp>(nullptr);
         r->DataSource1->DataSet = &q;
         rep = r->QuickReport1;
         return std::unique_ptr<TForm>(std::move(r));
       },
       "El presente certificado"},
  };
  for (const Impreso& i : formas) {
    SCOPED_TRACE(i.nombre);
    // Collects any text cut off while the report is built; the check at the end requires that
    // nothing was cut.
    impresos::Cortes cortes;
    TQuery fila(nullptr);
    HagaSQL("Contabilidad", &fila, i.consulta);
    TQuickRep* rep = nullptr;
    auto forma = i.hacer(fila, rep);
    // Prepares the pages, then TextoPdf writes them as a PDF named after the form under the test
    // folder and returns the text read back from it.
    rep->Prepare();
    std::string t = impresos::TextoPdf(rep->Prepared(),
                                       (std::filesystem::path(dir) / (std::string(i.nombre) + ".pdf")).string());
    // Searches for the object after passing it through Blancos, so it has to be printed whole to
    // be found.
    size_t objeto = t.find(impresos::Blancos(ObjetoLargo()));
    EXPECT_NE(objeto, std::string::npos) << t;
    // Each of the nine rubros, code and full name, must appear, so the long list may not be cut
    // either.
    for (int r = 1; r <= 9; ++r) {
      std::string rubro = "2101010" + std::to_string(r) + " RUBRO DE GASTOS GENERALES NUMERO " + std::to_string(r) +
                          " MANTENIMIENTO DE SEDES";
      EXPECT_NE(t.find(rubro), std::string::npos) << rubro << "\n" << t;
    }
    size_t despues = t.find(i.despues);
    EXPECT_NE(despues, std::string::npos) << t;
    // The text that follows the object must come later in the PDF, which shows that the object
    // pushed it down instead of overlapping it.
    EXPECT_GT(despues, objeto) << t;
    EXPECT_TRUE(cortes.lista.empty()) << cortes.Texto();
  }
}

}  // namespace
