// Los motores de las escrituras masivas sin ventana: cambio masivo de una cuenta, cambio del
// código de una cuenta y cambio del documento de un tercero (con unión). Cada regla se revisa
// sobre lo guardado, nada cambia cuando una falla, y cada documento tocado avanza su versión
// una sola vez.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ledger/motor/CambioCodigoCuenta.h"
#include "ledger/motor/CambioMasivoCuenta.h"
#include "ledger/motor/DuenoDiario.h"
#include "ledger/motor/Tercero.h"
#include "platform/db/Engine.h"
#include "support/Instalacion.h"

namespace {

using tv::motor::Resultado;

// Fixture for the mass-write engines. SetUp seeds three journal documents, two third parties and
// one budget row and one payment-order row for A1. It then records each document's starting
// version in base, so Versiones reports only how far each version moved afterwards.
class Masivos : public admin::Instalacion {
 protected:
  void SetUp() override {
    admin::Instalacion::SetUp();
    // CE 1 y CE 2 con tres líneas de 110505 cada uno; IN 1 sin ella; un tercero en cada uno.
    Sql("INSERT INTO MVT (descdocu, numedocu, numecuen, cedulanit, debito, credito, fecha) VALUES "
        "('CE', '1', '110505', 'A1', 1, 0, '2026-03-01'), ('CE', '1', '110505', 'A1', 2, 0, '2026-03-01'), "
        "('CE', '1', '110505', NULL, 3, 0, '2026-03-01'), ('CE', '1', '111005', NULL, 0, 6, '2026-03-01'), "
        "('CE', '2', '110505', 'B2', 4, 0, '2026-03-02'), ('CE', '2', '111005', 'B2', 0, 4, '2026-03-02'), "
        "('IN', '1', '111005', NULL, 5, 0, '2026-03-03'), ('IN', '1', '4160', NULL, 0, 5, '2026-03-03')");
    Sql("INSERT INTO TC (CedulaNIT, nombre, tipoDocumento) VALUES ('A1', 'PRIMERO', '1'), ('B2', 'SEGUNDO', '1')");
    // A1 is placed in both budget tables so TerceroReglasYCaminos can check whether a change of
    // document reaches them.
    Sql("INSERT INTO mvtRegPptal (irp, itercero) VALUES (1, 'A1')");
    Sql("INSERT INTO mvtOrdenPago (iop, itercero) VALUES (1, 'A1')");
    // The order CE 1, CE 2, IN 1 must match the indexes Versiones subtracts. The versions are read
    // after the inserts, so seeding never shows up as a change.
    base = {Version("CE", "1"), Version("CE", "2"), Version("IN", "1")};
  }
  // Otra vez los libros del principio, para el caso siguiente de una tabla.
  void DeNuevo() {
    // TearDown and SetUp rebuild the books and re-read base, so every case starts from kAntes and
    // zero deltas.
    TearDown();
    SetUp();
  }
  void Sql(const std::string& s) { Ejecutar(libros, s); }
  std::string Leer(const std::string& s) { return Valor(libros, s); }
  // Opens a connection on the libros path on every call, so each reading sees what the engine
  // under test has already written.
  long long Version(const std::string& tipo, const std::string& numero) {
    return tv::motor::VersionDiario(*tv::db::ConnectionFor(libros.c_str()), tipo, numero);
  }
  // Cuántas veces avanzó la versión de CE 1, CE 2 e IN 1.
  std::string Versiones() {
    // Each number is the current version minus its base. For example, "1,1,0" means CE 1 and CE 2
    // each advanced once and IN 1 was not touched.
    return std::to_string(Version("CE", "1") - base[0]) + "," + std::to_string(Version("CE", "2") - base[1]) + "," +
           std::to_string(Version("IN", "1") - base[2]);
  }
  std::vector<long long> base;
  // Lists the account of every MVT line in rowid order, so each position matches the insert order
  // in SetUp.
  std::string Cuentas() { return Leer("SELECT group_concat(numecuen, ' ') FROM (SELECT numecuen FROM MVT ORDER BY rowid)"); }
  // Flattens errors as campo:texto| in the order the engine reported them. An empty string means
  // no errors, and a comparison checks both the field and the order.
  static std::string Campos(const Resultado& r) {
    std::string s;
    for (const auto& e : r.errores) s += e.campo + ":" + e.texto + "|";
    return s;
  }
};

// Cuentas() on freshly seeded books: the eight lines in insert order.
constexpr const char* kAntes = "110505 110505 110505 111005 110505 111005 111005 4160";

TEST_F(Masivos, CambioMasivoCadaReglaYCadaCamino) {
  const std::string patronMal = "patron:El patrón de cuenta a cambiar debe ser XXXX... o XXXX...%|";
  struct Caso {
    const char* patron;
    const char* nuevo;
    const char* tipo;
    std::string errores;  // "" = se cambia
    const char* despues;
    const char* versiones;  // CE 1, CE 2, IN 1 después
  };
  // The first case shows that every failed rule is reported together. The successful cases replace
  // the matched prefix: 110505 under 1105% with 1205 gives 1205+05 = 120505. Under 111% with 9,
  // limited to IN, only IN 1's 111005 becomes 911005. A pattern with no matches (036%) succeeds
  // and leaves the versions at zero.
  const std::vector<Caso> casos = {
      {"", "", "",
       "patron:La cuenta(s) que desea cambiar está vacío.|nuevo:El código de cuenta nuevo está vacío.|"
       "nuevo:El código de cuenta nuevo debe tener solo dígitos.|",
       kAntes, "0,0,0"},
      {"11%", "12A", "", "nuevo:El código de cuenta nuevo debe tener solo dígitos.|", kAntes, "0,0,0"},
      {"1%05", "12", "", patronMal, kAntes, "0,0,0"},
      {"11a", "12", "", "patron:El comodín % en el patrón de cuenta a cambiar debe ir al final|", kAntes, "0,0,0"},
      {"%", "12", "", patronMal, kAntes, "0,0,0"},
      {"11%", "1234567890123456789", "", "nuevo:El código de cuenta nuevo no puede tener más de 18 dígitos.|",
       kAntes, "0,0,0"},
      // Tres líneas de CE 1: una versión, no tres; IN 1 no se toca.
      {"1105%", "1205", "", "", "120505 120505 120505 111005 120505 111005 111005 4160", "1,1,0"},
      {"110505", "12", "", "", "12 12 12 111005 12 111005 111005 4160", "1,1,0"},
      {"111%", "9", "IN", "", "110505 110505 110505 111005 110505 111005 911005 4160", "0,0,1"},
      {"036%", "0371", "", "", kAntes, "0,0,0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.patron) + " -> " + c.nuevo);
    // The first case runs on SetUp's books, and every later case resets them first.
    if (&c != &casos.front()) DeNuevo();
    // The last field is false here and true in the preview test, where only copiaMvt changes. Here
    // MVT itself is expected to change.
    Resultado r = tv::motor::CambiarCuentaMasivo(libros, {c.patron, c.nuevo, c.tipo, false});
    EXPECT_EQ(Campos(r), c.errores);
    EXPECT_EQ(r.Grabado(), c.errores.empty());
    EXPECT_EQ(Cuentas(), c.despues);
    EXPECT_EQ(Versiones(), c.versiones);
  }
}

// With preview on, MVT and the versions must stay as seeded, and the result appears in copiaMvt:
// 11% with 9 turns 110505 into 910505.
TEST_F(Masivos, VistaPreviaCambiaSoloLaCopiaYNoAvanzaVersiones) {
  Resultado r = tv::motor::CambiarCuentaMasivo(libros, {"11%", "9", "", true});
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(Cuentas(), kAntes);
  EXPECT_EQ(Versiones(), "0,0,0");
  EXPECT_EQ(Leer("SELECT group_concat(numecuen, ' ') FROM (SELECT numecuen FROM copiaMvt ORDER BY rowid)"),
            "910505 910505 910505 911005 910505 911005 911005 4160");
  // Una segunda vista previa parte otra vez del movimiento.
  ASSERT_TRUE(tv::motor::CambiarCuentaMasivo(libros, {"4160", "7", "", true}).Grabado());
  // The second preview starts again from MVT, not from the earlier copy. So only 4160 becomes 7,
  // and the 9… codes from the first preview are gone.
  EXPECT_EQ(Leer("SELECT group_concat(numecuen, ' ') FROM (SELECT numecuen FROM copiaMvt ORDER BY rowid)"),
            "110505 110505 110505 111005 110505 111005 111005 7");
}

TEST_F(Masivos, CambioDeCodigoReglasSobreElPlanGuardado) {
  struct Caso {
    const char* nombre;
    // Runs after 110505 is inserted into PL, standing in for a change another station saved after
    // the window read the plan.
    std::function<void()> antes;
    const char* viejo;
    const char* nuevo;
    const char* errores;
  };
  const std::vector<Caso> casos = {
      {"vacío", [] {}, "110505", "", "nuevo:Debe digitar el código nuevo|"},
      {"a una existente", [] {}, "110505", "111005", "nuevo:Ya existe una cuenta con ese código|"},
      {"no auxiliar por corta", [] {}, "1105", "9999", "viejo:La cuenta que quiere recodificar no es una cuenta auxiliar|"},
      // Otro puesto le dio una subcuenta después de que la ventana la vio auxiliar.
      {"con subcuenta guardada", [this] { Sql("INSERT INTO PL (numecuen, nombcuen) VALUES ('11050501', 'SUB')"); },
       "110505", "110599", "viejo:La cuenta que quiere recodificar no es una cuenta auxiliar|"},
      // Otro puesto la borró del plan.
      {"borrada", [this] { Sql("DELETE FROM PL WHERE numecuen='110505'"); }, "110505", "110599",
       "viejo:La cuenta 110505 no está en el plan de cuentas|"},
      {"libre", [] {}, "110505", "110599", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (&c != &casos.front()) DeNuevo();
    // The account being recoded is added to PL on every case, including the first.
    Sql("INSERT INTO PL (numecuen, nombcuen) VALUES ('110505', 'CAJA')");
    c.antes();
    // Counted after antes, so the check below holds for success (one code renamed, no row added)
    // and for failure alike.
    std::string plan = Leer("SELECT count(*) FROM PL");
    Resultado r = tv::motor::CambiarCodigoCuenta(libros, {c.viejo, c.nuevo});
    EXPECT_EQ(Campos(r), c.errores);
    if (r.Grabado()) {
      // The counts are concatenated: "1" for the new code plus "0" for the old one gives "10".
      EXPECT_EQ(Leer("SELECT count(*) FROM PL WHERE numecuen='110599'") + Leer("SELECT count(*) FROM PL WHERE numecuen='110505'"), "10");
      EXPECT_EQ(Cuentas(), "110599 110599 110599 111005 110599 111005 111005 4160");
      // Tres líneas de CE 1: una versión.
      EXPECT_EQ(Versiones(), "1,1,0");
    } else {
      // On any error neither the journal nor the versions may change.
      EXPECT_EQ(Cuentas(), kAntes);
      EXPECT_EQ(Versiones(), "0,0,0");
    }
    EXPECT_EQ(Leer("SELECT count(*) FROM PL"), plan);
  }
}

// Builds a request to modify the third party with document traida so that it ends up with document
// cedula. Both names are filled so the person-name rules pass, and nombre "UNIDO N" is what the
// merge checks read back.
tv::motor::GrabacionTercero Modificar(const std::string& traida, const std::string& cedula) {
  tv::motor::GrabacionTercero g;
  g.modificar = true;
  g.cedulaTraida = traida;
  g.tercero.cedula = cedula;
  g.tercero.tipoDocumento = "1";
  g.tercero.apellido1 = "UNIDO";
  g.tercero.nombre1 = "N";
  g.tercero.nombre = "UNIDO N";
  return g;
}

TEST_F(Masivos, TerceroReglasYCaminos) {
  struct Caso {
    const char* nombre;
    // Each lambda edits the default request, which modifies A1 into C3.
    std::function<void(tv::motor::GrabacionTercero&)> cambio;  // sobre A1 modificado a C3
    const char* errores;
    const char* terceros;     // documentos en TC después
    // NULL third parties appear as "-", so positions follow MVT rowid order.
    const char* movimiento;   // terceros de MVT después
    const char* versiones;
  };
  // A1 appears only in CE 1, so a successful change advances only CE 1: "1,0,0". Merging into B2
  // leaves just B2 in TC and turns A1's lines into B2. A new third party or an unchanged document
  // leaves every version at zero.
  const std::vector<Caso> casos = {
      {"a un documento libre", [](auto&) {}, "", "B2,C3", "C3 C3 - - B2 B2 - -", "1,0,0"},
      {"unión con otro", [](auto& g) { g.tercero.cedula = "B2"; }, "", "B2", "B2 B2 - - B2 B2 - -", "1,0,0"},
      {"sin cambiar el documento", [](auto& g) { g.tercero.cedula = "A1"; }, "", "A1,B2", "A1 A1 - - B2 B2 - -",
       "0,0,0"},
      {"documento vacío", [](auto& g) { g.tercero.cedula = ""; }, "cedula:Digite el documento de identidad |",
       "A1,B2", "A1 A1 - - B2 B2 - -", "0,0,0"},
      {"persona sin nombres", [](auto& g) { g.tercero.apellido1 = g.tercero.nombre1 = ""; },
       "apellido1:Digite el primer apellido |nombre1:Digite el primer nombre |", "A1,B2", "A1 A1 - - B2 B2 - -",
       "0,0,0"},
      {"organización sin razón social", [](auto& g) { g.tercero.tipoDocumento = "10"; },
       "razonSocial:Digite la razón Social |", "A1,B2", "A1 A1 - - B2 B2 - -", "0,0,0"},
      // Otro puesto lo unió a otro, o lo borró, después de abrirlo.
      {"traído que ya no existe", [](auto& g) { g.cedulaTraida = "Z9"; },
       "cedula:El tercero Z9 ya no existe: otro usuario lo borró o le cambió el documento.|", "A1,B2",
       "A1 A1 - - B2 B2 - -", "0,0,0"},
      {"nuevo con documento existente", [](auto& g) { g.modificar = false; g.tercero.cedula = "B2"; },
       "cedula:Documento de identidad ya Existe|", "A1,B2", "A1 A1 - - B2 B2 - -", "0,0,0"},
      {"nuevo", [](auto& g) { g.modificar = false; }, "", "A1,B2,C3", "A1 A1 - - B2 B2 - -", "0,0,0"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (&c != &casos.front()) DeNuevo();
    // A fresh request per case, so no lambda's edit leaks into the next case.
    auto g = Modificar("A1", "C3");
    c.cambio(g);
    Resultado r = tv::motor::GrabarTercero(libros, g);
    EXPECT_EQ(Campos(r), c.errores);
    EXPECT_EQ(Leer("SELECT group_concat(CedulaNIT) FROM (SELECT CedulaNIT FROM TC WHERE CedulaNIT IS NOT NULL "
                   "ORDER BY CedulaNIT)"),
              c.terceros);
    EXPECT_EQ(Leer("SELECT group_concat(coalesce(cedulanit, '-'), ' ') FROM (SELECT cedulanit FROM MVT ORDER BY rowid)"),
              c.movimiento);
    EXPECT_EQ(Versiones(), c.versiones);
    // Only a successful modification that actually changes the document must carry the new one
    // into both budget tables and the stored name. Every other case, including a new third party,
    // leaves the budget row on A1.
    if (r.Grabado() && g.modificar && g.tercero.cedula != "A1") {
      EXPECT_EQ(Leer("SELECT itercero FROM mvtRegPptal") + Leer("SELECT itercero FROM mvtOrdenPago"),
                g.tercero.cedula + g.tercero.cedula);
      EXPECT_EQ(Leer("SELECT nombre FROM TC WHERE CedulaNIT='" + g.tercero.cedula + "'"), "UNIDO N");
    } else {
      EXPECT_EQ(Leer("SELECT itercero FROM mvtRegPptal"), "A1");
    }
  }
}

// Los textos más largos que su columna se guardan cortados, como los cortaba la tabla.
TEST_F(Masivos, TerceroCortaLosTextosAlAnchoDeSuColumna) {
  // Keeping A1 as the document makes this a plain rewrite. The expected value holds the first 15
  // of the 26 letters.
  auto g = Modificar("A1", "A1");
  g.tercero.apellido1 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  ASSERT_TRUE(tv::motor::GrabarTercero(libros, g).Grabado());
  EXPECT_EQ(Leer("SELECT apellido1 FROM TC WHERE CedulaNIT='A1'"), "ABCDEFGHIJKLMNO");
}

}  // namespace
