// Una sola numeración para todo documento numerado: el siguiente al mayor número que lleve el
// documento o cualquier tabla que lo nombre, y nunca uno guardado o nombrado todavía. Lo que
// nombra a un documento borrado (los renglones de una orden de suministro, las cuentas de una
// plantilla) no se borra ni pasa al nuevo. Dos puestos que graban a la vez el número propuesto
// no comparten documento: uno queda con él y al otro se le propone el siguiente.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "budget/Presupuesto.h"
#include "budget/motor/CertificadoMotor.h"
#include "budget/motor/OrdenesMotor.h"
#include "payments/motor/Plantillas.h"
#include "platform/db/Engine.h"
#include "platform/forms/Headless.h"
#include "shared/motor/Numeracion.h"
#include "support/Puestos.h"

namespace presupuesto {
namespace {

using namespace tv::motor;

class NumeracionUnica : public Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    Sql("INSERT INTO TC (cedulaNit, nombre) VALUES ('900', 'Papelería Sur')");
    Sql("INSERT INTO articulos (iArticulo, nArticulo) VALUES ('A1', 'Resma')");
    Movimiento("AP1", "APR", "2026-01-02", {{"2.3.2", "E", 0, 900000000}});
  }
};

Certificado CertificadoDe(std::int64_t icd, const std::string& objeto) {
  Certificado c;
  c.icd = icd;
  c.fechaExped = "2026-02-01";
  c.fechaVenc = "2026-12-31";
  c.objetoGasto = objeto;
  c.valor = c.func = 100000;
  c.vigFiscal = "2026";
  c.rubros = {{"2.3.2", 100000}};
  return c;
}

tv::motor::OrdenSuministro Suministro(std::int64_t numero, const std::string& detalle) {
  return {numero, "2026-03-01", "900", detalle, 0, {{"A1", 2, 5000}}};
}

TEST_F(NumeracionUnica, CadaDocumentoConLoQueLoNombraDespuesDeBorrado) {
  const std::int64_t n = 5000;
  struct Caso {
    Numerado documento;
    const char* sobrante;  // la fila que lleva el número n sin su documento
    const char* texto;     // "" = el documento mismo está guardado
  };
  const std::vector<Caso> casos = {
      {Numerado::Certificado, "INSERT INTO mvtCertDisp (icd, valor) VALUES (5000, 1)", ""},
      {Numerado::Certificado, "INSERT INTO pac (icd) VALUES (5000)", "un PAC"},
      {Numerado::Certificado, "INSERT INTO mvtRegPptal (irp, ICD) VALUES (9001, 5000)",
       "registros presupuestales"},
      {Numerado::Certificado,
       "INSERT INTO certDispRubros (icd, rubroPptal, valor) VALUES (5000, '2.3.2', 1)", "rubros"},
      {Numerado::Registro, "INSERT INTO mvtRegPptal (irp, valor) VALUES (5000, 1)", ""},
      {Numerado::Registro, "INSERT INTO mvtOrdenPago (iop, IRP) VALUES (9001, 5000)",
       "órdenes de pago"},
      {Numerado::Registro, "INSERT INTO mvtOrdenServicio (iOrdenServicio, irp) VALUES (9001, 5000)",
       "órdenes de servicio"},
      {Numerado::Registro,
       "INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro, irp) VALUES (9001, 5000)",
       "órdenes de suministro"},
      {Numerado::OrdenServicio, "INSERT INTO mvtOrdenServicio (iOrdenServicio) VALUES (5000)", ""},
      {Numerado::OrdenSuministro,
       "INSERT INTO mvtOrdenSumiMaestro (iOrdenSuministro) VALUES (5000)", ""},
      {Numerado::OrdenSuministro,
       "INSERT INTO mvtOrdenSuministro (iOrdenSuministro, iArticulo, cantidad, valorUnit) VALUES "
       "(5000, 'A1', 1, 2)",
       "renglones"},
      {Numerado::OrdenPago, "INSERT INTO mvtOrdenPago (iop) VALUES (5000)", ""},
      {Numerado::OrdenPago,
       "INSERT INTO mvtOrdenServicio (iOrdenServicio, iop) VALUES (9001, 5000)",
       "órdenes de servicio"},
      {Numerado::Plantilla, "INSERT INTO asientosProgCfg (iAstoProg, descDocu) VALUES (5000, 'CE')",
       ""},
      {Numerado::Plantilla,
       "INSERT INTO asientosprog (iAstoProg, numeCuen, naturaleza) VALUES (5000, '110505', 'D')",
       "cuentas"},
      {Numerado::Plantilla, "INSERT INTO mvtOrdenPago (iop, iAstoProg) VALUES (9001, 5000)",
       "órdenes de pago"},
  };
  const char* tablas[] = {"mvtCertDisp",         "pac",
                          "mvtRegPptal",         "certDispRubros",
                          "mvtOrdenPago",        "mvtOrdenServicio",
                          "mvtOrdenSumiMaestro", "mvtOrdenSuministro",
                          "asientosProgCfg",     "asientosprog"};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sobrante);
    for (const char* t : tablas) Sql(std::string("DELETE FROM ") + t);
    EXPECT_EQ(SiguienteLibre(c.documento), 1);
    Sql(c.sobrante);
    EXPECT_EQ(SiguienteLibre(c.documento), n + 1);
    EXPECT_FALSE(NumeroLibre(c.documento, n));
    EXPECT_TRUE(NumeroLibre(c.documento, n + 1));
    Resultado r;
    EXPECT_FALSE(RevisarNumeroNuevo(*tv::db::ConnectionFor(libros.c_str()), c.documento, n, r));
    EXPECT_TRUE(r.Tiene("numero"));
    EXPECT_EQ(r.siguiente, n + 1);
    EXPECT_EQ(r.numeroLibre, "5001");
    std::string esperado =
        *c.texto ? std::string("sigue nombrado por ") + c.texto : std::string(" ya fue grabad");
    EXPECT_NE(r.Texto().find(esperado), std::string::npos) << r.Texto();
    EXPECT_NE(r.Texto().find("Se propone el número 5001."), std::string::npos) << r.Texto();
  }
}

// Una orden de suministro nueva nunca toma el número que nombran los renglones de una borrada, y
// grabar otra no borra esos renglones.
TEST_F(NumeracionUnica, LosRenglonesDeUnaOrdenBorradaQuedanYSuNumeroNoSeToma) {
  ASSERT_TRUE(GrabarOrdenSuministro(Suministro(6, "guardada"), {}).Grabado());
  Sql("INSERT INTO mvtOrdenSuministro (iOrdenSuministro, iArticulo, cantidad, valorUnit) VALUES "
      "(7, 'B2', 3, 40)");
  EXPECT_EQ(SiguienteLibre(Numerado::OrdenSuministro), 8);
  Resultado r = GrabarOrdenSuministro(Suministro(7, "nueva"), {});
  EXPECT_EQ(r.Texto(),
            "El número 7 sigue nombrado por renglones de una orden de suministro borrada: no puede "
            "ser el de una "
            "nueva. Se propone el número 8.");
  EXPECT_EQ(r.siguiente, 8);
  ASSERT_TRUE(GrabarOrdenSuministro(Suministro(8, "nueva"), {}).Grabado());
  EXPECT_EQ(
      Leer("SELECT count(*) FROM mvtOrdenSuministro WHERE iOrdenSuministro=7 AND iArticulo='B2'"),
      "1");
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtOrdenSumiMaestro WHERE iOrdenSuministro=7"), "0");
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtOrdenSuministro"), "3");
  // La guardada sigue sin su número en otra.
  r = GrabarOrdenSuministro(Suministro(6, "otra"), {});
  EXPECT_EQ(r.Texto(),
            "La orden de suministro 6 ya fue grabada por otro usuario. Se propone el número 9.");
}

// Las plantillas: la nueva toma el siguiente libre (no el de las cuentas que quedaron de una
// borrada) y borrar una exige la versión con que se trajo.
TEST_F(NumeracionUnica, PlantillasPorSuMotor) {
  Sql("DELETE FROM asientosprog");
  Sql("DELETE FROM asientosProgCfg");
  Sql("INSERT INTO asientosprog (iAstoProg, numeCuen, naturaleza) VALUES (3, '110505', 'D')");
  Resultado r = AgregarPlantilla(libros, "CE");
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(r.siguiente, 4);
  EXPECT_EQ(Leer("SELECT descDocu FROM asientosProgCfg WHERE iAstoProg=4"), "CE");
  long long version = VersionPlantilla(libros, 4);
  EXPECT_EQ(r.version, version);
  Sql("UPDATE asientosProgCfg SET nAstoProg='otro puesto' WHERE iAstoProg=4");
  r = BorrarPlantilla(libros, 4, version);
  EXPECT_EQ(r.Texto(), kDocumentoModificado);
  EXPECT_EQ(Leer("SELECT count(*) FROM asientosProgCfg WHERE iAstoProg=4"), "1");
  Sql("INSERT INTO asientosprog (iAstoProg, numeCuen, naturaleza) VALUES (4, '110505', 'C')");
  ASSERT_TRUE(BorrarPlantilla(libros, 4, VersionPlantilla(libros, 4)).Grabado());
  EXPECT_EQ(Leer("SELECT count(*) FROM asientosProgCfg"), "0");
  EXPECT_EQ(Leer("SELECT count(*) FROM asientosprog"), "1");  // la que ya quedaba de la 3
}

}  // namespace

// Un puesto: toma el número que se propone para un documento nuevo, espera a que el otro también
// lo tome y graba con él (con TV_NUM_DESPUES el 2 graba cuando el 1 ya grabó). Sin las
// variables no hace nada.
TEST(PuestoNumeracion, ProponeYGraba) {
  auto p = prueba::EstePuesto();
  if (!p) GTEST_SKIP() << "solo como puesto de otra prueba";
  auto ui = std::make_unique<tv::forms::HeadlessDriver>();
  ASSERT_TRUE(p->AbrirLibros());
  std::string tipo = prueba::Variable("TV_NUM_TIPO");
  Numerado d = tipo == "certificado"  ? Numerado::Certificado
               : tipo == "suministro" ? Numerado::OrdenSuministro
                                      : Numerado::Plantilla;
  std::int64_t propuesto = SiguienteLibre(d);
  ASSERT_TRUE(p->Encuentro("propuesto"));
  if (p->numero == 2 && prueba::Variable("TV_NUM_DESPUES") == "1")
    ASSERT_TRUE(prueba::Esperar(p->Archivo("mensaje-2-antes")));
  std::string marca = "puesto " + std::to_string(p->numero);
  Resultado r = d == Numerado::Certificado ? GrabarCertificado(CertificadoDe(propuesto, marca), {})
                : d == Numerado::OrdenSuministro
                    ? GrabarOrdenSuministro(Suministro(propuesto, marca), {})
                    : AgregarPlantilla(p->libros, "CE");
  if (p->numero == 1) prueba::Marcar(p->Archivo("mensaje-2-antes"));
  std::int64_t grabado = d == Numerado::Plantilla ? r.siguiente : propuesto;
  prueba::Marcar(p->Mio("mensaje"), r.Grabado() ? "grabado " + std::to_string(grabado) : r.Texto());
  admin::CerrarContabilidad();
}

namespace {

TEST_F(NumeracionUnica, DosPuestosGrabanElMismoNumeroPropuesto) {
  Sql("DELETE FROM asientosprog");
  Sql("DELETE FROM asientosProgCfg");
  // Lo que nombra a documentos borrados: el número propuesto pasa por encima.
  Sql("INSERT INTO mvtRegPptal (irp, ICD) VALUES (9001, 40)");
  Sql("INSERT INTO mvtOrdenSuministro (iOrdenSuministro, iArticulo, cantidad, valorUnit) VALUES "
      "(40, 'B2', 3, 40)");
  Sql("INSERT INTO asientosprog (iAstoProg, numeCuen, naturaleza) VALUES (40, '110505', 'D')");
  struct Caso {
    const char *tipo, *quien, *tomado;
  } casos[] = {
      {"certificado",
       "SELECT objetoGasto FROM mvtCertDisp WHERE icd=", "El certificado de disponibilidad "},
      {"suministro", "SELECT detalle FROM mvtOrdenSumiMaestro WHERE iOrdenSuministro=",
       "La orden de suministro "},
      {"plantilla", nullptr, nullptr},
  };
  int vuelta = 0;
  for (const Caso& c : casos) {
    for (bool despues : {false, true}) {
      SCOPED_TRACE(std::string(c.tipo) + (despues ? " uno después del otro" : " a la vez"));
      std::int64_t n = 41 + (despues ? (c.quien ? 1 : 2) : 0);
      std::string cita = dir + "/cita-numero-" + std::to_string(++vuelta);
      ASSERT_TRUE(prueba::DosPuestos("PuestoNumeracion.ProponeYGraba", {dir, libros, cita},
                                     {std::string("TV_NUM_TIPO=") + c.tipo,
                                      std::string("TV_NUM_DESPUES=") + (despues ? "1" : "0")}));
      std::string m1 = prueba::LeerTexto(cita + "/mensaje-1"),
                  m2 = prueba::LeerTexto(cita + "/mensaje-2");
      std::string numero = std::to_string(n), siguiente = std::to_string(n + 1);
      if (!c.quien) {
        // La plantilla toma su número dentro de la grabación: las dos quedan, cada una con el suyo.
        EXPECT_TRUE((m1 == "grabado " + numero && m2 == "grabado " + siguiente) ||
                    (m2 == "grabado " + numero && m1 == "grabado " + siguiente))
            << m1 << " / " << m2;
        if (despues) EXPECT_EQ(m1, "grabado " + numero);
        continue;
      }
      bool gano1 = m1 == "grabado " + numero;
      EXPECT_NE(gano1, m2 == "grabado " + numero) << m1 << " / " << m2;
      EXPECT_EQ(gano1 ? m2 : m1, c.tomado + numero + " ya fue " +
                                     (c.tipo[0] == 'c' ? "grabado" : "grabada") +
                                     " por otro usuario. Se propone el número " + siguiente + ".");
      EXPECT_EQ(Leer(c.quien + numero), gano1 ? "puesto 1" : "puesto 2");
      if (despues) EXPECT_TRUE(gano1);
    }
  }
  // Lo que nombraba a los borrados sigue ahí.
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtOrdenSuministro WHERE iOrdenSuministro=40"), "1");
  EXPECT_EQ(Leer("SELECT count(*) FROM asientosprog WHERE iAstoProg=40"), "1");
}

}  // namespace
}  // namespace presupuesto
