// El motor del documento manual del diario, sin ventana: cuadre, número ocupado, permiso,
// versión traída y lo que escribe en líneas y encabezado.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ledger/motor/DocumentoManual.h"
#include "ledger/motor/DuenoDiario.h"
#include "ledger/motor/MaestrosDiario.h"
#include "platform/db/Engine.h"
#include "shared/general/Numeros.h"
#include "support/Instalacion.h"

namespace {

using tv::motor::DocumentoManual;
using tv::motor::LineaDiario;

class MotorDiario : public admin::Instalacion {
 protected:
  void SetUp() override {
    admin::Instalacion::SetUp();
    // CE 100 guardado a mano; CE 101 ocupado solo por su encabezado; CE 200 de una plantilla.
    Sql("INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor, detalle) VALUES ('CE', '100', '2026-03-02', 7, "
        "'guardado')");
    Sql("INSERT INTO MVT (numecuen, debito, credito, descdocu, numedocu, fecha) VALUES ('110501', 7, 0, 'CE', '100', "
        "'2026-03-02'), ('111005', 0, 7, 'CE', '100', '2026-03-02')");
    Sql("INSERT INTO mvtMaestro (descdocu, numedocu, fecha, valor) VALUES ('CE', '101', '2026-03-02', 0)");
    Sql("INSERT INTO mvtMaestro (tipoAsiento, descdocu, numedocu, fecha, valor, detalle) VALUES ('P', 'CE', '200', "
        "'2026-03-02', 5, 'plantilla')");
  }
  void Sql(const std::string& s) { Ejecutar(libros, s); }
  std::string Leer(const std::string& s) { return Valor(libros, s); }
  long long Version(const std::string& tipo, const std::string& numero) {
    return tv::motor::VersionDiario(*tv::db::ConnectionFor(libros.c_str()), tipo, numero);
  }
  // Documento traído ahora, con dos líneas de `centavos` cada una.
  DocumentoManual Traido(const std::string& numero, std::int64_t centavos) {
    DocumentoManual d;
    d.tipo = "CE";
    d.numeroTraido = d.numero = numero;
    d.fecha = "2026-03-15";
    d.usuario = "admin";
    d.versionTraida = Version("CE", numero);
    d.encabezadoTraido = Leer("SELECT count(*) FROM mvtMaestro WHERE descdocu='CE' AND numedocu='" + numero + "'") == "1";
    // Como el editor: sin líneas ni encabezado al traerlo, es nuevo.
    d.nuevoTraido = !d.encabezadoTraido && Documento(numero).rfind("0/", 0) == 0;
    LineaDiario deb, cre;
    deb.cuenta = "110501";
    deb.debito = centavos;
    cre.cuenta = "111005";
    cre.credito = centavos;
    cre.detalle = "O'Neil";
    d.lineas = {deb, cre};
    return d;
  }
  std::string Documento(const std::string& numero) {
    return Leer("SELECT count(*) || '/' || coalesce(sum(debito), 0) || '/' || coalesce(min(fecha), '') FROM MVT "
                "WHERE descdocu='CE' AND numedocu='" + numero + "'");
  }
};

TEST_F(MotorDiario, CadaReglaDeLaGrabacion) {
  struct Caso {
    const char* nombre;
    std::function<void(DocumentoManual&)> cambio;  // sobre un CE 300 nuevo de 10,00
    const char* campo;                              // nullptr = se graba
    const char* texto;
    const char* libre;
  };
  const std::vector<Caso> casos = {
      {"nuevo cuadrado", [](DocumentoManual&) {}, nullptr, "", ""},
      {"descuadrado por un centavo", [](DocumentoManual& d) { d.lineas[1].credito = 999; }, "lineas",
       "Saldos desiguales ", ""},
      {"sin montos", [](DocumentoManual& d) { d.lineas[0].debito = d.lineas[1].credito = 0; }, "lineas",
       "No hay información para grabar.", ""},
      {"renumerado sobre uno con líneas", [](DocumentoManual& d) { d.numero = "100"; }, "numero",
       "Ya existe un documento con ese tipo y número.", "102"},
      {"renumerado sobre uno de plantilla", [](DocumentoManual& d) { d.numero = "200"; }, "numero",
       "Ya existe un documento con ese tipo y número.", "201"},
      {"versión vieja", [](DocumentoManual& d) { d.versionTraida = 99; }, "",
       "Otro usuario grabó este documento después de traerlo. Tráigalo de nuevo para modificarlo.", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sql("DELETE FROM MVT WHERE numedocu='300'");
    Sql("DELETE FROM mvtMaestro WHERE numedocu='300'");
    DocumentoManual d = Traido("300", 1000);
    c.cambio(d);
    tv::motor::Resultado r = tv::motor::GrabarDocumentoManual(libros, d);
    if (!c.campo) {
      EXPECT_TRUE(r.Grabado()) << r.Texto();
      EXPECT_EQ(Documento("300"), "2/10/2026-03-15");
      continue;
    }
    EXPECT_FALSE(r.Grabado());
    ASSERT_EQ(r.errores.size(), 1u);
    EXPECT_EQ(r.errores[0].campo, c.campo);
    EXPECT_EQ(r.errores[0].texto.rfind(c.texto, 0), 0u) << r.errores[0].texto;
    EXPECT_EQ(r.numeroLibre, c.libre);
    EXPECT_EQ(Documento("300"), "0/0/");
    EXPECT_EQ(Documento("100"), "2/7/2026-03-02");
  }
}

// Un documento que otro borró después de traerlo no se rehúsa como "grabado por otro": la
// frase dice que ya no existe, y nada se escribe.
TEST_F(MotorDiario, UnDocumentoBorradoPorOtroSeNombraBorrado) {
  DocumentoManual d = Traido("100", 1000);
  Sql("DELETE FROM MVT WHERE descdocu='CE' AND numedocu='100'");
  Sql("DELETE FROM mvtMaestro WHERE descdocu='CE' AND numedocu='100'");
  tv::motor::Resultado r = tv::motor::GrabarDocumentoManual(libros, d);
  EXPECT_FALSE(r.Grabado());
  EXPECT_EQ(r.Texto(), "Este documento ya no existe: otro usuario lo borró o le cambió el tipo o el número después "
                       "de traerlo. Tráigalo de nuevo para crearlo otra vez.");
  EXPECT_EQ(Documento("100"), "0/0/");
}

// Las reglas de cada línea se revisan sobre el plan y los maestros guardados, dentro de la
// transacción: la ventana puede haber revisado antes, o nada.
TEST_F(MotorDiario, ReglasDeLasLineasSobreLoGuardado) {
  Sql("INSERT INTO PL (numecuen, nombcuen, centcost, exigterc) VALUES ('9999', 'PADRE', NULL, NULL), "
      "('999901', 'HIJA', NULL, NULL), ('999903', 'EXIGE TERCERO', NULL, 'S'), "
      "('999904', 'SIN TERCERO', NULL, 'N'), ('999905', 'RETEIVA', NULL, NULL), ('999906', 'CON CENTRO', 'S', NULL), "
      "('999907', 'SE BORRA', NULL, NULL)");
  Sql("INSERT INTO TC (CedulaNIT, nombre, autoretiva, autoretret) VALUES ('800', 'PROVEEDOR', 0, 0), "
      "('900', 'AUTORRETENEDOR', 1, 1)");
  Sql("INSERT INTO CC (CodiCent, NombCent) VALUES ('C9', 'CENTRO')");
  Sql("INSERT INTO CP (CodiComp, NombComp) VALUES ('ZQ', 'SOPORTE')");
  struct Caso {
    const char* nombre;
    std::function<void(DocumentoManual&)> cambio;  // sobre un CE 300 nuevo: 110501 al débito, 111005 al crédito
    const char* campo;                              // nullptr = se graba
    const char* texto;
  };
  auto cuenta = [](int i, const char* c) { return [i, c](DocumentoManual& d) { d.lineas[i].cuenta = c; }; };
  const std::vector<Caso> casos = {
      {"cuenta inexistente", cuenta(0, "777777"), "cuenta", "Cuenta Invalida en la(s) linea(s)    : , 1"},
      {"cuenta vacía", cuenta(1, ""), "cuenta", "Cuenta Invalida en la(s) linea(s)    : , 2"},
      {"cuenta que no es auxiliar", cuenta(0, "9999"), "cuenta", "Cuenta Invalida en la(s) linea(s)    : , 1"},
      {"cuenta borrada tras revisarla", [this](DocumentoManual& d) {
         d.lineas[0].cuenta = "999907";
         Sql("DELETE FROM PL WHERE numecuen='999907'");
       }, "cuenta", "Cuenta Invalida en la(s) linea(s)    : , 1"},
      {"dos cuentas malas", [](DocumentoManual& d) { d.lineas[0].cuenta = "9999"; d.lineas[1].cuenta = "1"; },
       "cuenta", "Cuenta Invalida en la(s) linea(s)    : , 1, 2"},
      {"tercero exigido", cuenta(0, "999903"), "tercero", "Tercero Invalido en la(s) linea(s)   : , 1"},
      {"tercero exigido y dado", [](DocumentoManual& d) { d.lineas[0].cuenta = "999903"; d.lineas[0].tercero = "800"; },
       nullptr, ""},
      {"tercero prohibido", [](DocumentoManual& d) { d.lineas[0].cuenta = "999904"; d.lineas[0].tercero = "800"; },
       "tercero", "Tercero Invalido en la(s) linea(s)   : , 1"},
      {"tercero prohibido sin advertencias", [](DocumentoManual& d) {
         d.lineas[0].cuenta = "999904";
         d.lineas[0].tercero = "800";
         d.estricto = false;
       }, nullptr, ""},
      {"tercero inexistente", [](DocumentoManual& d) { d.lineas[1].tercero = "777"; }, "tercero",
       "Tercero Invalido en la(s) linea(s)   : , 2"},
      {"autorretenedor en la cuenta de retención", [](DocumentoManual& d) {
         d.lineas[0].cuenta = d.cuentaRetIva = "999905";
         d.lineas[0].tercero = "900";
       }, "tercero", "Tercero Invalido en la(s) linea(s)   : , 1"},
      {"centro de costos exigido", cuenta(0, "999906"), "centroCosto", "C. Costos Invalido en la(s) linea(s) : , 1"},
      {"centro de costos exigido y dado", [](DocumentoManual& d) {
         d.lineas[0].cuenta = "999906";
         d.lineas[0].centroCosto = "C9";
       }, nullptr, ""},
      {"centro de costos inexistente", [](DocumentoManual& d) { d.lineas[1].centroCosto = "ZZ"; }, "centroCosto",
       "C. Costos Invalido en la(s) linea(s) : , 2"},
      {"soporte inexistente", [](DocumentoManual& d) { d.lineas[0].descComp = "XX"; }, "soporte",
       "Soporte Invalido en la(s) linea(s)   : , 1"},
      {"soporte en minúsculas", [](DocumentoManual& d) { d.lineas[0].descComp = "zq"; }, nullptr, ""},
      {"fecha que no existe", [](DocumentoManual& d) { d.fecha = "2026-02-30"; }, "fecha", "Fecha inválida."},
      {"totales más allá de lo exacto", [](DocumentoManual& d) {
         d.lineas[0].debito = d.lineas[1].credito = 9007199254740992;
       }, "lineas", "Los totales del documento superan el máximo que el programa puede sumar."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sql("DELETE FROM MVT WHERE numedocu='300'");
    Sql("DELETE FROM mvtMaestro WHERE numedocu='300'");
    DocumentoManual d = Traido("300", 1000);
    c.cambio(d);
    tv::motor::Resultado r = tv::motor::GrabarDocumentoManual(libros, d);
    if (!c.campo) {
      EXPECT_TRUE(r.Grabado()) << r.Texto();
      EXPECT_EQ(Documento("300"), "2/10/2026-03-15");
      continue;
    }
    EXPECT_FALSE(r.Grabado());
    ASSERT_EQ(r.errores.size(), 1u) << r.Texto();
    EXPECT_EQ(r.errores[0].campo, c.campo);
    EXPECT_EQ(r.errores[0].texto, c.texto);
    EXPECT_EQ(Documento("300"), "0/0/");
  }
  // El soporte se guarda como está en su tabla.
  DocumentoManual d = Traido("301", 1000);
  d.lineas[0].descComp = "zq";
  ASSERT_TRUE(tv::motor::GrabarDocumentoManual(libros, d).Grabado());
  EXPECT_EQ(Leer("SELECT group_concat(desccomp) FROM MVT WHERE numedocu='301'"), "ZQ");
  // Las reglas se suman: cada una con sus líneas, y el descuadre al final.
  d = Traido("300", 1000);
  d.lineas[0].cuenta = "9999";
  d.lineas[1].descComp = "XX";
  d.lineas[1].credito = 999;
  tv::motor::Resultado r = tv::motor::GrabarDocumentoManual(libros, d);
  std::string deb = Punto(10.0, 2), cre = Punto(9.99, 2);
  EXPECT_EQ(r.Texto(),
            "Cuenta Invalida en la(s) linea(s)    : , 1\nSoporte Invalido en la(s) linea(s)   : , 2\n"
            "Saldos desiguales " + deb + " vs " + cre + "\n Para grabar debe añadir un asiento ficticio que cuadre el documento.");
}

// Lo que la ventana leyó del plan y de los terceros sirve al motor solo si nada los cambió desde
// entonces; si no, lee lo guardado y revisa sobre eso.
TEST_F(MotorDiario, LoLeidoAntesSoloSirveSiElPlanYLosTercerosNoCambiaron) {
  Sql("INSERT INTO TC (CedulaNIT, nombre, autoretiva, autoretret) VALUES ('800', 'PROVEEDOR', 0, 0)");
  auto conn = tv::db::ConnectionFor(libros.c_str());
  auto leer = [&](tv::motor::MaestrosLeidos& m) {
    m.Empezar(*conn);
    m.cuentas = tv::motor::CuentasDeCodigos(*conn, {"110501", "111005"});
    m.terceros = tv::motor::TercerosDeCodigos(*conn, {"800"});
  };
  auto otroPuesto = [&](const std::string& sql) {
    tv::db::Connection otro(tv::db::IsServerLocation(libros) ? libros : libros + "/");
    otro.Exec(sql);
  };
  struct Caso {
    const char* nombre;
    std::function<void(tv::motor::MaestrosLeidos&)> despues;  // tras la lectura de la ventana
    const char* texto;                                       // nullptr = se graba
    const char* deshacer;
  };
  const std::vector<Caso> casos = {
      {"nada cambió", [](tv::motor::MaestrosLeidos&) {}, nullptr, ""},
      {"la cuenta tomó una subcuenta",
       [&](tv::motor::MaestrosLeidos&) { otroPuesto("INSERT INTO PL (numecuen, nombcuen) VALUES ('11050199', 'HIJA')"); },
       "Cuenta Invalida en la(s) linea(s)    : , 1", "DELETE FROM PL WHERE numecuen='11050199'"},
      {"la cuenta pasó a exigir tercero",
       [&](tv::motor::MaestrosLeidos&) { otroPuesto("UPDATE PL SET exigterc='S' WHERE numecuen='110501'"); },
       "Tercero Invalido en la(s) linea(s)   : , 1", "UPDATE PL SET exigterc=NULL WHERE numecuen='110501'"},
      {"el tercero se borró", [&](tv::motor::MaestrosLeidos&) { otroPuesto("DELETE FROM TC WHERE CedulaNIT='800'"); },
       "Tercero Invalido en la(s) linea(s)   : , 2",
       "INSERT INTO TC (CedulaNIT, nombre, autoretiva, autoretret) VALUES ('800', 'PROVEEDOR', 0, 0)"},
      // Sin versión (libros que aún no la tienen) lo leído no se toma: una cuenta que no está no pasa.
      {"lectura sin versión",
       [](tv::motor::MaestrosLeidos& m) {
         m.versionPlan = 0;
         m.cuentas["777777"] = m.cuentas["110501"];
       },
       "Cuenta Invalida en la(s) linea(s)    : , 1", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Sql("DELETE FROM MVT WHERE numedocu='300'");
    Sql("DELETE FROM mvtMaestro WHERE numedocu='300'");
    DocumentoManual d = Traido("300", 1000);
    d.estricto = false;
    d.lineas[1].tercero = "800";
    if (std::string(c.nombre) == "lectura sin versión") d.lineas[0].cuenta = "777777";
    tv::motor::MaestrosLeidos m;
    leer(m);
    c.despues(m);
    d.maestros = &m;
    tv::motor::Resultado r = tv::motor::GrabarDocumentoManual(libros, d);
    if (c.texto) {
      EXPECT_EQ(r.Texto(), c.texto);
      EXPECT_EQ(Documento("300"), "0/0/");
    } else {
      EXPECT_TRUE(r.Grabado()) << r.Texto();
      EXPECT_EQ(Documento("300"), "2/10/2026-03-15");
    }
    if (*c.deshacer) Sql(c.deshacer);
  }
  // Lo leído y vigente no se vuelve a leer: en el servidor, la grabación hace menos idas y vueltas.
  if (!tv::db::IsServerLocation(conn->Folder())) return;
  auto idas = [&](bool conLectura) {
    Sql("DELETE FROM MVT WHERE numedocu='300'");
    Sql("DELETE FROM mvtMaestro WHERE numedocu='300'");
    DocumentoManual d = Traido("300", 1000);
    d.lineas[1].tercero = "800";
    d.estricto = false;
    tv::motor::MaestrosLeidos m;
    leer(m);
    if (conLectura) d.maestros = &m;
    std::uint64_t antes = conn->RoundTrips();
    EXPECT_TRUE(tv::motor::GrabarDocumentoManual(libros, d).Grabado());
    return conn->RoundTrips() - antes;
  };
  idas(true), idas(false);  // lo que se prepara una vez por conexión no cuenta
  EXPECT_LT(idas(true), idas(false));
}

TEST_F(MotorDiario, MontosAlCentavoYEncabezadoQueConservaMarcaYDetalle) {
  DocumentoManual d = Traido("200", 1);
  d.lineas[0].debito = 1234567890123;  // 12.345.678.901,23
  d.lineas[1].credito = 1234567890123;
  d.ordenes = {20260001, 0, 0, 0, 0};
  tv::motor::Resultado r = tv::motor::GrabarDocumentoManual(libros, d);
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(Leer("SELECT printf('%.2f', sum(debito)) FROM MVT WHERE numedocu='200'"), "12345678901.23");
  EXPECT_EQ(Leer("SELECT detalle FROM MVT WHERE numedocu='200' AND credito>0"), "O'Neil");
  EXPECT_EQ(Leer("SELECT tipoAsiento || '|' || detalle || '|' || op1 || '|' || QItems || '|' || Descuadre FROM "
                 "mvtMaestro WHERE numedocu='200'"),
            "P|plantilla|20260001|2|0");
}

TEST_F(MotorDiario, RenumerarLlevaLineasYEncabezado) {
  DocumentoManual d = Traido("100", 700);
  d.numero = "150";
  tv::motor::Resultado r = tv::motor::GrabarDocumentoManual(libros, d);
  ASSERT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(Documento("100"), "0/0/");
  EXPECT_EQ(Documento("150"), "2/7/2026-03-15");
  EXPECT_EQ(Leer("SELECT numedocu || '|' || detalle FROM mvtMaestro WHERE detalle='guardado'"), "150|guardado");
}

TEST_F(MotorDiario, SinPermisoDeModificarSoloGrabaLoNuevo) {
  DocumentoManual guardado = Traido("100", 800);
  guardado.puedeModificar = false;
  tv::motor::Resultado r = tv::motor::GrabarDocumentoManual(libros, guardado);
  EXPECT_FALSE(r.Grabado());
  EXPECT_EQ(r.Texto(), "No tiene permisos para modificar asientos.");
  EXPECT_EQ(Documento("100"), "2/7/2026-03-02");
  // El que solo tiene encabezado tampoco.
  DocumentoManual encabezado = Traido("101", 800);
  encabezado.puedeModificar = false;
  EXPECT_FALSE(tv::motor::GrabarDocumentoManual(libros, encabezado).Grabado());
  DocumentoManual nuevo = Traido("400", 800);
  nuevo.puedeModificar = false;
  EXPECT_TRUE(tv::motor::GrabarDocumentoManual(libros, nuevo).Grabado());
}

// Otro escribió después de traerlo: se rehúsa una vez con un mensaje; traído de nuevo, la
// primera grabación pasa (nada queda guardado en un cursor).
TEST_F(MotorDiario, TraerDeNuevoYLaPrimeraGrabacionPasa) {
  DocumentoManual d = Traido("100", 900);
  Sql("UPDATE MVT SET detalle='otro puesto' WHERE numedocu='100' AND debito>0");
  tv::motor::Resultado r = tv::motor::GrabarDocumentoManual(libros, d);
  EXPECT_FALSE(r.Grabado());
  EXPECT_EQ(r.errores.size(), 1u);
  d.versionTraida = Version("CE", "100");
  r = tv::motor::GrabarDocumentoManual(libros, d);
  EXPECT_TRUE(r.Grabado()) << r.Texto();
  EXPECT_EQ(Documento("100"), "2/9/2026-03-15");
  // Borrado y vuelto a crear, la versión sigue: lo traído antes del borrado no se graba.
  long long antes = Version("CE", "100");
  Sql("DELETE FROM MVT WHERE numedocu='100'");
  Sql("DELETE FROM mvtMaestro WHERE numedocu='100'");
  EXPECT_GT(Version("CE", "100"), antes);
}

// Un documento largo: sus códigos se leen de una vez por tabla y sus líneas van en pocas
// sentencias, así las idas y vueltas al servidor no crecen con las líneas (en la carpeta no hay
// servidor: ninguna). Las líneas pasan el tope de filas de una sentencia y siguen en su orden.
TEST_F(MotorDiario, LasIdasYVueltasDeUnaGrabacionNoCrecenConSusLineas) {
  std::string terceros;
  for (int i = 1; i <= 70; ++i) terceros += (i > 1 ? ", ('T" : "('T") + std::to_string(i) + "', 'TERCERO', 0, 0)";
  Sql("INSERT INTO TC (CedulaNIT, nombre, autoretiva, autoretret) VALUES " + terceros);
  auto documento = [&](const std::string& numero, int lineas) {
    DocumentoManual d = Traido(numero, 100);
    d.estricto = false;
    d.lineas.clear();
    for (int i = 1; i <= lineas; ++i) {
      LineaDiario l;
      l.cuenta = i % 2 ? "110501" : "111005";
      l.tercero = "T" + std::to_string(i);
      l.detalle = "línea " + std::to_string(i);
      (i % 2 ? l.debito : l.credito) = 100;
      d.lineas.push_back(l);
    }
    return d;
  };
  auto conn = tv::db::ConnectionFor(libros.c_str());
  auto idas = [&](const DocumentoManual& d) {
    std::uint64_t antes = conn->RoundTrips();
    tv::motor::Resultado r = tv::motor::GrabarDocumentoManual(libros, d);
    EXPECT_TRUE(r.Grabado()) << d.numero << ": " << r.Texto();
    return conn->RoundTrips() - antes;
  };
  // Una vuelta antes con cada medida: lo que se prepara una vez por conexión no cuenta.
  idas(documento("301", 4));
  idas(documento("302", 70));
  std::uint64_t corto = idas(documento("303", 4)), largo = idas(documento("304", 70));
  // El largo pasa el tope de filas de una sentencia: una sentencia más (prepararla y correrla);
  // y de vez en cuando se sueltan de una vez las sentencias viejas.
  EXPECT_LE(largo, corto + 3);
  EXPECT_LE(corto, largo + 1);
  EXPECT_EQ(Documento("304"), "70/35/2026-03-15");
  EXPECT_EQ(Leer("SELECT detalle FROM MVT WHERE numedocu='304' ORDER BY rowid DESC LIMIT 1"), "línea 70");
  EXPECT_EQ(Leer("SELECT detalle FROM MVT WHERE numedocu='304' AND cedulanit='T65'"), "línea 65");

  // Los errores de línea cuentan desde 1 en todo el documento, y nada se escribe.
  DocumentoManual malo = documento("305", 70);
  malo.lineas[68].cuenta = "777777";
  malo.lineas[69].tercero = "NO EXISTE";
  tv::motor::Resultado r = tv::motor::GrabarDocumentoManual(libros, malo);
  EXPECT_FALSE(r.Grabado());
  EXPECT_NE(r.Texto().find("Cuenta Invalida en la(s) linea(s)    : , 69"), std::string::npos) << r.Texto();
  EXPECT_NE(r.Texto().find("Tercero Invalido en la(s) linea(s)   : , 70"), std::string::npos) << r.Texto();
  EXPECT_EQ(Documento("305"), "0/0/");
}

TEST(NumeroDocumento, EnteroExactoDe64Bits) {
  struct Caso {
    const char* texto;
    bool ok;
    std::int64_t n;
  };
  for (const Caso& c : {Caso{"20260001", true, 20260001}, Caso{" 42 ", true, 42},
                        Caso{"9223372036854775807", true, INT64_MAX}, Caso{"9223372036854775808", false, 0},
                        Caso{"12.5", false, 0}, Caso{"-3", false, 0}, Caso{"", false, 0}, Caso{"1e3", false, 0}}) {
    std::int64_t n = 0;
    EXPECT_EQ(tv::motor::NumeroDocumento(c.texto, n), c.ok) << c.texto;
    if (c.ok) EXPECT_EQ(n, c.n) << c.texto;
  }
  EXPECT_EQ(tv::motor::CentavosDe(0.1 + 0.2), 30);
  // Un monto grande conserva sus centavos (el double de 90071992547409,91 es también el de
  // ...409,90: su texto decimal más corto es ",9").
  EXPECT_EQ(tv::motor::CentavosDe(70368744177663.75), 7036874417766375);
  EXPECT_EQ(tv::motor::CentavosDe(90071992547409.9), 9007199254740990);
}

}  // namespace
