#pragma once
// Una oficina en el servidor de pruebas (TALLIVAR_TEST_PG): una base de datos propia de la
// prueba, un usuario que entra con clave (el servidor de pruebas pide clave a todo usuario que
// no sea "postgres") y libros en ella. Todo se quita al final.
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/schema/Schema.h"
#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Server.h"
#include "support/Servidor.h"

namespace prueba {

class OficinaDePrueba {
 public:
  OficinaDePrueba() {
    static std::atomic<int> serie{0};
    std::string id = std::to_string(::getpid()) + "_" + std::to_string(++serie);
    base = "tv_oficina_" + id;
    usuario = "tv_contador_" + id;
    tv::db::ServerAddress a = tv::db::ServerAddressOf(ServidorDePrueba());
    servidor = a.host;
    puerto = a.port.empty() ? "5432" : a.port;
    Admin("drop database if exists " + base + " with (force)");
    Admin("drop role if exists " + usuario);
    Admin("create role " + usuario + " login superuser password '" + clave + "'");
    Admin("create database " + base);
  }
  ~OficinaDePrueba() {
    for (const auto& l : libros_) tv::db::ReleaseDatabase(l.c_str());
    try {
      Admin("drop database if exists " + base + " with (force)");
      Admin("drop role if exists " + usuario);
    } catch (const std::exception&) {
      // un servidor que ya no está se llevó la base de datos
    }
  }
  OficinaDePrueba(const OficinaDePrueba&) = delete;
  OficinaDePrueba& operator=(const OficinaDePrueba&) = delete;

  // La base de datos de la oficina, como el usuario (sin clave) o como "postgres".
  std::string Conexion() const { return tv::db::ServerConninfo({servidor, puerto, base, usuario}); }
  std::string ComoAdministrador() const { return tv::db::ServerConninfo({servidor, puerto, base, "postgres"}); }

  // Libros en el esquema `esquema`: las tablas, su configuración (nombre y entidad), el usuario
  // "otro" con clave "clave" y un documento de la fecha dada ("" sin documentos). Devuelve su
  // ubicación como la escribe el diálogo del servidor.
  std::string Libros(const std::string& esquema, const std::string& nombre, const std::string& entidad,
                     const std::string& fecha) {
    std::string lugar = tv::db::ServerLocationText(ComoAdministrador(), esquema);
    libros_.push_back(lugar);
    tv::schema::CreateBookTables(lugar);
    tv::db::SuspendCommitChecks sinRevision;
    auto c = tv::db::ConnectionFor(lugar.c_str());
    c->Exec("INSERT INTO ConfigContab (NContabilidad, IEmpresa) VALUES ('" + nombre + "', '" + entidad + "')");
    c->Exec("INSERT INTO permisos (LOGIN, NUSUARIO, PASSWORD, BModificar, BGrabar, BBorrar) "
            "VALUES ('otro', 'Otro usuario', 'clave', 1, 1, 1)");
    if (!fecha.empty())
      c->Exec("INSERT INTO mvtMaestro (descdocu, numedocu, fecha) VALUES ('CE', '1', '" + fecha + "')");
    tv::db::ReleaseDatabase(lugar.c_str());
    std::string mia = tv::db::ServerLocationText(Conexion(), esquema);
    libros_.push_back(mia);
    return mia;
  }
  // Una orden como "postgres", fuera de toda transacción (crear o quitar una base de datos).
  void Admin(const std::string& sql) {
    PGconn* c = PQconnectdb(ServidorDePrueba().c_str());
    PQsetNoticeProcessor(c, [](void*, const char*) {}, nullptr);
    PGresult* r = PQexec(c, sql.c_str());
    std::string error = PQresultStatus(r) == PGRES_COMMAND_OK ? "" : PQerrorMessage(c);
    PQclear(r);
    PQfinish(c);
    if (!error.empty()) throw std::runtime_error(error + sql);
  }

  std::string servidor, puerto, base, usuario;
  std::string clave = "Cl4ve:de\\prueba";

 private:
  std::vector<std::string> libros_;
};

}  // namespace prueba
