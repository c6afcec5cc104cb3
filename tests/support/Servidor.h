#pragma once
// Libros de prueba en el servidor: con TALLIVAR_TEST_BACKEND=pg y TALLIVAR_TEST_PG (una cadena de
// conexión de libpq) las instalaciones de prueba crean sus libros en un esquema nuevo del servidor.
#include <functional>
#include <string>

namespace prueba {

bool EnServidor();
// La cadena de conexión del servidor de pruebas ("" sin servidor).
std::string ServidorDePrueba();
// Un lugar nuevo de libros en el servidor ("pg:<conexión>|<esquema>"), con un esquema único, en la
// base de los últimos libros iniciales de este proceso (la del servidor si aún no hay).
std::string LugarNuevoEnServidor();
// Los libros iniciales en el servidor, en una base nueva solo para ellos: una copia de la plantilla
// que el primer proceso de cada binario arma con `crear` (sobre un lugar del servidor) y guarda en
// el servidor para los demás. Una copia hecha por el servidor es la misma que armarla de nuevo y
// cuesta una fracción.
std::string LibrosInicialesEnServidor(const std::function<void(const std::string& lugar)>& crear);
// Guarda en el servidor una copia de la base de unos libros iniciales (LibrosInicialesEnServidor),
// con todo lo que tenga, y la repone: cada base tal como estaba, sin volver a armar nada. Quien
// llama suelta antes sus conexiones a ella.
void GuardarBaseDeLibros(const std::string& lugar);
void ReponerBaseDeLibros(const std::string& lugar);
// Una instalación nueva en la carpeta `destino` (que no existe): la copia de la que el primer
// proceso de cada binario arma con `crear` y deja junto al binario. La carpeta del programa se
// puede copiar: sus rutas son relativas a ella.
void InstalacionDePlantilla(const std::string& destino, const std::function<void(const std::string& carpeta)>& crear);
// Quita el esquema de unos libros del servidor, o su base cuando es la de unos libros iniciales
// (nada para una carpeta).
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
