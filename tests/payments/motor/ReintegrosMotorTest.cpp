// El motor de reintegros revisa cada regla de un reintegro, nuevo o corregido, y cada reintegro
// lleva su propia versión: lo que otro puesto hace con otro reintegro no deja viejo al que uno
// trajo. Dos puestos sobre el mismo reintegro: uno pasa; sobre reintegros distintos: pasan ambos.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "budget/Presupuesto.h"
#include "budget/motor/LimitesLibros.h"
#include "payments/motor/Reintegros.h"
#include "platform/forms/Headless.h"
#include "support/Puestos.h"

namespace presupuesto {
namespace {

using namespace tv::motor;

class ReintegrosMotor : public Presupuesto {
 protected:
  // Each test starts with rubro G, a valid expense rubro, and I1, which the rules reject as not an
  // expense.
  void SetUp() override {
    Presupuesto::SetUp();
    Rubro("E", "G", "Gasto");
    Rubro("I", "I1", "Ingreso");
    Movimiento("1", "APR", "2026-01-02", {{"G", "E", 0, 100}});
  }
  // Saves a new reintegro on G for the given cents and checks that it was saved. It returns the
  // largest rowid, taken as the row just written.
  std::int64_t Agregar(std::int64_t centavos) {
    Resultado r = GrabarReintegro(libros, {"G", centavos, "2026-03-15", "Devolución", "admin"});
    EXPECT_TRUE(r.Grabado()) << r.Texto();
    return std::stoll(Leer("SELECT max(rowid) FROM reintegros"));
  }
  // Valor is multiplied by 100 and rounded, so a reintegro saved as 3000 cents reads
  // "G:3000:date". An empty table gives "" and a row with no date shows "-".
  std::string Filas() {
    return Leer(
        "SELECT coalesce(group_concat(x, ' '), '') FROM (SELECT rubro || ':' || CAST(round(valor * "
        "100) AS "
        "INTEGER) || ':' || coalesce(fecha, '-') AS x FROM reintegros ORDER BY rowid)");
  }
};

// Each rule is tried once on a new reintegro and once on a correction. A rejected case must name
// its field, give the exact message and leave the table unchanged; the complete case must end with
// exactly one row.
TEST_F(ReintegrosMotor, CadaReglaNuevoOCorregido) {
  struct Caso {
    const char* nombre;
    std::function<void(tv::motor::Reintegro&)> cambio;
    std::string campo, texto;  // campo "" = se graba
  };
  const std::vector<Caso> casos = {
      {"completo", [](tv::motor::Reintegro&) {}, "", ""},
      {"sin rubro", [](tv::motor::Reintegro& r) { r.rubro = ""; }, "rubro",
       "Debe digitar el rubro."},
      {"rubro de ingreso", [](tv::motor::Reintegro& r) { r.rubro = "I1"; }, "rubro",
       "El rubro I1 no es un rubro de egreso."},
      {"rubro que no existe", [](tv::motor::Reintegro& r) { r.rubro = "X"; }, "rubro",
       "El rubro X no es un rubro de egreso."},
      {"valor cero", [](tv::motor::Reintegro& r) { r.valor = 0; }, "valor",
       "El valor debe ser mayor que cero."},
      {"valor negativo", [](tv::motor::Reintegro& r) { r.valor = -500; }, "valor",
       "El valor debe ser mayor que cero."},
      {"sin fecha", [](tv::motor::Reintegro& r) { r.fecha = ""; }, "fecha", "Fecha vacía."},
      {"fecha que no existe", [](tv::motor::Reintegro& r) { r.fecha = "2026-13-01"; }, "fecha",
       "Fecha inválida: 2026-13-01"},
  };
  for (bool nuevo : {true, false}) {
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nombre) + (nuevo ? " / nuevo" : " / corregido"));
      // Emptying the table on every pass keeps one case's rows out of the next case's Filas.
      Sql("DELETE FROM reintegros");
      tv::motor::Reintegro r{"G", 3000, "2026-03-16", "Otra", "admin"};
      // The correction targets a fresh 2000-cent row and carries its current version, so only the
      // rule under test can refuse it.
      if (!nuevo) {
        r.nuevo = false;
        r.fila = Agregar(2000);
        r.versionTraida = VersionesReintegros(libros)[r.fila];
      }
      // The snapshot is taken before the change so a refused save can be compared with it.
      std::string antes = Filas();
      c.cambio(r);
      Resultado res = GrabarReintegro(libros, r);
      EXPECT_EQ(res.Grabado(), c.campo.empty());
      EXPECT_EQ(res.Texto(), c.texto);
      if (!c.campo.empty()) {
        EXPECT_TRUE(res.Tiene(c.campo));
        EXPECT_EQ(Filas(), antes);
      } else {
        // Both modes end with one row: a new row in an empty table, or the 2000-cent row
        // overwritten with 3000 and the new date rather than a second row added.
        EXPECT_EQ(Filas(), "G:3000:2026-03-16");
      }
    }
  }
}

// Versions belong to each row. Adding a third row and correcting b leaves a's version current, so
// correcting a with va passes. Correcting b again with the old vb is refused and b stays at 2500.
TEST_F(ReintegrosMotor, CadaReintegroConSuVersion) {
  std::int64_t a = Agregar(1000), b = Agregar(2000);
  long long va = VersionesReintegros(libros)[a], vb = VersionesReintegros(libros)[b];
  EXPECT_GT(va, 0);
  // Otro puesto agrega uno y corrige otro: el traído sigue al día.
  Agregar(3000);
  Resultado r = ModificarReintegro(libros, b, {"G", 2500, "2026-03-15", "Otro", "admin"}, vb);
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  r = ModificarReintegro(libros, a, {"G", 1500, "2026-03-15", "Mío", "admin"}, va);
  EXPECT_TRUE(r.Grabado()) << r.Texto();
  // Corregido por otro, ya no.
  r = ModificarReintegro(libros, b, {"G", 2600, "2026-03-15", "Mío", "admin"}, vb);
  EXPECT_EQ(r.Texto(), kDocumentoModificado);
  EXPECT_EQ(Filas(), "G:1500:2026-03-15 G:2500:2026-03-15 G:3000:2026-03-15");
}

// Two sessions correct the same reintegro or one each, at once or one after the other. Each of the
// four combinations runs three times, 12 rounds in all, and each round has its own meeting
// directory named by ronda.
TEST_F(ReintegrosMotor, DosPuestosCorrigenReintegros) {
  int ronda = 0;
  for (const char* cual : {"mismo", "distintos"}) {
    for (const char* turno : {"juntos", "despues"}) {
      for (int vez = 0; vez < 3; ++vez) {
        ++ronda;
        Sql("DELETE FROM reintegros");
        // Both rows start at 1000 cents. Each session writes 10000 times its number, so the final
        // rows show which session saved.
        std::int64_t uno = Agregar(1000), dos = Agregar(1000);
        std::string cita = dir + "/cita-ri-" + std::to_string(ronda);
        ASSERT_TRUE(prueba::DosPuestos(
            "PuestoReintegro.CorrigeElSuyo", {dir, libros, cita},
            {"TV_RI_UNO=" + std::to_string(uno), "TV_RI_DOS=" + std::to_string(dos),
             "TV_RI_CUAL=" + std::string(cual), "TV_RI_TURNO=" + std::string(turno)}));
        std::string m1 = prueba::LeerTexto(cita + "/mensaje-1"),
                    m2 = prueba::LeerTexto(cita + "/mensaje-2");
        SCOPED_TRACE(std::string(cual) + " " + turno + " ronda " + std::to_string(ronda) + ": [" +
                     m1 + "] / [" + m2 + "]");
        if (std::string(cual) == "distintos") {
          EXPECT_EQ(m1, "grabado");
          EXPECT_EQ(m2, "grabado");
          EXPECT_EQ(Filas(), "G:10000:2026-03-15 G:20000:2026-03-15");
        } else {
          // On the same row exactly one session saves and the other gets kDocumentoModificado. If
          // session 2 wins, gano is "2": the first row reads "G:20000:2026-03-15" and the second
          // keeps its 1000.
          ASSERT_TRUE((m1 == "grabado") != (m2 == "grabado"));
          EXPECT_EQ(m1 == "grabado" ? m2 : m1, kDocumentoModificado);
          std::string gano = m1 == "grabado" ? "1" : "2";
          EXPECT_EQ(Filas(), "G:" + gano + "0000:2026-03-15 G:1000:2026-03-15");
        }
      }
    }
  }
}

}  // namespace

// Un puesto: lee las versiones, espera al otro y corrige por n00,00 el reintegro uno ("mismo") o
// el suyo ("distintos": el puesto n, el n-ésimo); en "despues" el segundo cuando el primero
// terminó. Deja lo que se le dijo.
TEST(PuestoReintegro, CorrigeElSuyo) {
  auto p = prueba::EstePuesto();
  // EstePuesto gives nothing when this test is run directly rather than launched as a session, so
  // the test is skipped.
  if (!p) GTEST_SKIP() << "solo como puesto de otra prueba";
  auto ui = std::make_unique<tv::forms::HeadlessDriver>();
  ASSERT_TRUE(p->AbrirLibros());
  tv::motor::InstalarLimitesLibros();
  bool mismo = prueba::Variable("TV_RI_CUAL") == "mismo";
  // With "mismo" both sessions take row uno; with "distintos" session 1 takes uno and session 2
  // takes dos.
  std::int64_t fila =
      std::stoll(prueba::Variable(mismo || p->numero == 1 ? "TV_RI_UNO" : "TV_RI_DOS"));
  tv::motor::Reintegro r{"G", 10000 * p->numero, "2026-03-15", "puesto", "admin"};
  r.nuevo = false;
  r.fila = fila;
  r.versionTraida = VersionesReintegros(p->libros)[fila];
  // The version is read before this meeting point, so both sessions hold the same version before
  // either one saves.
  ASSERT_TRUE(p->Encuentro("traido"));
  // In "despues", session 2 saves only after session 1's message file exists.
  if (p->numero == 2 && prueba::Variable("TV_RI_TURNO") == "despues") {
    ASSERT_TRUE(prueba::Esperar(p->Archivo("mensaje-1")));
  }
  Resultado res = GrabarReintegro(p->libros, r);
  // The file gets "grabado" or the refusal text, which the launching test reads back as mensaje-1
  // or mensaje-2.
  prueba::Marcar(p->Mio("mensaje"), res.Grabado() ? "grabado" : res.Texto());
  admin::CerrarContabilidad();
}

}  // namespace presupuesto
