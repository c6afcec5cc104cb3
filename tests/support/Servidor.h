#pragma once
// Libros de prueba en el servidor: con TALLIVAR_TEST_BACKEND=pg y TALLIVAR_TEST_PG (una cadena de
// conexión de libpq) las instalaciones de prueba crean sus libros en un esquema nuevo del servidor.
#include <string>

namespace prueba {

bool EnServidor();
// La cadena de conexión del servidor de pruebas ("" sin servidor).
std::string ServidorDePrueba();
// Un lugar nuevo de libros en el servidor ("pg:<conexión>|<esquema>"), con un esquema único.
std::string LugarNuevoEnServidor();
// Quita el esquema de unos libros del servidor (nada para una carpeta).
void BorrarLibrosDelServidor(const std::string& lugar);
// Un disparador `nombre` que hace fallar cada escritura `evento` ("INSERT", "UPDATE"...) de
// `tabla` con `mensaje` (un disco lleno, por ejemplo), cuando se cumple `cuando` ("" siempre;
// con NEW.columna), en los libros de `lugar`, en la forma de su motor. QuitarFalla lo quita.
void FallaAlEscribir(const std::string& lugar, const std::string& nombre, const std::string& evento,
                     const std::string& tabla, const std::string& cuando, const std::string& mensaje);
void QuitarFalla(const std::string& lugar, const std::string& nombre, const std::string& tabla);

}  // namespace prueba

// Una prueba que trata del archivo de los libros en una carpeta no corre en el servidor.
#define SOLO_EN_CARPETA()                                                          \
  do {                                                                             \
    if (::prueba::EnServidor()) GTEST_SKIP() << "trata de los libros en una carpeta"; \
  } while (0)
