// Carpeta de los ajustes (data.ini) de unos libros del servidor, entre los del usuario.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/Sesion.h"

namespace fs = std::filesystem;

TEST(AjustesLibros, UnaCarpetaPorServidorBaseYEsquema) {
  std::random_device rd;
  fs::path config = fs::temp_directory_path() / ("tv_ajustes_" + std::to_string(rd()));
  fs::create_directories(config);
  ::setenv("TALLIVAR_CONFIG_DIR", config.c_str(), 1);
  auto carpeta = [](const std::string& lugar) { return std::string(CarpetaDeAjustesLibros(lugar.c_str()).c_str()); };

  // Unos libros de carpeta guardan los suyos en su carpeta.
  EXPECT_EQ(carpeta("/datos/Ejemplo2026"), "/datos/Ejemplo2026");
  std::string a = carpeta("pg:host=oficina1 port=5432 dbname=contabilidad user=ana|ejemplo2026");
  EXPECT_EQ(fs::path(a).parent_path(), config / "servidor");
  EXPECT_TRUE(fs::is_directory(a));
  struct Caso {
    const char* lugar;
    bool mismos;  // los de `a`
  } casos[] = {
      // Otro usuario o la clave en el archivo de claves no cambian los libros.
      {"pg:dbname=contabilidad host=oficina1 user=pedro|ejemplo2026", true},
      {"pg:host = 'oficina1' port=5432 dbname=contabilidad|ejemplo2026", true},
      // Otro servidor, otro puerto, otra base u otro esquema: otros libros, aunque los nombres coincidan.
      {"pg:host=oficina2 port=5432 dbname=contabilidad user=ana|ejemplo2026", false},
      {"pg:host=oficina1 port=5433 dbname=contabilidad user=ana|ejemplo2026", false},
      {"pg:host=oficina1 dbname=otra user=ana|ejemplo2026", false},
      {"pg:host=oficina1 dbname=contabilidad user=ana|ejemplo2027", false},
      {"pg:host=oficina1 dbname='contabilidad x' user=ana|ejemplo2026", false},
  };
  for (const Caso& c : casos) {
    std::string b = carpeta(c.lugar);
    EXPECT_EQ(b == a, c.mismos) << c.lugar << " -> " << b;
    EXPECT_EQ(fs::path(b).parent_path(), config / "servidor") << c.lugar;
  }
  ::unsetenv("TALLIVAR_CONFIG_DIR");
  std::error_code ec;
  fs::remove_all(config, ec);
}
