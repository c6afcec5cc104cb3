#pragma once
// Apoyos de las pruebas del esquema: carpeta temporal o libros en el servidor de pruebas, y
// consultas directas a SQLite o por una conexión del programa.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "platform/db/DBTables.h"
#include "platform/db/Engine.h"
#include "platform/db/Storage.h"
#include "support/Servidor.h"

namespace tests {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    path_ = (std::filesystem::temp_directory_path() /
             ("tv_esquema_" + std::to_string(rd()) + std::to_string(rd())))
                .string();
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Unos libros nuevos de una prueba: una carpeta temporal, o con TALLIVAR_TEST_BACKEND=pg un
// esquema nuevo del servidor de pruebas, que se borra al final.
class BooksPlace {
 public:
  BooksPlace() : location_(prueba::EnServidor() ? prueba::LugarNuevoEnServidor() : folder_.path() + "/") {}
  ~BooksPlace() {
    tv::db::ReleaseDatabase(location_.c_str());
    prueba::BorrarLibrosDelServidor(location_);
  }
  const std::string& location() const { return location_; }

 private:
  TempFolder folder_;
  std::string location_;
};

// Sentencias separadas por ";" sobre una conexión del programa, sin las reglas al confirmar
// (como las escribe otro cliente).
inline void Exec(tv::db::Connection& conn, const std::string& sql) {
  tv::db::SuspendCommitChecks sinRevision;
  size_t b = 0;
  while (b < sql.size()) {
    size_t e = sql.find(';', b);
    std::string one = sql.substr(b, e == std::string::npos ? std::string::npos : e - b);
    b = e == std::string::npos ? sql.size() : e + 1;
    if (one.find_first_not_of(" \n") == std::string::npos) continue;
    try {
      conn.Exec(one);
    } catch (const std::exception& ex) {
      ADD_FAILURE() << ex.what() << " en: " << one;
    }
  }
}

inline std::optional<std::string> QueryOne(tv::db::Connection& conn, const std::string& sql) {
  try {
    tv::db::Stmt st = conn.Prepare(sql);
    if (!st.Step()) return std::nullopt;
    tv::db::Cell c = st.Column(0);
    if (c.kind == tv::db::Cell::Int) return std::to_string(c.i);
    if (c.kind == tv::db::Cell::Real) return std::to_string(c.d);
    return c.s;
  } catch (const std::exception& ex) {
    ADD_FAILURE() << ex.what() << " en: " << sql;
    return std::nullopt;
  }
}

inline sqlite3* OpenFolder(const std::string& folder) {
  sqlite3* db = nullptr;
  sqlite3_open((folder + "/" + tv::db::kDatabaseFileName).c_str(), &db);
  return db;
}

inline void Exec(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
  EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "") << " en: " << sql;
  sqlite3_free(err);
}

// Primera columna de la primera fila, o nada.
inline std::optional<std::string> QueryOne(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(db) << " en: " << sql;
    return std::nullopt;
  }
  std::optional<std::string> r;
  if (sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* v = sqlite3_column_text(st, 0);
    r = v ? reinterpret_cast<const char*>(v) : "";
  }
  sqlite3_finalize(st);
  return r;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace tests
