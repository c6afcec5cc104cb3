// El motor del cierre del año sin ventana: reglas revisadas con el bloqueo tomado, montos al
// centavo, descuadre guardado en el encabezado de sus documentos y una versión por documento.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ledger/motor/CierreAnio.h"
#include "ledger/motor/DuenoDiario.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "support/Instalacion.h"
#include "support/Servidor.h"

namespace fs = std::filesystem;

namespace {

class MotorCierre : public admin::Instalacion {
 protected:
  void SetUp() override {
    admin::Instalacion::SetUp();
    nuevo = tv::motor::LibrosDelAnioSiguiente(libros, dir, "Ejemplo", 2027);
    // Ingresos 1000,10 y gastos 400,03 en centavos que la suma binaria no da exactos; cuentas
    // de orden que no cuadran entre sí por 30.
    Sql("INSERT INTO MVT (descdocu, numedocu, numecuen, cedulanit, debito, credito, fecha) VALUES "
        "('IN', '1', '110505', '900', 1000.10, 0, '2026-03-01'), ('IN', '1', '416005', NULL, 0, 1000.10, '2026-03-01'), "
        "('CE', '1', '510506', NULL, 0.1, 0, '2026-03-02'), ('CE', '1', '510506', NULL, 0.2, 0, '2026-03-02'), "
        "('CE', '1', '510506', NULL, 399.73, 0, '2026-03-02'), ('CE', '1', '111005', '901', 0, 400.03, '2026-03-02'), "
        "('NC', '2', '010101', NULL, 30, 0, '2026-03-03')");
  }
  void TearDown() override {
    tv::db::ReleaseDatabase(nuevo.c_str());
    prueba::BorrarLibrosDelServidor(nuevo);
    admin::Instalacion::TearDown();
  }
  void Sql(const std::string& s) { Ejecutar(libros, s); }
  std::string Leer(const std::string& s) { return Valor(libros, s); }
  tv::motor::CierreAnio Cierre() {
    tv::motor::CierreAnio c;
    c.cuentaUtilidad = "311001";
    c.anio = 2026;
    c.carpetaNueva = nuevo;
    c.nueva = !tv::db::BooksExist(nuevo.c_str(), libros.c_str());
    c.paso = [this](const std::string& t) { pasos += t + "|"; };
    return c;
  }
  long long Version(const std::string& base, const std::string& tipo) {
    return tv::motor::VersionDiario(*tv::db::ConnectionFor(base.c_str()), tipo, "1");
  }
  std::string nuevo, pasos;
};

TEST_F(MotorCierre, ReglasRevisadasAntesDeEscribir) {
  struct Caso {
    const char* nombre;
    std::function<void(tv::motor::CierreAnio&)> cambio;
    const char* campo;
    const char* texto;
  };
  const std::vector<Caso> casos = {
      {"sin cuenta de utilidad", [](auto& c) { c.cuentaUtilidad = "999999"; }, "cuentaUtilidad",
       "La cuenta de utilidad no está definida en el plan de cuentas"},
      // Otro puesto creó el año siguiente mientras se esperaba el bloqueo.
      {"el año siguiente apareció",
       [this](auto&) {
         // en el servidor, abrir el lugar crea su esquema
         if (prueba::EnServidor()) tv::db::ConnectionFor(nuevo.c_str());
         else fs::create_directories(nuevo);
       },
       "nueva", nullptr},
      {"el año siguiente desapareció", [](auto& c) { c.nueva = false; }, "nueva", nullptr},
      {"sin 590501", [this](auto&) { Sql("DELETE FROM PL WHERE numecuen='590501'"); }, "590501",
       "La cuenta de cierre 590501 no está definida en el plan de cuentas"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    auto c = Cierre();
    k.cambio(c);
    tv::motor::Resultado r = tv::motor::CerrarAnio(libros, c);
    ASSERT_EQ(r.errores.size(), 1u);
    EXPECT_EQ(r.errores[0].campo, k.campo);
    if (k.texto) {
      EXPECT_EQ(r.errores[0].texto, k.texto);
    }
    EXPECT_FALSE(r.Grabado());
    EXPECT_EQ(Leer("SELECT count(*) FROM MVT WHERE descdocu='CCA'"), "0");
    EXPECT_EQ(Leer("SELECT count(*) FROM dg WHERE codidocu IN ('CCA', 'CSI')"), "0");
    EXPECT_FALSE(fs::exists(nuevo + "/tablas.sqlite"));
    EXPECT_FALSE(fs::exists(nuevo + ".parcial"));
    EXPECT_EQ(pasos, "");
    fs::remove_all(nuevo);
    prueba::BorrarLibrosDelServidor(nuevo);
  }
}

TEST_F(MotorCierre, MontosAlCentavoYDescuadreEnElEncabezado) {
  tv::motor::ResumenCierre res;
  tv::motor::Resultado r = tv::motor::CerrarAnio(libros, Cierre(), &res);
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(pasos, "Calculando utilidad...|Cancelando cuentas de resultado...|Creando CSI en el nuevo año...|");
  EXPECT_EQ(res.utilidad, 60007);
  // Cada línea al centavo: ni colas de la suma binaria ni líneas de saldo cero.
  EXPECT_EQ(Leer("SELECT group_concat(numecuen || ':' || debito || ':' || credito, ' ') FROM (SELECT * FROM MVT "
                 "WHERE descdocu='CCA' ORDER BY rowid)"),
            "311001:0:600.07 590501:600.07:0 010101:0:30 416005:1000.1:0 510506:0:400.03 590501:0:600.07");
  // El cierre no cuadra por las cuentas de orden: su encabezado lo dice.
  EXPECT_EQ(Leer("SELECT qitems || ' ' || valor || ' ' || descuadre || ' ' || fecha FROM mvtMaestro WHERE descdocu='CCA'"),
            "1 600.07 -30 2026-12-31");
  EXPECT_EQ(Valor(nuevo, "SELECT group_concat(numecuen || ':' || coalesce(cedulanit, '-') || ':' || debito || ':' || "
                         "credito, ' ') FROM (SELECT * FROM MVT ORDER BY numecuen, cedulanit)"),
            "110505:900:1000.1:0 111005:901:0:400.03 311001:-:0:600.07");
  EXPECT_EQ(Valor(nuevo, "SELECT qitems || ' ' || valor || ' ' || descuadre FROM mvtMaestro"), "3 1000.1 0");
  EXPECT_EQ(res.lineasCSI, 3);
  EXPECT_EQ(res.valorCSI, 100010);
}

// Repetir el cierre: "CCA" y "CSI" avanzan su versión una vez por cierre, no una por línea, y
// el año siguiente conserva sus otros documentos.
TEST_F(MotorCierre, RepetirAvanzaCadaDocumentoUnaVez) {
  ASSERT_TRUE(tv::motor::CerrarAnio(libros, Cierre()).Grabado());
  long long cca = Version(libros, "CCA"), csi = Version(nuevo, "CSI");
  EXPECT_EQ(csi, 1);
  Ejecutar(nuevo, "INSERT INTO MVT (descdocu, numedocu, numecuen, debito, fecha) VALUES ('CE', '5', '510506', 10, "
                  "'2027-01-10')");
  Sql("INSERT INTO MVT (descdocu, numedocu, numecuen, debito, credito, fecha) VALUES ('IN', '2', '110505', 5, 0, "
      "'2026-04-01'), ('IN', '2', '416005', 0, 5, '2026-04-01')");
  ASSERT_TRUE(tv::motor::CerrarAnio(libros, Cierre()).Grabado());
  EXPECT_EQ(Version(libros, "CCA"), cca + 1);
  EXPECT_EQ(Version(nuevo, "CSI"), csi + 1);
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtMaestro WHERE descdocu='CCA'"), "1");
  EXPECT_EQ(Leer("SELECT credito || '' FROM MVT WHERE descdocu='CCA' AND numecuen='311001'"), "605.07");
  EXPECT_EQ(Valor(nuevo, "SELECT count(*) FROM MVT WHERE descdocu='CE' AND numedocu='5'"), "1");
  EXPECT_EQ(Valor(nuevo, "SELECT sum(debito) || '' FROM MVT WHERE descdocu='CSI' AND numecuen='110505'"), "1005.1");
}

}  // namespace
