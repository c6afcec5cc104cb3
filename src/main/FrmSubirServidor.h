#pragma once
// Subir al servidor unos libros de carpeta (un esquema nuevo, en una sola transacción del
// servidor) y copia de seguridad de unos libros del servidor en una carpeta.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/forms/Forms.h"

class TLabel;
class TEdit;
class TMemo;
class TButton;

class TFrmSubirServidor : public TForm {
 public:
  explicit TFrmSubirServidor(TComponent* Owner);
  AnsiString ClassName() const override { return "TFrmSubirServidor"; }

  // Libros que se suben (la carpeta de la contabilidad abierta) y cómo se llaman en la lista.
  AnsiString Origen;
  AnsiString Nombre;
  unsigned short Anio = 0;
  // Tras subir: la ubicación nueva (sin contraseña) y si la carpeta quedó marcada ahora.
  AnsiString Ubicacion;
  bool Subida = false;
  bool Marcada = false;
  // Cada aviso de avance de la copia (tabla y filas copiadas hasta ahora).
  std::function<void(const std::string& tabla, std::int64_t filas)> OnAvance;

  TLabel *LblServidor, *LblPuerto, *LblBase, *LblUsuario, *LblClave, *LblEsquema, *LblAvance, *LblResultado;
  TEdit *EdServidor, *EdPuerto, *EdBase, *EdUsuario, *EdClave, *EdEsquema;
  TMemo* MemoAvance;
  TButton *BtnSubir, *BtnCerrar;

  // Llena los datos del servidor desde un conninfo de libpq.
  void UsarConexion(const AnsiString& conninfo);
  // Prepara la ventana para los libros de la carpeta: nombre del esquema sugerido.
  void Preparar(const AnsiString& origen, const AnsiString& nombre, unsigned short anio);
  void BtnSubirClick(TObject* Sender);

 private:
  AnsiString Conninfo() const;
};

extern TFrmSubirServidor* FrmSubirServidor;

// Nombre de esquema sugerido: el de la contabilidad sin tildes, en minúsculas, y el año.
AnsiString EsquemaSugerido(const AnsiString& nombre, unsigned short anio);
// Un nombre que el servidor toma como identificador sin comillas.
bool EsquemaValido(const AnsiString& esquema);
// Copia de seguridad de los libros del servidor abiertos: pide la carpeta, escribe la copia y
// la agrega a la lista de contabilidades.
void CopiaDeSeguridadDelServidor(TComponent* Owner);
