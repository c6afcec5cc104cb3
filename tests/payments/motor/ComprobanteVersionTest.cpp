// Un comprobante programado lleva su versión y si es nuevo o traído: uno nuevo no cae sobre el que
// otro grabó con su número, uno traído no se graba sobre lo que otro escribió o borró después.
// Dos puestos que graban (o uno graba y el otro borra) el mismo `CE n`, a la vez o uno tras otro:
// uno pasa y al otro se le dice.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "budget/Presupuesto.h"
#include "budget/motor/LimitesLibros.h"
#include "payments/motor/ComprobanteProgramado.h"
#include "platform/forms/Headless.h"
#include "support/Puestos.h"

namespace presupuesto {
namespace {

using namespace tv::motor;

ComprobanteProgramado CE(const std::string& numero, std::int64_t centavos,
                         const std::string& detalle) {
  ComprobanteProgramado c;
  c.tipo = "CE";
  c.numero = numero;
  c.fecha = "2026-03-01";
  c.detalle = detalle;
  c.lineas = {{"510505", "", true, centavos}, {"111005", "", false, centavos}};
  c.qitems = 3;
  return c;
}

class ComprobanteVersion : public Presupuesto {
 protected:
  void SetUp() override {
    Presupuesto::SetUp();
    PlantillaDePago(false);
  }
  std::string Doc(const std::string& numero) {
    return Leer(
        "SELECT count(*) || '|' || coalesce(min(detalle), '-') || '|' || "
        "coalesce(CAST(round(sum(debito) * 100) AS INTEGER), 0) FROM MVT "
        "WHERE descdocu='CE' AND numedocu=" +
        Q(numero));
  }
};

TEST_F(ComprobanteVersion, NuevoOTraidoSoloSobreLoQueSeVio) {
  struct Caso {
    const char* nombre;
    std::function<void()> otro;  // lo que otro hace después de traerlo
    bool nuevo;                  // este puesto lo tenía como nuevo
  };
  const std::vector<Caso> casos = {
      {"otro grabó el número del nuevo",
       [&] { ASSERT_TRUE(GrabarComprobanteProgramado(libros, CE("30", 700, "otro")).Grabado()); },
       true},
      {"otro grabó el traído",
       [&] {
         ComprobanteProgramado c = CE("30", 700, "otro");
         c.nuevo = false;
         c.versionTraida = VersionComprobante(libros, "CE", "30");
         ASSERT_TRUE(GrabarComprobanteProgramado(libros, c).Grabado());
       },
       false},
      {"otro borró el traído",
       [&] { ASSERT_TRUE(BorrarComprobanteProgramado(libros, "CE", "30").Grabado()); }, false},
      {"otro programa cambió una línea",
       [&] { Sql("UPDATE MVT SET detalle='otro' WHERE numedocu='30'"); }, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sql("DELETE FROM MVT");
    Sql("DELETE FROM mvtMaestro");
    ComprobanteProgramado mio = CE("30", 500, "mio");
    if (!c.nuevo) {
      Resultado r = GrabarComprobanteProgramado(libros, CE("30", 100, "primero"));
      ASSERT_TRUE(r.Grabado()) << r.Texto();
      mio.nuevo = false;
      mio.versionTraida = VersionComprobante(libros, "CE", "30");
      EXPECT_EQ(mio.versionTraida, r.version);
    }
    c.otro();
    std::string antes = Doc("30");
    Resultado r = GrabarComprobanteProgramado(libros, mio);
    ASSERT_FALSE(r.Grabado());
    EXPECT_TRUE(r.Tiene("version"));
    EXPECT_EQ(r.Texto(), kDocumentoModificado);
    EXPECT_EQ(r.numeroLibre, c.nuevo ? "31" : "");
    EXPECT_EQ(Doc("30"), antes);
    // Traído de nuevo, pasa.
    mio.nuevo = Doc("30").rfind("0|", 0) == 0;
    mio.versionTraida = VersionComprobante(libros, "CE", "30");
    r = GrabarComprobanteProgramado(libros, mio);
    EXPECT_TRUE(r.Grabado()) << r.Texto();
    EXPECT_EQ(Doc("30"), "2|mio|500");
  }
}

// Borrar lo traído tampoco pasa sobre lo que otro grabó después; traído de nuevo, se borra.
TEST_F(ComprobanteVersion, BorrarSoloLoQueSeVio) {
  ASSERT_TRUE(GrabarComprobanteProgramado(libros, CE("30", 100, "primero")).Grabado());
  long long traida = VersionComprobante(libros, "CE", "30");
  Sql("UPDATE MVT SET detalle='otro' WHERE numedocu='30'");
  Resultado r = BorrarComprobanteProgramado(libros, "CE", "30", traida);
  EXPECT_EQ(r.Texto(), kDocumentoModificado);
  EXPECT_EQ(Doc("30"), "2|otro|100");
  r = BorrarComprobanteProgramado(libros, "CE", "30", VersionComprobante(libros, "CE", "30"));
  EXPECT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(Doc("30"), "0|-|0");
}

TEST_F(ComprobanteVersion, DosPuestosGrabanElMismoComprobanteUnaVez) {
  int ronda = 0;
  // "borra": el puesto 2 borra el comprobante traído mientras el 1 lo graba.
  for (const char* como : {"nuevo", "traido", "borra"}) {
    for (const char* turno : {"juntos", "despues"}) {
      for (int vez = 0; vez < 3; ++vez) {
        ++ronda;
        std::string numero = std::to_string(40 + ronda);
        if (std::string(como) != "nuevo") {
          ASSERT_TRUE(GrabarComprobanteProgramado(libros, CE(numero, 100, "primero")).Grabado());
        }
        std::string cita = dir + "/cita-ce-" + std::to_string(ronda);
        ASSERT_TRUE(prueba::DosPuestos("PuestoComprobante.GrabaElCE", {dir, libros, cita},
                                       {"TV_CE_NUMERO=" + numero, "TV_CE_COMO=" + std::string(como),
                                        "TV_CE_TURNO=" + std::string(turno)}));
        std::string m1 = prueba::LeerTexto(cita + "/mensaje-1"),
                    m2 = prueba::LeerTexto(cita + "/mensaje-2");
        SCOPED_TRACE(std::string(como) + " " + turno + " ronda " + std::to_string(ronda) + ": [" +
                     m1 + "] / [" + m2 + "]");
        ASSERT_TRUE((m1 == "grabado") != (m2 == "grabado"));
        EXPECT_EQ(m1 == "grabado" ? m2 : m1, kDocumentoModificado);
        // Las líneas son todas del que pasó: el puesto n graba n00,00 con detalle "puesto n".
        std::string gano = m1 == "grabado" ? "1" : "2";
        if (std::string(como) == "borra" && gano == "2")
          EXPECT_EQ(Doc(numero), "0|-|0");
        else
          EXPECT_EQ(Doc(numero), "2|puesto " + gano + "|" + gano + "0000");
      }
    }
  }
}

}  // namespace

// Un puesto: trae el comprobante (nuevo, o guardado con su versión), espera al otro y lo graba
// por n00,00 (en "borra", el puesto 2 lo borra); en "despues" el segundo actúa cuando el primero
// terminó.
TEST(PuestoComprobante, GrabaElCE) {
  auto p = prueba::EstePuesto();
  if (!p) GTEST_SKIP() << "solo como puesto de otra prueba";
  auto ui = std::make_unique<tv::forms::HeadlessDriver>();
  ASSERT_TRUE(p->AbrirLibros());
  tv::motor::InstalarLimitesLibros();
  std::string numero = prueba::Variable("TV_CE_NUMERO");
  ComprobanteProgramado c = CE(numero, 10000 * p->numero, "puesto " + std::to_string(p->numero));
  std::string como = prueba::Variable("TV_CE_COMO");
  if (como != "nuevo") {
    c.nuevo = false;
    c.versionTraida = VersionComprobante(p->libros, "CE", numero);
  }
  ASSERT_TRUE(p->Encuentro("traido"));
  if (p->numero == 2 && prueba::Variable("TV_CE_TURNO") == "despues") {
    ASSERT_TRUE(prueba::Esperar(p->Archivo("mensaje-1")));
  }
  Resultado r = como == "borra" && p->numero == 2
                    ? BorrarComprobanteProgramado(p->libros, "CE", numero, c.versionTraida)
                    : GrabarComprobanteProgramado(p->libros, c);
  prueba::Marcar(p->Mio("mensaje"), r.Grabado() ? "grabado" : r.Texto());
  admin::CerrarContabilidad();
}

}  // namespace presupuesto
