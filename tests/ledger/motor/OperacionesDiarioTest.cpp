// Renumerar, renombrar, borrar y el detalle del encabezado de un documento guardado, por sus
// motores: cada regla se revisa sobre lo guardado dentro de la transacción.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ledger/motor/BorradoDiario.h"
#include "ledger/motor/CambioClave.h"
#include "ledger/motor/DetalleDiario.h"
#include "ledger/motor/DuenoDiario.h"
#include "ledger/motor/EncabezadosDiario.h"
#include "platform/db/Engine.h"
#include "support/Instalacion.h"

namespace {

using tv::motor::Resultado;

class OperacionesDiario : public admin::Instalacion {
 protected:
  void SetUp() override {
    admin::Instalacion::SetUp();
    // CE 100 manual con dos líneas; CE 101 solo encabezado; CE 200 comprobante programado;
    // _OP 5 el asiento de la orden de pago 5.
    Sql("INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, detalle) VALUES ('CE', '100', '2026-03-02', 7, "
        "'guardado'), ('CE', '101', '2026-03-02', 0, NULL)");
    Sql("INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor) VALUES ('P', 'CE', '200', "
        "'2026-03-02', 5), ('P', '_OP', '5', '2026-03-02', 9)");
    Sql("INSERT INTO MVT (numecuen, debito, credito, descdocu, numedocu, fecha) VALUES "
        "('110501', 7, 0, 'CE', '100', '2026-03-02'), ('111005', 0, 7, 'CE', '100', '2026-03-02'), "
        "('110501', 5, 0, 'CE', '200', '2026-03-02'), ('111005', 0, 5, 'CE', '200', '2026-03-02'), "
        "('510505', 9, 0, '_OP', '5', '2026-03-02'), ('111005', 0, 9, '_OP', '5', '2026-03-02')");
    Sql("INSERT INTO mvtOrdenPago (iop, numeDocu, descdocu, valor) VALUES (5, '5', '_OP', 9)");
  }
  void Sql(const std::string& s) { Ejecutar(libros, s); }
  std::string Leer(const std::string& s) { return Valor(libros, s); }
  long long Version(const std::string& tipo, const std::string& numero) {
    return tv::motor::VersionDiario(*tv::db::ConnectionFor(libros.c_str()), tipo, numero);
  }
  // Líneas y encabezados del documento: "2/1".
  std::string Documento(const std::string& tipo, const std::string& numero) {
    std::string w = " WHERE descdocu='" + tipo + "' AND numedocu='" + numero + "'";
    return Leer("SELECT (SELECT count(*) FROM MVT" + w + ") || '/' || (SELECT count(*) FROM mvtMaestro" + w + ")");
  }
};

TEST_F(OperacionesDiario, RenumerarRenombrarYBorrarCadaRegla) {
  struct Operacion {
    const char* nombre;
    std::function<Resultado(const std::string&, const std::string&, const std::string&, long long)> hacer;
    // La clave a la que va el documento (tipo, numero) -> (tipo, numero); vacía al borrar.
    std::function<std::pair<std::string, std::string>(const std::string&, const std::string&)> destino;
  };
  const std::vector<Operacion> operaciones = {
      {"renumerar",
       [](const std::string& l, const std::string& t, const std::string& n, long long v) {
         return tv::motor::CambiarClaveDocumento(l, t, n, t, n + "0", v);
       },
       [](const std::string& t, const std::string& n) { return std::make_pair(t, n + "0"); }},
      {"renombrar",
       [](const std::string& l, const std::string& t, const std::string& n, long long v) {
         return tv::motor::CambiarClaveDocumento(l, t, n, "CP", n, v);
       },
       [](const std::string&, const std::string& n) { return std::make_pair(std::string("CP"), n); }},
      {"borrar",
       [](const std::string& l, const std::string& t, const std::string& n, long long v) {
         return tv::motor::BorrarDocumentoDiario(l, t, n, v);
       },
       nullptr},
  };
  struct Caso {
    const char* nombre;
    const char *tipo, *numero;
    bool versionVieja, destinoOcupado;
    const char* campo;  // nullptr = se hace
    const char* texto;
  };
  const std::vector<Caso> casos = {
      {"manual", "CE", "100", false, false, nullptr, ""},
      {"solo encabezado", "CE", "101", false, false, nullptr, ""},
      {"asiento de una orden de pago", "_OP", "5", false, false, "dueno",
       "El documento _OP 5 es el asiento de la orden de pago 5: se cambia o se borra desde esa orden de pago."},
      {"comprobante programado", "CE", "200", false, false, "dueno",
       "El documento CE 200 es un comprobante programado: se cambia o se borra desde los comprobantes "
       "programados."},
      {"otro lo cambió después de leerlo", "CE", "100", true, false, "",
       "Otro usuario grabó este documento después de traerlo. Tráigalo de nuevo para modificarlo."},
      {"destino ocupado", "CE", "100", false, true, "destino", "Documento destino ya existe"},
  };
  for (const Operacion& op : operaciones) {
    for (const Caso& c : casos) {
      if (c.destinoOcupado && !op.destino) continue;
      SCOPED_TRACE(std::string(op.nombre) + ": " + c.nombre);
      TearDown();
      SetUp();
      std::pair<std::string, std::string> destino = op.destino ? op.destino(c.tipo, c.numero) : std::make_pair("", "");
      if (c.destinoOcupado)
        Sql("INSERT INTO mvtMaestro (descdocu, numedocu, fecha) VALUES ('" + destino.first + "', '" + destino.second +
            "', '2026-03-02')");
      std::string antes = Documento(c.tipo, c.numero);
      long long version = Version(c.tipo, c.numero);
      if (c.versionVieja) Sql("UPDATE MVT SET detalle='otro puesto' WHERE descdocu='CE' AND numedocu='100'");
      Resultado r = op.hacer(libros, c.tipo, c.numero, version);
      if (!c.campo) {
        EXPECT_TRUE(r.Grabado()) << r.Texto();
        EXPECT_EQ(Documento(c.tipo, c.numero), "0/0");
        if (op.destino) EXPECT_EQ(Documento(destino.first, destino.second), antes);
        continue;
      }
      EXPECT_FALSE(r.Grabado());
      ASSERT_EQ(r.errores.size(), 1u) << r.Texto();
      EXPECT_EQ(r.errores[0].campo, c.campo);
      EXPECT_EQ(r.errores[0].texto, c.texto);
      EXPECT_EQ(Documento(c.tipo, c.numero), antes);
      if (op.destino) EXPECT_EQ(Documento(destino.first, destino.second), c.destinoOcupado ? "0/1" : "0/0");
    }
  }
}

TEST_F(OperacionesDiario, NadaQueBorrarNoEsBorrado) {
  Resultado r = tv::motor::BorrarDocumentoDiario(libros, "CE", "999");
  EXPECT_FALSE(r.Grabado());
  EXPECT_EQ(r.Texto(), "Documento no existe.");
  r = tv::motor::CambiarClaveDocumento(libros, "CE", "999", "CE", "1000");
  EXPECT_EQ(r.Texto(), "Documento  original inexistente");
  EXPECT_EQ(Documento("CE", "1000"), "0/0");
}

TEST_F(OperacionesDiario, DetalleDelEncabezadoConSuVersionYSuDueno) {
  // Un documento nuevo recibe su encabezado; uno guardado conserva monto y líneas.
  long long v = Version("CE", "300");
  Resultado r = tv::motor::GrabarDetalleDiario(libros, {"CE", "300", "2026-03-15", "nuevo", v});
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(r.version, Version("CE", "300"));
  EXPECT_GT(r.version, v);
  EXPECT_EQ(Leer("SELECT detalle || '|' || fecha FROM mvtMaestro WHERE numedocu='300'"), "nuevo|2026-03-15");
  r = tv::motor::GrabarDetalleDiario(libros, {"CE", "100", "2026-03-02", "otro detalle", Version("CE", "100")});
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(Leer("SELECT count(*) || '|' || detalle || '|' || valor FROM mvtMaestro WHERE numedocu='100'"),
            "1|otro detalle|7");
  // Con la versión de antes de esa escritura, se rehúsa.
  r = tv::motor::GrabarDetalleDiario(libros, {"CE", "100", "2026-03-02", "tarde", v});
  EXPECT_EQ(r.Texto(), "Otro usuario grabó este documento después de traerlo. Tráigalo de nuevo para modificarlo.");
  r = tv::motor::GrabarDetalleDiario(libros, {"_OP", "5", "2026-03-02", "ajeno", Version("_OP", "5")});
  EXPECT_TRUE(r.Tiene("dueno"));
  EXPECT_EQ(Leer("SELECT count(*) FROM mvtMaestro WHERE detalle IN ('tarde', 'ajeno')"), "0");
}

// Los documentos sin tipo o sin número también reciben un solo encabezado, y otra corrida no
// crea nada (los nulos se comparan como iguales).
TEST_F(OperacionesDiario, EncabezadosQueFaltanConTipoONumeroNulos) {
  Sql("INSERT INTO MVT (numecuen, debito, credito, descdocu, numedocu, fecha) VALUES "
      "('110501', 3, 0, NULL, '9', '2026-03-05'), ('111005', 0, 3, NULL, '9', '2026-03-04'), "
      "('110501', 2, 0, 'CE', NULL, '2026-03-06'), ('110501', 1, 0, 'CE', '300', '2026-03-07')");
  EXPECT_TRUE(tv::motor::FaltanEncabezados(libros));
  EXPECT_EQ(tv::motor::CrearEncabezadosFaltantes(libros), 3);
  EXPECT_EQ(Leer("SELECT group_concat(coalesce(descdocu, '-') || '/' || coalesce(numedocu, '-') || '/' || fecha || '/' "
                 "|| qitems, ' ') FROM (SELECT * FROM mvtMaestro WHERE descdocu IS NULL OR numedocu IS NULL OR "
                 "numedocu='300' ORDER BY descdocu, numedocu)"),
            "-/9/2026-03-04/1 CE/-/2026-03-06/1 CE/300/2026-03-07/1");
  EXPECT_FALSE(tv::motor::FaltanEncabezados(libros));
  EXPECT_EQ(tv::motor::CrearEncabezadosFaltantes(libros), 0);
}

}  // namespace
