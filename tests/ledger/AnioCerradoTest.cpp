// El aviso de año cerrado tras cada grabación: la respuesta sale de las líneas del "CCA" y no
// cuesta más con un diario grande.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/AnioCerrado.h"
#include "platform/core/Busy.h"
#include "platform/db/Catalog.h"
#include "platform/db/Engine.h"
#include "support/Instalacion.h"
#include "support/Servidor.h"

namespace {

class AnioCerradoLibros : public admin::Instalacion {
 protected:
  // Documentos de 20 líneas de los tipos dados, uno tras otro, con las fechas repartidas en el
  // año; en una transacción.
  void Diario(int lineas, const std::vector<std::string>& tipos, int anio) {
    tv::db::SuspendCommitChecks sinRevision;
    auto conn = tv::db::ConnectionFor(libros.c_str());
    tv::db::Transaction tx(libros.c_str());
    tv::db::Stmt st = conn->Prepare(
        "INSERT INTO MVT (numecuen, debito, credito, descdocu, numedocu, fecha) VALUES ('110505', ?1, ?2, ?3, ?4, ?5)");
    for (int i = 0; i < lineas; ++i) {
      int dia = i * 365 / lineas, mes = 1;
      for (int largo : {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}) {
        if (dia < largo) break;
        dia -= largo;
        ++mes;
      }
      char fecha[16];
      std::snprintf(fecha, sizeof fecha, "%04d-%02d-%02d", anio, mes, dia + 1);
      st.Reset();
      st.Bind(1, tv::db::Cell::Float(i % 2 ? 0 : 10));
      st.Bind(2, tv::db::Cell::Float(i % 2 ? 10 : 0));
      st.Bind(3, tv::db::Cell::String(tipos[(i / 20) % tipos.size()]));
      st.Bind(4, tv::db::Cell::String(std::to_string(i / 20 + 1)));
      st.Bind(5, tv::db::Cell::String(fecha));
      st.Step();
    }
    tx.Commit();
  }
  void LineaCCA(const std::string& fecha) {
    Ejecutar(libros, "INSERT INTO MVT (descdocu, numedocu, numecuen, debito, credito, fecha) VALUES ('CCA', '1', "
                     "'590501', 0, 0, " + fecha + ")");
  }
};

int avisos = 0;

}  // namespace

// Qué años quedan cerrados según dónde caen las líneas del cierre (y de otros documentos).
TEST_F(AnioCerradoLibros, AnioDeLasLineasDelCierre) {
  struct Caso {
    std::vector<std::string> cca;  // fechas de las líneas "CCA", como van en el INSERT
    bool otroTipo;                 // un "CSI" el último día de 2026
    bool y2025, y2026, y2027;
  };
  for (const Caso& c : std::vector<Caso>{
           {{}, true, false, false, false},
           {{"'2026-12-31'"}, false, false, true, false},
           {{"'2026-01-01'"}, false, false, true, false},
           {{"'2025-12-31'"}, true, true, false, false},
           {{"'2027-01-01'"}, false, false, false, true},
           {{"'2025-06-30'", "'2025-12-31'", "'2026-12-31'"}, false, true, true, false},
           // Una línea sin fecha o con la fecha como número no cuenta, como en la consulta de antes
           // (en el servidor una fecha no se guarda como número).
           {{"NULL", prueba::EnServidor() ? "NULL" : "20261231"}, false, false, false, false},
       }) {
    Ejecutar(libros, "DELETE FROM MVT");
    for (const auto& f : c.cca) LineaCCA(f);
    if (c.otroTipo)
      Ejecutar(libros, "INSERT INTO MVT (descdocu, numedocu, numecuen, debito, credito, fecha) VALUES ('CSI', '1', "
                       "'110505', 0, 0, '2026-12-31')");
    std::string caso = c.cca.empty() ? "sin CCA" : c.cca.front() + "...";
    EXPECT_EQ(AnioCerrado(2025), c.y2025) << caso;
    EXPECT_EQ(AnioCerrado(2026), c.y2026) << caso;
    EXPECT_EQ(AnioCerrado(2027), c.y2027) << caso;
  }
}

// Un año de diario con las estadísticas que los libros guardan al abrir: la revisión lee solo las
// líneas del cierre, no el año por el índice de fechas, y nunca dura lo bastante para avisar que
// sigue ocupada.
TEST_F(AnioCerradoLibros, NoRecorreElDiarioDelAnio) {
  Diario(24000, {"CE", "IN", "CP", "NC", "ND"}, 2026);
  Diario(400, {"CCA"}, 2025);
  // Al abrir, los libros rehacen sus estadísticas, como los de un año de trabajo.
  admin::CerrarContabilidad();
  ASSERT_TRUE(admin::AbrirContabilidad(dir, libros));
  // Tomadas ya: no hay que rehacerlas.
  ASSERT_FALSE(tv::db::Catalog(*tv::db::ConnectionFor(libros.c_str())).KeepStatistics("MVT", 0));
  avisos = 0;
  auto anterior = tv::core::SetBusyHook([] { ++avisos; });
  bool cerrado2026 = AnioCerrado(2026);
  bool cerrado2025 = AnioCerrado(2025);
  tv::core::SetBusyHook(anterior);
  EXPECT_FALSE(cerrado2026);
  EXPECT_TRUE(cerrado2025);
  EXPECT_EQ(avisos, 0);
}
