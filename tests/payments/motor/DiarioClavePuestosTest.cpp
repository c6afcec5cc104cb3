// Dos puestos (dos procesos) sobre el mismo documento del diario, a la vez o uno tras otro: uno
// lo renumera, lo renombra o lo borra desde el diario y el otro lo graba (a mano, o la orden de
// pago dueña de su asiento). El asiento de una orden nunca se cambia ni se borra desde el
// diario; entre un cambio y una grabación manual gana uno solo y al otro se le dice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "budget/Presupuesto.h"
#include "budget/motor/LimitesLibros.h"
#include "ledger/motor/BorradoDiario.h"
#include "ledger/motor/CambioClave.h"
#include "ledger/motor/DocumentoManual.h"
#include "ledger/motor/DuenoDiario.h"
#include "payments/motor/AsientoOrdenPago.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "support/Puestos.h"

namespace presupuesto {
namespace {

class DiarioClavePuestos : public Presupuesto {};

// A dónde va el documento con la operación ("" al borrar).
std::string Destino(const std::string& op, const std::string& tipo, const std::string& numero) {
  if (op == "renumerar") return tipo + " " + numero + "0";
  if (op == "renombrar") return "CP " + numero;
  return "";
}

TEST_F(DiarioClavePuestos, CambioOBorradoContraLaGrabacionDelDueno) {
  int ronda = 0;
  for (const char* op : {"renumerar", "renombrar", "borrar"}) {
    for (const char* dueno : {"orden", "manual"}) {
      for (const char* turno : {"juntos", "despues"}) {
        for (int vez = 0; vez < 2; ++vez) {
          ++ronda;
          std::string tipo = std::string(dueno) == "orden" ? "_OP" : "CE";
          std::string numero = std::to_string(100 + ronda);
          std::string w = " WHERE descdocu=" + Q(tipo) + " AND numedocu=" + Q(numero);
          Sql("INSERT INTO MVT (numecuen, debito, credito, detalle, descdocu, numedocu, fecha) VALUES ('510505', 100, 0, "
              "'antes', " + Q(tipo) + ", " + Q(numero) + ", '2026-03-02'), ('111005', 0, 100, 'antes', " + Q(tipo) +
              ", " + Q(numero) + ", '2026-03-02')");
          if (std::string(dueno) == "orden") {
            Sql("INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor) VALUES ('P', " + Q(tipo) +
                ", " + Q(numero) + ", '2026-03-02', 100)");
            Sql("INSERT INTO mvtOrdenPago (iop, numeDocu, descdocu, valor) VALUES (" + numero + ", " + Q(numero) +
                ", " + Q(tipo) + ", 100)");
          } else {
            Sql("INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor) VALUES (" + Q(tipo) + ", " + Q(numero) +
                ", '2026-03-02', 100)");
          }
          // El que cambia la clave es a veces el primero y a veces el segundo.
          std::string opera = vez % 2 == 0 ? "1" : "2";
          std::string cita = dir + "/cita-clave-" + std::to_string(ronda);
          EXPECT_TRUE(prueba::DosPuestos("PuestoDiarioClave.OperaOGraba", {dir, libros, cita},
                                         {"TV_CLAVE_OP=" + std::string(op), "TV_CLAVE_TIPO=" + tipo,
                                          "TV_CLAVE_NUMERO=" + numero, "TV_CLAVE_DUENO=" + std::string(dueno),
                                          "TV_CLAVE_TURNO=" + std::string(turno), "TV_CLAVE_OPERA=" + opera}));
          std::string m1 = prueba::LeerTexto(cita + "/mensaje-1"), m2 = prueba::LeerTexto(cita + "/mensaje-2");
          SCOPED_TRACE(std::string(op) + " " + dueno + " " + turno + " ronda " + std::to_string(ronda) + ": [" + m1 +
                       "] / [" + m2 + "]");
          std::string mensajeOp = opera == "1" ? m1 : m2, mensajeGraba = opera == "1" ? m2 : m1;
          std::string destino = Destino(op, tipo, numero);
          std::string wd;
          if (!destino.empty()) {
            std::string t = destino.substr(0, destino.find(' ')), n = destino.substr(destino.find(' ') + 1);
            wd = " WHERE descdocu=" + Q(t) + " AND numedocu=" + Q(n);
          }
          if (std::string(dueno) == "orden") {
            // La orden graba siempre su asiento; el diario nunca se lo lleva.
            EXPECT_EQ(mensajeGraba, "grabado");
            EXPECT_EQ(mensajeOp, "El documento _OP " + numero + " es el asiento de la orden de pago " + numero +
                                     ": se cambia o se borra desde esa orden de pago.");
            EXPECT_EQ(Leer("SELECT count(*) || '|' || group_concat(DISTINCT detalle) || '|' || sum(debito) FROM MVT" + w),
                      "2|orden|200");
            if (!wd.empty()) EXPECT_EQ(Leer("SELECT count(*) FROM MVT" + wd), "0");
            continue;
          }
          ASSERT_TRUE((mensajeOp == "grabado") != (mensajeGraba == "grabado"));
          const std::string modificado =
              "Otro usuario grabó este documento después de traerlo. Tráigalo de nuevo para modificarlo.";
          if (mensajeOp == "grabado") {
            // Con la clave cambiada o borrada, el documento traído ya no existe.
            EXPECT_EQ(mensajeGraba, "Este documento ya no existe: otro usuario lo borró o le cambió el tipo o el "
                                    "número después de traerlo. Tráigalo de nuevo para crearlo otra vez.");
            EXPECT_EQ(Leer("SELECT count(*) FROM MVT" + w), "0");
            if (!wd.empty()) EXPECT_EQ(Leer("SELECT count(*) || '|' || group_concat(DISTINCT detalle) FROM MVT" + wd), "2|antes");
          } else {
            EXPECT_EQ(mensajeOp, modificado);
            EXPECT_EQ(Leer("SELECT count(*) || '|' || group_concat(DISTINCT detalle) FROM MVT" + w), "2|manual");
            if (!wd.empty()) EXPECT_EQ(Leer("SELECT count(*) FROM MVT" + wd), "0");
          }
        }
      }
    }
  }
}

}  // namespace

// Un puesto: cambia la clave o borra el documento (con la versión leída antes de la cita), o lo
// graba como su dueño, y deja lo que se le dijo. Sin las variables no hace nada.
TEST(PuestoDiarioClave, OperaOGraba) {
  auto p = prueba::EstePuesto();
  if (!p) GTEST_SKIP() << "solo como puesto de otra prueba";
  auto ui = std::make_unique<tv::forms::HeadlessDriver>();
  ASSERT_TRUE(p->AbrirLibros());
  tv::motor::InstalarLimitesLibros();
  std::string op = prueba::Variable("TV_CLAVE_OP"), tipo = prueba::Variable("TV_CLAVE_TIPO");
  std::string numero = prueba::Variable("TV_CLAVE_NUMERO");
  bool opera = prueba::Variable("TV_CLAVE_OPERA") == std::to_string(p->numero);
  long long version = tv::motor::VersionDiario(*tv::db::ConnectionFor(p->libros.c_str()), tipo, numero);
  ASSERT_TRUE(p->Encuentro("listo"));
  if (p->numero == 2 && prueba::Variable("TV_CLAVE_TURNO") == "despues") {
    ASSERT_TRUE(prueba::Esperar(p->Archivo("mensaje-1")));
  }
  tv::motor::Resultado r;
  if (opera) {
    if (op == "renumerar")
      r = tv::motor::CambiarClaveDocumento(p->libros, tipo, numero, tipo, numero + "0", version);
    else if (op == "renombrar")
      r = tv::motor::CambiarClaveDocumento(p->libros, tipo, numero, "CP", numero, version);
    else
      r = tv::motor::BorrarDocumentoDiario(p->libros, tipo, numero, version);
  } else if (prueba::Variable("TV_CLAVE_DUENO") == "orden") {
    tv::motor::AsientoOrdenPago a;
    a.tipo = tipo;
    a.numero = a.numeroGuardado = numero;
    a.orden = std::stoll(numero);
    a.fecha = "2026-03-15";
    a.detalle = "orden";
    a.lineas = {{"110501", true, 20000}, {"111005", false, 20000}};
    a.qitems = 3;
    r = tv::motor::EscribirAsientoOrdenPago(p->libros, a);
  } else {
    tv::motor::DocumentoManual d;
    d.tipo = tipo;
    d.numero = d.numeroTraido = numero;
    d.fecha = "2026-03-15";
    d.versionTraida = version;
    d.encabezadoTraido = true;
    tv::motor::LineaDiario deb, cre;
    // Una cuenta auxiliar del plan de la instalación: el motor revisa el plan al grabar.
    deb.cuenta = "110501";
    cre.cuenta = "111005";
    deb.detalle = cre.detalle = "manual";
    deb.debito = cre.credito = 10000;
    d.lineas = {deb, cre};
    r = tv::motor::GrabarDocumentoManual(p->libros, d);
  }
  prueba::Marcar(p->Mio("mensaje"), r.Grabado() ? "grabado" : r.Texto());
  admin::CerrarContabilidad();
}

}  // namespace presupuesto
