// "Contabilidad en un servidor" y las listas de contabilidades con libros del servidor.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "app/Contabilidades.h"
#include "app/FrmServidor.h"
#include "app/Servidores.h"
#include "app/Sesion.h"
#include "platform/db/DB.h"
#include "platform/forms/DBGrids.h"
#include "platform/forms/Grids.h"
#include "platform/forms/StdCtrls.h"
#include "support/Instalacion.h"
#include "support/OficinaDePrueba.h"

namespace {

namespace fs = std::filesystem;

// El texto que la rejilla pinta en una celda (el que ve el usuario).
std::string Pintado(TDBGrid* g, int col, int row) {
  std::string t;
  for (const CanvasOp& op : g->PaintCell(col, row)->Ops())
    if (op.Kind == CanvasOpKind::TextRect || op.Kind == CanvasOpKind::TextOut) t = op.Text.str();
  return t;
}

// Ningún archivo de la carpeta tiene el texto.
bool NingunArchivoTiene(const fs::path& carpeta, const std::string& texto) {
  for (const auto& e : fs::recursive_directory_iterator(carpeta)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    if (s.str().find(texto) != std::string::npos) {
      ADD_FAILURE() << e.path() << " tiene la clave";
      return false;
    }
  }
  return true;
}

class Servidor : public admin::Instalacion {
 protected:
  void SetUp() override {
    if (prueba::ServidorDePrueba().empty()) GTEST_SKIP() << "TALLIVAR_TEST_PG no indica un servidor";
    Instalacion::SetUp();
    oficina = std::make_unique<prueba::OficinaDePrueba>();
  }
  void TearDown() override {
    if (!oficina) return;
    admin::CerrarContabilidad();
    oficina.reset();
    Instalacion::TearDown();
  }
  // Escribe el servidor de la oficina en el diálogo, con la clave dada.
  tv::forms::Script& Escribir(tv::forms::Script& s, const std::string& clave) {
    return s.set("EdServidor", oficina->servidor.c_str())
        .set("EdPuerto", oficina->puerto.c_str())
        .set("EdBaseDatos", oficina->base.c_str())
        .set("EdUsuario", oficina->usuario.c_str())
        .set("EdClave", clave.c_str());
  }
  int Cambiar() {
    FrmCambiarContabilidad = new TFrmCambiarContabilidad(nullptr);
    int r = FrmCambiarContabilidad->ShowModal();
    delete FrmCambiarContabilidad;
    return r;
  }

  std::unique_ptr<prueba::OficinaDePrueba> oficina;
};

}  // namespace

// Desde "Cambiar contabilidad": una clave mala se dice, la buena lista las contabilidades de la
// base de datos, la escogida entra en la lista (sin clave) y se abre con sus propios usuarios.
TEST_F(Servidor, ProbarListaLasContabilidadesYLaAgregadaSeAbreComoUnaCarpeta) {
  std::string colegio = oficina->Libros("colegio_2027", "Colegio", "Colegio Santa Ana", "2027-03-01");
  oficina->Libros("escuela", "Escuela", "Escuela Rural", "");
  oficina->Admin("create schema if not exists otra_cosa");  // un esquema sin libros no se lista
  std::string esperada = "servidor " + oficina->servidor + ":" + oficina->puerto + "/" + oficina->base + " \u00b7 colegio_2027";

  ui->onModal("TFrmCambiarContabilidad")
      .click("BtnServidor")
      .run([&](TForm& f) {
        auto* g = static_cast<TFrmCambiarContabilidad&>(f).DBGrid1;
        ASSERT_EQ(g->DisplayRowCount(), 2);
        // La fila agregada queda escogida; su ubicación se ve legible, sin clave.
        EXPECT_EQ(g->CurrentDisplayRow(), 1);
        EXPECT_EQ(g->DisplayText(0, 1), "Colegio");
        EXPECT_EQ(g->DisplayText(1, 1), "2027");
        EXPECT_EQ(Pintado(g, 2, 1), esperada);
        // El nombre de los libros del servidor lleva su marca; el de una carpeta no.
        EXPECT_EQ(Pintado(g, 0, 1), std::string("Colegio") + kMarcaServidor);
        if (!prueba::EnServidor()) EXPECT_EQ(Pintado(g, 0, 0).find(kMarcaServidor), std::string::npos);
        // El foco queda en la lista: Enter abre la agregada.
        EXPECT_EQ(f.ActiveControl, g);
      })
      .click("Cambiar");
  auto& dlg = ui->onModal("TFrmServidor");
  Escribir(dlg, "mala")
      .click("BtnProbar")
      .run([&](TForm& f) {
        auto& s = static_cast<TFrmServidor&>(f);
        EXPECT_EQ(ui->lastMessage(), DBIErrorText(DBIERR_SERVERLOGIN));
        EXPECT_EQ(s.GrdLibros->RowCount.get(), 1);
        EXPECT_EQ(s.EdClave->PasswordChar, '*');
      })
      .set("EdClave", oficina->clave.c_str())
      .click("BtnProbar")
      .run([&](TForm& f) {
        auto& s = static_cast<TFrmServidor&>(f);
        ASSERT_EQ(s.GrdLibros->RowCount.get(), 3);
        std::vector<std::string> fila1, fila2;
        for (int c = 0; c < 4; ++c) {
          fila1.push_back(s.GrdLibros->Cells[c][1].str());
          fila2.push_back(s.GrdLibros->Cells[c][2].str());
        }
        EXPECT_EQ(fila1, (std::vector<std::string>{"Colegio", "Colegio Santa Ana", "2027", "colegio_2027"}));
        // Sin documentos, el año no se sabe: el usuario lo escribe.
        EXPECT_EQ(fila2, (std::vector<std::string>{"Escuela", "Escuela Rural", "", "escuela"}));
        EXPECT_EQ(s.EdClave->Text.get(), "");  // quedó en el archivo de claves, no en la ventana
        EXPECT_EQ(s.EdNombre->Text.get(), "Colegio");
        EXPECT_EQ(s.EdAnio->Text.get(), "2027");
      })
      .click("BtnAgregar");
  ui->onModal("TFrmClave").pick("CBLogin", "otro:").set("EdPassword", "clave").click("&Aceptar");
  EXPECT_EQ(Cambiar(), mrOk);
  EXPECT_EQ(PathCont, colegio.c_str());
  EXPECT_EQ(NContabilidad, "Colegio");
  EXPECT_EQ(anioGlobal, 2027);
  EXPECT_EQ(Login, "otro");
  EXPECT_EQ(DM->TblConfigContab->FieldByName("IEmpresa")->AsString(), "Colegio Santa Ana");
  EXPECT_EQ(ui->unused(), "");

  // La clave, solo en el archivo de claves del usuario, que solo él lee.
  struct stat st {};
  ASSERT_EQ(::stat(ArchivoClavesServidores().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(Valor(dir, "SELECT rutaContabilidad FROM contabs WHERE NContabilidad = 'Colegio'"), colegio);
  EXPECT_TRUE(NingunArchivoTiene(dir, oficina->clave));
  EXPECT_EQ(colegio.find("password"), std::string::npos);
}

// Cada falla de la conexión se dice en una frase que dice qué hacer; lo que falta se pide.
TEST_F(Servidor, CadaFallaDeLaConexionDiceQueHacer) {
  const struct {
    const char* campo;
    std::string valor;
    std::string mensaje;
  } casos[] = {
      {"EdServidor", "", "Escriba el nombre del servidor."},
      {"EdPuerto", "54x", "El puerto es un número, como 5432."},
      {"EdPuerto", "1", DBIErrorText(DBIERR_NOSERVER).str()},
      {"EdBaseDatos", "no_existe_esta", DBIErrorText(DBIERR_NODATABASE).str()},
      {"EdUsuario", "nadie_con_ese_nombre", DBIErrorText(DBIERR_SERVERLOGIN).str()},
      {"EdClave", "mala", DBIErrorText(DBIERR_SERVERLOGIN).str()},
      {"EdClave", "", DBIErrorText(DBIERR_SERVERLOGIN).str()},  // nada guardado para él
  };
  auto& dlg = ui->onModal("TFrmServidor");
  for (const auto& c : casos) {
    Escribir(dlg, oficina->clave).set(c.campo, c.valor.c_str()).click("BtnProbar").run([&](TForm& f) {
      SCOPED_TRACE(std::string(c.campo) + "=" + c.valor);
      EXPECT_EQ(ui->lastMessage(), c.mensaje.c_str());
      EXPECT_EQ(static_cast<TFrmServidor&>(f).GrdLibros->RowCount.get(), 1);
    });
  }
  // Una base de datos sin contabilidades lo dice; agregar sin escoger, también.
  Escribir(dlg, oficina->clave)
      .click("BtnProbar")
      .run([&](TForm&) {
        EXPECT_EQ(ui->lastMessage(),
                  "Esa base de datos no tiene contabilidades de este programa: revise el nombre de la base de datos.");
      })
      .click("BtnAgregar")
      .run([&](TForm&) {
        EXPECT_EQ(ui->lastMessage(), "Pruebe el servidor y escoja una de las contabilidades de la lista.");
      })
      .click("Cerrar");
  AnsiString ubicacion;
  int anio = 0;
  EXPECT_FALSE(AgregarContabilidadDelServidor(nullptr, ubicacion, anio));
  EXPECT_EQ(ui->unused(), "");
  EXPECT_EQ(Valor(dir, "SELECT count(*) FROM contabs"), "1");
}

// Los mismos libros no entran dos veces: ya están, o vuelven si estaban borrados. En el editor
// de la lista, una clave escrita en la ubicación pasa al archivo de claves.
TEST_F(Servidor, LosMismosLibrosNoEntranDosVecesYLaListaNoGuardaClaves) {
  std::string colegio = oficina->Libros("colegio_2027", "Colegio", "Colegio Santa Ana", "2027-03-01");
  auto agregar = [&](const char* nombre) {
    auto& dlg = ui->onModal("TFrmServidor");
    Escribir(dlg, oficina->clave).click("BtnProbar").set("EdNombre", nombre).click("BtnAgregar");
    AnsiString ubicacion;
    int anio = 0;
    EXPECT_TRUE(AgregarContabilidadDelServidor(nullptr, ubicacion, anio));
    EXPECT_EQ(ubicacion, colegio.c_str());
    EXPECT_EQ(anio, 2027);
  };
  agregar("Colegio");
  EXPECT_TRUE(ui->messages().empty()) << ui->messageTexts().c_str();
  agregar("Otro");
  EXPECT_EQ(ui->lastMessage(), "Esa contabilidad ya está en la lista.");
  Ejecutar(dir, "UPDATE contabs SET Activa = 'N' WHERE NContabilidad = 'Colegio'");
  agregar("Otro");
  EXPECT_EQ(ui->lastMessage(), "Esa contabilidad estaba borrada de la lista y vuelve a estar en ella.");
  EXPECT_EQ(Valor(dir, "SELECT count(*) || Activa || NContabilidad FROM contabs WHERE anio = 2027"), "1SColegio");

  // Una ubicación escrita a mano con su clave: la lista guarda la ubicación sin ella.
  fs::remove(ArchivoClavesServidores().str());
  tv::db::ServerLocation donde = tv::db::ParseServerLocation(colegio);
  std::string escrita;  // la clave como se escribe en una cadena de conexión
  for (char ch : oficina->clave) escrita += (ch == '\\' || ch == '\'' ? "\\" : "") + std::string(1, ch);
  std::string conClave = tv::db::ServerLocationText(donde.conninfo + " password='" + escrita + "'", "colegio_2027");
  ui->onModal("TfrmEditarContabs")
      .run([&](TForm& f) {
        auto* g = static_cast<TfrmEditarContabs&>(f).DBGrid1;
        EXPECT_EQ(Pintado(g, 1, 1), UbicacionLegible(colegio.c_str()).str());
      })
      .editCell("DBGrid1", 1, 1, conClave.c_str())
      .row("DBGrid1", 0)
      .close();
  AbrirEditorDeContabs(nullptr);
  std::string guardada = Valor(dir, "SELECT rutaContabilidad FROM contabs WHERE anio = 2027");
  EXPECT_EQ(guardada.find(oficina->clave), std::string::npos) << guardada;
  EXPECT_TRUE(MismosLibrosDelServidor(guardada.c_str(), colegio.c_str()));
  EXPECT_TRUE(HayLibrosEnServidor(guardada.c_str()));  // la clave sirve desde el archivo
  EXPECT_TRUE(NingunArchivoTiene(dir, oficina->clave));
}

// Para que un computador solo lea, el técnico quita su entrada ("Borrar") y la agrega con un
// usuario que solo lee: la entrada entra con ese usuario, y la clave del que escribía sale del
// archivo de claves. Una entrada activa cambia de usuario solo si se acepta; la pregunta de
// "Borrar" dice que los libros siguen en el servidor.
TEST_F(Servidor, OtroUsuarioCambiaLaEntradaYBorrarQuitaSuClave) {
  std::string colegio = oficina->Libros("colegio_2027", "Colegio", "Colegio Santa Ana", "2027-03-01");
  const std::string lector = oficina->usuario + "_lector", claveLectora = "clave de solo leer";
  oficina->Admin("drop role if exists " + lector);
  oficina->Admin("create role " + lector + " login password '" + claveLectora + "'");
  oficina->Admin("grant connect on database " + oficina->base + " to " + lector);
  auto libros = [&](const std::string& sql) {
    tv::db::Connection c(tv::db::ServerLocationText(oficina->ComoAdministrador(), "colegio_2027"));
    c.ExecNative(sql);
  };
  libros("grant usage on schema colegio_2027 to " + lector);
  libros("grant select on all tables in schema colegio_2027 to " + lector);
  struct QuitarRol {
    std::function<void()> quitar;
    ~QuitarRol() {
      try {
        quitar();
      } catch (const std::exception&) {
      }
    }
  } quitar{[&] {
    libros("drop owned by " + lector);
    oficina->Admin("drop role if exists " + lector);
  }};
  auto agregar = [&](const std::string& usuario, const std::string& clave) {
    auto& dlg = ui->onModal("TFrmServidor");
    Escribir(dlg, clave).set("EdUsuario", usuario.c_str()).click("BtnProbar").click("BtnAgregar");
    AnsiString ubicacion;
    int anio = 0;
    return AgregarContabilidadDelServidor(nullptr, ubicacion, anio);
  };
  auto clavesDe = [&](const std::string& usuario) {
    std::ifstream in(ArchivoClavesServidores().str());
    std::string linea;
    int n = 0;
    while (std::getline(in, linea)) n += linea.find(":" + usuario + ":") != std::string::npos;
    return n;
  };
  auto usuarioDeLaEntrada = [&] {
    return UsuarioDelServidor(Valor(dir, "SELECT rutaContabilidad FROM contabs WHERE anio = 2027").c_str()).str();
  };
  EXPECT_TRUE(agregar(oficina->usuario, oficina->clave));
  EXPECT_EQ(clavesDe(oficina->usuario), 1);

  // Activa, con otro usuario: se pregunta; con "No" nada cambia.
  ui->answer("Cambiarla", IDNO);
  Escribir(ui->onModal("TFrmServidor"), claveLectora)
      .set("EdUsuario", lector.c_str())
      .click("BtnProbar")
      .click("BtnAgregar")
      .click("BtnCerrar");
  AnsiString ubicacion;
  int anio = 0;
  EXPECT_FALSE(AgregarContabilidadDelServidor(nullptr, ubicacion, anio));
  EXPECT_EQ(ui->lastMessage(), "La lista quedó como estaba.");
  EXPECT_EQ(usuarioDeLaEntrada(), oficina->usuario);

  // Borrar: la pregunta dice que los libros siguen en el servidor, y la clave de la entrada sale.
  std::string pregunta;
  ui->answer("eliminada", IDYES);
  ui->onModal("TFrmBorrarContabilida").row("DBGrid1", 1).click("&Borrar");
  FrmBorrarContabilida = new TFrmBorrarContabilida(nullptr);
  FrmBorrarContabilida->ShowModal();
  delete FrmBorrarContabilida;
  for (const auto& m : ui->messages())
    if (m.Kind == MsgKind::MessageBox) pregunta = m.Text.str();
  EXPECT_NE(pregunta.find("siguen en el servidor"), std::string::npos) << pregunta;
  EXPECT_EQ(ui->lastMessage(), "Contabilidad Borrada");
  EXPECT_EQ(Valor(dir, "SELECT Activa FROM contabs WHERE anio = 2027"), "N");
  EXPECT_EQ(clavesDe(oficina->usuario), 0);

  // Agregada de nuevo con el usuario que solo lee: la entrada entra con él.
  EXPECT_TRUE(agregar(lector, claveLectora));
  EXPECT_EQ(ui->lastMessage().str(), "Esa contabilidad ya estaba en la lista: ahora entra con el usuario " + lector + ".");
  EXPECT_EQ(Valor(dir, "SELECT count(*) || Activa FROM contabs WHERE anio = 2027"), "1S");
  EXPECT_EQ(usuarioDeLaEntrada(), lector);
  EXPECT_EQ(clavesDe(lector), 1);
  EXPECT_EQ(clavesDe(oficina->usuario), 0);

  // Activa, con otro usuario y "Sí": cambia.
  ui->answer("Cambiarla", IDYES);
  EXPECT_TRUE(agregar(oficina->usuario, oficina->clave));
  EXPECT_EQ(usuarioDeLaEntrada(), oficina->usuario);
  EXPECT_EQ(ui->unused(), "");
}
